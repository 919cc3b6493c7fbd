// The month record of simplified employment: the burden of a day, pay from hours, stamp bands,
// the forms of each period, the list and certificate rows, and the month table shared by two users.

#include "benefits/casual/alkmv.h"
#include "benefits/casual/alkmv09.h"
#include "benefits/casual/alkmv09_view.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "shell/bovito.h"
#include "shell/shipped.h"
#include "shell/tests/widgettest.h"
#include "fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace vexo::benefits::casual {
namespace {

namespace fs = std::filesystem;

Decimal D(int v) { return Decimal(v); }


// The rule table is copied to one folder on the first call and shared by later ones, so a test
// that removes the file needs a folder of its own. A failed load is recorded and an empty `Terhek`
// returned, which lets the calling test run on.
Terhek terhek(int ev) {
    static Folder f("rules");
    static bool done = false;
    if (!done) {
        f.shipped("berszabaly.txt");
        done = true;
    }
    auto t = terhek_betolt(f.dir, ev);
    EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
    return t.ok() ? *t : Terhek{};
}

// The wage fields keep their defaults; a test that reckons pay from hours sets `alkmbertip`,
// `alkmber` and `alkmido` itself.
Munkavallalo dolgozo(int tip, bool jarnelkul = false) {
    Munkavallalo m;
    m.sorsz = 7;
    m.nev = "Kiss Anna";
    m.alkmvtip = tip;
    m.jarnelkul = jarnelkul;
    return m;
}

// The May and July 2010 rows are a percentage of the pay: 30 % of 1015 is 304.5, so 305. From
// August the rows expect a fixed daily sum by type, the same 1000 for a pay of 250 and of 25000.
TEST(CasualBurden, ByMonthTypeAndPay) {
    struct Case {
        int ev, ho, tip;
        bool jarnelkul;
        int pay, burden;
    } cases[] = {
        {2010, 5, 6, false, 1015, 305},   // 30 %, halves up
        {2010, 5, 6, false, 1005, 302},   // 301.5
        {2010, 7, 6, true, 1000, 300},    // July: per cent even when insured abroad
        {2010, 8, 6, true, 1000, 0},      // from August: nothing when insured abroad
        {2010, 8, 6, false, 250, 1000},
        {2010, 8, 6, false, 25000, 1000},
        {2011, 3, 7, false, 250, 3000},
        {2012, 6, 1, false, 9000, 500},
        {2013, 6, 5, false, 9000, 500},
        {2014, 6, 0, false, 9000, 500},   // empty type
        {2014, 6, 9, false, 9000, 500},   // unknown type
        {2014, 6, 7, false, 0, 0},        // no pay, no burden
    };
    for (const Case& c : cases) {
        EXPECT_EQ(napi_teher(terhek(c.ev), c.ho, D(c.pay), dolgozo(c.tip, c.jarnelkul)), D(c.burden))
            << c.ev << "." << c.ho << " type " << c.tip << " pay " << c.pay;
    }
}

// Two different outcomes: a year the table has no rows for loads well with its percentage unset,
// while a missing table is an error that names the file.
TEST(CasualBurden, AYearWithoutItsRowsIsRefusedByName) {
    Folder f("norules");
    ASSERT_NO_FATAL_FAILURE(f.shipped("berszabaly.txt"));
    auto t = terhek_betolt(f.dir, 2015);  // 2015 on has no day sheet of these rules
    ASSERT_TRUE(t.ok());
    EXPECT_FALSE(t->szazalek);
    // Removed from this test's own folder, not from the one `terhek` shares. The next load has to
    // go to the disk again to notice it.
    fs::remove(f.dir / "berszabaly.dbf");
    auto missing = terhek_betolt(f.dir, 2011);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("berszabaly.dbf"), std::string::npos);
}

