// The yearly payroll summary: the rule tables against the summary's fields, then the sums of the
// three ways of summing over small books of each telling year.
#include <gtest/gtest.h>

#include <set>

#include "lista.h"
#include "payrollcore/loader/osszesito.h"

using namespace vexo;
using namespace vexo::payroll::printlist;
using namespace vexo::payroll::printlist::test;

namespace {

// The fields that no rule of the print list fills.
const std::set<std::string> kUres = {"sorsz", "nev", "adoazon", "szulido", "bruttob1", "bruttob2", "mvallj1", "mvallj2",
                                     "amvallj1", "amvallj2", "adojov1", "adojov2", "mnytag", "astart8", "astart4",
                                     "oehoa05", "oeho05", "kedv25eva"};

// Checks the rules and the field list both ways. EXPECT_NE compares two yes/no answers, so each
// field must be either filled by a rule or listed in kUres, but not both. A new field without a
// rule fails here, and so does a listed field that later gains a rule.
TEST(Summary, EveryFieldIsFilledByARuleOrKnownToStayEmpty) {
    const auto& mezok = ber1_mezok();
    ASSERT_EQ(mezok.size(), kBer1Mezok);
    // The position is pinned as well as the name: the last check of this test expects the
    // upper-case spelling, accents included, to give the same index 32.
    EXPECT_EQ(mezok[32].name, "összeslev");
    EXPECT_EQ(mezok.back().name, "kedv25eva");
    std::set<std::string> kitoltott;
    for (Osszesites o : {Osszesites::Mind, Osszesites::Honapok, Osszesites::Igazolas})
        for (const auto& s : szabalyok(o).sorok) {
            EXPECT_GE(ber1_mezo(s.mezo), 0) << s.mezo << " is no field of the summary";
            // The certificate's rules are checked for valid names but not counted as filling. They
            // fill kedv25eva, which kUres lists as empty, so counting them would make both sides
            // true for that field and fail the loop below.
            if (o != Osszesites::Igazolas) kitoltott.insert(s.mezo);
        }
    for (const auto& f : mezok)
        EXPECT_NE(kitoltott.count(f.name) > 0, kUres.count(f.name) > 0) << f.name;
    EXPECT_EQ(ber1_mezo("ÖSSZESLEV"), 32);
}

// The summary of one employee of the books of a year, by each way.
struct Sums {
    Konyv k;
    // The cursors stand before o, so on destruction o goes first, while the tables it was opened
    // on still exist.
    std::optional<table::Cursor> ber, berjov, ber1;
    std::unique_ptr<Osszesito> o;
    explicit Sums(const std::string& kev) : k(kev) {}
    // Opens the payroll table, the income lines and a fresh work table with the summary's fields,
    // then the summing object over the three. It may be called again after a reset: emplace()
    // replaces the cursors, so the files are read anew.
    void nyit() {
        ber.emplace(*table::Cursor::open(k.ber_fajl()));
        berjov.emplace(*table::Cursor::open((k.m.dir / k.g.ktar / "berjov.dbf").string()));
        auto t = table::create_temp(k.m.dir.string(), ber1_mezok());
        ASSERT_TRUE(t.ok()) << t.error().message;
        ber1.emplace(std::move(*t));
        auto os = Osszesito::nyit(years::evszam(k.kev), *ber, &*berjov, *ber1);
        ASSERT_TRUE(os.ok()) << os.error().message;
        o = std::move(*os);
    }
    // Returns one field after filling the summary in the way asked. The first call opens the
    // tables, so the tests write their months before it; later calls refill through the same
    // object, which lets one test compare several ways on the same books.
    Decimal mezo(Osszesites w, const char* nev, int64_t sorsz = 1) {
        if (!o) nyit();
        // A failed fill is reported here but does not stop the test, so a wrong sum after it is a
        // consequence and not a second error.
        auto st = o->tolt(w, sorsz);
        EXPECT_TRUE(st.ok()) << st.error().message;
        return Konyv::szam(*ber1, nev);
    }
};

TEST(Summary, EmptyMonthZeroOnlyAndTheTaxCreditMonths) {
    {
        Sums s("2014");
        // The payroll table is not empty, yet employee 1 has nothing in it. The fill must still
        // succeed and leave one record with zero amounts and a blank name, not the 999 of employee
        // 2.
        s.k.honap(2, 1, {{"bruttober", N(999)}});  // another employee
        EXPECT_EQ(s.mezo(Osszesites::Mind, "bruttober"), Decimal(0)) << "no records: zeros";
        EXPECT_EQ(s.ber1->record_count(), 1u);
        EXPECT_EQ(shell::text::trim(payroll::text_of(s.ber1->record(), "nev")), "");
    }
    {
        Sums s("2014");
        // Month 0 is the sole record here. Mind takes its 300000 and its hozaji of 3, while
        // Honapok leaves month 0 out and gives 0 for both.
        s.k.honap(1, 0, {{"bruttober", N(300000)}, {"hozaji", N(3)}});
        EXPECT_EQ(s.mezo(Osszesites::Mind, "bruttober"), Decimal(300000));
        EXPECT_EQ(s.mezo(Osszesites::Mind, "adojov"), Decimal(3)) << "month 0 brings its tax-credit months";
        EXPECT_EQ(s.mezo(Osszesites::Honapok, "bruttober"), Decimal(0));
        EXPECT_EQ(s.mezo(Osszesites::Honapok, "adojov"), Decimal(0));
    }
    {
        Sums s("2014");
        s.k.honap(1, 0, {{"hozaji", N(3)}});
        // Each of the twelve months has adojov ticked and counts as 1. With the 3 of month 0 Mind
        // gives 12 + 3 = 15, and Honapok stays at 12.
        for (int ho = 1; ho <= 12; ++ho) s.k.honap(1, ho, {{"adojov", Value(true)}, {"bruttober", N(100)}});
        EXPECT_EQ(s.mezo(Osszesites::Mind, "adojov"), Decimal(15));
        EXPECT_EQ(s.mezo(Osszesites::Honapok, "adojov"), Decimal(12));
        EXPECT_EQ(s.mezo(Osszesites::Igazolas, "adojov"), Decimal(0)) << "the certificate's summary does not count it";
        EXPECT_EQ(s.ber1->record_count(), 1u) << "refilling keeps one record";
    }
}

TEST(Summary, RulesByBookYear) {
    struct Case {
        const char* kev;
        const char* mezo;
        Osszesites o;
        long long vart;
    } cases[] = {
        // nyugjar 1000 + mnyugjar 200 in each case's one month
        {"2014", "nyugjar", Osszesites::Mind, 1000},     {"2014", "nyugjar", Osszesites::Honapok, 1200},
        {"2013", "nyugjar", Osszesites::Mind, 1200},     {"2013", "nyugjar", Osszesites::Honapok, 1200},
        {"2014", "nyugjar", Osszesites::Igazolas, 1000},
        // nyugjar3 500 + mnyugjar3 50
        {"2014", "nyugjar3t", Osszesites::Mind, 500},    {"2013", "nyugjar3t", Osszesites::Mind, 550},
        {"2014", "nyugjar3t", Osszesites::Honapok, 550}, {"2014", "mnyugjar3t", Osszesites::Mind, 50},
        // emepjar 70 + memepjar 7
        {"2014", "emepjar", Osszesites::Mind, 70},       {"2012", "emepjar", Osszesites::Mind, 77},
        {"2009", "emepjar", Osszesites::Mind, 0},        {"2009", "emepjar", Osszesites::Honapok, 0},
        {"2014", "emepjar", Osszesites::Honapok, 77},
        // csalkedv 40: every year in osszesit, from 2010 in osszesithbn
        {"2009", "csalkedv", Osszesites::Mind, 40},      {"2009", "csalkedv", Osszesites::Honapok, 0},
        // kulonado 30 before 2010 only; adojovo 20 (+ kadojovo 2 before 2010)
        {"2009", "kulonado", Osszesites::Mind, 30},      {"2010", "kulonado", Osszesites::Mind, 0},
        {"2009", "adojovo", Osszesites::Mind, 22},       {"2010", "adojovo", Osszesites::Mind, 20},
        // otny: the largest otny1 from 2011 (months 1, 3, 2 below), otb summed
        {"2011", "otny", Osszesites::Mind, 3},           {"2010", "otny", Osszesites::Mind, 0},
        {"2011", "otb", Osszesites::Mind, 30},           {"2005", "otny", Osszesites::Igazolas, 3},
        // the 2020 pandemic-relief parts (tbnyjkk 9 a month, nyugjar3kk 4 in the income lines)
        {"2020", "tbnyjkk", Osszesites::Mind, 27},       {"2019", "tbnyjkk", Osszesites::Mind, 0},
        {"2021", "tbnyjkk", Osszesites::Mind, 0},        {"2020", "tbnyjkk", Osszesites::Honapok, 0},
        {"2020", "nyugjar3kk", Osszesites::Mind, 12},    {"2019", "nyugjar3kk", Osszesites::Mind, 0},
        {"2020", "nyugjar3kk", Osszesites::Honapok, 0},
        // abkeho2 (8) from 2019 in osszesithbn only; amnyugjar (6) in osszesithbn only
        {"2019", "abkeho2", Osszesites::Honapok, 24},    {"2018", "abkeho2", Osszesites::Honapok, 0},
        {"2019", "abkeho2", Osszesites::Mind, 0},        {"2014", "amnyugjar", Osszesites::Honapok, 18},
        {"2014", "amnyugjar", Osszesites::Mind, 0},
        // szocado from 2010 in osszesit, never in osszesithbn; kedv25eva only by the certificate
        {"2010", "szocado", Osszesites::Mind, 15},       {"2009", "szocado", Osszesites::Mind, 0},
        {"2014", "szocado", Osszesites::Honapok, 0},     {"2014", "kedv25eva", Osszesites::Igazolas, 33},
        {"2014", "kedv25eva", Osszesites::Mind, 0},
        // union fee of the income lines: the first record of each month (10 + 10 + 10; the second
        // record of month 1 does not count)
        {"2014", "szakszdij", Osszesites::Mind, 30},     {"2014", "szakszdij", Osszesites::Honapok, 30},
        {"2014", "összeslev", Osszesites::Mind, 15},
    };
    // Every case builds its own books, since the year decides which rules apply. The same amounts
    // are written each time, so a differing result comes from the year or the way of summing
    // alone.
    for (const auto& c : cases) {
        Sums s(c.kev);
        // Fields written in month 1 alone appear once in the sums, such as nyugjar. Those repeated
        // in months 2 and 3 count three times: tbnyjkk 3 * 9 = 27, abkeho2 3 * 8 = 24, szocado 3 *
        // 5 = 15, kedv25eva 3 * 11 = 33.
        s.k.honap(1, 1, {{"nyugjar", N(1000)}, {"mnyugjar", N(200)}, {"nyugjar3", N(500)}, {"mnyugjar3", N(50)},
                         {"emepjar", N(70)}, {"memepjar", N(7)}, {"csalkedv", N(40)}, {"kulonado", N(30)},
                         {"adojovo", N(20)}, {"kadojovo", N(2)}, {"otny1", N(1)}, {"otb1", N(10)}, {"tbnyjkk", N(9)},
                         {"abkeho2", N(8)}, {"amnyugjar", N(6)}, {"szocado", N(5)}, {"kedv25eva", N(11)},
                         {"összeslev", N(5)}});
        // The largest otny1 stands in the middle month. Taking the first value would give 1, the
        // last 2 and the sum 6, so the expected 3 can come from the maximum alone.
        s.k.honap(1, 2, {{"otny1", N(3)}, {"otb1", N(10)}, {"tbnyjkk", N(9)}, {"abkeho2", N(8)}, {"amnyugjar", N(6)},
                         {"szocado", N(5)}, {"kedv25eva", N(11)}, {"összeslev", N(5)}});
        s.k.honap(1, 3, {{"otny1", N(2)}, {"otb1", N(10)}, {"tbnyjkk", N(9)}, {"abkeho2", N(8)}, {"amnyugjar", N(6)},
                         {"szocado", N(5)}, {"kedv25eva", N(11)}, {"összeslev", N(5)}});
        for (int ho = 1; ho <= 3; ++ho) s.k.jov(1, ho, {{"szakszdij", N(10)}, {"nyugjar3kk", N(4)}});
        // Written after the loop, so it is the later of the two lines of month 1. If it were
        // counted, szakszdij would be 1030 instead of 30.
        s.k.jov(1, 1, {{"szakszdij", N(1000)}});
        // If the fill did not keep to the employee asked for, the nyugjar cases would be off by
        // 77777.
        s.k.honap(2, 1, {{"nyugjar", N(77777)}});  // another employee's month
        EXPECT_EQ(s.mezo(c.o, c.mezo), Decimal(c.vart))
            << c.kev << " " << c.mezo << " " << osszesites_neve(c.o);
    }
}

TEST(Summary, WithoutTheTagTheRecordsAreFoundAllTheSame) {
    Sums s("2014");
    s.k.honap(1, 1, {{"bruttober", N(100)}});
    s.k.honap(2, 1, {{"bruttober", N(5)}});
    // Employee 2 lies between the two records of employee 1, so a search that stopped at the first
    // foreign record would give 100 instead of 300.
    s.k.honap(1, 2, {{"bruttober", N(200)}});
    // No index file: the payroll table as an older folder may hold it.
    ASSERT_TRUE(table::erase_index_files(s.k.ber_fajl()).ok());
    // Opened by hand, because the key is examined before the first mezo() call would open the
    // tables.
    s.nyit();
    EXPECT_FALSE(s.o->ber_kulcs().van_tag());
    EXPECT_EQ(s.mezo(Osszesites::Mind, "bruttober"), Decimal(300));
    // The same open object is asked for another employee, so nothing may be left over from the 300
    // of employee 1.
    EXPECT_EQ(s.mezo(Osszesites::Mind, "bruttober", 2), Decimal(5));
}

TEST(Summary, ADamagedPayrollRecordStopsTheFillWithItsMessage) {
    Sums s("2014");
    s.k.honap(1, 1, {{"bruttober", N(100)}});
    s.nyit();
    // The fill works before the damage, so the later failure can be put down to the overwritten
    // bytes.
    ASSERT_EQ(s.mezo(Osszesites::Mind, "bruttober"), Decimal(100));
    // A digit field of the record overwritten with letters, as a broken copy leaves it.
    s.ber.reset();
    // The table is let go before its bytes are changed, and nyit() below opens it again, so the
    // fill meets the damaged record and not one read earlier.
    s.o.reset();
    {
        std::FILE* f = std::fopen(s.k.ber_fajl().c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        auto c = table::Cursor::open(s.k.ber_fajl());
        const auto& schema = c->schema();
        // Records follow the header, so header length plus field offset is the place of bruttober
        // in the first record, the one written above.
        const long pos = long(schema.header_length()) + schema.field(schema.find("bruttober")).offset;
        c->close();
        std::fseek(f, pos, SEEK_SET);
        // fputs() writes the four characters without a closing zero, so just the first four bytes
        // of the field change and the record keeps its length.
        std::fputs("xx##", f);
        std::fclose(f);
    }
    s.nyit();
    // tolt() is called directly, since mezo() would itself report the expected failure as a test
    // error.
    auto st = s.o->tolt(Osszesites::Mind, 1);
    ASSERT_FALSE(st.ok()) << "a broken amount is never read as 0";
    EXPECT_NE(st.error().message.find("ber10.dbf"), std::string::npos) << st.error().message;
}

}  // namespace
