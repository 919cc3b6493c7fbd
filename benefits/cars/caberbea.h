#pragma once
// The company-car settings to January 2009 (`caberbea`): the income-tax bands by car value and
// age (`caszja06.dbf`) and the two percentages of the payroll settings of 2006 (`caehoszaz`,
// `camadjszaz` of `berbea06.dbf`), one set for every client of the installation.
//
// The band rows are buffered without locks and written back together by "Mentés"; when another
// user changed one of them meanwhile nothing of the bands is written, the user is told, the rows
// are read anew and the form stays open. The settings record is locked from its first change: a
// user refused by that lock is told who holds it and the box keeps the stored value. A missing
// table is named once and its part of the form is left empty. The window is caberbea_view.h.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"

namespace vexo::benefits::cars {

class Caberbea {
public:
    // The band columns: "Alsó határ", "Felső határ", "0-4 év", "5- év".
    static constexpr const char* kSavMezok[4] = {"tol", "ig", "kat1", "kat2"};

    static Result<std::unique_ptr<Caberbea>> nyit(const std::filesystem::path& adat, int ev, shell::Prompter& p);
    ~Caberbea();

    // "Bérszámfejtés beállításai - 2008."
    std::string cim() const;

    int savok() const { return int(sorok_.size()); }
    Decimal sav(int sor, int oszlop) const;
    Status sav_be(int sor, int oszlop, const Decimal& v);

    bool van_beallitas() const { return beall_.has_value(); }
    // `caehoszaz` or `camadjszaz`.
    Decimal szazalek(std::string_view mezo) const;
    // False when the value was not taken (another user holds the record: told who).
    bool szazalek_be(std::string_view mezo, const Decimal& v);

    // "Mentés": the settings record and the changed bands written. False when something could not
    // be written (told why); the form then stays open.
    bool mentes();
    // "Mégsem": both reverted.
    void megsem();
    // Something typed and not yet saved.
    bool valtozott() const { return (sav_ && sav_->has_changes()) || (beall_ && beall_->has_changes()); }
    shell::Prompter& prompter() const { return p_; }

private:
    Caberbea(shell::Prompter& p, const std::filesystem::path& adat) : p_(p), jegyzet_(adat, "caberbea") {}
    Status beolvas();

    shell::Prompter& p_;
    shell::LockNotes jegyzet_;
    int ev_ = 0;
    std::optional<table::Cursor> sav_, beall_;
    std::vector<uint32_t> sorok_;  // the band rows in stored order
    bool tartva_ = false;          // the settings record is locked by this form
};

}  // namespace vexo::benefits::cars