// Day n lies at index n - 1. Pay is the daily rate shared out by hours: 7000 for a 6-hour day
// gives 7000 * 5 / 6 = 5833.33, so 5833 for 5 hours.
TEST(CasualDaySheet, HoursGivePayOfADailyRateAndClearTheDay) {
    Terhek t = terhek(2011);
    Munkavallalo m = dolgozo(6);
    m.alkmbertip = 2;
    m.alkmber = D(7000);
    m.alkmido = D(6);
    HoRekord r;
    r.ho = 5;
    EXPECT_TRUE(oraell(r, 3, 5, t, m));
    EXPECT_EQ(r.jov[2], D(5833));
    EXPECT_EQ(r.belyeg[2], D(1000));
    // The new rate applies to the day entered next; day 3 keeps the 5833 reckoned before.
    m.alkmber = D(5001);
    m.alkmido = D(2);
    EXPECT_TRUE(oraell(r, 4, 1, t, m));
    EXPECT_EQ(r.jov[3], D(2501));  // 2500.5 halves up
    // 5833 + 2501 over two days, and 5 + 1 hours: `oraell` renews the totals itself.
    EXPECT_EQ(r.osszjov, D(8334));
    EXPECT_EQ(r.ossznap, 2);
    EXPECT_EQ(r.osszora, 6);

    // 25 hours: refused, the day cleared and no longer counted.
    EXPECT_FALSE(oraell(r, 3, 25, t, m));
    EXPECT_EQ(r.jov[2], D(0));
    EXPECT_EQ(r.belyeg[2], D(0));
    EXPECT_EQ(r.ora[2], 0);
    // Only day 4 is left, with its single hour.
    EXPECT_EQ(r.ossznap, 1);
    EXPECT_EQ(r.osszora, 1);

    // A monthly pay typed by hand: leaving the hours at 0 clears the day's pay and burden.
    m.alkmbertip = 1;
    r.jov[9] = D(12000);
    // `jovell` sets the burden from the typed pay, so there is something for the 0 hours below to
    // clear.
    jovell(r, 10, t, m);
    EXPECT_EQ(r.belyeg[9], D(1000));
    EXPECT_TRUE(oraell(r, 10, 8, t, m));
    EXPECT_EQ(r.jov[9], D(12000));  // the typed pay stays
    EXPECT_TRUE(oraell(r, 10, 0, t, m));
    EXPECT_EQ(r.jov[9], D(0));
    EXPECT_EQ(r.belyeg[9], D(0));

    // A daily pay with no working hours set gives 0; a daily rate of 0 keeps the typed pay.
    m.alkmbertip = 2;
    m.alkmido = D(0);
    // A pay is put in first, so the 0 proves that it was overwritten and not merely never set.
    r.jov[11] = D(4000);
    EXPECT_TRUE(oraell(r, 12, 4, t, m));
    EXPECT_EQ(r.jov[11], D(0));
    m.alkmido = D(8);
    m.alkmber = D(0);
    // Put back because the step before cleared it.
    r.jov[11] = D(4000);
    EXPECT_TRUE(oraell(r, 12, 4, t, m));
    EXPECT_EQ(r.jov[11], D(4000));
}

TEST(CasualDaySheet, MonthLengthAndDayNames) {
    // The leap year and the plain one differ only in February; April and December cover the 30 and
    // 31 day months.
    EXPECT_EQ(honaphossz(2012, 2), 29);
    EXPECT_EQ(honaphossz(2011, 2), 28);
    EXPECT_EQ(honaphossz(2011, 4), 30);
    EXPECT_EQ(honaphossz(2011, 12), 31);
    // A Saturday and the Sunday after it, the two days the sheet colours red.
    EXPECT_EQ(nap_nev(*Date::from_ymd(2010, 5, 1)), "szombat");
    EXPECT_EQ(nap_nev(*Date::from_ymd(2010, 5, 2)), "vasárnap");
    EXPECT_EQ(honap_nev(4), "április");
}

