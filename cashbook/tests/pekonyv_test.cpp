// The print rows of the cash book against hand figures: months in date order, the totals from
// the start of the year, page groups, the year-end closing, a filtered view, a book out of date
// order, amounts and pages beyond ten digits, and laid-out pages.
#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>
#include <regex>
#include <set>

#include "cashbook/pekonyv.h"
#include "cashbook/rendez.h"
#include "cashbook/szukito.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/print.h"
#include "shell/exprfunctions.h"
#include "shell/kodlista.h"
#include "shell/tests/widgettest.h"
#include "konyvfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

struct PSor {
    int64_t sorszam = 0;
    int status;
    std::string szoveg;
    int64_t oldal;
    std::map<std::string, int64_t> osszegek;  // the amounts that are not 0
};

class Nyomtatas : public Konyvek {
protected:
    // The print rows of the whole book into `pk`, through the view `nezet` kept by the caller.
    table::Cursor nyomtatasi_sorok(shell::Kodlista& nezet, NyomtatasiAdatok a) {
        must(nezet.olvas());
        auto pk = must(pekonyv_tabla("."));
        a.kev = "2014";
        must(nyomtelok(nezet, pk, penztarak(), a));
        return pk;
    }
    // What the layouts read besides the rows: the program's functions and the globals.
    report::Context kontextus() {
        g.kicsoda = "Teszt Kft.";
        report::Context ctx;
        ctx.env.functions = &shell::shell_functions();
        ctx.env.variables = &vars;
        return ctx;
    }
    static report::Layout minta(const char* nev) {
        return must(report::load_layout(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", nev));
    }
    shell::GlobalsSource vars{g};

    Penztarak penztarak() {
        auto pb = must(table::Cursor::open(g.hovape, table::OpenMode::ReadOnly));
        return must(Penztarak::of(pb));
    }
    // The year of the hand figures: four entries re-sorted, then one of January booked after the
    // re-sort (out of date order), with the totals it was stored with (which count February).
    void ev() {
        bank("B", "Bank");
        tetel(nap(2014, 2, 10), true, "B", {sor("1200", 2, 500, 0, 4)});
        tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 270)});
        tetel(nap(2014, 2, 3), false, "B", {sor("5300", 5, 200, 54)});
        tetel(nap(2014, 1, 20), false, "P", {sor("5100", 3, 400, 108)});
        must(rendezes({g.hova, g.hovape, g.ktar}));
        tetel(nap(2014, 1, 25), false, "P", {sor("5100", 3, 100, 27)},
              {{"sorszam", Value(Decimal(5))}, {"anyag_aru", Value(Decimal(100))}, {"levonh_afa", Value(Decimal(27))},
               {"kia_osszes", Value(Decimal(127))}, {"go1", Value(Decimal(1000))}, {"go2", Value(Decimal(500))},
               {"go3", Value(Decimal(500))}, {"go5", Value(Decimal(200))}, {"gafabe", Value(Decimal(270))},
               {"gafavi", Value(Decimal(189))}, {"penzegyenl", Value(Decimal(635))}, {"bankegyenl", Value(Decimal(246))}});
    }

    std::vector<PSor> sorok(NyomtatasiAdatok a, table::Predicate szuro = {}) {
        a.kev = "2014";
        auto vexo = must(table::Cursor::open(g.hova));
        vexo.set_filter(std::move(szuro));
        shell::Kodlista nezet(vexo);
        must(nezet.olvas());
        auto pk = must(pekonyv_tabla("."));
        std::vector<int64_t> halad;
        must(nyomtelok(nezet, pk, penztarak(), a, [&](int64_t r, int64_t max) {
            halad.push_back(r * 1000 + max);
            return true;
        }));
        if (nezet.sorok() > 0) {
            EXPECT_EQ(vexo.recno(), nezet.recno(nezet.sorok() - 1)) << "the list stands on the view's last entry";
        }
        if (!halad.empty()) {
            EXPECT_EQ(halad.back() % 1000, int64_t(vexo.record_count()));
        }
        std::vector<PSor> out;
        must(pk.go_top());
        for (; !pk.eof(); must(pk.skip())) {
            PSor s;
            s.sorszam = *must(pk.get("sorszam")).as_decimal().to_int64();
            s.status = int(*must(pk.get("status")).as_decimal().to_int64());
            s.szoveg = must(pk.get("szoveg")).text();
            s.szoveg.erase(s.szoveg.find_last_not_of(' ') + 1);
            s.oldal = *must(pk.get("oldal")).as_decimal().to_int64();
            for (const char* m : {"bevetelek", "e_n_k_bev", "fiz_afa", "bev_osszes", "anyag_aru", "munkaber", "egyeb_raf",
                                  "e_n_sz_kia", "levonh_afa", "jov_kivet", "kia_osszes", "kozvszolg", "beruktg", "go6",
                                  "gafavi"}) {
                int64_t v = *must(pk.get(m)).as_decimal().to_int64();
                if (v) s.osszegek[m] = v;
            }
            out.push_back(std::move(s));
        }
        return out;
    }
};

