#include "payrollcore/loader/tables.h"
#include "platform/years/evtabla.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::payroll;
namespace fs = std::filesystem;

namespace {

Decimal D(const char* s) { return Decimal::parse(s).value_or(Decimal::invalid()); }

fs::path shipped_dir() { return fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables"; }

// A data folder holding the shipped tables named (every shipped table when none is named).
struct DataFolder {
    fs::path dir;
    explicit DataFolder(const char* name, std::vector<const char*> tables = {}) {
        dir = fs::temp_directory_path() / (std::string("paysettings_") + name + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (tables.empty()) {
            auto report = shell::install_shipped_tables(shipped_dir(), dir, CodePage::Cp1250);
            for (auto& e : report.failed) ADD_FAILURE() << e.message;
            return;
        }
        for (const char* t : tables) {
            auto text = shell::load_shipped_table(shipped_dir() / (std::string(t) + ".txt"));
            EXPECT_TRUE(text.ok()) << t;
            if (!text) continue;
            auto st = shell::write_shipped_table(*text, dir / (std::string(t) + ".dbf"), CodePage::Cp1250);
            EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
        }
    }
    ~DataFolder() { fs::remove_all(dir); }
};

}  // namespace

TEST(LoadYearSettings, ShippedYearsReadWithTheirFamilyTable) {
    DataFolder data("years");
    struct Case { const char* kev; const char* berbeall; const char* minimalber; const char* euszjnapi; } cases[] = {
        {"2013", "berbea13", "98000", "222"},
        {"2014", "berbea14", "101500", "227"},
    };
    for (const auto& c : cases) {
        auto s = load_year_settings(data.dir, years::evszam(c.kev));
        ASSERT_TRUE(s.ok()) << c.kev << ": " << s.error().message;
        EXPECT_EQ(s->tables.berbeall, c.berbeall);
        EXPECT_EQ(s->tables.csalkedv, "csalk12");
        EXPECT_EQ(s->number("nyj1"), D("10")) << c.kev;
        EXPECT_EQ(s->number("nyj3"), D("4")) << c.kev;
        EXPECT_EQ(s->number("nyj3p"), D("3")) << c.kev;
        EXPECT_EQ(s->number("mepijsz"), D("1.5")) << c.kev;
        EXPECT_EQ(s->number("tbszaz"), D("27")) << c.kev;
        EXPECT_EQ(s->number("szkj"), D("1.5")) << c.kev;
        EXPECT_EQ(s->number("minimalber"), D(c.minimalber)) << c.kev;
        EXPECT_EQ(s->number("euszjnapi"), D(c.euszjnapi)) << c.kev;
        EXPECT_TRUE(s->has("kkbjarsz")) << "a blank field is still a field of the record";
        EXPECT_FALSE(s->has("adojszaz")) << "the tax credit ended in 2011";
        ASSERT_EQ(s->family.size(), 3u);
        EXPECT_EQ(csalkedv(s->family, 3), D("618750"));
        EXPECT_TRUE(s->brackets.empty());
    }
}

TEST(LoadYearSettings, AMissingTableIsNamed) {
    DataFolder data("missing", {"berbea14"});
    auto s = load_year_settings(data.dir, 2014);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().kind, ErrorKind::NotFound);
    EXPECT_NE(s.error().message.find("2012. évi családi kedvezmények"), std::string::npos) << s.error().message;

    DataFolder none("none", {"csalk12"});
    auto t = load_year_settings(none.dir, 2014);
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.error().message.find("2014. évi bérszámfejtési beállítások"), std::string::npos) << t.error().message;

    EXPECT_FALSE(load_year_settings(data.dir, 0).ok());
}