TEST(CasualStamps, BandsLimitsAGapAndATypedStamp) {
    // Bands 1-1000 → 200, 1001-2000 → 400, (gap) 2101-9999 → 900.
    std::vector<Sav> savok = {{D(1), D(1000), D(200)}, {D(1001), D(2000), D(400)}, {D(2101), D(9999), D(900)}};
    struct Case {
        int pay;
        BelyegDontes::Mit mit;
        int stamp;
        const char* msg;
    } cases[] = {
        {1000, BelyegDontes::Ertek, 200, ""},
        {1001, BelyegDontes::Ertek, 400, ""},
        {2050, BelyegDontes::Ertek, 0, ""},  // a gap between bands
        {9999, BelyegDontes::Ertek, 900, ""},
        {10000, BelyegDontes::Tul_nagy, 0, "A kifizetés nem lehet nagyobb 9999 Ft-nál!"},
        {-1, BelyegDontes::Tul_kicsi, 0, "A kifizetés nem lehet kisebb 1 Ft-nál!"},
    };
    // A pay inside the outer limits but in no band, such as 2050 between 2000 and 2101, is
    // accepted with a stamp of 0. The refusals quote the lowest start, 1, and the highest end,
    // 9999, of the list.
    for (const Case& c : cases) {
        BelyegDontes d = belyeg_keres(savok, D(c.pay));
        EXPECT_EQ(d.mit, c.mit) << c.pay;
        // The stamp is compared only where the pay is accepted; in the refused rows the 0 is a
        // filler.
        if (c.mit == BelyegDontes::Ertek) { EXPECT_EQ(d.ertek, D(c.stamp)) << c.pay; }
        EXPECT_EQ(d.uzenet, c.msg) << c.pay;
    }

    HoRekord r;
    r.ho = 2;
    r.jov[0] = D(1500);
    // 1500 falls in the band 1001-2000, so the stamp is 400.
    jovell_belyeg(r, 1, savok);
    EXPECT_EQ(r.belyeg[0], D(400));
    r.belyeg[0] = D(450);  // typed over: stays
    // `osszesit` only adds up; it does not look up the stamp again, which is what lets a typed 450
    // last.
    r.osszesit();
    EXPECT_EQ(r.osszbelyeg, D(450));
    r.jov[0] = D(0);  // pay cleared: the stamp stays, the day no longer counts
    jovell_belyeg(r, 1, savok);
    EXPECT_EQ(r.belyeg[0], D(450));
    EXPECT_EQ(r.ossznap, 0);
    r.jov[0] = D(12000);  // refused: the pay cleared, the stamp left
    BelyegDontes d = jovell_belyeg(r, 1, savok);
    EXPECT_EQ(d.mit, BelyegDontes::Tul_nagy);
    EXPECT_EQ(r.jov[0], D(0));
    EXPECT_EQ(r.belyeg[0], D(450));

    // With no band table in the folder the load fails with `kNincsSav`; it does not hand back an
    // empty list.
    Folder f("nobands");
    auto missing = savok_betolt(f.dir);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, kNincsSav);
}

// The rows stand on both sides of the changes: the day sheet switches between March and April
// 2010, so inside a year, and again in January 2015. The button takes the last two digits of the
// year before "08", as in 1408 for 2014, and has no caption from 2015 on.
TEST(CasualForms, ByYearAndMonth) {
    struct Case {
        int ev, ho;
        const char *nap, *igazolas, *gomb;
    } cases[] = {
        {2009, 6, "alkmvbev", "alkmvigazol", "Mentés + 0908"},
        {2010, 3, "alkmvbev", "alkmvigazol", "Mentés + 1008"},
        {2010, 4, "alkmvbev10", "alkmvigazol", "Mentés + 1008"},
        {2014, 12, "alkmvbev10", "alkmvigazol", "Mentés + 1408"},
        {2015, 1, "alkmvbev15", "alkmvigazol", ""},
        {2017, 1, "alkmvbev15", "alkmvigval", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nap_urlap(c.ev, c.ho), c.nap) << c.ev << "." << c.ho;
        EXPECT_EQ(igazolas_urlap(c.ev), c.igazolas) << c.ev;
        EXPECT_EQ(bevallas_gomb(c.ev), c.gomb) << c.ev;
    }
    EXPECT_EQ(bevallas_urlap(2009), "0908m");
    // 2020 and 2021 are the two sides of the change of data form.
    EXPECT_EQ(adatok_urlap(2020), "alkmv09");
    EXPECT_EQ(adatok_urlap(2021), "alkmv21");
}

