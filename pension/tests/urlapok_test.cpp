// The pension forms' models over the books: the employees' fund return of 2006 and 2005 (its fill
// from the tables, its work tables and the group dialog's workspace), the sole proprietors'
// returns, the payment list (two users), the fund register (two users adding one code) and the
// NYENYI forms.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "shell/tests/syscallkill.h"
#include "shell/hordozo.h"
#include "pension/mnypbev.h"
#include "pension/nyenyi_urlap.h"
#include "pension/nypenztk.h"
#include "pension/nyplista.h"
#include "pension/tagdij0300.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"

using namespace vexo;
using namespace vexo::pension;
using namespace vexo::pension::test;

namespace {

struct Nyomtatas {
    std::string layout;
    int sorok = 0;
    std::vector<std::string> nevek;
};

Mnypbev::Nyomtato rogzito(std::vector<Nyomtatas>& nyomtatasok) {
    return [&nyomtatasok](const std::string& layout, table::Cursor& c, const shell::ListVariables&,
                          const shell::Aliases&) -> Status {
        Nyomtatas n{layout};
        VEXO_TRY(c.go_top());
        while (!c.eof()) {
            ++n.sorok;
            auto v = c.get("a_nev");
            if (v && v->is_text()) n.nevek.push_back(shell::text::trim(v->text()));
            VEXO_TRY(c.skip());
        }
        nyomtatasok.push_back(n);
        return {};
    };
}

void alkalmazott(Konyvek& k, int sorsz, const char* nev, const char* kod, const char* taj = "123456788") {
    k.alkalm({{"sorsz", D(sorsz)},
              {"nev", Value(nev)},
              {"tajszam", Value(taj)},
              {"mnykod", Value(kod)},
              {"nypjc", Value("00")},
              {"nypjv06", Value("20")},
              {"nypjv", Value("11")}});
}

void berrekord(Konyvek& k, int sorsz, int ho, const char* nev, long long alap, long long dij, const char* makiegsz = "0") {
    k.ber("ber.dbf", {{"sorsz", D(sorsz)},
                      {"ho", D(ho)},
                      {"nev", Value(nev)},
                      {"anyugjar2", D(alap)},
                      {"nyugjar2", D(dij)},
                      {"makiegsz", Value(*Decimal::parse(makiegsz))},
                      {"szjaalap", D(alap)},
                      {"bruttober", D(alap)}});
}

}  // namespace

TEST(Mnypbev, FillsFromTheBooksAndRunsTheGroupDialogInItsWorkTables) {
    Konyvek k(2006);
    k.beallitas("berbea06", {{"nyj2", D(8)}});
    k.nyp("1111", "Első Pénztár", "11773016-01234567");
    k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"telefon", Value("06-1-2345678")}, {"irsz", Value("1051")}});
    alkalmazott(k, 1, "Zoltán Zsuzsa", "1111");
    alkalmazott(k, 2, "Ádám Anna", "1111", "111111110");
    alkalmazott(k, 3, "Bencze Béla", "0000");
    berrekord(k, 1, 3, "Zoltán Zsuzsa", 100000, 8000, "2.5");
    berrekord(k, 2, 3, "Ádám Anna", 150000, 12000);
    berrekord(k, 3, 3, "Bencze Béla", 90000, 7200);
    berrekord(k, 1, 4, "Zoltán Zsuzsa", 1, 1);
    std::vector<Nyomtatas> ny;
    auto m = Mnypbev::nyit(mnypbev06(), {k.g, k.p, k.dir, nap(2006, 4, 10), rogzito(ny), {}, {}});
    ASSERT_TRUE(m) << m.error().message;
    EXPECT_FALSE(k.g.tempf[0].empty());
    EXPECT_TRUE((*m)->bevallas().penztarak.empty());  // January has no payroll
    (*m)->honap_be(3);
    Bevallas& b = (*m)->bevallas();
    ASSERT_EQ(b.penztarak.size(), 1u);
    ASSERT_EQ(b.tagok.size(), 2u);
    EXPECT_EQ(b.tagok[0].a_nev, "Ádám Anna");  // in the Hungarian order of names
    EXPECT_EQ(b.penztarak[0].maszaz, *Decimal::parse("2.5"));
    EXPECT_EQ(b.munkalt.m_adosz, "12345678210");
    EXPECT_EQ(b.munkalt.m_datum, nap(2006, 4, 10));

    // A new base in the grid recomputes the fee at the settings rate; leaving it, the totals.
    (*m)->cella(0, "a_j_alap", D(123457));
    EXPECT_EQ(b.tagok[0].a_tagdij_f, Decimal(9877));
    EXPECT_EQ(b.penztarak[0].tagdij, Decimal(20000));
    EXPECT_TRUE((*m)->cella_elhagy(0, "a_j_alap"));
    EXPECT_EQ(b.penztarak[0].tagdij, Decimal(17877));
    // A wrong TAJ number is cleared and keeps the focus.
    (*m)->cella(1, "a_taj", Value("123456789"));
    EXPECT_FALSE((*m)->cella_elhagy(1, "a_taj"));
    EXPECT_EQ(b.tagok[1].a_taj, "");
    EXPECT_EQ(k.p.shown.back().text, "Hibás tajszám!");
    (*m)->cella(1, "a_taj", Value("123456788"));
    // A relationship code the table lacks becomes the year's code.
    (*m)->cella(1, "a_jogcim", Value("99"));
    EXPECT_FALSE((*m)->cella_elhagy(1, "a_jogcim"));
    EXPECT_EQ(b.tagok[1].a_jogcim, "20");

    // The group dialog runs among the work tables: it reads back what the form holds.
    ASSERT_TRUE((*m)->tablak_frissit().ok());
    auto be = beadas_munkaterbol((*m)->ws());
    ASSERT_TRUE(be) << be.error().message;
    EXPECT_EQ(be->p.kod, "1111");
    EXPECT_EQ(be->p.tagdij, Decimal(17877));
    ASSERT_EQ(be->tagok.size(), 2u);
    EXPECT_EQ(be->tagok[0].a_tagdij_f, Decimal(9877));
    EXPECT_EQ(be->m.m_adosz, "12345678210");
    ASSERT_TRUE(osszesito_ir((*m)->ws(), osszesito_lap(*be, 1)).ok());
    EXPECT_EQ(shell::text::trim((*m)->ws().cursor("mnyossz")->get("m05")->text()), "Teszt Kft.");

    // The insert sheets: one filler for two members is not needed; the member list prints the fund's rows.
    k.p.choices = {1};  // one copy
    EXPECT_TRUE((*m)->nyomtat_betet());
    ASSERT_EQ(ny.size(), 1u);
    EXPECT_EQ(ny[0].layout, "20060110");
    EXPECT_EQ(ny[0].sorok, 2);
    (*m)->uj_tag();  // a third member without a TAJ number: refused
    EXPECT_FALSE((*m)->nyomtat_betet());
    (*m)->forg_lista();  // the member list drops it afterwards
    EXPECT_EQ(ny.back().layout, "mnypforg");
    EXPECT_EQ(ny.back().sorok, 3);
    EXPECT_EQ((*m)->tagok().size(), 2u);
    m->reset();
    EXPECT_TRUE(k.g.tempf[0].empty());
}

