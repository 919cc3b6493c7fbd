// The certificate: the yearly split by flag and year, the sums handed to the certificate form,
// the day table written back by ticks and edits, and the window's title check, the question from
// 2017 and the grid of the years before.

#include "benefits/casual/alkmvigazol.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "benefits/casual/alkmv09.h"
#include "benefits/casual/alkmvigazol_view.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "platform/report/layout.h"
#include "platform/report/tests/layoutcheck.h"
#include "platform/table/structure.h"
#include "shell/listak.h"
#include "shell/tests/widgettest.h"
#include "fixture.h"

namespace vexo::benefits::casual {
namespace {

IgazolasSor nap(int ho, int d, int jov, const char* kf, bool ki = false, int belyeg = 1000) {
    IgazolasSor s;
    s.datum = *Date::from_ymd(2018, ho, d);
    s.jovedelem = Decimal(jov);
    s.belyeg = Decimal(belyeg);
    s.ora = 8;
    s.kffogl = kf;
    s.nyomtat = ki;
    return s;
}

TEST(CasualCertificate, DailyTaxFreeAmountsByYear) {
    Folder f("igaz_mentes");
    ASSERT_NO_FATAL_FAILURE(f.shipped("berszabaly.txt"));
    struct Eset {
        int ev;
        bool van;
        int n, i;
    } esetek[] = {{2016, false, 0, 0}, {2017, true, 7631, 9633}, {2018, true, 8255, 10790},
                  {2022, true, 11960, 15548}, {2025, true, 11960, 15548}};
    for (const Eset& e : esetek) {
        auto m = mentesek_betolt(f.dir, e.ev);
        ASSERT_TRUE(m.ok()) << e.ev << ": " << m.error().message;
        ASSERT_EQ(m->has_value(), e.van) << e.ev;
        if (!e.van) continue;
        EXPECT_EQ((*m)->n, Decimal(e.n)) << e.ev;
        EXPECT_EQ((*m)->i, Decimal(e.i)) << e.ev;
    }
    Folder ures("igaz_mentes_nincs");
    EXPECT_FALSE(mentesek_betolt(ures.dir, 2018).ok());
}

TEST(CasualCertificate, YearlySplitOf2018) {
    const Mentesek m{Decimal(8255), Decimal(10790)};
    // Three "N" days of 30,000, two "I" days of 15,000, and an unflagged day.
    const std::vector<IgazolasSor> sorok = {nap(5, 2, 10000, "N"), nap(5, 3, 10000, "N"), nap(5, 4, 10000, "N"),
                                            nap(6, 1, 7000, "I"),  nap(6, 2, 8000, "I"),  nap(6, 3, 9000, "", false, 3000)};
    const EvesMegosztas o = eves_osszesito(sorok, m, 6);
    EXPECT_EQ(o.anap, 3);
    EXPECT_EQ(o.amentes, Decimal(24765));
    EXPECT_EQ(o.aado, Decimal(5235));
    EXPECT_EQ(o.knap, 2);
    EXPECT_EQ(o.kmentes, Decimal(15000));  // below the cap of 21,580
    EXPECT_EQ(o.kado, Decimal(0));
    EXPECT_EQ(o.onap, 5);
    EXPECT_EQ(o.omentes, Decimal(39765));
    EXPECT_EQ(o.oado, Decimal(5235));

    const EvesMegosztas film = eves_osszesito(sorok, m, 7);
    EXPECT_EQ(film.anap, 3);
    EXPECT_EQ(film.knap, 2);
    EXPECT_EQ(film.onap, 5);
    for (const Decimal& d : {film.amentes, film.aado, film.kmentes, film.kado, film.omentes, film.oado})
        EXPECT_TRUE(d.is_zero());
}

TEST(CasualCertificate, SumsHandedToTheCertificateForm) {
    const std::vector<IgazolasSor> sorok = {nap(3, 9, 5000, "I", true, 500), nap(3, 1, 4000, "N", true),
                                            nap(4, 1, 3000, "I", false)};
    const Nyomtatvany n = nyomtatvany_adatok(sorok, false);
    EXPECT_EQ(n.ambevetel, Decimal(9000));
    EXPECT_EQ(n.amkteher, Decimal(1500));
    EXPECT_EQ(n.amnap3, 2);
    EXPECT_EQ(n.amnap4, 1);
    EXPECT_EQ(n.amdattol.to_string(), "2018.03.01");
    EXPECT_EQ(n.amdatig.to_string(), "2018.03.09");
    EXPECT_EQ(nyomtatvany_adatok(sorok, true).amdatig.to_string(), "2018.04.01");

    std::vector<IgazolasSor> semmi = sorok;
    for (auto& s : semmi) s.nyomtat = false;
    const Nyomtatvany u = nyomtatvany_adatok(semmi, false);
    EXPECT_TRUE(u.ambevetel.is_zero());
    EXPECT_EQ(u.amnap3, 0);
    EXPECT_TRUE(u.amdattol.is_empty());
    EXPECT_TRUE(u.amdatig.is_empty());
}

TEST(CasualCertificate, TypeTextsAndPlaceOfIssue) {
    EXPECT_EQ(tipus_felirat(1, false), "1 - Háztartási munka");
    EXPECT_EQ(tipus_felirat(1, true), "01 - Háztartási munka");
    EXPECT_EQ(tipus_felirat(9, true), "");
    EXPECT_EQ(keltezes("  Szeged ", *Date::from_ymd(2018, 5, 2)), "Szeged, 2018.05.02");
}

// The caller's tables: the employee, the client, the day table.
struct Hivo {
    Folder f;
    shell::Globals g;
    shell::Workspace ws{g};
    explicit Hivo(const std::string& name, int tip, const std::vector<IgazolasSor>& sorok) : f("igaz_" + name) {
        g.aktazon = "AB";
        f.shipped("berszabaly.txt");
        auto a = table::Cursor::open(f.table("ALKALM.DBF"));
        EXPECT_TRUE(a->append({{"sorsz", Value(5)}, {"nev", Value("Tóth Éva")}, {"alkmvtip", Value(tip)}}).ok());
        EXPECT_TRUE(a->go_top().ok());
        ws.own("alkalm", std::move(*a));
        EXPECT_TRUE(table::create_table((f.dir / "vallalk.dbf").string(), {{"azonosito", 'C', 4}, {"nev", 'C', 40}, {"irsz", 'C', 10}, {"varos", 'C', 30}, {"cim", 'C', 100}, {"adoszam", 'C', 13}})
                        .ok());
        auto v = table::Cursor::open((f.dir / "vallalk.dbf").string());
        EXPECT_TRUE(v->append({{"azonosito", Value("AB")}, {"nev", Value("A & B Kft.")}, {"varos", Value("Szeged")}}).ok());
        EXPECT_TRUE(v->go_top().ok());
        ws.own("vallalk", std::move(*v));
        auto t = napilista_keszit(f.dir, sorok);
        EXPECT_TRUE(t.ok());
        ws.own("napilista", std::move(*t));
    }
    std::unique_ptr<Alkmvigazol> open(int ev) {
        auto m = Alkmvigazol::open({&ws, f.dir, ev, *Date::from_ymd(ev, 5, 2)});
        EXPECT_TRUE(m.ok()) << (m.ok() ? "" : m.error().message);
        return m.ok() ? std::move(*m) : nullptr;
    }
};

TEST(CasualCertificate, TicksAndEditsReachTheDayTableNotTheSummary) {
    Hivo h("model", 6, {nap(5, 2, 10000, "N", true), nap(5, 3, 20000, "N", false), nap(6, 1, 15000, "I", false)});
    auto m = h.open(2018);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->nev(), "Tóth Éva");
    EXPECT_EQ(m->kelt(), "Szeged, 2018.05.02");
    EXPECT_EQ(m->sorok()[0].datum.to_string(), "2018.05.02");
    EXPECT_EQ(m->sorok()[0].jovedelem, Decimal(10000));
    ASSERT_TRUE(m->osszesito());
    EXPECT_EQ(m->osszesito()->amentes, Decimal(16510));