// The tables the hub opens and the certificate's yearly split, by the books' year.
TEST(CasualForms, TheHubsTablesAndTheYearlySplitByYear) {
    // Each table changes in its own year: `ber` in 2010, `jogcim` in 2017, and `berbeall` several
    // times. Years without a `berbeall` of their own take another's: 2009 and 2010 use that of
    // 2012, and 2022 that of 2020.
    const struct {
        int ev;
        const char *ber, *jogcim, *berbeall;
    } evek[] = {{2009, "ber.dbf", "jogcim2.dbf", "berbea12.dbf"},   {2010, "ber10.dbf", "jogcim2.dbf", "berbea12.dbf"},
                {2012, "ber10.dbf", "jogcim2.dbf", "berbea12.dbf"}, {2013, "ber10.dbf", "jogcim2.dbf", "berbea13.dbf"},
                {2016, "ber10.dbf", "jogcim2.dbf", "berbea16.dbf"}, {2017, "ber10.dbf", "jogcim3.dbf", "berbea17.dbf"},
                {2019, "ber10.dbf", "jogcim3.dbf", "berbea19.dbf"}, {2020, "ber10.dbf", "jogcim3.dbf", "berbea20.dbf"},
                {2022, "ber10.dbf", "jogcim3.dbf", "berbea20.dbf"}};
    for (const auto& e : evek) {
        const HubTablak t = hub_tablak(e.ev);
        EXPECT_EQ(t.ber, e.ber) << e.ev;
        EXPECT_EQ(t.jogcim, e.jogcim) << e.ev;
        EXPECT_EQ(t.berbeall, e.berbeall) << e.ev;
    }
    // The split starts in the same year as `jogcim3.dbf`.
    EXPECT_FALSE(eves_megosztas(2016));
    EXPECT_TRUE(eves_megosztas(2017));
    EXPECT_EQ(mentes_eve(2018), 2018);
    EXPECT_EQ(mentes_eve(2024), 2022) << "the years after 2022 take 2022's tax-free amounts";
}

// One record is turned into both kinds of rows, because they leave out different days: the list
// keeps a day with only a burden, the certificate needs pay.
TEST(CasualRows, DayRowsAndCertificateRows) {
    HoRekord a;
    a.azonosito = 7;
    a.nev = "Kiss Anna";
    a.ho = 4;
    a.jov[0] = D(30000);
    a.belyeg[0] = D(3000);
    a.kfv[0] = "N";
    a.belyeg[1] = D(500);  // a burden without pay: listed, not certified
    a.kfv[1] = "I";
    a.jov[30] = D(99);     // day 31 of a 30-day month is no day
    // The same days under March, where index 30 is a real day: the 99 dropped from April counts
    // here.
    HoRekord b = a;
    b.ho = 3;
    // The callback gives the tax number for an employee's number, and an empty text for one it
    // does not know.
    auto rows = napi_sorok({a}, 2010, [](int s) { return s == 7 ? std::string("8123456789") : std::string(); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].datum, *Date::from_ymd(2010, 4, 1));
    EXPECT_EQ(rows[0].adoazon, "8123456789");
    EXPECT_EQ(rows[1].jovedelem, D(0));
    EXPECT_EQ(rows[1].belyeg, D(500));

    // 2010: April on only; the flag cleared at a burden of 3000; the chosen month ticked.
    auto ig = igazolas_sorok({a, b}, 2010, 4);
    // March is dropped for 2010 and day 2 of April has no pay, so 1 April alone remains.
    ASSERT_EQ(ig.size(), 1u);
    // The day was flagged "N", but its burden of 3000 empties the flag.
    EXPECT_EQ(ig[0].kffogl, "");
    EXPECT_TRUE(ig[0].nyomtat);
    // 2011: every month, in month order; only the chosen month ticked.
    auto ig11 = igazolas_sorok({a, b}, 2011, 4);
    // (March has a day 31, so its pay there counts.)
    ASSERT_EQ(ig11.size(), 3u);
    // April was passed in first, yet March leads: the rows are put in order by date, not by input.
    EXPECT_EQ(ig11[0].datum, *Date::from_ymd(2011, 3, 1));
    EXPECT_EQ(ig11[1].datum, *Date::from_ymd(2011, 3, 31));
    EXPECT_FALSE(ig11[1].nyomtat);
    EXPECT_TRUE(ig11[2].nyomtat);
}

