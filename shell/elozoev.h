#pragma once
// The previous year's books of the current client: the company-year folder named by the
// client identifier followed by the year before the bookkeeping year. The forms that show
// last year's figures (cash-book corrections, certificates) open its tables by path, shared
// and only for reading, for the length of one reading, and leave last year out without a
// message when the folder or a table is missing.
//
//     ElozoEv elozo(data_folder, g.current_client(conf_aktazon), g.ev);
//     auto alkold = elozo.tabla("ALKALM.DBF");    // nullopt: leave last year out
//     ...                                         // the tables close with their cursors
//
// The identifier and the year come from data: only a plain identifier (A-Z and 0-9, at most
// four characters) and a year of four digits name a folder, so no name can lead out of the data
// folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/table/cursor.h"

namespace vexo::shell {

// The previous year's company-year folder, relative to the data folder ("TESZ2013" for
// "TESZ" and 2014); nullopt when the identifier (blanks at both ends dropped) or the year
// does not name a folder.
std::optional<std::string> elozo_ev_mappa(std::string_view aktazon, int ev);
// The company-year folder of a client and a year (1000-9999), on the same terms.
std::optional<std::string> ev_mappa(std::string_view aktazon, int ev);

class ElozoEv {
public:
    // The books of the year before `ev`.
    ElozoEv(const std::filesystem::path& data_folder, std::string_view aktazon, int ev);
    // The books of another year of the client (a certificate whose period lies in other years).
    static ElozoEv evre(const std::filesystem::path& data_folder, std::string_view aktazon, int ev);

    // The year of the books (0 when the year does not name a folder).
    int ev() const { return ev_; }
    // The folder, when the names are sound and it exists.
    const std::optional<std::filesystem::path>& mappa() const { return mappa_; }
    // Whether the folder holds the table (its name matched as the table engine matches it).
    bool van(std::string_view fajl) const;
    // A table of the folder, opened shared and read-only; nullopt when the folder or the
    // table is missing or cannot be opened.
    std::optional<table::Cursor> tabla(std::string_view fajl) const;

private:
    ElozoEv() = default;
    void open(const std::filesystem::path& data_folder, std::string_view aktazon, int ev);
    int ev_ = 0;
    std::optional<std::filesystem::path> mappa_;
};

}  // namespace vexo::shell