    auto ki = m->kijelolt(h.f.dir, false);
    ASSERT_TRUE(ki.ok());
    EXPECT_EQ(ki->record_count(), 1u);

    ASSERT_TRUE(m->pipa(2, true).ok());
    IgazolasSor s = m->sorok()[0];
    s.jovedelem = Decimal(12345);
    ASSERT_TRUE(m->modosit(0, s).ok());
    EXPECT_EQ(m->osszesito()->amentes, Decimal(16510));  // the summary stays as opened
    // The day table the caller holds shows the change.
    table::Cursor& t = *h.ws.cursor("napilista");
    ASSERT_TRUE(t.go_to(3).ok());
    EXPECT_EQ(t.get("nyomtat")->logical(), true);
    ASSERT_TRUE(t.go_to(1).ok());
    EXPECT_EQ(t.get("jovedelem")->as_decimal(), Decimal(12345));

    auto ki2 = m->kijelolt(h.f.dir, false);
    ASSERT_TRUE(ki2.ok());
    EXPECT_EQ(ki2->record_count(), 2u);
    ASSERT_TRUE(m->mind(false).ok());
    auto ures = m->kijelolt(h.f.dir, false);
    EXPECT_EQ(ures->record_count(), 0u);

    // The certificate form gets the sums of every row in group print, on the first row.
    shell::Workspace al(&h.ws);
    ASSERT_TRUE(m->nyomtatvany(al, true).ok());
    EXPECT_EQ(al.variable("ambevetel")->as_decimal(), Decimal(12345 + 20000 + 15000));
    EXPECT_EQ(al.variable("amnap4")->as_decimal(), Decimal(1));
    EXPECT_EQ(al.variable("nyoam")->as_decimal(), Decimal(16510));
    EXPECT_EQ(t.recno(), 1u);
}

TEST(CasualCertificate, BeforeTwentySeventeenTheSummaryIsEmpty) {
    Hivo h("2016", 1, {nap(5, 2, 10000, "N", true)});
    auto m = h.open(2016);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->osszesito());
    for (auto& [nev, v] : m->valtozok("Cím", "Szeged"))
        if (nev.starts_with("nyo") && nev != "nyomtcim") { EXPECT_EQ(v, Value(std::string())) << nev; }
}

