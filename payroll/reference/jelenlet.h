#pragma once
// The monthly attendance dialog ("Jelenlétek"): `jelenlet09` for the books from 2009 and
// `jelenlet` for the years up to 2008, one model with the two code tables.
//
// The attendance string has 31 positions, one code per day of the payroll month; blanks stand
// for days outside the employment and after the month's end. The dialog lays the month out in
// 42 day cells from the Monday on or before the 1st, shows a cell for every day whose code is
// not blank, keeps the running totals per code and tests every entry. Everything it needs comes
// in explicitly (AttendanceInput) and the edited string goes out as the result; the caller's
// `jelenment` stays the caller's.
//
// Mentés puts every shown cell's code back at its own day and keeps the blanks where they were,
// so that a string with a blank between two coded days (time-tracking data) keeps each day at
// its position; the positions after the last shown day are left off.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/value.h"

namespace vexo::payroll {

enum class CodeSet { From2009, To2008 };

// The remaining leave the payroll computation hands over (2009 on): basic, child,
// extraordinary, study and sick leave, in days (zero or negative when used up).
struct Allowances {
    int xalapszab = 0, xgyszab = 0, xrendszab = 0, xtanszab = 0, xbszn = 0;
};

struct AttendanceInput {
    int year = 0;             // the books' year
    int month = 1;            // honapx
    std::string jelenment;    // the month's string as it comes
    int mode = 1;             // paramment: 1 new month, 2 modification, 3 view
    bool member = false;      // tarsasvall: a company member or sole trader
    CodeSet codes = CodeSet::From2009;
    Allowances allowances;

    // As the form registry carries it to the dialog, in this order: the month's string, the mode,
    // the month, the member flag, the five allowances. The year and the code set are not handed
    // over: the dialog's opener sets them. No other code reads the values by position.
    std::vector<Value> values() const;
    static AttendanceInput from_values(const std::vector<Value>& args);
};

struct DayCell {
    Date date;
    bool shown = false;
    bool editable = false;
    char code = ' ';
};

// What leaving a cell gives.
struct CellCheck {
    bool accepted = true;
    std::string wait;     // shown in the wait window ("Ledolgozott nap", "Hibás kód!")
    std::string title;    // a message box, when `text` is not empty ("Hibás adat")
    std::string text;
};

class Attendance {
public:
    explicit Attendance(AttendanceInput in);

    const AttendanceInput& input() const { return in_; }
    bool view_only() const { return in_.mode > 2; }
    const std::array<DayCell, 42>& cells() const { return cells_; }

    // The codes that keep a total, in the order the dialog shows them, and their captions.
    const std::vector<char>& total_codes() const;
    static std::string total_caption(CodeSet set, char code);
    // The meaning a code shows when its cell is left ("" for none).
    static std::string meaning(CodeSet set, char code);
    int total(char code) const;
    // The remaining allowance shown beside a leave code's total (2009 on; nullopt for none).
    std::optional<int> allowance(char code) const;
    // A company member's dialog strikes the captions of these totals through.
    bool struck(char code) const;

    // The focus came to a cell: its code is remembered to put back after a refusal.
    void enter(int cell);
    // The cell's content changed (one character, turned into a capital).
    void type(int cell, char c);
    // The focus left an editable cell: the entry is tested; a refused entry gets the
    // remembered code back.
    CellCheck leave(int cell);

    // "Minden nap módosítható": every shown cell but K takes entries.
    void minden_nap();

    // The three ways out.
    std::string mentes() const;
    static std::string kilepes() { return {}; }
    std::string bezaras() const { return in_.jelenment; }

private:
    void recount();

    AttendanceInput in_;
    std::array<DayCell, 42> cells_{};
    std::map<char, int> totals_;
    char remembered_ = ' ';
};

}  // namespace vexo::payroll
