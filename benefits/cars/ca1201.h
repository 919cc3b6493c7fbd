#pragma once
// The quarterly company-car tax return of 2012-2022 (`1201`; its code the year's last two digits
// and "01"): per month of the quarter the car tax and the deductible vehicle tax of the month
// records, the cars counted by power band and class group into a grid of twelve rows (three
// months × four bands), and the import file of the form program.
//
// The cars are read once into a hash map; the month records in one pass. The grid's
// rows, labels and field codes come from the shipped template catabla2012.dbf; a template that
// is missing or holds no field code writes no file and is named.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/ablakelemek.h"
#include "shell/impfajl.h"
#include "shell/nyexport.h"

namespace vexo::benefits::cars {

inline constexpr const char* kCatabla = "catabla2012.dbf";
// The cells of a grid row the user and the count fill, in the order of the file: c to l.
inline constexpr std::array<const char*, 10> kCellak = {"c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};

// A grid row of the template.
struct SablonSor {
    std::string sorsz, honap, telj;
    std::array<std::string, 10> kodok;  // the field codes of c .. l, trimmed
};

// A month record of the quarter with its car's power and class (0 when the car is gone).
struct HoAdat {
    int ho = 0;
    Decimal cado9, cadocs9;
    int teljesitm = 0;
    int kornyvo = 0;
    int motorterf = 0;
};

// Lines 01-03 of a quarter, which the returns of 2009-2011 share: per month of the quarter the
// car tax, the deductible vehicle tax and the payable difference, and their quarter sums.
struct NegyedevSorok {
    int q = 1;
    std::array<Decimal, 3> ca{}, ga{}, cf{};
    Decimal cao, gao, cfo;
};

struct Negyedev : NegyedevSorok {
    std::array<std::array<Decimal, 10>, 12> racs{};  // rows 1-12, cells c .. l
};

// The return's code of the year: 2012 gives "1201", 2015 "1501".
std::string bevallas_kod(int ev);
// The power band of a car: 1 up to 50 kW, 2 up to 90, 3 up to 120, 4 above.
int sav(int kw);

// Adds the month record's taxes to lines 01 and 02 of its month; gives that month of the quarter
// (1-3), or 0 for a record of another month, which adds nothing.
int hozzaad(NegyedevSorok& n, const HoAdat& r);
// The quarter computed anew from the month records (any order, other months skipped).
Negyedev negyedev(int q, const std::vector<HoAdat>& rekordok);
// The sums of lines 01-03 after a month box changed.
void osszesit(NegyedevSorok& n);

// The month records of the quarter with their cars, from catorzs.dbf and caber.dbf of the books.
Result<std::vector<HoAdat>> honapok(const std::filesystem::path& konyvek, int q);
// The template rows; an error names catabla2012.dbf when it is missing, has not twelve rows or,
// for the import file (`kodokkal`), holds no field code. The grid's row labels need no code.
Result<std::vector<SablonSor>> sablon(const std::filesystem::path& adat, bool kodokkal = true);

// The client as the file carries it: its record of vallalk.dbf (`shell::ugyfel_adatok`), the street
// type's name empty without the street-type table.
struct Ugyfel : shell::NyAdatok {};
// The client `azonosito` of vallalk.dbf with its street type's name; a client the table lacks, a
// client table or a street-type table that cannot be read is an error naming it.
Result<Ugyfel> ugyfel(const std::filesystem::path& adat, const std::string& azonosito);

// The import file of the quarter: its header and body, the lines up to 13073 ending CR LF, from
// 13074 (25191 when 13074 is left out) LF alone.
shell::ImpFajl importfajl(int ev, const Negyedev& n, const std::vector<SablonSor>& sorok, const Ugyfel& u, Date ma);

inline constexpr const char* kExportKerdes =
    "Az exportálás a megadott fájlba megtörtént! Kívánja az elkészült importfájlt automatikusan betölteni az ABEV "
    "programba?\n\n";
inline constexpr const char* kExportCim = "Importálás az ABEV-be";

// "Exportálás ÁNYK-ba": the template checked first (a missing one or one without codes is named
// and nothing is asked), then "File neve:", the file written whole, and only after it was written
// the question whether to hand it to the form program. A file not written is named. Cancelled
// when the user cancelled the dialog.
Status export_1201(const shell::Globals& g, const std::filesystem::path& adat, const Negyedev& n,
                   shell::FileDialog& dialog, shell::Prompter& prompter, Date ma);

}  // namespace vexo::benefits::cars
