/*
 * Builds the yearly card of one employee from small payroll tables and compares its rows, sections
 * and totals with sums worked out by hand. The fixture fills the payroll table, the berjov table
 * and a five-row template; the test then opens the sources and passes them to karton() with the
 * template's name. Messages come back through an Uzenetek object, so a clean run and a run without
 * a template can be told apart.
 */
#include "payroll/lists/karton.h"

#include <gtest/gtest.h>

#include "payroll/lists/tests/fixture.h"
#include "platform/table/structure.h"

namespace vexo::payroll::lists {
namespace {

using table::test::must;

class Karton : public Feladas {
protected:
    void SetUp() override {
        // The base fixture goes first: the lines below open tables in its data folder and append
        // to them, without creating them.
        Feladas::SetUp();
        auto b = must(table::Cursor::open(ber_path()));
        // The amounts of this month 0 record are large so that a leak shows: counted in, the days
        // would be 137 instead of 38 and Letiltás 1549 instead of 550.
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(0))}, {"ledolgnap", Value(Decimal(99))},
                       {"leo1", Value(Decimal(999))}, {"lejn1", Value("Letiltás")}}));
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(1))}, {"ledolgnap", Value(Decimal(20))},
                       {"nyugjar", Value(Decimal(1000))}, {"kifiz", Value(Decimal(5000))},
                       {"leo1", Value(Decimal(300))}, {"lejn1", Value("Letiltás")},
                       {"leo2", Value(Decimal(7))}, {"lejn2", Value("Betegszabadság")}}));
        // Letiltás sits in slot 3 here, in slot 1 in month 1 and in slot 4 in berjov, so the
        // single expected row proves that deductions are matched by name, not by slot.
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(2))}, {"ledolgnap", Value(Decimal(18))},
                       {"nyugjar", Value(Decimal(900))}, {"kifiz", Value(Decimal(4000))},
                       {"leo3", Value(Decimal(200))}, {"lejn3", Value("Letiltás")}}));
        must(b.append({{"sorsz", Value(Decimal(2))}, {"ho", Value(Decimal(1))}, {"ledolgnap", Value(Decimal(5))},
                       {"nyugjar", Value(Decimal(50))}}));
        auto j = must(table::Cursor::open(g.ktar + "/berjov.dbf"));
        must(j.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(2))}, {"jc01", Value("01")}, {"jcn01", Value("Alapbér")},
                       {"jov01", Value(Decimal(6000))}, {"leo4", Value(Decimal(50))}, {"lejn4", Value("Letiltás")}}));
        // The template has a bare file name and so lies in the current folder; a leftover is
        // removed first so that the rows appended below are the whole template.
        std::filesystem::remove("berkart13.dbf");
        must(table::create_table("berkart13.dbf", {{"megnev", 'C', 60}, {"osszesit", 'C', 200}, {"osszesit2", 'C', 200},
                                                   {"feltetel", 'C', 100}, {"bszlaszam", 'C', 50}, {"osszegsor", 'L', 1}}));
        auto t = must(table::Cursor::open("berkart13.dbf"));
        // "Üres" sums to zero and no record here fills atutber, so neither row is expected on the
        // card.
        for (auto [m, o, o2, fej] : {std::tuple{"Nyugdíjjárulék", "nyugjar", "", "JÁRULÉKOK"},
                                     std::tuple{"Alapbér a sorokból", "", "BERJOV.jov01", "JÁRULÉKOK"},
                                     std::tuple{"Üres", "0", "", "JÁRULÉKOK"},
                                     std::tuple{"Kifizetett bér", "kifiz", "", "KIFIZETÉSEK"},
                                     std::tuple{"Átutalt", "atutber", "", "KIFIZETÉSEK"}})
            must(t.append({{"megnev", Value(m)}, {"osszesit", Value(o)}, {"osszesit2", Value(o2)},
                           {"feltetel", Value(".T.")}, {"bszlaszam", Value(fej)}}));
    }
};

TEST_F(Karton, SectionsDeductionsAndPaymentsOfOneEmployee) {
    Uzenetek u;
    auto f = must(Forrasok::nyit(g.ktar, years::evszam(g.kev), "berbea14.dbf"));
    auto sorok = must(karton(f, Decimal(1), "berkart13.dbf", u));
    // The streamed sorok()[0] is evaluated only when the expectation fails, that is, when there is
    // a first message to show.
    EXPECT_TRUE(u.sorok().empty()) << u.sorok()[0];
    std::vector<std::string> nevek;
    for (const auto& s : sorok) nevek.push_back(s.megnev + " | " + s.bszlaszam + " | " + s.osszeg.to_string());
    EXPECT_EQ(nevek, (std::vector<std::string>{
                         "Ledolgozott napok | JELENLÉT ÖSSZESÍTŐ | 38",
                         "Betegszabadság | KIFIZETÉSEK | 7",  // a deduction of the same name joins the row
                         "Napok száma összesen | JELENLÉT ÖSSZESÍTŐ | 38",
                         "Alapbér (01) | ÖSSZEVONT ADÓALAPBA SZÁMÍTÓ JÖVEDELMEK | 6000",
                         "Összevont adóalapba számító jövedelmek összesen | ÖSSZEVONT ADÓALAPBA SZÁMÍTÓ JÖVEDELMEK | 6000",
                         "Nyugdíjjárulék | JÁRULÉKOK | 1900",
                         "Alapbér a sorokból | JÁRULÉKOK | 6000",
                         "Kifizetett bér | KIFIZETÉSEK | 9000",
                         "Letiltás | KIFIZETÉSEK | 550",
                         "Kifizetések összesen | KIFIZETÉSEK | 9550",
                     }));
    // Month 0 never counts; the deduction of two tables forms one row by months.
    const Sor& l = sorok[8];
    // h is indexed by month less one: January holds the 300 of leo1, February the 200 of leo3 plus
    // the 50 of berjov's leo4.
    EXPECT_EQ(l.h[0], Decimal(300));
    EXPECT_EQ(l.h[1], Decimal(250));

    // Without a template the card tells it and keeps the rest.
    Uzenetek u2;
    auto nincs = must(karton(f, Decimal(2), "berkart99.dbf", u2));
    ASSERT_EQ(u2.sorok().size(), 1u);
    EXPECT_EQ(nincs.size(), 2u) << "the days and their sum";
}

}  // namespace
}  // namespace vexo::payroll::lists