TEST(LoadStatuses, FlagsOfTheShippedStatusesAndUnknownCodes) {
    DataFolder data("statuses", {"berstat"});
    auto all = load_statuses(data.dir);
    ASSERT_TRUE(all.ok()) << all.error().message;
    auto na = find_status(*all, "NA ");
    EXPECT_EQ(na.megnev, "Normál alkalmazott");
    for (const char* f : {"nyugjar", "ebjar", "ebjarp", "mepjarulek", "tbjar", "szakkep", "levtbjar"})
        EXPECT_TRUE(na.flag(f)) << f;
    for (const char* f : {"baleseti", "ehosz", "ktgvallj", "levvallj", "euszolgj", "kkbjar", "kata1", "kata2", "kata3"})
        EXPECT_FALSE(na.flag(f)) << f;

    auto sn = find_status(*all, "SN");
    EXPECT_EQ(sn.megnev, "Saját jogú nyugdíjas alkalmazott");
    for (const auto& [name, on] : sn.flags) EXPECT_FALSE(on) << name;

    auto unknown = find_status(*all, "QQ");
    EXPECT_EQ(unknown.megnev, "");
    EXPECT_FALSE(unknown.flag("nyugjar"));
}

TEST(LoadCalendar, MonthCountsAndTheClampedYears) {
    DataFolder data("calendar", {"napt2014"});
    auto cal = load_calendar(data.dir, 2014);
    ASSERT_TRUE(cal.ok()) << cal.error().message;
    EXPECT_EQ(cal->table, "napt2014");
    EXPECT_EQ(cal->months[1].size(), 28u) << "February's string ends with the month";
    auto may = cal->month_days(5, 2014);  // 1 May a holiday, 2 May a rest day, 10 May worked
    EXPECT_EQ(may.workdays, 21);
    EXPECT_EQ(may.holidays, 1);
    auto dec = cal->month_days(12, 2014);  // 24 December rest, 13 December worked, 25-26 holidays
    EXPECT_EQ(dec.workdays, 21);
    EXPECT_EQ(dec.holidays, 2);

    auto later = load_calendar(data.dir, 2023);
    ASSERT_FALSE(later.ok());
    EXPECT_NE(later.error().message.find("2022. évi munkarend"), std::string::npos) << later.error().message;
}

// Every shipped year from 2012 loads with its family table and the fields its readers take.
// The values of 2012-2019 filled from the year's acts and decrees reach the readers: the one
// dividend and letting rate in the record's second-rate fields, the health contribution on
// dividends of 2016 and 2018, the minimum wages of 2016 and 2019, the pension ceiling of 2012 and
// the early-retirement insurance contribution of 2013-2014.
TEST(LoadYearSettings, FilledValuesOf2012To2019) {
    DataFolder data("filled");
    struct Case { int year; const char* field; const char* value; } cases[] = {
        {2012, "oak2", "16"},  {2012, "oeak2", "16"}, {2012, "ingak", "16"}, {2012, "nyjfhat", "21700"},
        {2013, "kkbjarsz", "13"}, {2014, "kkbjarsz", "13"},
        {2015, "oak2", "16"},  {2015, "ingak", "16"},
        {2016, "oak2", "15"},  {2016, "oeak2", "15"}, {2016, "ingak", "15"},
        {2019, "oak2", "15"},  {2019, "oeak2", "15"}, {2019, "ingak", "15"},
        {2016, "oehok", "14"}, {2018, "oehok", "14"},
        {2016, "minimalber", "111000"}, {2016, "garbermin", "129000"},
        {2019, "minimalber", "149000"}, {2019, "garbermin", "195000"},
    };
    for (const auto& c : cases) {
        auto s = load_year_settings(data.dir, c.year);
        ASSERT_TRUE(s.ok()) << c.year << ": " << s.error().message;
        EXPECT_EQ(s->number(c.field), D(c.value)) << c.year << " " << c.field;
        EXPECT_FALSE(s->blank(c.field)) << c.year << " " << c.field;
    }
    // The second rates are the year's one rate, never a rate of their own.
    for (int y = 2012; y <= 2019; ++y) {
        auto s = load_year_settings(data.dir, y);
        ASSERT_TRUE(s.ok()) << y;
        EXPECT_EQ(s->number("oak2"), s->number("oak1")) << y;
        EXPECT_EQ(s->number("oeak2"), s->number("oeak1")) << y;
        // The early-retirement insurance contribution ended with 2014: a given 0 from 2015, not
        // a blank that merely reads as 0.
        if (y >= 2015) {
            EXPECT_FALSE(s->blank("kkbjarsz")) << y;
            EXPECT_EQ(s->number("kkbjarsz"), D("0")) << y;
        }
    }
}

