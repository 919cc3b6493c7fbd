#include "payrollcore/settings/core.h"

#include <algorithm>
#include <cctype>

#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

// The year, where it is one.
std::optional<int> year_of(int ev) {
    if (ev < 1 || ev > 9999) return std::nullopt;
    return ev;
}

std::string two_digits(int year) {
    int yy = year % 100;
    return std::string{char('0' + yy / 10), char('0' + yy % 10)};
}

}  // namespace

std::optional<YearTables> year_tables(int ev) {
    auto year = year_of(ev);
    if (!year) return std::nullopt;
    const years::Ev& e = years::legkozelebbi(*year);
    YearTables t;
    t.year = *year;
    t.form = std::string(e.berbea);
    t.statusform = std::string(e.berstat);
    // The settings record of the year whose payroll rules the books take, or of the year itself
    // where it has no payroll of its own (2015 on, and the years after the table).
    t.berbeall = "berbea" + two_digits(e.berev ? e.berev : *year);
    t.szjasav = std::string(e.szjasav_tabla);
    t.szjasav2 = std::string(e.szjasav2_tabla);
    t.csalkedv = std::string(e.csaladi_tabla);
    t.alkmv = std::string(e.belyegsav_tabla);
    return t;
}

std::optional<std::string> calendar_table(int ev) {
    auto year = year_of(ev);
    if (!year) return std::nullopt;
    // The calendar of the year whose payroll rules the books take, or of the year's row: the
    // years after the table take its last year's.
    const years::Ev& e = years::legkozelebbi(*year);
    return "napt" + std::to_string(e.berev ? e.berev : e.ev);
}

Decimal szazalek(const Decimal& base, const Decimal& rate) {
    return (base * rate / Decimal(100)).round(0);
}

Decimal bracket_tax(const std::vector<Bracket>& rows, const Decimal& base) {
    for (const auto& r : rows)
        if (r.tol <= base && base <= r.ig) return szazalek(base - r.tol + Decimal(1), r.szazalek) + r.plussz;
    return Decimal(0);
}

Decimal szjaszam(const std::vector<Bracket>& rows, const Decimal& base) {
    const Decimal x = base.round(0);
    if (x <= Decimal(0) || rows.empty()) return Decimal(0);
    for (const auto& r : rows)
        if (r.tol <= x && x <= r.ig) return (x - r.tol + Decimal(1)) * r.szazalek / Decimal(100) + r.plussz;
    const Bracket& last = rows.back();
    if (x > last.ig) return (x - last.tol + Decimal(1)) * last.szazalek / Decimal(100) + last.plussz;
    return Decimal(0);  // below the first row: bracket_table_fault refuses such a table
}

std::optional<std::string> bracket_table_fault(const std::vector<Bracket>& rows, std::string_view table) {
    const std::string name(table);
    // A row left wholly blank is not read: a table of such rows has no bracket yet.
    if (rows.empty()) return "A(z) " + name + " adótábla sorai üresek, egy sáv sincs kitöltve.";
    if (rows.front().tol != Decimal(1))
        return "A(z) " + name + " adótábla első sora nem 1 forinttól indul (" + rows.front().tol.to_string() + ").";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].ig < rows[i].tol)
            return "A(z) " + name + " adótábla " + std::to_string(i + 1) + ". sorának felső határa kisebb az alsónál.";
        if (i + 1 < rows.size() && rows[i + 1].tol != rows[i].ig + Decimal(1))
            return "A(z) " + name + " adótábla " + std::to_string(i + 1) + ". és " + std::to_string(i + 2) +
                   ". sora között hézag vagy átfedés van (" + rows[i].ig.to_string() + " után " +
                   rows[i + 1].tol.to_string() + ").";
    }
    return std::nullopt;
}

Decimal csalkedv(const std::vector<FamilyRow>& rows, int dependants) {
    if (dependants <= 0) return Decimal(0);
    size_t row = size_t(std::min(dependants, 3));
    if (rows.size() < row) return Decimal(0);
    return rows[row - 1].cskedv * Decimal(dependants);
}

std::optional<Decimal> stamp_value(const std::vector<StampBand>& bands, const Decimal& daily_pay) {
    if (bands.empty()) return std::nullopt;
    if (daily_pay < bands.front().osszegtol || daily_pay > bands.back().osszegig) return std::nullopt;
    for (const auto& b : bands)
        if (b.osszegtol <= daily_pay && daily_pay <= b.osszegig) return b.ktjegy;
    return std::nullopt;
}

bool YearSettings::has(std::string_view field) const {
    return numbers.find(field) != numbers.end() || flags.find(field) != flags.end();
}

Decimal YearSettings::number(std::string_view field) const {
    auto it = numbers.find(field);
    return it == numbers.end() ? Decimal(0) : it->second;
}

bool YearSettings::flag(std::string_view field) const {
    auto it = flags.find(field);
    return it != flags.end() && it->second;
}

MonthDays count_month(std::string_view month_string, int days) {
    MonthDays m;
    for (int d = 0; d < days && d < int(month_string.size()); ++d) {
        if (month_string[size_t(d)] == 'X') ++m.workdays;
        else if (month_string[size_t(d)] == 'F') ++m.holidays;
    }
    return m;
}

}  // namespace vexo::payroll