// Both layouts lay the ticked rows out with what the form hands them, every text in its place.
TEST(CasualCertificate, LayoutsPrintTheTickedRows) {
    shell::testing::app();
    Hivo h("layout", 6, {nap(5, 2, 10000, "N", true), nap(5, 3, 20000, "I", true), nap(5, 4, 1, "N")});
    auto m = h.open(2018);
    ASSERT_TRUE(m);
    const fs::path mappa = fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    const shell::Aliases a = h.ws.aliases();
    for (const char* nev : {"alkmvigazol", "alkmvig2017"}) {
        auto l = report::load_layout(mappa, nev);
        ASSERT_TRUE(l.ok()) << nev << ": " << l.error().message;
        for (const std::string& hiba : report::test::layout_faults(*l)) ADD_FAILURE() << nev << ": " << hiba;
        auto sorok = m->kijelolt(h.f.dir, false);
        ASSERT_TRUE(sorok.ok());
        auto d = shell::list_document(mappa, nev, *sorok, shell::ListVariables(m->valtozok(kCimIgazolas, m->kelt())), a,
                                      shell::globals());
        ASSERT_TRUE(d.ok()) << nev << ": " << d.error().message;
        EXPECT_EQ(d->pages.size(), 1u);
    }
    // The certificate of "Igazolás nyomtatvány": one page with the sums it was handed.
    shell::globals().set_year(2018);
    shell::Workspace al(&h.ws);
    ASSERT_TRUE(m->nyomtatvany(al, false).ok());
    table::Cursor& napok = *al.cursor("napilista");
    auto d = shell::list_document(mappa, kNyomtatvanyElrendezes, napok, shell::ListVariables(nyomtatvany_valtozok(al)),
                                  al.aliases(), shell::globals());
    ASSERT_TRUE(d.ok()) << d.error().message;
    ASSERT_EQ(d->pages.size(), 1u);
    std::string lap;
    for (const auto& b : d->pages[0].bands)
        for (const auto& t : b.texts) lap += t + "|";
    for (const char* v : {"30 000", "Szakképzett:|", "2018. év|", "Tóth Éva|"}) EXPECT_NE(lap.find(v), std::string::npos) << v << " in " << lap;
}