// The employer's contribution of 2010 and 2011 is 27 % of the whole income: the shipped parts
// (pension, health in kind and in cash, labour market) add up to it, and 2010 gives the total too.
TEST(LoadYearSettings, EmployerPartsOf2010And2011AddUpTo27) {
    DataFolder data("y1011", {"berbea10", "berbea11"});
    for (const char* t : {"berbea10", "berbea11"}) {
        auto s = load_settings_record(data.dir, t);
        ASSERT_TRUE(s.ok()) << t << ": " << s.error().message;
        for (const char* f : {"tbnyb", "tbebt", "tbebp", "tbmepijsz"}) EXPECT_FALSE(s->blank(f)) << t << " " << f;
        EXPECT_EQ(s->number("tbnyb") + s->number("tbebt") + s->number("tbebp") + s->number("tbmepijsz"), D("27")) << t;
        EXPECT_EQ(s->number("tbebt"), D("1.5")) << t;
        EXPECT_EQ(s->number("tbebp"), D("0.5")) << t;
    }
    auto y10 = load_settings_record(data.dir, "berbea10");
    ASSERT_TRUE(y10.ok());
    EXPECT_FALSE(y10->blank("tbszaz"));
    EXPECT_EQ(y10->number("tbszaz"), D("27"));
}

TEST(LoadYearSettings, EveryShippedYearFrom2012) {
    DataFolder data("allyears");
    for (int y = 2012; y <= 2019; ++y) {
        auto s = load_year_settings(data.dir, y);
        ASSERT_TRUE(s.ok()) << y << ": " << s.error().message;
        EXPECT_EQ(s->number("nyj1"), D("10")) << y;
        for (const char* f : {"nyj3", "nyjfhat", "nyj3p", "mepijsz", "tbszaz", "ehoszaz", "szkj", "euszjnapi", "euszjhavi",
                              "kkbjarsz", "oeak1", "oak1", "minimalber", "maxbsz", "bszszaz", "tejadosz", "garbermin"})
            EXPECT_TRUE(s->has(f)) << y << " " << f;
        EXPECT_EQ(s->has("katao1"), y >= 2013) << y;
        EXPECT_EQ(s->has("katao3"), y >= 2017) << y;
        ASSERT_EQ(s->family.size(), 3u) << y;
        EXPECT_EQ(csalkedv(s->family, 1), y <= 2015 ? D("62500") : D("66670")) << y;
    }
}