// ---- the month table ----

TEST(CasualMonthTable, CreatedSavedAndCancelled) {
    Folder f("table");
    const std::string path = f.month_table();
    Munkavallalo m = dolgozo(6);
    {
        // The cursor lives in this block, so the next one opens the table anew and sees only what
        // reached the file.
        auto c = table::Cursor::open(path);
        ASSERT_TRUE(c.ok());
        // Buffering has to be on before `megnyit`: the new record then exists only in the buffer,
        // and `revert` can make it vanish.
        ASSERT_TRUE(c->set_buffering(table::Buffering::TablePessimistic).ok());
        auto o = megnyit(*c, m, 5, true);
        ASSERT_TRUE(o.ok());
        EXPECT_TRUE(o->uj);
        c->revert();  // "Mégsem": nothing left
    }
    {
        auto c = table::Cursor::open(path);
        ASSERT_TRUE(c.ok());
        // The cancelled month left no empty record behind.
        EXPECT_EQ(c->record_count(), 0u);
        ASSERT_TRUE(c->set_buffering(table::Buffering::TablePessimistic).ok());
        auto o = megnyit(*c, m, 5, true);
        ASSERT_TRUE(o.ok());
        o->rekord.jov[9] = D(999999);  // the largest day pay fits its column
        o->rekord.ora[9] = 24;
        // Sets the day's burden and the totals, which the last part of the test expects back from
        // the file: type 6 in 2011 gives 1000 whatever the pay.
        jovell(o->rekord, 10, terhek(2011), m);
        ASSERT_TRUE(ment(*c, o->rekord, o->uj, true).ok());
    }
    auto c = table::Cursor::open(path);
    ASSERT_TRUE(c.ok());
    auto o = megnyit(*c, m, 5, true);
    ASSERT_TRUE(o.ok());
    // `uj` is false because the record was found by employee and month.
    EXPECT_FALSE(o->uj);
    EXPECT_EQ(o->rekord.nev, "Kiss Anna");
    EXPECT_EQ(o->rekord.jov[9], D(999999));
    EXPECT_EQ(o->rekord.belyeg[9], D(1000));
    EXPECT_EQ(o->rekord.osszjov, D(999999));
    EXPECT_EQ(o->rekord.ossznap, 1);
    EXPECT_EQ(o->rekord.osszora, 24);
    // Opening an existing month adds no second record.
    EXPECT_EQ(c->record_count(), 1u);
}