TEST(Mnypbev, TheOlderReturnTakesTheIncomeTaxBaseAndItsOwnTables) {
    Konyvek k(2005);
    k.beallitas("berbea05", {{"nyj2", D(8)}});  // the year's own settings, as its settings form edits
    alkalmazott(k, 1, "Kiss Éva", "1111");
    berrekord(k, 1, 2, "Kiss Éva", 150000, 12000);
    std::vector<Nyomtatas> ny;
    auto m = Mnypbev::nyit(mnypbev(), {k.g, k.p, k.dir, nap(2005, 3, 1), rogzito(ny), {}, {}});
    ASSERT_TRUE(m) << m.error().message;
    (*m)->honap_be(2);
    ASSERT_EQ((*m)->bevallas().tagok.size(), 1u);
    EXPECT_EQ((*m)->bevallas().tagok[0].a_j_alap, Decimal(150000));
    EXPECT_EQ((*m)->bevallas().tagok[0].a_jogcim, "11");
    // Four members print on two sheets of three: two filler rows, gone afterwards.
    for (int i = 0; i < 3; ++i) {
        size_t t = *(*m)->uj_tag();
        (*m)->cella(t, "a_nev", Value("Kézi " + std::to_string(i)));
        (*m)->cella(t, "a_taj", Value("111111110"));
    }
    EXPECT_TRUE((*m)->nyomtat_betet());
    EXPECT_EQ(ny.back().layout, "20040110");
    EXPECT_EQ(ny.back().sorok, 6);
    EXPECT_EQ((*m)->tagok().size(), 4u);
    // No copies question in the older return.
    for (auto& s : k.p.shown) EXPECT_NE(s.text, "Két példányban nyomtassuk?");
}

TEST(Mnypbev, MissingSettingsTableIsToldByName) {
    Konyvek k(2006);
    fs::remove(k.dir / "berbea06.dbf");  // shipped with the data folder: a folder that lost it
    auto m = Mnypbev::nyit(mnypbev06(), {k.g, k.p, k.dir, nap(2006, 4, 10), {}, {}, {}});
    ASSERT_FALSE(m);
    EXPECT_NE(m.error().message.find("2006. évi bérszámfejtési beállítások"), std::string::npos) << m.error().message;
    EXPECT_EQ(m.error().message.find(".dbf"), std::string::npos) << m.error().message;
}

// The return of 2005 reads the settings of 2005, the table "Bérszámfejtés beállításai" edits in
// those books, not 2004's; while its fund fee is not given the message names the settings by their
// year, the setting by its caption and where it is given: no file, no folder path, no field name.
TEST(Mnypbev, TheReturnOf2005ReadsTheSettingsOf2005) {
    Konyvek k(2005);
    k.beallitas("berbea04", {{"nyj2", D(8)}});
    auto m = Mnypbev::nyit(mnypbev(), {k.g, k.p, k.dir, nap(2005, 4, 10), {}, {}, {}});
    ASSERT_FALSE(m);
    const std::string& t = m.error().message;
    EXPECT_NE(t.find("2005. évi bérszámfejtési beállítások"), std::string::npos) << t;
    EXPECT_EQ(t.find(".dbf"), std::string::npos) << t;
    EXPECT_NE(t.find("„Nyugdíjjárulék 2”"), std::string::npos) << t;
    EXPECT_NE(t.find("Alkalmazottak menü „Bérszámfejtés beállításai”"), std::string::npos) << t;
    EXPECT_EQ(t.find(k.dir.string()), std::string::npos) << t;
    EXPECT_EQ(t.find("nyj2"), std::string::npos) << t;
    k.beallitas("berbea05", {{"nyj2", D(8)}});
    EXPECT_TRUE(Mnypbev::nyit(mnypbev(), {k.g, k.p, k.dir, nap(2005, 4, 10), {}, {}, {}}));
}