// The settings of 2006-2008 reach the reader with the rates the year's summaries give: the
// contribution rates changed on 1 January 2008, so the records of 2007 and 2008 differ in the
// pension, health and employer rates; every field the forms bind is in the record, the unsourced
// ones blank.
TEST(LoadYearSettings, SettingsOf2006To2008) {
    DataFolder data("y0608", {"berbea04", "berbea05", "berbea06", "berbea07", "berbea08"});
    struct Case { const char* table; const char* field; const char* value; } cases[] = {
        {"berbea06", "madoi", "3"},  {"berbea06", "valljar", "4"}, {"berbea06", "minimalber", "62500"},
        {"berbea07", "nyj1", "0.5"}, {"berbea07", "nyj2", "8"},   {"berbea07", "nyj3", "4"},   {"berbea07", "nyj3p", "3"},
        {"berbea07", "tbnyb", "21"}, {"berbea07", "tbebt", "5"},  {"berbea07", "tbebp", "3"},  {"berbea07", "tbszaz", "29"},
        {"berbea07", "madoi", "3"},  {"berbea07", "mvj", "1.5"},  {"berbea07", "valljar", "4"},
        {"berbea07", "minimalber", "65500"},
        {"berbea07", "adojszaz", "18"}, {"berbea07", "aodjmax", "9000"}, {"berbea07", "ajovfh", "1500000"},
        {"berbea07", "kaodjmax", "2340"}, {"berbea07", "kajovfh", "1000000"},
        {"berbea08", "nyj1", "1.5"}, {"berbea08", "nyj2", "8"},   {"berbea08", "nyj3", "4"},   {"berbea08", "nyj3p", "2"},
        {"berbea08", "tbnyb", "24"}, {"berbea08", "tbebt", "4.5"}, {"berbea08", "tbebp", "0.5"}, {"berbea08", "tbszaz", "29"},
        {"berbea08", "madoi", "3"},  {"berbea08", "mvj", "1.5"},  {"berbea08", "valljar", "4"},
        {"berbea08", "minimalber", "69000"},
        {"berbea08", "adojszaz", "18"}, {"berbea08", "aodjmax", "11340"}, {"berbea08", "ajovfh", "1250000"},
        {"berbea08", "nyjfhat", "19500"},
    };
    for (const auto& c : cases) {
        auto s = load_settings_record(data.dir, c.table);
        ASSERT_TRUE(s.ok()) << c.table << ": " << s.error().message;
        EXPECT_EQ(s->number(c.field), D(c.value)) << c.table << " " << c.field;
        EXPECT_FALSE(s->blank(c.field)) << c.table << " " << c.field;
    }
    for (const char* t : {"berbea07", "berbea08"}) {
        auto s = load_settings_record(data.dir, t);
        ASSERT_TRUE(s.ok()) << t;
        // The employer's social-security parts add up to the total; the state share and the fund
        // fee make the pension contribution of an employee outside a fund.
        EXPECT_EQ(s->number("tbnyb") + s->number("tbebt") + s->number("tbebp"), s->number("tbszaz")) << t;
        // Both years' records carry the hidden fields of the other year too.
        for (const char* f : {"euszolgjar", "euszjnapi", "euszjhavi", "kkbjarsz", "kaodjmax", "kajovfh", "kulonadosz"})
            EXPECT_TRUE(s->has(f)) << t << " " << f;
        EXPECT_TRUE(s->blank("ehoszaz")) << t << " ehoszaz has no source and ships blank";
    }
    // The pension-contribution ceiling: 2007 without a source; 2008 the year's 7 137 000 forints
    // over its 366 days.
    EXPECT_TRUE(load_settings_record(data.dir, "berbea07")->blank("nyjfhat"));
    EXPECT_EQ(load_settings_record(data.dir, "berbea08")->number("nyjfhat") * D("366"), D("7137000"));
    // The flat-rate health contribution: 2007 the figures of 2006's table, 2008 without a source.
    auto y7 = load_settings_record(data.dir, "berbea07");
    ASSERT_TRUE(y7.ok()) << y7.error().message;
    EXPECT_EQ(y7->number("ehonap"), D("65"));
    EXPECT_EQ(y7->number("ehomax"), D("1950"));
    for (const char* f : {"ehonap", "ehomax"})
        EXPECT_TRUE(load_settings_record(data.dir, "berbea08")->blank(f)) << f << " has no source in 2008";
    // The supplementary credit ended with 2007: 2008 leaves its two fields blank.
    auto y8 = load_settings_record(data.dir, "berbea08");
    ASSERT_TRUE(y8.ok()) << y8.error().message;
    for (const char* f : {"kaodjmax", "kajovfh"}) EXPECT_TRUE(y8->blank(f)) << f;
    // 2006: the fields of its settings form, the START rates and the company cars' two percentages,
    // the ones without a source blank; the employee's contribution the rate the year begins with.
    auto y6 = load_settings_record(data.dir, "berbea06");
    ASSERT_TRUE(y6.ok()) << y6.error().message;
    for (const char* f : {"bj", "euszolgjar", "caehoszaz", "camadjszaz"})
        EXPECT_TRUE(y6->has(f) && y6->blank(f)) << f;
    EXPECT_EQ(y6->number("mvj"), D("1"));
    // The START rates: 15 % in the card's first year and 25 % in its second from the programme's
    // start in October 2005 (no settings form of 2005-2006 edits them; 2007's has boxes for them);
    // 2004 had no card and keeps them blank.
    for (const char* t : {"berbea05", "berbea06", "berbea07"}) {
        auto s = load_settings_record(data.dir, t);
        ASSERT_TRUE(s.ok()) << t;
        EXPECT_EQ(s->number("start1sz"), D("15")) << t;
        EXPECT_EQ(s->number("start2sz"), D("25")) << t;
    }
    for (const char* f : {"start1sz", "start2sz"}) EXPECT_TRUE(load_settings_record(data.dir, "berbea04")->blank(f)) << f;
    // The health-service percentage of 2007: the rate of January to March.
    EXPECT_EQ(load_settings_record(data.dir, "berbea07")->number("euszolgjar"), D("16"));
    // The employer's social-security contribution of 2006 adds up in both parts of the year: the
    // health part of January to August and the two of September on.
    EXPECT_EQ(y6->number("tbnyb") + y6->number("tbeb"), y6->number("tbszaz"));
    EXPECT_EQ(y6->number("tbnyb") + y6->number("tbebt") + y6->number("tbebp"), y6->number("tbszaz"));
    EXPECT_EQ(y6->number("nyj1") + y6->number("nyj2"), D("8.5"));
    EXPECT_FALSE(y6->flag("minvalljar"));
    EXPECT_EQ(load_settings_record(data.dir, "berbea07")->number("nyj1") +
                  load_settings_record(data.dir, "berbea07")->number("nyj2"),
              D("8.5"));
    EXPECT_EQ(load_settings_record(data.dir, "berbea08")->number("nyj1") +
                  load_settings_record(data.dir, "berbea08")->number("nyj2"),
              D("9.5"));
}