// Both users start the same month of the same employee while it is not yet in the file. The one
// who saves first wins, and the other gets a conflict.
TEST(CasualMonthTable, TwoUsersNeverMakeTwoRecordsOfOneMonth) {
    Folder f("two");
    const std::string path = f.month_table();
    Munkavallalo m = dolgozo(6);
    auto a = table::Cursor::open(path);
    auto b = table::Cursor::open(path);
    ASSERT_TRUE(a.ok() && b.ok());
    ASSERT_TRUE(a->set_buffering(table::Buffering::TablePessimistic).ok());
    ASSERT_TRUE(b->set_buffering(table::Buffering::TablePessimistic).ok());
    auto oa = megnyit(*a, m, 6, true);
    auto ob = megnyit(*b, m, 6, true);
    ASSERT_TRUE(oa.ok() && ob.ok());
    EXPECT_TRUE(oa->uj && ob->uj);  // neither sees the other's buffered record
    // The two fill in different days, so the final read can tell whose record was kept.
    oa->rekord.jov[0] = D(5000);
    oa->rekord.osszesit();
    ob->rekord.jov[1] = D(6000);
    ob->rekord.osszesit();
    ASSERT_TRUE(ment(*a, oa->rekord, oa->uj, true).ok());
    // `uj` was true when this user opened the month, but no longer holds. `ment` has to look in
    // the file again at the moment of writing instead of relying on the flag.
    auto second = ment(*b, ob->rekord, ob->uj, true);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().kind, ErrorKind::Conflict);
    EXPECT_EQ(second.error().message, kKozbenLetrejott);
    // The refused save has emptied its own buffer, so the caller has no `revert` to do.
    EXPECT_FALSE(b->has_changes());

    auto c = table::Cursor::open(path);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->record_count(), 1u);
    auto o = megnyit(*c, m, 6, true);
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o->rekord.jov[0], D(5000));
}

// ---- the hub ----

struct Books {
    // Declared before `hub`, and so destroyed after it: the hub lets go of its tables while the
    // folder object still lives.
    Folder f{"hub"};
    std::unique_ptr<Alkmv09> hub;
    // A constructor cannot use the ASSERT macros, so a failed opening leaves `hub` null; each test
    // checks it before going on.
    explicit Books(int ev = 2011) {
        auto alkalm = table::Cursor::open(f.table("ALKALM.DBF"));
        EXPECT_TRUE(alkalm.ok());
        struct E {
            int sorsz;
            const char *nev, *alkmin, *torzsszam, *adoazon;
        } es[] = {{1, "Szabó Ödön", "96", "T-001", "8111111111"},
                  {2, "Csonka Béla", "60", "T-002", "8222222222"},
                  {3, "Cziráki Ede", "20", "T-003", ""},  // not of simplified employment
                  {4, "Dzsida Aladár", "60", "X-004", "8444444444"}};
        for (const E& e : es)
            EXPECT_TRUE(alkalm->append({{"sorsz", Value(e.sorsz)}, {"nev", Value(e.nev)}, {"alkmin", Value(e.alkmin)},
                                        {"torzsszam", Value(e.torzsszam)}, {"adoazon", Value(e.adoazon)},
                                        {"alkmvtip", Value(e.sorsz == 1 ? 1 : 6)}})
                            .ok());
        // The employee table is filled and closed, and the month table created, before the hub
        // opens the folder.
        alkalm->close();
        f.month_table();
        auto h = Alkmv09::open({f.dir, f.dir, ev});
        EXPECT_TRUE(h.ok()) << (h.ok() ? "" : h.error().message);
        if (h.ok()) hub = std::move(*h);
    }
    // Writes a month through a cursor of its own, as another user would, past the hub. Each pair
    // is a day and its pay, and every such day gets a burden of 1000 whatever its pay.
    void month(int sorsz, int ho, std::initializer_list<std::pair<int, int>> pay) {
        auto c = table::Cursor::open((f.dir / "ALKMV.DBF").string());
        ASSERT_TRUE(c.ok());
        HoRekord r;
        r.azonosito = sorsz;
        r.ho = ho;
        r.nev = "név " + std::to_string(sorsz);
        for (auto [d, p] : pay) {
            r.jov[size_t(d - 1)] = D(p);
            r.belyeg[size_t(d - 1)] = D(1000);
        }
        // The totals must be reckoned before `mezok` turns the record into fields, or the row
        // would be stored with zeros in them.
        r.osszesit();
        ASSERT_TRUE(c->append(mezok(r, true)).ok());
    }
};