TEST(Mnypbev, NewFundAfterACancelledPickerAddsNothing) {
    Konyvek k(2006);
    k.beallitas("berbea06", {{"nyj2", D(8)}});
    std::string valasz = "    ";
    auto m = Mnypbev::nyit(mnypbev06(), {k.g, k.p, k.dir, nap(2006, 4, 10), {}, [&](const std::string&) { return valasz; }, {}});
    ASSERT_TRUE(m);
    (*m)->uj_penztar();
    EXPECT_TRUE((*m)->bevallas().penztarak.empty());
    EXPECT_TRUE(k.p.shown.empty());
    k.nyp("1111", "Első Pénztár");
    valasz = "1111";
    (*m)->uj_penztar();
    ASSERT_EQ((*m)->bevallas().penztarak.size(), 1u);
    EXPECT_EQ((*m)->bevallas().penztarak[0].nev, "Első Pénztár");
    EXPECT_EQ((*m)->aktualis(), 0);
}

// A month without fund members gives no fund row: each print and the file set say so, and print
// nothing, instead of doing nothing.
TEST(Mnypbev, EveryButtonOfAReturnWithoutAFundSaysSo) {
    for (int ev : {2005, 2006}) {
        SCOPED_TRACE(ev);
        Konyvek k(ev);
        k.beallitas(ev == 2005 ? "berbea05" : "berbea06", {{"nyj2", D(8)}});
        alkalmazott(k, 1, "Kiss Éva", "1111");
        berrekord(k, 1, 2, "Kiss Éva", 150000, 12000);
        std::vector<Nyomtatas> ny;
        auto m = Mnypbev::nyit(ev == 2005 ? mnypbev() : mnypbev06(), {k.g, k.p, k.dir, nap(ev, 4, 10), rogzito(ny), {}, {}});
        ASSERT_TRUE(m) << m.error().message;
        (*m)->honap_be(3);  // no payroll in March
        ASSERT_TRUE((*m)->bevallas().penztarak.empty());
        auto mondta = [&] {
            const bool igen = !k.p.shown.empty() && k.p.shown.back().text == kNincsPenztar;
            k.p.shown.clear();
            return igen;
        };
        (*m)->nyomtat_fo();
        EXPECT_TRUE(mondta()) << "0100";
        EXPECT_TRUE((*m)->nyomtat_betet());
        EXPECT_TRUE(mondta()) << "0110";
        if (ev == 2006) {
            (*m)->forg_lista();
            EXPECT_TRUE(mondta()) << "Forg. lista";
            EXPECT_FALSE((*m)->van_penztar());
            EXPECT_TRUE(mondta()) << "the file set and the group dialog";
        }
        EXPECT_TRUE(ny.empty()) << "nothing printed";
        // With the month's fund the buttons print.
        (*m)->honap_be(2);
        ASSERT_EQ((*m)->bevallas().penztarak.size(), 1u);
        EXPECT_TRUE((*m)->van_penztar());
        EXPECT_TRUE(k.p.shown.empty() || k.p.shown.back().text != kNincsPenztar);
    }
}

// ---- the sole proprietors' returns ----

TEST(Tagdij0300, TheProprietorByTajNumberAndTheMonthsAmounts) {
    Konyvek k(2006);
    k.ugyfel({{"tajszam", Value("111 111 110")}, {"nev", Value("Egyéni Ernő")}, {"adoszam", Value("12345678-2-10")}});
    k.nyp("1111", "Első Pénztár");
    alkalmazott(k, 1, "Ádám Anna", "1111");
    alkalmazott(k, 2, "Egyéni Ernő", "1111", "111111110");
    k.ber("ber.dbf", {{"sorsz", D(2)}, {"ho", D(1)}, {"anyugjar2", D(100000)}, {"amnyugjar2", D(5000)},
                      {"nyugjar2", D(8000)}, {"mnyugjar2", D(400)}, {"mvkiego", D(1000)}, {"mvkiegsz", D(1)}});
    k.ber("ber.dbf", {{"sorsz", D(2)}, {"ho", D(1)}, {"anyugjar2", D(1)}, {"mvkiegsz", D(2)}});
    std::vector<Nyomtatas> ny;
    auto t = Tagdij0300::nyit(v20060300(), {k.g, k.p, k.dir, nap(2006, 2, 5), rogzito(ny), {}});
    ASSERT_TRUE(t) << t.error().message;
    EXPECT_EQ((*t)->szemely(), 1);
    EXPECT_TRUE(k.p.shown.empty());
    EXPECT_EQ((*t)->szoveg("p_nev"), "Első Pénztár");
    EXPECT_EQ((*t)->szoveg("v_adoszam"), "12345678210");
    EXPECT_EQ((*t)->get("a_vallkiv").as_decimal(), Decimal(105001));
    EXPECT_EQ((*t)->get("a_tagdij").as_decimal(), Decimal(8400));
    EXPECT_EQ((*t)->get("a_befiz").as_decimal(), Decimal(9400));
    EXPECT_EQ((*t)->get("a_kieg_sz").as_decimal(), Decimal(1));  // the first record's rate
    (*t)->idoszak_be(2);
    EXPECT_EQ((*t)->get("a_vallkiv").as_decimal(), Decimal(0));
    EXPECT_EQ((*t)->szoveg("id_n_ev"), "02");
    // A code the table lacks becomes "21"; a movement code not there "00".
    ASSERT_TRUE((*t)->set("j_kod1", Value("99")).ok());
    EXPECT_FALSE((*t)->elhagy("j_kod1"));
    EXPECT_EQ((*t)->szoveg("j_kod1"), "21");
    ASSERT_TRUE((*t)->set("id_tip", Value("x")).ok());
    EXPECT_FALSE((*t)->elhagy("id_tip"));
    EXPECT_EQ((*t)->szoveg("id_tip"), "T");
    // The print: a code outside the return's list asks; No stops on that field.
    ASSERT_TRUE((*t)->set("j_kod1", Value("20")).ok());
    // The client's TAJ number as stored ("111 111 110") fails the check: go on, then No.
    k.p.answers = {true, false};
    EXPECT_EQ((*t)->nyomtat(), std::optional<std::string>("j_kod1"));
    EXPECT_TRUE(ny.empty());
    k.p.answers = {true, true, true};  // go on twice; two copies
    EXPECT_FALSE((*t)->nyomtat());
    EXPECT_EQ(ny.size(), 2u);
    EXPECT_EQ(ny[0].layout, "20060300");
}

