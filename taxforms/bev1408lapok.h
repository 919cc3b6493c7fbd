#pragma once
// The monthly declaration of 2014 as data: its nine sheets (the dictionary page `oldal`, the tab's
// caption, the table that holds its fields), each sheet's sections and rows (the printed row's
// number, its caption, its fields from left to right), and the checks of the code and mark boxes.
// The screen is built from this table and bound by the form-field dictionary; the declarations
// of the earlier years use the same frame with a table of their own.
//
// The declaration's fields are kept as one set of values by lower-case field name (Mezok1408):
// the three records of an employee-month read into it, changed by the sheet rules and the fill
// (pure functions over the set, bev1408szabaly.h and bev1408kitolt.h), and written back.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/value.h"

namespace vexo::taxforms {

struct Sor1408 {
    std::string szam;     // the printed row's number ("" for a header line)
    std::string felirat;  // its caption
    std::vector<std::string> mezok;
};
struct Szakasz1408 {
    std::string cim;
    std::vector<Sor1408> sorok;
};
struct Lap1408 {
    std::string oldal;    // the dictionary page ("1" .. "10"; there is no page 5)
    std::string felirat;  // the tab's caption ("1408-04")
    std::vector<Szakasz1408> szakaszok;
};

// The sheets of 2014 in tab order.
const std::vector<Lap1408>& lapok1408();

// The three declaration tables: alias, file, the exact dictionary type of their columns.
struct Tabla1408 {
    const char* alias;
    const char* fajl;
    const char* tipus;
};
inline constexpr Tabla1408 kTablak1408[3] = {
    {"k0608m", "1408m.dbf", "1408M"},
    {"k0608m2", "1408m2.dbf", "1408M2"},
    {"k0608m3", "1408m3.dbf", "1408M3"},
};
// The table (0, 1 or 2) of a dictionary row's type: "1408M2" the second, "1408M3" the third,
// every other the first.
int tabla_indexe(std::string_view bevtip);

// ---- the values of one declaration ----------------------------------------------------------

class Mezok1408 {
public:
    // Empty text, 0 and the empty date for a field that is not in the set.
    Decimal szam(std::string_view mezo) const;
    std::string szoveg(std::string_view mezo) const;  // trimmed
    Date datum(std::string_view mezo) const;
    const Value* ertek(std::string_view mezo) const;
    bool van(std::string_view mezo) const { return ertek(mezo) != nullptr; }

    void set(std::string_view mezo, Value v);
    void set(std::string_view mezo, const Decimal& d) { set(mezo, Value(d)); }
    void set(std::string_view mezo, Date d) { set(mezo, Value(d)); }
    void set(std::string_view mezo, const char* s) { set(mezo, Value(std::string(s))); }
    void set(std::string_view mezo, const std::string& s) { set(mezo, Value(s)); }

    const std::map<std::string, Value, std::less<>>& osszes() const { return m_; }

private:
    std::map<std::string, Value, std::less<>> m_;
};

// ---- checks of the code and mark boxes ------------------------------------------------------

struct Ellenorzes1408 {
    std::vector<std::string> engedett;  // allowed codes, each compared over its own length
    bool ures_is = true;                // an empty value (blanks only) passes
    std::string uzenet;
    std::string vissza;                 // the value put back into a refused box
};
// The check of a box; nullptr for a box that takes what its mask admits.
const Ellenorzes1408* ellenorzes1408(std::string_view mezo);
// Whether a value passes: empty as the check says, else beginning with one of the allowed
// codes, case-sensitively.
bool elfogadott(const Ellenorzes1408& e, std::string_view ertek);

inline constexpr const char* kCimHibasAdat = "Hibás adat";

}  // namespace vexo::taxforms