TEST(CasualHub, ListFilteredAndInTheHungarianOrder) {
    Books b;
    ASSERT_TRUE(b.hub);
    std::vector<std::string> nevek;
    for (const auto& a : b.hub->lista()) nevek.push_back(a.nev);
    // cs after c, dzs after d; the employee of quality 20 left out.
    EXPECT_EQ(nevek, (std::vector<std::string>{"Csonka Béla", "Dzsida Aladár", "Szabó Ödön"}));
    // The argument is the employee's serial, not a place in the list: 1 is Szabó Ödön, who stands
    // last.
    ASSERT_TRUE(b.hub->valaszt(1).ok());
    const std::string r = b.hub->reszletek();
    EXPECT_NE(r.find("Adóazon.: \t8111111111\r"), std::string::npos) << r;
    EXPECT_NE(r.find("Ef.tipusa: \t1 - Háztartási munka"), std::string::npos) << r;
    ASSERT_TRUE(b.hub->szur(true, "T-").ok());
    // T-003 meets the number filter but not the quality, and X-004 the other way round, which
    // leaves T-001 and T-002.
    EXPECT_EQ(b.hub->lista().size(), 2u);
    ASSERT_TRUE(b.hub->szur(false, "").ok());
    // With the quality filter off and no number given, all four employees are listed.
    EXPECT_EQ(b.hub->lista().size(), 4u);
    // A filter that matches nobody succeeds with an empty list; it is no error.
    ASSERT_TRUE(b.hub->szur(true, "nincs").ok());
    EXPECT_TRUE(b.hub->lista().empty());
}

TEST(CasualHub, MonthChangeDeletionAndRows) {
    Books b;
    ASSERT_TRUE(b.hub);
    // March gets two employees and April one of them, so the counts below tell apart rows per
    // record, per day and per employee.
    b.month(1, 3, {{2, 8000}, {5, 9000}});
    b.month(2, 3, {{5, 7000}});
    b.month(1, 4, {{1, 6000}});
    ASSERT_TRUE(b.hub->honap(3).ok());
    // The caption depends on whether the employee has a record in the chosen month: 1 has one in
    // March, 4 has none.
    EXPECT_EQ(b.hub->adat_gomb(1), "Adatok módosítása");
    EXPECT_EQ(b.hub->adat_gomb(4), "Adatok rögzítése");
    auto grid = b.hub->honap_rekordjai();
    ASSERT_TRUE(grid.ok());
    // One line for each record of the month, whereas the day rows below are three: two days of
    // employee 1 and one of employee 2.
    EXPECT_EQ(grid->size(), 2u);
    auto rows = b.hub->napi_sorok();
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3u);
    // The month record holds no tax number here; it comes from the employee's own row.
    EXPECT_EQ(rows->at(0).adoazon, "8111111111");
    auto ig = b.hub->igazolas(1);  // 2011: every month of the employee; March ticked
    ASSERT_TRUE(ig.ok());
    // 2 and 5 March and then 1 April, so the first is ticked and the last is not.
    ASSERT_EQ(ig->size(), 3u);
    EXPECT_TRUE(ig->at(0).nyomtat);
    EXPECT_FALSE(ig->at(2).nyomtat);
    EXPECT_EQ(b.hub->honap_rekordjai()->size(), 2u);  // the month filter is back

    EXPECT_EQ(b.hub->torles_kerdes(1), "Biztosan törölni szeretné Szabó Ödön március havi adatait?");
    // Deletes the record of the chosen month, March; the April check below shows that the rest
    // stays.
    ASSERT_TRUE(b.hub->torol(1).ok());
    EXPECT_EQ(b.hub->adat_gomb(1), "Adatok rögzítése");
    ASSERT_TRUE(b.hub->honap(4).ok());
    EXPECT_EQ(b.hub->adat_gomb(1), "Adatok módosítása");  // another month kept
}