TEST(Tagdij0300, NoPersonWithTheTajNumberTakesTheFirstAndSaysSoOnce) {
    Konyvek k(2006);
    k.ugyfel({{"tajszam", Value("999999999")}});
    alkalmazott(k, 1, "Ádám Anna", "1111");
    auto t = Tagdij0300::nyit(v20060300(), {k.g, k.p, k.dir, nap(2006, 2, 5), {}, {}});
    ASSERT_TRUE(t) << t.error().message;
    EXPECT_EQ((*t)->szemely(), 0);
    ASSERT_EQ(k.p.shown.size(), 1u);
    EXPECT_EQ(k.p.shown[0].text, "A TAJ-szám alapján nem találtam az egyéni vállalkozót az Alkalmazott törzsben!");
}

TEST(Tagdij0300, QuarterTwoOfTheOlderReturnAndItsCodesFromTheBooks) {
    Konyvek k(2005);
    k.ugyfel({{"adoszam", Value("12345678-2-10")}});
    alkalmazott(k, 1, "Kiss Éva", "1111");
    {
        auto a = must(table::Cursor::open(k.konyv("alkalm.dbf")));
        must(a.go_top());
        must(a.replace({{"kilepdat", Value(nap(2005, 5, 20))}, {"nypjc", Value("")}}));
    }
    for (int ho : {0, 3, 4, 5, 6, 7}) k.ber("ber.dbf", {{"sorsz", D(1)}, {"ho", D(ho)}, {"bruttober", D(100 * ho + 1)}, {"nyugjar2", D(ho)}});
    std::vector<Nyomtatas> ny;
    auto t = Tagdij0300::nyit(v20050300(), {k.g, k.p, k.dir, nap(2005, 7, 5), rogzito(ny), {}});
    ASSERT_TRUE(t) << t.error().message;
    EXPECT_EQ((*t)->szoveg("v_nev"), "Kiss Éva");
    EXPECT_EQ((*t)->szoveg("v_adoszam"), "12345678-2-10");
    (*t)->idoszak_be(2);
    EXPECT_EQ((*t)->get("a_vallkiv").as_decimal(), Decimal(401 + 501 + 601));
    EXPECT_EQ((*t)->get("a_jaralap").as_decimal(), Decimal(1503));
    EXPECT_EQ((*t)->get("a_tagdij").as_decimal(), Decimal(15));
    EXPECT_EQ((*t)->get("j_veg1").date(), nap(2005, 5, 20));
    EXPECT_EQ((*t)->szoveg("id_n_ev"), "02");
    (*t)->idoszak_be(3);
    EXPECT_TRUE((*t)->get("j_veg1").date().is_empty());
    // The company-year table of the codes up to 2005: "45" is there, "21" is not.
    ASSERT_TRUE((*t)->set("j_kod1", Value("45")).ok());
    EXPECT_TRUE((*t)->elhagy("j_kod1"));
    ASSERT_TRUE((*t)->set("j_kod2", Value("21")).ok());
    EXPECT_FALSE((*t)->elhagy("j_kod2"));
    EXPECT_EQ((*t)->szoveg("j_kod2"), "45");
    // The empty movement code fails the print's test; Yes goes on, once, without the copies question.
    k.p.shown.clear();
    k.p.answers = {true};
    EXPECT_FALSE((*t)->nyomtat());
    ASSERT_EQ(k.p.shown.size(), 1u);
    EXPECT_EQ(k.p.shown[0].text, "A forgalomkód ebben a bevallásban csak 00, 03, 12, 13 lehet! Folytassuk?");
    ASSERT_EQ(ny.size(), 1u);
    EXPECT_EQ(ny[0].layout, "20040300");
}

// ---- the payment list ----

namespace {

void fizetes(Konyvek& k, const std::string& tabla, int sorsz, int ho, const char* nev, const char* kod,
             table::FieldValues osszegek) {
    table::FieldValues v = {{"sorsz", D(sorsz)}, {"ho", D(ho)}, {"nev", Value(nev)}, {"mnykod", Value(kod)},
                            {"nyomtat", Value(false)}};
    v.insert(v.end(), osszegek.begin(), osszegek.end());
    k.ber(tabla, v);
}

}  // namespace

