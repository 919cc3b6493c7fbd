// The entry table: where a change on the form enters the chain.

#include <set>

#include "fixture.h"
#include "platform/years/evtabla.h"

namespace payroll_test {
namespace {

TEST(Entries, EveryEntryIsAStoredFieldOnce) {
    for (const char* kev : {"2013", "2014"}) {
        SCOPED_TRACE(kev);
        std::set<std::string> seen;
        for (const Entry& e : entries(*year_rules(vexo::years::evszam(kev)))) {
            EXPECT_TRUE(seen.insert(std::string(e.field)).second) << e.field;
            // The 2013 wage box is the employee's base wage, written back with the month.
            if (e.field == "alapber") {
                EXPECT_EQ(std::string(kev), "2013");
                continue;
            }
            EXPECT_NE(find_field(e.field), nullptr) << e.field;
        }
    }
}

TEST(Entries, YearsDifferWhereTheirPagesDo) {
    const YearRules& y13 = *year_rules(2013);
    const YearRules& y14 = *year_rules(2014);
    for (const char* f : {"amepjar", "mepjar"}) {
        EXPECT_NE(find_entry(y13, f), nullptr) << f;
        EXPECT_EQ(find_entry(y14, f), nullptr) << f;
    }
    for (const char* f : {"amnyugjar", "mnyugjar", "mnyugjar3", "mnyugjar3p"}) {
        EXPECT_EQ(find_entry(y13, f), nullptr) << f;
        EXPECT_NE(find_entry(y14, f), nullptr) << f;
    }
    EXPECT_EQ(find_entry(y13, "anyugjar3")->then, Step::Szamfejt2);
    EXPECT_EQ(find_entry(y14, "anyugjar3")->then, Step::Csaljarkedv);
}

TEST(Entries, OnlyEntryBoxesAndFittingValuesAreTaken) {
    Case c;
    c.gross(300000).run();
    EXPECT_FALSE(c.type("bruttober", Value(Decimal(1))).accepted);  // a total
    EXPECT_FALSE(c.type("nincsilyen", Value(Decimal(1))).accepted);
    EXPECT_FALSE(c.type("nyugjar", Value("sok")).accepted);
    EXPECT_FALSE(c.type("lej1", Value(Decimal(5))).accepted);
    EXPECT_EQ(c.m.ber.nyugjar, Decimal(30000));
    EXPECT_TRUE(c.type("NYUGJAR", Value(Decimal(1))).accepted);  // names in any case
    EXPECT_EQ(c.m.ber.nyugjar, Decimal(1));
}

TEST(Entries, SeparateIncomeTypedRowByRow) {
    Case c;
    c.gross(300000).run();
    c.type("oea1", Value(Decimal(100000)));
    EXPECT_EQ(c.m.ber.oeado1, szazalek(Decimal(100000), c.rules.settings.oeak1));
    c.type("oeado1", Value(Decimal(15000)));  // typed over: stays until the income is typed again
    c.type("jov01", Value(Decimal(310000)));
    EXPECT_EQ(c.m.ber.oeado1, Decimal(15000));
    c.type("oea1", Value(Decimal(100000)));
    EXPECT_EQ(c.m.ber.oeado1, Decimal(16000));
    expect_balanced(c);
}

TEST(Entries, OpeningAStoredMonth) {
    Case c;
    c.emp.levjc1 = "LT";
    c.emp.levsz1 = 10;
    take_standing_deductions(c.m, c.emp);
    c.gross(300000).run();
    Month stored;
    stored.ber = c.m.ber;
    stored.berjov = c.m.berjov;
    c.emp.levsz1 = 20;  // the employee's percentage changed since
    open_stored_month(stored, c.in(), c.type_names, true);
    EXPECT_EQ(stored.w.mujaro, c.m.w.mujaro);
    EXPECT_EQ(stored.w.levj, c.m.w.levj);
    EXPECT_EQ(stored.w.jara, c.m.ber.ovadoalap);
    EXPECT_EQ(stored.w.lesz1, Decimal(0));  // a view loads no percentage
    open_stored_month(stored, c.in(), c.type_names, false);
    EXPECT_EQ(stored.w.lesz1, Decimal(20));
    EXPECT_EQ(stored.ber.leo1, c.m.ber.leo1);  // nothing recomputed at opening
}

TEST(Entries, NewMonthTakesTypeAndStandingDeductions) {
    Case c;
    c.emp.szakedvtip = "05";
    c.emp.levjc1 = "LT";
    c.emp.levo1 = 7000;
    open_new_month(c.m, c.in(), c.type_names);
    EXPECT_EQ(c.m.ber.szakedvkod, "05");
    EXPECT_TRUE(c.m.w.type_row_enabled);
    EXPECT_EQ(c.m.w.maxszocadokedv, Decimal(100000));
    EXPECT_EQ(c.m.ber.lej1, "LT");
    EXPECT_EQ(c.m.ber.leo1, Decimal(7000));
    EXPECT_EQ(c.m.ber.lej3, "");
}

TEST(Entries, StoredMonthOf2013NotEmployedEveryDayProratesPreservation) {
    // The proration is known from the opening, before the bases run again.
    Case c("2013");
    c.emp.szadokedv = true;
    c.emp.alapber = 100000;
    c.m.ber.amepjar = 100000;
    c.m.ber.ovadoalap = 50000;
    c.attendance(std::string(10, ' ') + std::string(21, 'X'));
    open_stored_month(c.m, c.in(), c.type_names, false);
    EXPECT_TRUE(c.m.w.preservation_info);
    c.type("amepjar", Value(Decimal(100000)));  // reruns from the contributions step
    EXPECT_EQ(c.m.ber.mepjar, Decimal(3500));
    Case full("2013");
    full.emp.szadokedv = true;
    full.m.ber.amepjar = 100000;
    open_stored_month(full.m, full.in(), full.type_names, false);
    EXPECT_FALSE(full.m.w.preservation_info);
}

TEST(Entries, PreviousMonthsBenefits) {
    Case c;
    c.gross(300000).run();
    Ber previous;
    previous.naj1 = "BP";
    previous.najn1 = "régi név";
    previous.nao1 = 4000;
    previous.nnaj2 = "LM";  // no longer a benefit title
    previous.nnao2 = 500;
    previous.nnaj3 = "BT";
    previous.nnao3 = 2000;
    auto o = copy_previous_benefits(c.m, c.in(), previous);
    ASSERT_EQ(o.notices.size(), 1u);
    EXPECT_EQ(o.notices[0].text, "Ez a jogcím itt nem használható, válasszon másikat!");
    EXPECT_EQ(c.m.ber.najn1, "Pénzbeli juttatás");  // the master's present name
    EXPECT_EQ(c.m.ber.npt1, "P");
    EXPECT_EQ(c.m.ber.nnaj2, "");
    EXPECT_EQ(c.m.ber.nnao2, Decimal(0));
    EXPECT_EQ(c.m.ber.nao, Decimal(4000));
    EXPECT_EQ(c.m.ber.nnao, Decimal(2000));
    EXPECT_EQ(c.m.ber.kifiz, Decimal(200500));
    expect_balanced(c);
}

}  // namespace
}  // namespace payroll_test
