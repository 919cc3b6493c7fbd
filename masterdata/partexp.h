#pragma once
// The partner export of the partner register's export button: `partexpval` ("Exportálás
// formátuma") chooses a workbook of every partner column or the partner list of the RoadRecord
// route-log program in CSV; for the CSV the grid `partexpkij` ("Partnerek") ticks the partners
// and corrects their rows, which are copied into a temporary table `partnerexp` with the address
// split into street and house number. The corrections change only the export.
//
// The CSV file: CP1250 without byte-order mark, CR LF, ";" between the fields, the header line
// and one line of 11 fields per ticked partner; a value holding ";" or a double quote is quoted,
// and a value a spreadsheet would take for a formula is written as text (platform/core/csv.h). Control characters (a line break in a name) are left out of the values, so
// that no value adds a line. The file is written whole or not at all (QSaveFile); a failure is
// told and the success message never follows it. The temporary table goes in every case.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/torzs.h"

namespace vexo::masterdata {

// An address split at its first digit: the street part before it, the house number from it.
struct UtcaHazszam {
    std::string utca, hazszam;
};
UtcaHazszam utca_hazszam(std::string_view cim);

inline constexpr const char* kRoadRecordFejlec =
    "PARTNER;IRANYITOSZAM;HELYSEG;UTCA;HAZSZAM;MEGJEGYZES;MAGAN;UTAZASCELJA;LATITUDE;LONGITUDE;TECHNIKAI AZONOSITO";

// The temporary table `partnerexp` in `folder`: one row per partner that `partner` shows
// (deleted ones left out) in its order, with `partnev`, `partirsz`, `partvaros`, `partcim` (the
// street part), `partbank` (the house number) and `eva` (the tick, set).
Result<table::Cursor> partnerexp_tabla(const table::Cursor& partner, const std::filesystem::path& folder);
// The bytes of the CSV file from the ticked rows of `partnerexp`.
Result<std::string> roadrecord_csv(table::Cursor& partnerexp);
// Writes the bytes as the file at `path`, whole or not at all.
Status fajl_ment(const std::string& path, std::string_view bytes);

// The two dialogs, as the export asks them: the format (0 nothing, 1 workbook, 2 CSV) and the
// grid over the open `partnerexp`.
struct PartnerExportAblakok {
    std::function<int()> partexpval;
    std::function<void(table::Cursor& partnerexp)> partexpkij;
};

// The export button: the register's committed partners in name order. The workbook goes
// through excelbe ("Partnerek_" and today's date), the CSV through the save dialog
// ("partnerlista", "csv").
void partner_export(shell::Torzs& t, const PartnerExportAblakok& ablakok);

}  // namespace vexo::masterdata