TEST(Nyplista, OpeningTicksTheYearAndTakesTheNamesFromTheRegisterFrom2009) {
    Konyvek k(2014);
    k.nyp("1111", "Első Pénztár");
    fizetes(k, "ber10.dbf", 1, 1, "Ádám", "1111", {{"nyugjar2", D(100)}});
    fizetes(k, "ber10.dbf", 2, 1, "Béla", "9999", {{"makiego", D(50)}});  // only the employer's supplement
    fizetes(k, "ber10.dbf", 3, 1, "Cecil", "", {{"nyugjarm", D(70)}});
    fizetes(k, "ber10.dbf", 4, 1, "Dénes", "1111", {});
    fizetes(k, "ber10.dbf", 1, 2, "Ádám", "1111", {});
    auto l = Nyplista::nyit(k.g, k.p, k.dir);
    ASSERT_TRUE(l) << l.error().message;
    auto c = must(table::Cursor::open(k.konyv("ber10.dbf")));
    must(c.go_top());
    int jelolt = 0;
    while (!c.eof()) {
        jelolt += must(c.get("nyomtat")).logical();
        must(c.skip());
    }
    EXPECT_EQ(jelolt, 5);  // every month, also the one not shown
    ASSERT_EQ((*l)->sorok().size(), 3u);
    EXPECT_EQ((*l)->sorok()[0].mnynev, "Első Pénztár");
    EXPECT_EQ((*l)->sorok()[1].mnynev, kIsmeretlenNyp);
    EXPECT_EQ((*l)->sorok()[2].onkmnynev, kIsmeretlenNyp);
    auto b1 = must((*l)->nyomtatando(false));
    EXPECT_EQ(b1.record_count(), 2u);  // Ádám and Béla
    auto b2 = must((*l)->nyomtatando(true));
    EXPECT_EQ(b2.record_count(), 1u);
    (*l)->pipa(1, false);
    EXPECT_EQ(must((*l)->nyomtatando(false)).record_count(), 1u);
    k.g.set_year(2014);
    auto u = (*l)->reszletek(0, k.g);
    EXPECT_EQ(u.nev, "berb2014");
    EXPECT_EQ(u.mod, 3);
    EXPECT_EQ(k.g.n, 1);
    EXPECT_EQ(k.g.honapx, 1);
}

TEST(Nyplista, ARecordAnotherUserHoldsIsSkippedAndToldOnce) {
    Konyvek k(2014);
    k.nyp("1111", "Új Név");
    fizetes(k, "ber10.dbf", 1, 1, "Ádám", "1111", {{"nyugjar2", D(100)}});
    fizetes(k, "ber10.dbf", 2, 1, "Béla", "1111", {{"nyugjar2", D(100)}});
    int cso[2];
    ASSERT_EQ(::pipe(cso), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The other user holds Ádám's record while the list opens.
        auto c = table::Cursor::open(k.konyv("ber10.dbf"));
        bool ok = c && c->go_top().ok() && c->lock_record().ok();
        char x = ok ? '1' : '0';
        (void)::write(cso[1], &x, 1);
        ::pause();  // holds it until the test is done: ended by the test, never by a clock
        ::_exit(0);
    }
    char x = 0;
    ASSERT_EQ(::read(cso[0], &x, 1), 1);
    ASSERT_EQ(x, '1');
    auto l = Nyplista::nyit(k.g, k.p, k.dir);
    ASSERT_TRUE(l) << l.error().message;
    int uzenet = 0;
    for (auto& s : k.p.shown) uzenet += s.title == "Figyelem!";
    EXPECT_EQ(uzenet, 1);  // its names and its tick: told once
    EXPECT_EQ((*l)->zarolt_nevek(), 1);
    ASSERT_EQ((*l)->sorok().size(), 2u);
    EXPECT_EQ((*l)->sorok()[0].mnynev, "Új Név");  // shown as worked out
    EXPECT_EQ((*l)->sorok()[1].mnynev, "Új Név");
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    auto c = must(table::Cursor::open(k.konyv("ber10.dbf"), table::OpenMode::ReadOnly));
    must(c.go_to(1));
    EXPECT_EQ(shell::text::trim(must(c.get("mnynev")).text()), "");
    must(c.go_to(2));
    EXPECT_EQ(shell::text::trim(must(c.get("mnynev")).text()), "Új Név");
}

TEST(Nyplista, BooksUpTo2008TakeTheFundDataFromTheEmployees) {
    Konyvek k(2006);
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Ádám")}, {"mnykod", Value("5555")}, {"mnynev", Value("Alkalmazottból")}});
    fizetes(k, "ber.dbf", 1, 1, "Ádám", "", {{"nyugjar2", D(100)}});
    fizetes(k, "ber.dbf", 7, 1, "Senki", "1111", {{"nyugjar2", D(100)}});  // no employee record
    auto l = Nyplista::nyit(k.g, k.p, k.dir);
    ASSERT_TRUE(l) << l.error().message;
    ASSERT_EQ((*l)->sorok().size(), 2u);
    EXPECT_EQ((*l)->sorok()[0].mnykod, "5555");
    EXPECT_EQ((*l)->sorok()[0].mnynev, "Alkalmazottból");
    EXPECT_EQ((*l)->sorok()[1].mnykod, "");
}

// ---- the fund register ----