std::map<std::string, int64_t> m(std::initializer_list<std::pair<const std::string, int64_t>> v) { return v; }

TEST_F(Nyomtatas, MonthsInDateOrderTotalsFromTheYearsStartPagesAndTheClosing) {
    ev();
    NyomtatasiAdatok a;
    a.ny = {true, true, true, true};
    a.sorok = 4;
    auto s = sorok(a);
    ASSERT_EQ(s.size(), 12u);
    // January (three entries, the one booked out of order in its place), then February.
    std::vector<int64_t> szamok;
    for (auto& r : s)
        if (r.status == 1) szamok.push_back(r.sorszam);
    EXPECT_EQ(szamok, (std::vector<int64_t>{1, 2, 3, 4, 5})) << "numbered by their place in date order";
    EXPECT_EQ(s[0].osszegek, m({{"bevetelek", 1000}, {"fiz_afa", 270}, {"bev_osszes", 1270}}));
    EXPECT_EQ(s[2].osszegek, m({{"anyag_aru", 100}, {"levonh_afa", 27}, {"kia_osszes", 127}, {"gafavi", 135}}))
        << "the late entry's running totals as of its date, not as it was stored";
    EXPECT_EQ(s[3].szoveg, "január hó összesen");
    EXPECT_EQ(s[3].status, 2);
    EXPECT_EQ(s[3].osszegek, m({{"bevetelek", 1000}, {"fiz_afa", 270}, {"bev_osszes", 1270}, {"anyag_aru", 500},
                                {"levonh_afa", 135}, {"kia_osszes", 635}, {"gafavi", 135}}));
    EXPECT_EQ(s[4].szoveg, "január-ig összesen");
    EXPECT_EQ(s[4].status, 3);
    EXPECT_EQ(s[4].osszegek, m({{"bevetelek", 1000}, {"fiz_afa", 270}, {"bev_osszes", 1270}, {"anyag_aru", 500},
                                {"levonh_afa", 135}, {"kia_osszes", 635}, {"gafavi", 135}}));
    EXPECT_EQ(s[7].szoveg, "február hó összesen");
    EXPECT_EQ(s[7].osszegek, m({{"e_n_k_bev", 500}, {"bev_osszes", 500}, {"egyeb_raf", 200}, {"levonh_afa", 54},
                                {"kia_osszes", 254}, {"gafavi", 189}}));
    EXPECT_EQ(s[8].szoveg, "február-ig összesen");
    EXPECT_EQ(s[8].osszegek, m({{"bevetelek", 1000}, {"e_n_k_bev", 500}, {"fiz_afa", 270}, {"bev_osszes", 1770},
                                {"anyag_aru", 500}, {"egyeb_raf", 200}, {"levonh_afa", 189}, {"kia_osszes", 889},
                                {"gafavi", 189}}));
    int januar = 0;
    for (auto& r : s) januar += r.szoveg == "január hó összesen";
    EXPECT_EQ(januar, 1);
    // Page groups of 4 rows: group 0 holds rows 1-3, group 1 rows 4-7, group 2 from row 8.
    std::vector<int64_t> oldalak;
    for (auto& r : s) oldalak.push_back(r.oldal);
    EXPECT_EQ(oldalak, (std::vector<int64_t>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    // The closing of the last entry's balances (cash 635, bank 246): income equals expense.
    EXPECT_EQ(s[9].szoveg, "ZÁRÓ KÉSZLET (Pénztár)");
    EXPECT_EQ(s[9].osszegek, m({{"e_n_sz_kia", 635}, {"kia_osszes", 635}, {"go6", 635}, {"gafavi", 189}}));
    EXPECT_EQ(s[10].szoveg, "ZÁRÓ KÉSZLET (Bank)");
    EXPECT_EQ(s[10].osszegek, m({{"e_n_sz_kia", 246}, {"kia_osszes", 246}, {"go6", 881}, {"gafavi", 189}}));
    EXPECT_EQ(s[11].szoveg, "2014. ÉV ÖSSZESEN");
    EXPECT_EQ(s[11].status, 4);
    EXPECT_EQ(s[11].osszegek, m({{"bevetelek", 1000}, {"e_n_k_bev", 500}, {"fiz_afa", 270}, {"bev_osszes", 1770},
                                 {"anyag_aru", 500}, {"egyeb_raf", 200}, {"e_n_sz_kia", 881}, {"levonh_afa", 189},
                                 {"kia_osszes", 1770}, {"go6", 881}, {"gafavi", 189}}));
}

// The book as a user meets it before any re-sort: an entry of 31 December saved, then one of
// 10 July saved after it with the totals the entry form carried on (December's included).
TEST_F(Nyomtatas, AnEntryBookedAfterALaterDatedOneJoinsItsOwnMonth) {
    tetel(nap(2014, 12, 31), true, "P", {sor("1100", 1, 1000, 270)},
          {{"sorszam", Value(Decimal(1))}, {"go1", Value(Decimal(1000))}, {"gafabe", Value(Decimal(270))},
           {"penzegyenl", Value(Decimal(1270))}});
    tetel(nap(2014, 7, 10), true, "P", {sor("1100", 1, 500, 135)},
          {{"sorszam", Value(Decimal(2))}, {"go1", Value(Decimal(1500))}, {"gafabe", Value(Decimal(405))},
           {"penzegyenl", Value(Decimal(1905))}});
    NyomtatasiAdatok a;
    a.ny = {true, true, false, true};
    auto s = sorok(a);
    std::vector<std::string> szovegek;
    for (auto& r : s) szovegek.push_back(r.status == 1 ? std::to_string(r.sorszam) : r.szoveg);
    EXPECT_EQ(szovegek, (std::vector<std::string>{"1", "július hó összesen", "július-ig összesen", "2",
                                                  "december hó összesen", "december-ig összesen"}));
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[2].osszegek["bevetelek"], 500) << "July's totals leave December out";
    EXPECT_EQ(s[5].osszegek["bevetelek"], 1500);
    EXPECT_EQ(s[5].osszegek["bev_osszes"], 1905);
}

TEST_F(Nyomtatas, AFilterSumsOnlyTheViewWhileTheYearsTotalsShowTheBook) {
    ev();
    Szukites sz;
    sz.rovat = "5100";
    NyomtatasiAdatok a;
    a.ny = {true, true, false, false};
    auto s = sorok(a, *szuro(sz, must(table::Cursor::open(g.hova)).schema()));
    // Both entries of code 5100 are of January: one month.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].osszegek, m({{"anyag_aru", 500}, {"levonh_afa", 135}, {"kia_osszes", 635}, {"gafavi", 135}}));
    EXPECT_EQ(s[1].osszegek["bevetelek"], 1000) << "the book's income up to the view's last January entry";
    EXPECT_EQ(s[1].osszegek["fiz_afa"], 270);
    EXPECT_EQ(s[1].osszegek.count("egyeb_raf"), 0u) << "February's entry of 5300 comes after it";
}

TEST_F(Nyomtatas, OptionsOffAndAnEmptyBook) {
    ev();
    NyomtatasiAdatok off;
    off.ny = {false, false, false, false};
    EXPECT_TRUE(sorok(off).empty());

    auto vexo = must(table::Cursor::open(g.hova));
    for (must(vexo.go_top()); !vexo.eof(); must(vexo.skip())) must(vexo.delete_record());
    vexo.close();
    NyomtatasiAdatok zaras;
    zaras.ny = {true, true, true, true};
    auto s = sorok(zaras);
    ASSERT_EQ(s.size(), 3u);
    for (auto& r : s) {
        EXPECT_EQ(r.status, 4);
        EXPECT_TRUE(r.osszegek.empty()) << r.szoveg;
        EXPECT_EQ(r.oldal, 0);
    }
}

TEST(ZaroOldal, TheClosingPageTakesANewGroupOnlyAboveARemainderOf28) {
    struct Eset {
        int64_t k, s, oldal;
    } esetek[] = {{60, 32, 1}, {61, 32, 2}, {10, 20, 0}, {29, 29, 1}, {28, 0, 0}, {0, 50, 0}};  // 0 rows a page count as 50
    for (auto& e : esetek) EXPECT_EQ(zaro_oldal(e.k, e.s), e.oldal) << e.k << " / " << e.s;
}

// A new data folder stores 0 rows per page: that is the default of 50, not one row a page.
TEST_F(Nyomtatas, RowsPerPageBelowOneCountAsTheDefault) {
    ev();
    for (int tarolt : {0, -3}) {
        NyomtatasiAdatok a;
        a.ny = {false, false, false, true};
        a.sorok = tarolt;
        auto s = sorok(a);
        ASSERT_EQ(s.size(), 5u);
        for (auto& r : s) EXPECT_EQ(r.oldal, 0) << tarolt;
    }
    EXPECT_EQ(sorok_oldalankent(0), 50);
    EXPECT_EQ(sorok_oldalankent(1), 1);
    EXPECT_EQ(sorok_oldalankent(99), 99);
    EXPECT_EQ(zaro_oldal(60, 0), 1);
}

// Amounts of the book's full width and page groups beyond five digits are printed, not refused.
TEST_F(Nyomtatas, LargeAmountsAndPageNumbersFitTheirRows) {
    const long long nagy = 99'999'999'999'999;  // 14 digits, as wide as the book's amounts
    tetel(nap(2014, 3, 1), true, "P", {sor("1100", 1, 10'352'551'565, 0, 4)});
    tetel(nap(2014, 3, 2), true, "P", {sor("1100", 1, nagy, 0, 4)});
    tetel(nap(2014, 3, 3), true, "P", {sor("1200", 2, nagy, 0, 4)});
    NyomtatasiAdatok a;
    a.ny = {true, true, true, true};
    auto s = sorok(a);
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0].osszegek["bevetelek"], 10'352'551'565);
    EXPECT_EQ(s[4].osszegek["bev_osszes"], 10'352'551'565 + 2 * nagy) << "a sum wider than the book's fields";
    for (const table::FieldDef& f : pekonyv_mezok())
        if (f.name == "oldal" || f.name == "sorszam") { EXPECT_GE(f.width, 10) << f.name << ": up to a record count"; }
}

// "Mégsem" during the building: the rows stop where they were (Cancelled), and the next print
// builds its rows from an empty table, the same as a print never cancelled.
TEST_F(Nyomtatas, TheUserStopsTheBuildingAndTheNextPrintStartsAfresh) {
    for (int i = 0; i < 40; ++i) tetel(nap(2014, 1 + i % 12, 1 + i % 28), true, "P", {sor("1100", 1, 1000 + i, 0, 4)});
    NyomtatasiAdatok a;
    a.ny = {true, true, true, true};
    a.kev = "2014";
    auto vexo = must(table::Cursor::open(g.hova));
    shell::Kodlista nezet(vexo);
    must(nezet.olvas());
    auto pk = must(pekonyv_tabla("."));
    int hivas = 0;
    Status st = nyomtelok(nezet, pk, penztarak(), a, [&](int64_t, int64_t) { return ++hivas < 10; });
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(hivas, 10) << "no entry is read after the answer";
    EXPECT_LT(pk.record_count(), 40u);
    must(nyomtelok(nezet, pk, penztarak(), a, [](int64_t, int64_t) { return true; }));
    const uint32_t whole = pk.record_count();
    auto pk2 = must(pekonyv_tabla("."));
    must(nyomtelok(nezet, pk2, penztarak(), a));
    EXPECT_EQ(whole, pk2.record_count());
    EXPECT_EQ(whole, 40u + 12 + 12 + 3);
}

TEST(NyomtatasiMinta, TheQuestionComesOnlyBefore2004) {
    shell::ScriptedPrompter p;
    EXPECT_EQ(nyomtatasi_minta(2014, true, p), "vexonyo04");
    EXPECT_EQ(nyomtatasi_minta(2004, false, p), "vexonyo04m");
    EXPECT_TRUE(p.shown.empty());
    p.answers = {true, false, false};
    EXPECT_EQ(nyomtatasi_minta(2003, true, p), "vexonyo04");
    EXPECT_EQ(nyomtatasi_minta(2003, true, p), "vexonyomt");
    EXPECT_EQ(nyomtatasi_minta(1999, false, p), "vexonyommn");
    ASSERT_EQ(p.shown.size(), 3u);
    EXPECT_EQ(p.shown[0].title, "Pénztárkönyv nyomtatás");
    EXPECT_EQ(p.shown[0].text, "Szeretné az adatokat az új típusú pénztárkönyvbe nyomtatni?");
}

TEST_F(Nyomtatas, TheLayoutsLayOutAPage) {
    shell::testing::app();
    ev();
    auto vexo = must(table::Cursor::open(g.hova));
    shell::Kodlista nezet(vexo);
    NyomtatasiAdatok a;
    a.ny = {true, true, true, true};
    a.sorok = 50;
    auto pk = nyomtatasi_sorok(nezet, a);
    report::Context ctx = kontextus();
    for (const char* nev : {"vexonyo04", "vexonyo04m", "vexonyomt", "vexonyommn"}) {
        auto layout = minta(nev);
        EXPECT_TRUE(layout.page.landscape) << nev;
        auto doc = must(report::build_document(layout, pk, ctx));
        ASSERT_EQ(doc.pages.size(), 1u) << nev;
        std::string all;
        for (auto& b : doc.pages[0].bands)
            for (auto& t : b.texts) all += t + "|";
        EXPECT_NE(all.find("PÉNZTÁRKÖNYV 2014.|Teszt Kft.|"), std::string::npos) << nev;
        EXPECT_NE(all.find("2014.01.05|"), std::string::npos) << nev;
        EXPECT_NE(all.find("január hó összesen|"), std::string::npos) << nev;
        EXPECT_NE(all.find("1 770|"), std::string::npos) << nev;
        EXPECT_NE(all.find("2014. ÉV ÖSSZESEN|"), std::string::npos) << nev;
        EXPECT_NE(all.find("1/1. oldal|"), std::string::npos) << nev;
    }
    // A new page group starts a new page.
    a.sorok = 4;
    auto pk4 = nyomtatasi_sorok(nezet, a);
    EXPECT_EQ(must(report::build_document(minta("vexonyo04"), pk4, ctx)).pages.size(), 3u);
}

// An entry's text of a full 25 characters and the longest month's total stand whole in their
// box on paper in every layout of the book: each word of them, as pdftotext reads the PDF's word
// boxes, ends inside the text column (a text wider than its box is drawn smaller, never cut).
TEST_F(Nyomtatas, TheLongestTextsStandWholeInTheirBoxOnPaper) {
    shell::testing::app();
    bank("B", "Bank");
    const std::string szoveg = "Áruértékesítés bevétele";
    tetel(nap(2014, 9, 10), true, "P", {sor("1100", 1, 1000, 270)}, {{"szoveg", Value(szoveg)}});
    tetel(nap(2014, 9, 12), true, "P", {sor("1100", 1, 500, 135)}, {{"szoveg", Value("Szolgáltatás ellenértéke!")}});
    must(rendezes({g.hova, g.hovape, g.ktar}));
    auto vexo = must(table::Cursor::open(g.hova));
    shell::Kodlista nezet(vexo);
    NyomtatasiAdatok a;
    a.ny = {true, true, true, true};
    report::Context ctx = kontextus();
    for (const char* nev : {"vexonyo04", "vexonyo04m", "vexonyomt", "vexonyommn"}) {
        SCOPED_TRACE(nev);
        auto pk = nyomtatasi_sorok(nezet, a);
        const report::Layout layout = minta(nev);
        double x1 = -1, x2 = -1;
        for (const report::Field& f : layout.detail.fields)
            if (f.value == "ALLTRIM(szoveg)") x1 = layout.page.margin_left + f.x, x2 = x1 + f.width;
        ASSERT_GT(x2, 0);
        report::PrintJob job;
        job.destination = report::Destination::Pdf;
        job.pdf_path = (fs::current_path() / (std::string(nev) + ".pdf")).string();
        must(report::print_report(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", nev, pk, ctx, job));
        QProcess p;
        p.start("pdftotext", {"-bbox", QString::fromStdString(job.pdf_path), "-"});
        ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0);
        const std::string html = p.readAllStandardOutput().toStdString();
        static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
        const double pt = 72 / 25.4;
        std::map<double, std::string> sorok;  // the column's words by their line
        for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
            const double w1 = std::stod((*it)[1]), w2 = std::stod((*it)[3]);
            if (w1 < x1 * pt - 0.5 || w1 >= x2 * pt) continue;
            EXPECT_LE(w2, x2 * pt + 0.5) << (*it)[4] << " runs past the text column";
            std::string& s = sorok[std::round(std::stod((*it)[2]))];
            s += (s.empty() ? "" : " ") + (*it)[4].str();
        }
        std::set<std::string> latott;
        for (auto& [y, s] : sorok) latott.insert(s);
        for (const std::string& t : {szoveg, std::string("Szolgáltatás ellenértéke!"), std::string("szeptember hó összesen"),
                                     std::string("szeptember-ig összesen")})
            EXPECT_TRUE(latott.count(t)) << t;
    }
}

// A page group of 50 rows (the default) is one sheet of every layout, the comment and the stamp
// line on top included; 99 entries are two sheets, not a sheet and a stray few rows.
TEST_F(Nyomtatas, FiftyRowsAPageFitOneSheetOfEveryLayout) {
    shell::testing::app();
    for (int i = 0; i < 99; ++i) tetel(nap(2014, 1, 1 + i % 28), true, "P", {sor("1100", 1, 1000 + i, 270)});
    auto vexo = must(table::Cursor::open(g.hova));
    shell::Kodlista nezet(vexo);
    NyomtatasiAdatok a;
    a.ny = {false, false, false, true};
    a.sorok = 0;  // as a new data folder stores it
    auto pk = nyomtatasi_sorok(nezet, a);
    report::Context ctx = kontextus();
    ctx.komnyomtat = "Megjegyzés a lap tetején";
    ctx.datnyomtat = "2014.12.31 12:00:00";
    for (const char* nev : {"vexonyo04", "vexonyo04m", "vexonyomt", "vexonyommn"}) {
        must(pk.go_top());
        EXPECT_EQ(must(report::build_document(minta(nev), pk, ctx)).pages.size(), 2u) << nev;
    }
}

// The rows made as the preview reaches them: its first page waits for its own rows only, and
// every row and page, totals and closing included, is what the rows built at once give, with
// a filter and without one.
TEST_F(Nyomtatas, RowsMadeAsThePreviewReachesThemAreTheWholePrints) {
    shell::testing::app();
    bank("B", "Bank");
    for (int i = 0; i < 300; ++i)
        tetel(nap(2014, 1 + i * 12 / 300, 1 + i % 28), i % 3 != 0, i % 5 == 0 ? "B" : "P",
              {i % 3 != 0 ? sor("1100", 1, 1000 + i, 270) : sor("5100", 3, 400 + i, 108)});
    must(rendezes({g.hova, g.hovape, g.ktar}));
    tetel(nap(2014, 2, 25), false, "P", {sor("5100", 3, 100, 27)});  // out of date order
    NyomtatasiAdatok a;
    a.ny = {true, true, true, true};
    a.sorok = 30;
    a.kev = "2014";
    report::Context ctx = kontextus();
    const report::Layout layout = minta("vexonyo04");
    for (bool szurt : {false, true}) {
        SCOPED_TRACE(szurt ? "filtered" : "the whole book");
        auto vexo = must(table::Cursor::open(g.hova));
        if (szurt) vexo.set_filter([](const table::Record& r) { return r.get("bevet")->logical(); });
        shell::Kodlista nezet(vexo);
        nezet.set_reszenkent(true);
        auto pk = nyomtatasi_sorok(nezet, a);
        const report::Document whole = must(report::build_document(layout, pk, ctx));
        ASSERT_GT(whole.pages.size(), 5u);

        must(nezet.olvas());
        auto pk2 = must(pekonyv_tabla("."));
        auto sorok = must(Nyomtatosorok::kezd(nezet, pk2, penztarak(), a));
        report::Context c2 = ctx;
        c2.more_rows = [&] { return sorok->tovabb(16); };
        auto pages = must(report::Pages::open(layout, pk2, c2));
        ASSERT_NE(must(pages->page(0)), nullptr);
        EXPECT_LT(sorok->sorok(), 64) << "the first page waited for the rows of later pages";
        EXPECT_FALSE(sorok->kesz());
        must(pages->count());
        EXPECT_TRUE(sorok->kesz());
        ASSERT_EQ(pages->counted(), int(whole.pages.size()));
        for (int i = 0; i < int(whole.pages.size()); ++i) {
            const report::Page* p = must(pages->page(i));
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(p->bands.size(), whole.pages[size_t(i)].bands.size()) << "page " << i + 1;
            for (size_t b = 0; b < p->bands.size(); ++b)
                EXPECT_EQ(p->bands[b].texts, whole.pages[size_t(i)].bands[b].texts) << "page " << i + 1 << ", band " << b;
        }
        // The rows themselves, field by field.
        ASSERT_EQ(pk2.record_count(), pk.record_count());
        for (uint32_t r = 1; r <= pk.record_count(); ++r) {
            must(pk.go_to(r));
            must(pk2.go_to(r));
            for (const table::FieldDef& f : pekonyv_mezok())
                EXPECT_EQ(must(pk2.get(f.name)), must(pk.get(f.name))) << "row " << r << ", " << f.name;
        }
    }
}

}  // namespace
