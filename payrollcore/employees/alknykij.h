#pragma once
// The employee multi-select `alknykij` ("Alkalmazottak"): the user ticks the employees a
// following group operation processes (the print list's group prints, the registers' CSV
// export), and, when the caller asks (`kellpeldanyszam`), the number of copies.
//
// The ticks are the caller's: a Kijeloles held in the caller's session, keyed by the employee's
// sequence number. They are never written into the shared employee table, so two users who
// select at the same time do not overwrite each other's choice, and selecting locks no row.
// Employees the caller's list hides take no part and keep whatever tick they had.
//
//     payroll::Kijeloles kij;                                   // the caller keeps it
//     auto rows = payroll::alk_sorok(alkalm, caller_filter);    // the caller's rows
//     payroll::alknykij::run(rows, kij, shell::globals());     // the window (payroll/registers/alknykij_view.h)
//     for (auto& r : rows) if (kij.jelolt(r.sorsz)) ...

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "payrollcore/employees/alkszabaly.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll {

// The ticks of one session.
class Kijeloles {
public:
    bool jelolt(int64_t sorsz) const { return ticks_.count(sorsz) > 0; }
    void jelol(int64_t sorsz, bool on) {
        if (on) ticks_.insert(sorsz);
        else ticks_.erase(sorsz);
    }
    size_t darab() const { return ticks_.size(); }
    void torol() { ticks_.clear(); }

private:
    std::set<int64_t> ticks_;
};

// One row of the grid.
struct AlkSor {
    uint32_t recno = 0;
    int64_t sorsz = 0;
    alk::ListaSor adat;  // nev, torzsszam, alkmin, kilepdat
    std::string adoazon, jogvssz;
};

// The employees the caller's cursor shows through `szuro` (none: all), in name order; the
// cursor's own position and order are kept.
Result<std::vector<AlkSor>> alk_sorok(table::Cursor& alkalm, const table::Predicate& szuro = {});
AlkSor alk_sor(const table::Record& r, uint32_t recno);

// How the multi-select is used: the employees of a group operation, or the picker of one
// person's legal relationships that the income certificate merges (`jogviszonykiv`: the rows and
// ticks as given, no staff-number filter and no switches, at most `legfeljebb` ticks).
struct AlknykijMod {
    std::string cim = "Alkalmazottak";
    bool szurok = true;       // the staff-number filter and the two switches, the tick rule at opening
    size_t legfeljebb = 0;    // the most rows ticked at once; 0 no limit
    std::string tobb_uzenet;  // told when a tick beyond the limit is refused
};

class Alknykij {
public:
    Alknykij(const std::vector<AlkSor>& sorok, Kijeloles& kij, Date ma, size_t legfeljebb = 0);

    const std::vector<AlkSor>& sorok() const { return sorok_; }
    bool jelolt(size_t i) const { return kij_.jelolt(sorok_[i].sorsz); }
    // A tick beyond the limit is refused: false, nothing changes.
    bool jelol(size_t i, bool on);

    alk::Kapcsolok& kapcsolok() { return k_; }
    // The tick rule (at opening, after each keystroke in the staff-number box and each switch);
    // rows beyond the limit stay unticked: false then.
    bool szabaly();
    void set_torzsszam(std::string t);
    void set_kilepettek(bool on);
    void set_egyszerusitett(bool on);
    // "Mindet kijelöli": the box emptied, every row ticked, the switches applied (false when
    // the limit left rows unticked).
    bool mindet_kijelol();
    // "Mindet törli".
    void mindet_torol();
    // "Mégsem": every row unticked.
    void megsem() { mindet_torol(); }
    // The ticked rows among these.
    size_t jeloltek() const;

private:
    const std::vector<AlkSor>& sorok_;
    Kijeloles& kij_;
    alk::Kapcsolok k_;
    Date ma_;
    size_t legfeljebb_ = 0;
};

// The choices of the T1041 registration beside the ticks: the record kind (1 the start of the
// insured relationship, anything else its end) and whether an end record carries the old FEOR
// code.
struct T1041Valasztas {
    int uvagyv = 1;
    bool feoratad = true;
};

// The selection of the forms that open the multi-select by name (the print list): one per run
// of the program, so per user.
Kijeloles& munkamenet_kijeloles();

// The multi-select's window (`AlknykijMod`) for the forms below the registers that open it, the
// income certificate's relationship picker: the registers set it as they register their forms
// (register_alknykij). True after "Tovább"; with no window set, false and nothing ticked.
using AlknykijAblak = std::function<bool(const std::vector<AlkSor>& sorok, Kijeloles& kij, const AlknykijMod& mod)>;
void alknykij_ablak_bejegyez(AlknykijAblak ablak);
bool alknykij_ablakban(const std::vector<AlkSor>& sorok, Kijeloles& kij, const AlknykijMod& mod);

}  // namespace vexo::payroll