TEST(Nypenztk, TwoUsersAddingOneCodeGetOneFund) {
    Konyvek k(2014);
    shell::ScriptedFileDialog f;
    auto env = [&](shell::Prompter& p) {
        return shell::TorzsKornyezet{k.g, p, k.dir, &f, fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", {}, nullptr};
    };
    auto t = shell::Torzs::open(nypenztk_leiras(), env(k.p));
    ASSERT_TRUE(t) << t.error().message;
    ASSERT_TRUE((*t)->uj_tetel().ok());
    ASSERT_TRUE((*t)->set("sorsz", Value("aa12")).ok());
    ASSERT_TRUE((*t)->set("nev", Value("Párhuzamos")).ok());
    // The other user saves the same code first.
    pid_t pid = ::fork();
    if (pid == 0) {
        shell::ScriptedPrompter p2;
        auto t2 = shell::Torzs::open(nypenztk_leiras(), env(p2));
        bool ok = t2 && (*t2)->uj_tetel().ok() && (*t2)->set("sorsz", Value("AA12")).ok() &&
                  (*t2)->mentes().kimenet == shell::Torzs::Kimenet::Mentve;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto r = (*t)->mentes();
    EXPECT_EQ(r.kimenet, shell::Torzs::Kimenet::Megallt);
    ASSERT_FALSE(k.p.shown.empty());
    EXPECT_EQ(k.p.shown.back().text, "Már létező gyűjtő, válasszon másikat!");
    auto c = must(table::Cursor::open("nyp.dbf", table::OpenMode::ReadOnly));
    int db = 0;
    must(c.go_top());
    while (!c.eof()) {
        db += shell::text::trim(must(c.get("sorsz")).text()) == "AA12";
        must(c.skip());
    }
    EXPECT_EQ(db, 1);
}

// ---- the NYENYI forms ----

TEST(NyenyiUrlap, TicksAreTheFormsOwnAndTheTextFileIsWrittenWhole) {
    Konyvek k(2007);
    k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"tbtorzs", Value("1234567")}});
    k.beallitas("berbea07", {{"minimalber", D(65500)}});
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Ádám")}, {"tajszam", Value("123456788")}, {"mnykod", Value("0000")},
              {"hetiora", D(40)}, {"nyomtat", Value(false)}});
    k.alkalm({{"sorsz", D(2)}, {"nev", Value("Béla")}, {"tajszam", Value("111111110")}, {"alkmin", Value("96")}});
    auto u = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Szoveg04, {k.g, k.p, k.dir, {}});
    ASSERT_TRUE(u) << u.error().message;
    EXPECT_EQ((*u)->adoszam, "12345678210");
    EXPECT_EQ((*u)->tbtorzs, "1234567");
    ASSERT_EQ((*u)->dolgozok().size(), 2u);
    EXPECT_TRUE((*u)->jelolt(0));
    EXPECT_TRUE((*u)->jelolt(1));
    (*u)->jelol(1, false);
    // The employee table's ticks are left alone.
    auto c = must(table::Cursor::open(k.konyv("alkalm.dbf"), table::OpenMode::ReadOnly));
    must(c.go_top());
    EXPECT_FALSE(must(c.get("nyomtat")).logical());

    shell::ScriptedFileDialog f;
    struct Lemez : shell::Adathordozo {
        int64_t szabad(const fs::path&) override { return -1; }
    } lemez;
    fs::create_directories(k.dir / "ki");
    k.p.choices = {1};  // No: a folder
    f.folders = {(k.dir / "ki").string()};
    auto fajl = (*u)->exportal(f, lemez, {});
    ASSERT_TRUE(fajl);
    EXPECT_EQ(fajl->filename(), "12345678.TXT");
    const std::string s = olvas(*fajl);
    EXPECT_EQ(s.substr(0, 9), "012007|\r\n");
    EXPECT_EQ(s.find("111111110"), std::string::npos);  // the unticked employee is not in it
    EXPECT_NE(s.find("123456788"), std::string::npos);
}

// The text file over an earlier one of the same name, killed at each rename, flush and removal:
// the old file or the new one whole, never a part.
TEST(NyenyiUrlap, TheTextFileKilledAtEachPointIsOldOrNewWhole) {
    Konyvek k(2007);
    k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"tbtorzs", Value("1234567")}});
    k.beallitas("berbea07", {{"minimalber", D(65500)}});
    for (int i = 1; i <= 40; ++i)
        k.alkalm({{"sorsz", D(i)}, {"nev", Value("Dolgozó " + std::to_string(i))}, {"tajszam", Value("123456788")},
                  {"mnykod", Value("0000")}, {"hetiora", D(40)}});
    auto u = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Szoveg04, {k.g, k.p, k.dir, {}});
    ASSERT_TRUE(u) << u.error().message;
    struct Lemez : shell::Adathordozo {
        int64_t szabad(const fs::path&) override { return -1; }
    } lemez;
    fs::create_directories(k.dir / "ki");
    auto ir = [&] {
        shell::ScriptedFileDialog f;
        k.p.choices = {1};
        f.folders = {(k.dir / "ki").string()};
        return (*u)->exportal(f, lemez, {}).has_value();
    };
    for (size_t i = 0; i < (*u)->dolgozok().size(); ++i) (*u)->jelol(i, i % 2 == 0);
    ASSERT_TRUE(ir());
    const fs::path fajl = k.dir / "ki" / "12345678.TXT";
    const std::string regi = olvas(fajl);
    for (size_t i = 0; i < (*u)->dolgozok().size(); ++i) (*u)->jelol(i, true);
    ASSERT_TRUE(ir());
    const std::string uj = olvas(fajl);
    ASSERT_NE(regi, uj);
    int regiek = 0, ujak = 0;
    for (int n = 0;; ++n) {
        {
            std::ofstream o(fajl, std::ios::binary | std::ios::trunc);
            o << regi;
        }
        auto r = shell::testing::kill_at_syscall(n, ir);
        const std::string most = olvas(fajl);
        ASSERT_TRUE(most == regi || most == uj) << "killed at point " << n;
        if (!r.killed) {
            EXPECT_EQ(most, uj);
            break;
        }
        (most == regi ? regiek : ujak)++;
    }
    std::printf("[ kill loop ] NYENYI text, %d kills: %d old, %d new, 0 lost\n", regiek + ujak, regiek, ujak);
}