TEST(CasualCertificateWindow, TitleCheckQuestionAndColumns) {
    shell::testing::app();
    Hivo h("window", 6, {nap(5, 2, 10000, "N", true), nap(5, 3, 20000, "I")});
    {
        auto m = h.open(2016);
        ASSERT_TRUE(m);
        shell::testing::CaughtWarnings w;
        alkmvigazol form(*m, h.ws);
        shell::testing::show_active(form);
        EXPECT_EQ(form.racs()->columnCount(), 4);
        EXPECT_EQ(form.racs()->currentRow(), 1);  // the last row is current
        EXPECT_EQ(form.nyomtatas_elrendezes(), "alkmvigazol");
        EXPECT_TRUE(w.shown().empty());  // no question before 2017
        form.cimek()->button(2)->click();
        EXPECT_FALSE(form.cim()->isReadOnly());
        form.cim()->clear();
        EXPECT_EQ(form.nyomtatas_elrendezes(), "");
        ASSERT_EQ(w.shown().size(), 1u);
        EXPECT_EQ(w.shown()[0].text, kNincsCim);
        form.cimek()->button(1)->click();
        EXPECT_EQ(form.cim()->text().toStdString(), kCimJegyzek);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    {
        auto m = h.open(2018);
        ASSERT_TRUE(m);
        shell::testing::CaughtWarnings w;
        alkmvigazol form(*m, h.ws);
        shell::testing::show_active(form);
        EXPECT_EQ(form.racs()->columnCount(), 6);
        EXPECT_EQ(form.osszesito(0, 1)->text(), "8 255");
        EXPECT_EQ(form.osszesito(0, 2)->text(), "1 745");
        w.prompter.choices = {2, 0, 1};
        EXPECT_EQ(form.nyomtatas_elrendezes(), "");  // Cancel prints nothing
        EXPECT_EQ(form.nyomtatas_elrendezes(), "alkmvig2017");
        EXPECT_EQ(form.nyomtatas_elrendezes(), "alkmvigazol");
        ASSERT_EQ(w.shown().size(), 3u);
        EXPECT_EQ(w.shown()[0].text, kOsszesitoKerdes);
        // A tick in the grid reaches the day table.
        form.racs()->item(1, 0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(m->sorok()[1].nyomtat);
        // An amount typed as Hungarian writes it: the thousands blank, the decimal comma (rounded to
        // the forint); "12 345" was refused and the old amount kept.
        form.racs()->item(1, 3)->setText("12 345");
        EXPECT_EQ(m->sorok()[1].jovedelem, Decimal(12345));
        form.racs()->item(1, 3)->setText("1 000,6");
        EXPECT_EQ(m->sorok()[1].jovedelem, Decimal(1001));
        form.racs()->item(1, 3)->setText("abc");
        EXPECT_EQ(m->sorok()[1].jovedelem, Decimal(1001)) << "no number: kept";
        QTest::keyClick(&form, Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace vexo::benefits::casual

namespace vexo::benefits::casual {
namespace {

// From 2017 the hub opens the certificate choice, which makes the day table of every month of the
// employee, the chosen month ticked, and opens the certificate in it.
TEST(CasualCertificate, FromTwentySeventeenEveryMonthIsHandedTheChosenOneTicked) {
    Folder f("igaz_valaszt");
    ASSERT_NO_FATAL_FAILURE(f.shipped("berszabaly.txt"));
    {
        auto a = table::Cursor::open(f.table("ALKALM.DBF"));
        ASSERT_TRUE(a->append({{"sorsz", Value(5)}, {"nev", Value("Tóth Éva")}, {"alkmin", Value("60")}}).ok());
        auto m = table::Cursor::open(f.month_table());
        for (int ho : {2, 7}) {
            HoRekord r;
            r.azonosito = 5;
            r.ho = ho;
            r.jov[0] = Decimal(10000);
            r.belyeg[0] = Decimal(1000);
            r.kfv[0] = "I";
            r.jov[1] = Decimal(9000);
            r.belyeg[1] = Decimal(3000);
            r.kfv[1] = "N";
            r.osszesit();
            table::FieldValues v = mezok(r, true);
            v.push_back({"kfv01", Value("I")});
            v.push_back({"kfv02", Value("N")});
            ASSERT_TRUE(m->append(v).ok());
        }
    }
    // The client, whose town dates the certificate.
    ASSERT_TRUE(table::create_table((f.dir / "vallalk.dbf").string(), {{"azonosito", 'C', 4}, {"nev", 'C', 40}, {"varos", 'C', 30}}).ok());
    ASSERT_TRUE(table::Cursor::open((f.dir / "vallalk.dbf").string())
                    ->append({{"azonosito", Value("AB")}, {"nev", Value("A & B Kft.")}, {"varos", Value("Szeged")}})
                    .ok());
    struct Ev {
        shell::Globals regi = shell::globals();
        Ev() {
            shell::globals().set_year(2018);
            shell::globals().aktazon = "AB";
        }
        ~Ev() { shell::globals() = regi; }
    } ev;
    auto hub = Alkmv09::open({f.dir, f.dir, 2018});
    ASSERT_TRUE(hub.ok()) << hub.error().message;
    ASSERT_TRUE((*hub)->honap(7).ok());
    ASSERT_TRUE((*hub)->valaszt(5).ok());
    (*hub)->ws().set_variable("akthonapx", Value(7));
    std::vector<IgazolasSor> kapott;
    shell::forms().add_in_workspace("alkmvigazol", [&](shell::Workspace* ws, const std::vector<Value>&) {
        auto m = Alkmvigazol::open({ws, f.dir, 2018, *Date::from_ymd(2018, 8, 1)});
        if (m.ok()) kapott = (*m)->sorok();
        return Value();
    });
    shell::FormRegistry reg;
    register_certificate_forms(reg);
    shell::testing::CaughtWarnings w;
    ASSERT_TRUE(reg.open("alkmvigval", {}, &(*hub)->ws()));
    ASSERT_EQ(kapott.size(), 4u);
    EXPECT_EQ(kapott[0].datum.to_string(), "2018.02.01");
    EXPECT_FALSE(kapott[0].nyomtat);
    EXPECT_TRUE(kapott[2].nyomtat);  // July
    EXPECT_EQ(kapott[2].kffogl, "I");
    EXPECT_EQ(kapott[3].kffogl, "");  // a burden of 3000 clears the flag
    EXPECT_TRUE(w.shown().empty());
}

}  // namespace
}  // namespace vexo::benefits::casual