// The tax credit of 2008 and of the start of 2009 as the sources give it: 18 % of the wage, at most
// 11 340 forints a month, the whole of it up to 1 250 000 forints of yearly income. The sources also
// give the income at which the credit is wholly gone, 2 762 000 forints, the yearly credit being cut
// by 9 % of the income above the limit: the shipped maximum and limit must meet that figure.
TEST(LoadYearSettings, TaxCreditOf2008And2009) {
    DataFolder data("credit", {"berbea08", "berbea09"});
    for (const char* t : {"berbea08", "berbea09"}) {
        auto s = load_settings_record(data.dir, t);
        ASSERT_TRUE(s.ok()) << t << ": " << s.error().message;
        for (const char* f : {"adojszaz", "aodjmax", "ajovfh"}) EXPECT_FALSE(s->blank(f)) << t << " " << f;
        EXPECT_EQ(s->number("adojszaz"), D("18")) << t;
        EXPECT_EQ(s->number("aodjmax"), D("11340")) << t;
        EXPECT_EQ(s->number("ajovfh"), D("1250000")) << t;
        EXPECT_EQ(s->number("ajovfh") + Decimal(12) * s->number("aodjmax") * Decimal(100) / Decimal(9), D("2762000"))
            << t;
        // The monthly maximum is the credit of a wage of 63 000 forints a month.
        EXPECT_EQ(szazalek(D("63000"), s->number("adojszaz")), s->number("aodjmax")) << t;
    }
}