// The XML form reads the employees one at a time as it writes: each ticked one in name order
// with its own months (a deleted record left out, records of several employees interleaved) and
// suspension periods, the unticked one left out.
TEST(NyenyiUrlap, TheXmlFileHoldsEachTickedEmployeeWithItsOwnMonths) {
    Konyvek k(2009);
    k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"irsz", Value("1051")}, {"varos", Value("Budapest")},
              {"cim_ktnev", Value("Fő")}, {"cim_ktjell", Value("1")}});
    k.beallitas("berbea09", {{"minimalber", D(71500)}});
    k.alkalm({{"sorsz", D(3)}, {"nev", Value("Cecil")}, {"tajszam", Value("333333333")}, {"alkmin", Value("20")}});
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Ádám")}, {"tajszam", Value("111111111")}, {"alkmin", Value("20")}});
    k.alkalm({{"sorsz", D(2)}, {"nev", Value("Béla")}, {"tajszam", Value("222222222")}, {"alkmin", Value("96")}});
    k.ber("ber.dbf", {{"sorsz", D(1)}, {"ho", D(1)}, {"anyugjar", D(100000)}});
    k.ber("ber.dbf", {{"sorsz", D(3)}, {"ho", D(1)}, {"anyugjar", D(50000)}});
    k.ber("ber.dbf", {{"sorsz", D(2)}, {"ho", D(1)}, {"anyugjar", D(70000)}});
    k.ber("ber.dbf", {{"sorsz", D(1)}, {"ho", D(2)}, {"anyugjar", D(120000)}});
    k.ber("ber.dbf", {{"sorsz", D(1)}, {"ho", D(3)}, {"anyugjar", D(999999)}});
    {
        auto c = must(table::Cursor::open(k.konyv("ber.dbf")));
        must(c.go_bottom());
        must(c.delete_record());
    }
    k.kieso(1, "11", *Date::from_ymd(2009, 3, 1), *Date::from_ymd(2009, 3, 5));
    auto u = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Xml09, {k.g, k.p, k.dir, {}});
    ASSERT_TRUE(u) << u.error().message;
    ASSERT_EQ((*u)->dolgozok().size(), 3u);
    shell::ScriptedFileDialog f;
    shell::MappaHordozo lemez;
    fs::create_directories(k.dir / "ki");
    f.folders = {(k.dir / "ki").string()};
    auto fajl = (*u)->exportal(f, lemez, {});
    ASSERT_TRUE(fajl) << (k.p.shown.empty() ? "" : k.p.shown.back().text);
    const std::string s = olvas(*fajl);
    const size_t adam = s.find("<taj>111111111</taj>"), cecil = s.find("<taj>333333333</taj>");
    ASSERT_NE(adam, std::string::npos);
    ASSERT_NE(cecil, std::string::npos);
    EXPECT_LT(adam, cecil) << "name order";
    EXPECT_EQ(s.find("222222222"), std::string::npos) << "the unticked employee is left out";
    EXPECT_EQ(s.find("<jovedelem>", adam), s.find("<jovedelem>220000</jovedelem>", adam));
    EXPECT_LT(s.find("<kiesoidoJogcim>11</kiesoidoJogcim>", adam), cecil);
    EXPECT_EQ(s.find("<jovedelem>", cecil), s.find("<jovedelem>50000</jovedelem>", cecil));
    EXPECT_EQ(s.find("kiesoidoJogcim", cecil), std::string::npos);
    EXPECT_TRUE(fs::exists(*fajl));
    EXPECT_EQ(std::distance(fs::directory_iterator(k.dir / "ki"), fs::directory_iterator()), 1) << "no work file is left";

    // Another user deletes Cecil's payroll record while Ádám's block is written: the record,
    // no longer there when Cecil's turn comes, is not counted.
    auto u2 = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Xml09,
                                {k.g, k.p, k.dir, [&k](std::string_view nev) {
                                     if (nev != "Ádám") return;
                                     auto c = must(table::Cursor::open(k.konyv("ber.dbf")));
                                     must(c.go_to(2));
                                     must(c.delete_record());
                                 }});
    ASSERT_TRUE(u2);
    f.folders = {(k.dir / "ki").string()};
    ASSERT_TRUE((*u2)->exportal(f, lemez, {}));
    const std::string s2 = olvas(*fajl);
    const size_t cecil2 = s2.find("<taj>333333333</taj>");
    ASSERT_NE(cecil2, std::string::npos);
    EXPECT_EQ(s2.find("<jovedelem>", cecil2), s2.find("<jovedelem>0</jovedelem>", cecil2));
}