TEST(CasualHub, ADeletionOfARecordAnotherUserHoldsIsTold) {
    Books b;
    ASSERT_TRUE(b.hub);
    b.month(2, 1, {{3, 5000}});
    auto other = table::Cursor::open((b.f.dir / "ALKMV.DBF").string());
    ASSERT_TRUE(other.ok());
    // The cursor must stand on the record before locking it; the table has just this one.
    ASSERT_TRUE(other->go_top().ok());
    ASSERT_TRUE(other->lock_record().ok());
    // With no waiting time the deletion is refused at once and the test does not sit out the lock.
    b.hub->ws().cursor("alkmv")->set_lock_wait(0);
    ASSERT_TRUE(b.hub->honap(1).ok());
    auto st = b.hub->torol(2);
    ASSERT_FALSE(st.ok());
    EXPECT_FALSE(st.error().message.empty());
    other->unlock_all();
    EXPECT_EQ(b.hub->adat_gomb(2), "Adatok módosítása");  // nothing was deleted
}

TEST(CasualHubWindow, MonthChosenDeletedByKeyAndClosed) {
    // Qt needs its application object before the first widget is made.
    shell::testing::app();
    Books b;
    ASSERT_TRUE(b.hub);
    b.month(2, 3, {{5, 7000}});
    // Set up before the window, so messages are caught from the start and none stops the test
    // waiting for a user.
    shell::testing::CaughtWarnings w;
    alkmv09 form(*b.hub);
    shell::testing::show_active(form);
    ASSERT_EQ(form.lista()->rowCount(), 3);
    EXPECT_EQ(form.lista()->horizontalHeaderItem(0)->text(), "Név");  // the columns under their heads
    EXPECT_EQ(form.lista()->currentRow(), 0);  // Csonka Béla, serial 2
    EXPECT_EQ(form.adat_gomb()->text(), "Adatok rögzítése");
    EXPECT_FALSE(form.torles_gomb()->isEnabled());
    // The index counts from 0, so March is 2. The choice alone must refresh the caption, the grid
    // and the delete button.
    form.honapok()->setCurrentIndex(2);  // március
    EXPECT_EQ(form.adat_gomb()->text(), "Adatok módosítása");
    EXPECT_EQ(form.racs()->rowCount(), 1);
    ASSERT_TRUE(form.torles_gomb()->isEnabled());
    // The yes has to be ready beforehand, because the question comes up while the key press is
    // still being handled.
    w.prompter.answers = {true};
    form.torles_gomb()->setFocus();
    // Space presses the button in focus, so the deletion is tried by keyboard and not by a direct
    // click.
    QTest::keyClick(form.torles_gomb(), Qt::Key_Space);
    ASSERT_FALSE(w.shown().empty());
    EXPECT_EQ(w.shown().front().text, "Biztosan törölni szeretné Csonka Béla március havi adatait?");
    // Grid and caption follow the deletion without the month being chosen again.
    EXPECT_EQ(form.racs()->rowCount(), 0);
    EXPECT_EQ(form.adat_gomb()->text(), "Adatok rögzítése");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(CasualHubWindow, ACertificateWithNoWorkerChosenSaysSo) {
    shell::testing::app();
    Books b;
    ASSERT_TRUE(b.hub);
    shell::testing::CaughtWarnings w;
    alkmv09 form(*b.hub);
    shell::testing::show_active(form);
    // A registration number nobody has: the list is empty, nobody is chosen.
    form.torzsszam()->setFocus();
    // The list empties as the keys arrive, with the focus still in the box.
    QTest::keyClicks(form.torzsszam(), "ZZZ");
    ASSERT_EQ(form.lista()->rowCount(), 0);
    // The window offers no accessor used here for this button; it is found by its object name,
    // which must therefore stay "igazolas".
    auto* igazolas = form.findChild<QPushButton*>("igazolas");
    ASSERT_TRUE(igazolas);
    igazolas->click();
    // Exactly one message is expected, and its presence is asserted before the first is read.
    ASSERT_EQ(w.shown().size(), 1u);
    EXPECT_EQ(w.shown()[0].text, "Nincs kiválasztott munkavállaló: az igazoláshoz válasszon munkavállalót a listából!");
}

}  // namespace
}  // namespace vexo::benefits::casual
