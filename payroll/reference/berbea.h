#pragma once
// The payroll settings forms ("Bérszámfejtés beállításai"): one frame and one description per
// generation of the yearly settings (`berbeall` to 2003, `berbea04` 2004-2005, `berbea06`
// 2006, `berbea07` 2007-2008, `berbea09` 2009, `berbea10` 2010, `berbea11` 2011, `berbea12`
// 2012-2019). A description says which pages hold which fields and grids, with their
// captions, masks and whether they take entries, the year rules that hide or grey a field, the
// field each page puts the focus on, and the order in which "Mentés" writes the tables.
//
// The session (BerbeaSession) opens the year's tables of the data folder shared: the settings
// record with pessimistic row buffering, each grid table with pessimistic table buffering, so
// that a record or a grid row is locked against the other users from this user's first change
// until "Mentés" or "Mégsem". A change refused by another user's lock is told with who holds
// it (shell/lockholder.h) and leaves the value as it was. "Mentés" writes in the form's order
// and checks every write: a failure is shown and the form stays open with the changes not yet
// written. The view is berbea_view.h.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/settings/core.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/controlsource.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"

namespace vexo::payroll {

// How a control stands in a year.
enum class Show { Edit, ReadOnly, Hidden };

struct SettingsItem {
    enum Kind { Box, Check, Note, Heading, Grid };
    Kind kind = Box;
    std::string name;     // the record's field, or the grid's alias (Grid)
    std::string caption;  // caption, note or heading text
    std::string mask;     // input mask of a box
    bool editable = true;
    bool beside = false;  // on the line of the item before it
    // The year rule: how the control stands in a bookkeeping year (none: as `editable` says).
    std::function<Show(int year)> rule;
};

struct SettingsColumn {
    std::string field;
    std::string header;
    std::string mask;
    bool select_all = true;  // the cell selects its content when entered
};

struct SettingsGrid {
    std::string alias;    // szjasav, szjasav2, csalkedv, alkmv
    std::string heading;
    std::vector<SettingsColumn> columns;
    bool editable = true;
};

struct SettingsPage {
    std::string caption;  // empty for a form of one window without pages
    std::vector<SettingsItem> items;
    std::string focus;    // the field that takes the focus when the page is shown
};

struct SettingsForm {
    std::string name;
    int newest = 0;  // later years take the tables of this year
    std::vector<SettingsPage> pages;
    std::vector<SettingsGrid> grids;
    std::vector<std::string> save_order;  // berbeall and the grids' aliases

    bool paged() const { return pages.size() > 1; }
    const SettingsGrid* grid(std::string_view alias) const;
};

// Every settings form, and one by its name (nullptr when there is none).
const std::vector<SettingsForm>& settings_forms();
const SettingsForm* settings_form(std::string_view name);

// The bookkeeping year a form serves for `ev`: before 2001 the 2001 tables, after its newest
// year the tables of that year.
int form_year(const SettingsForm& form, int ev);

class BerbeaSession {
public:
    // Opens the year's tables for `form` from the data folder. A table the year lacks is an
    // error naming it (the form does not open).
    static Result<std::unique_ptr<BerbeaSession>> open(const SettingsForm& form, const std::filesystem::path& data_folder,
                                                       int ev, shell::Prompter& prompter);
    ~BerbeaSession();
    BerbeaSession(const BerbeaSession&) = delete;
    BerbeaSession& operator=(const BerbeaSession&) = delete;

    const SettingsForm& form() const { return form_; }
    // The bookkeeping year (whose rules hide and grey the fields) and the year of the tables.
    int year() const { return year_; }
    int table_year() const { return table_year_; }
    // "Bérszámfejtés beállításai - 2014." (the bookkeeping year)
    std::string caption() const;
    // How the item stands in this year (a record without the field hides its box).
    Show show(const SettingsItem& item) const;
    // The 2019 notice of the social contribution tax.
    bool notice() const;

    // The source of a field of the settings record: a change takes the record's lock first. A
    // number field never written is blank (the box shows it empty); the null value blanks it.
    shell::SourcePtr field(const std::string& name);
    // Re-reads every control (after a revert or a refused change).
    void refresh();

    // The rows of a grid table, a cell, and a change of a cell (locking its row first).
    int rows(const std::string& alias);
    Value cell(const std::string& alias, int row, const std::string& field);
    // A cell never written (a bracket row not yet typed in); the null value written blanks it.
    bool cell_blank(const std::string& alias, int row, const std::string& field);
    Status set_cell(const std::string& alias, int row, const std::string& field, const Value& v);

    bool changed() const;
    shell::Prompter& prompter() const { return prompter_; }
    // "Mentés": writes the record and the grids in the form's order. False when a write
    // failed: the failure has been shown, the form stays open with what is not yet written.
    bool mentes();
    // "Mégsem" (also Esc and the close box): drops every pending change.
    void megsem();

    struct Table {
        std::string alias, name;  // alias and table name
        table::Cursor cursor;
        std::vector<uint32_t> recnos;  // the rows of a grid, in table order
    };

private:
    BerbeaSession(const SettingsForm& form, std::filesystem::path folder, int year, int table_year,
                  shell::Prompter& prompter);
    Table* table(const std::string& alias);
    // A change of the current record of `t`; a lock refusal is told and turned into an error.
    Status change(Table& t, const std::string& what, const std::function<Status()>& set);
    std::string what(const Table& t, int row) const;

    const SettingsForm& form_;
    std::filesystem::path folder_;
    int year_;
    int table_year_;
    shell::Prompter& prompter_;
    shell::LockNotes notes_;
    std::deque<Table> tables_;  // berbeall first; controls keep references to them
    std::vector<std::shared_ptr<shell::ControlSource>> sources_;
};

// The caption the settings form of the bookkeeping year `ev` shows beside the settings field
// `field`, without its closing colon ("Eü. hozzájárulás (százalékos)"; a box on the line of another
// takes that box's caption for its first word: "Egészségügyi szolg. jár. havi"), and for a grid
// table ("csalkedv", "szjasav") its heading; "" for a field the year's form does not show.
std::string setting_caption(std::string_view field, int ev);

// The form's opener for the registry: the session of the bookkeeping year, or the message of
// a missing table ("HIBA!") and no form.
Result<std::unique_ptr<BerbeaSession>> open_settings(std::string_view form, const std::filesystem::path& data_folder,
                                                     int ev, shell::Prompter& prompter);

}  // namespace vexo::payroll
