// Every year's entry table against the listing kept beside the tests: each box in its order, the
// step it reruns from, and which boxes share a first action (numbered by first use in the year).

#include <map>
#include <sstream>

#include "fixture.h"
#include "platform/core/tests/listing.h"
#include "platform/years/evtabla.h"

namespace payroll_test {
namespace {

std::string table_text(std::string_view title, const YearRules& y) {
    std::ostringstream o;
    o << "year " << title << "\n";
    std::map<const void*, int> actions;
    for (const Entry& e : entries(y)) {
        o << "  " << e.field << " then=" << (e.then ? std::string(step_name(*e.then)) : "-") << " before=";
        if (e.before) {
            auto [it, added] = actions.emplace(reinterpret_cast<const void*>(e.before), int(actions.size()) + 1);
            o << it->second;
        } else {
            o << "-";
        }
        o << "\n";
    }
    return o.str();
}

TEST(EntryTables, EveryYearsTableStandsAsListed) {
    std::string now;
    for (int year = 2001; year <= 2014; ++year) {
        const std::string kev = std::to_string(year);
        if (const YearRules* y = year_rules(vexo::years::evszam(kev))) now += table_text(kev, *y);
    }
    now += table_text("2010 leavers", leavers_rules_2010());
    const fs::path kept = fs::path(LEDVORA_SOURCE_DIR) / "payrollcore" / "computation" / "tests" / "golden";
    vexo::test::expect_listing(kept / "entry_tables.txt", now);
}

}  // namespace
}  // namespace payroll_test