TEST(NyenyiUrlap, TheXmlFormLeavesOutTheSimplifiedAndRefusesWithoutTheNamespace) {
    Konyvek k(2009);
    k.ugyfel({{"adoszam", Value("12345678")}});  // shorter than 13: told at opening
    k.alkalm({{"sorsz", D(1)}, {"nev", Value("Ádám")}, {"alkmin", Value("20")}});
    k.alkalm({{"sorsz", D(2)}, {"nev", Value("Béla")}, {"alkmin", Value("96")}});
    auto u = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Xml09, {k.g, k.p, k.dir, {}});
    ASSERT_TRUE(u) << u.error().message;
    ASSERT_EQ(k.p.shown.size(), 1u);
    EXPECT_EQ(k.p.shown[0].title, "Hibás adat");
    EXPECT_TRUE((*u)->jelolt(0));
    EXPECT_FALSE((*u)->jelolt(1));
    shell::ScriptedFileDialog f;
    shell::MappaHordozo lemez;
    k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"irsz", Value("1051")}, {"varos", Value("Budapest")},
              {"cim_ktnev", Value("Fő")}, {"cim_ktjell", Value("1")}});
    // A new data folder's namespace (the program's own schema's) lets the export go on to the
    // folder, which is cancelled here; one whose namespace was emptied refuses before asking.
    {
        auto u1 = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Xml09, {k.g, k.p, k.dir, {}});
        ASSERT_TRUE(u1);
        shell::ScriptedFileDialog megsem;
        EXPECT_FALSE((*u1)->exportal(megsem, lemez, {}));
        EXPECT_EQ(megsem.asked_folders.size(), 1u);
    }
    k.conf({{"nyenyins", Value("")}});
    auto u2 = NyenyiUrlap::nyit(NyenyiUrlap::Fajta::Xml09, {k.g, k.p, k.dir, {}});
    ASSERT_TRUE(u2);
    EXPECT_FALSE((*u2)->exportal(f, lemez, {}));
    EXPECT_NE(k.p.shown.back().text.find("nyenyins"), std::string::npos);
    EXPECT_TRUE(f.asked_folders.empty());  // refused before the folder was asked
}

// A settings table whose fund fee was never given (the shipped 2005 settings): named by its
// caption in the settings form, never read as 0.
TEST(Mnypbev, ABlankFundFeeIsNamedNotReadAsZero) {
    Konyvek k(2005);
    ASSERT_TRUE(table::create_table((k.dir / "berbea05.dbf").string(), {{"nyj1", 'N', 12, 2}, {"nyj2", 'N', 12, 2}},
                                    {table::DbfFormat::VisualFoxPro, CodePage::Cp1250, true})
                    .ok());
    {
        auto c = table::Cursor::open((k.dir / "berbea05.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->append({{"nyj1", Value(D(0))}}).ok());
    }
    auto m = Mnypbev::nyit(mnypbev(), {k.g, k.p, k.dir, nap(2005, 3, 1), {}, {}, {}});
    ASSERT_FALSE(m);
    EXPECT_NE(m.error().message.find("„Nyugdíjjárulék 2”"), std::string::npos) << m.error().message;
    EXPECT_NE(m.error().message.find("„Bérszámfejtés beállításai”"), std::string::npos) << m.error().message;
}

// ---- damaged books ----

// A payroll table cut short by another program (a copy broken off, a disk that filled), or one
// whose header is garbage: the fund return and the payment list name the table and stop, or read
// the whole records there are.
TEST(Nyugdij, ACutOrDamagedPayrollTableIsNamed) {
    for (int rontas = 0; rontas < 3; ++rontas) {
        Konyvek k(2006);
        k.beallitas("berbea06", {{"nyj2", D(8)}, {"minimalber", D(62500)}});
        k.nyp("1111", "Első Pénztár", "11773016-01234567");
        k.ugyfel({{"adoszam", Value("12345678-2-10")}, {"tbtorzs", Value("1234567")}});
        const char* nevek[] = {"Ádám Anna", "Béla Bence", "Cecil Csaba"};
        for (int i = 1; i <= 3; ++i) {
            alkalmazott(k, i, nevek[i - 1], "1111");
            berrekord(k, i, 3, nevek[i - 1], 100000, 8000);
        }
        const fs::path ber = k.konyv("ber.dbf");
        if (rontas == 0) fs::resize_file(ber, fs::file_size(ber) - 1);
        if (rontas == 1) fs::resize_file(ber, fs::file_size(ber) - 50);
        if (rontas == 2) {
            std::fstream f(ber, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(8);
            f.write("\xff\xff\x01\x00", 4);  // the header length: past the end
        }
        auto nevez = [&](const char* mi, const std::string& uzenet) {
            if (!uzenet.empty()) EXPECT_NE(uzenet.find("ber.dbf"), std::string::npos) << mi << ", damage " << rontas << ": " << uzenet;
        };
        std::vector<Nyomtatas> ny;
        {
            auto m = Mnypbev::nyit(mnypbev06(), {k.g, k.p, k.dir, nap(2006, 4, 10), rogzito(ny), {}, {}});
            std::string u = m ? "" : m.error().message;
            if (m) (*m)->honap_be(3);
            for (auto& s : k.p.shown) u += s.text;
            nevez("mnypbev06", u);
            k.p.shown.clear();
        }
        {
            auto l = Nyplista::nyit(k.g, k.p, k.dir);
            std::string u = l ? "" : l.error().message;
            for (auto& s : k.p.shown) u += s.text;
            nevez("nyplista", u);
            k.p.shown.clear();
        }
    }
}