// The tax credit of 2010 as the sources give it: 17 % of the income, at most 15 100 forints a month,
// the whole of it up to 3 188 000 forints of yearly income; the sources also give the income at which
// it is wholly gone, 4 698 000 forints, the yearly credit being cut by 12 % of the income above the
// limit: the shipped maximum and limit must meet that figure. The START card rates replace the
// employer's 27 %, the first year's below the second's; the fringe-benefit tax is the preferential 25 %.
TEST(LoadYearSettings, TaxCreditStartAndBenefitRatesOf2010) {
    DataFolder data("y2010rates", {"berbea10"});
    auto s = load_settings_record(data.dir, "berbea10");
    ASSERT_TRUE(s.ok()) << s.error().message;
    struct Case { const char* field; const char* value; } cases[] = {
        {"adojszaz", "17"}, {"aodjmax", "15100"}, {"ajovfh", "3188000"},
        {"start1sz", "10"}, {"start2sz", "20"},   {"tejadosz", "25"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(s->blank(c.field)) << c.field;
        EXPECT_EQ(s->number(c.field), D(c.value)) << c.field;
    }
    EXPECT_EQ(s->number("ajovfh") + Decimal(12) * s->number("aodjmax") * Decimal(100) / Decimal(12), D("4698000"));
    EXPECT_LT(s->number("start1sz"), s->number("start2sz"));
    EXPECT_LT(s->number("start2sz"), s->number("tbszaz"));
}

// Every shipped bracket table starts at 1 forint, has no gap or overlap, and each row's `plussz` is
// the tax of the income below it by the rows before; the bands' limits and rates are the sources',
// and so is the tax at the last limit; above it the last rate goes on.
TEST(LoadBrackets, ShippedTablesAreContinuousAndCarryTheTaxBelow) {
    DataFolder data("brackets", {"szjas03", "szjas05", "szjas06", "szjas07", "szjas08", "szjas09", "szjas0907", "szjas10"});
    struct Case {
        const char* table;
        std::vector<const char*> limits;  // the upper limit of every band but the last
        std::vector<const char*> rates;
        const char* at_last_limit;  // the tax of an income at the last limit
    } cases[] = {
        {"szjas03", {"650000", "1350000"}, {"20", "30", "40"}, "340000"},
        {"szjas05", {"1500000"}, {"18", "38"}, "270000"},
        {"szjas06", {"1550000"}, {"18", "36"}, "279000"},
        {"szjas07", {"1700000"}, {"18", "36"}, "306000"},
        {"szjas08", {"1700000"}, {"18", "36"}, "306000"},
        {"szjas09", {"1700000"}, {"18", "36"}, "306000"},
        {"szjas0907", {"1900000"}, {"18", "36"}, "342000"},
        {"szjas10", {"5000000"}, {"17", "32"}, "850000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto rows = load_brackets(data.dir, c.table);
        ASSERT_TRUE(rows.ok()) << rows.error().message;
        EXPECT_EQ(bracket_table_fault(*rows, c.table).value_or(""), "");
        ASSERT_EQ(rows->size(), c.rates.size());
        for (size_t i = 0; i < rows->size(); ++i) {
            EXPECT_EQ((*rows)[i].szazalek, D(c.rates[i])) << "row " << i + 1;
            if (i < c.limits.size()) { EXPECT_EQ((*rows)[i].ig, D(c.limits[i])) << "row " << i + 1; }
            if (i > 0) { EXPECT_EQ((*rows)[i].plussz, szjaszam(*rows, (*rows)[i - 1].ig)) << "row " << i + 1; }
        }
        const Decimal last_limit = D(c.limits.back());
        EXPECT_EQ(szjaszam(*rows, last_limit), D(c.at_last_limit));
        EXPECT_EQ(szjaszam(*rows, last_limit + D("100000")), D(c.at_last_limit) + szazalek(D("100000"), D(c.rates.back())));
    }
}

// 2006 and 2007: the basic and the supplementary tax credit, unchanged between the two years. The
// two credits' maximums together are 18 % of the 63 000 forints a month the sources say they leave
// untaxed. 2006: the family allowance given only from three dependants on.
TEST(LoadYearSettings, TaxCreditsOf2006And2007AndTheFamilyAllowanceOf2006) {
    DataFolder data("y2006", {"berbea06", "berbea07", "szjas06", "csalk06"});
    for (const char* t : {"berbea06", "berbea07"}) {
        auto r = load_settings_record(data.dir, t);
        ASSERT_TRUE(r.ok()) << t << ": " << r.error().message;
        struct Case { const char* field; const char* value; } cases[] = {
            {"adojszaz", "18"}, {"aodjmax", "9000"}, {"ajovfh", "1500000"}, {"kaodjmax", "2340"}, {"kajovfh", "1000000"},
        };
        for (const auto& c : cases) {
            EXPECT_FALSE(r->blank(c.field)) << t << " " << c.field;
            EXPECT_EQ(r->number(c.field), D(c.value)) << t << " " << c.field;
        }
        EXPECT_EQ(r->number("aodjmax") + r->number("kaodjmax"), szazalek(D("63000"), r->number("adojszaz"))) << t;
        EXPECT_LT(r->number("kajovfh"), r->number("ajovfh")) << t;
    }
    auto s = load_year_settings(data.dir, 2006);
    ASSERT_TRUE(s.ok()) << s.error().message;
    ASSERT_EQ(s->family.size(), 3u);
    struct Family { int dependants; const char* allowance; } family[] = {{0, "0"}, {1, "0"}, {2, "0"}, {3, "12000"}, {5, "20000"}};
    for (const auto& f : family) EXPECT_EQ(csalkedv(s->family, f.dependants), D(f.allowance)) << f.dependants;
    ASSERT_EQ(s->brackets.size(), 2u);
    EXPECT_EQ(s->brackets[0].ig, D("1550000"));
}
