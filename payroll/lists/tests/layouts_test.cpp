// The shipped layouts of the lists compile against what their forms hand them and lay out
// pages headless: the payroll list and payslips over the payroll records with their relations,
// the transfer and fringe-benefit lists over their work tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <sstream>

#include "payroll/lists/berfelli.h"
#include "payroll/lists/berlista.h"
#include "payroll/lists/evek.h"
#include "payroll/lists/ebedtik.h"
#include "payroll/lists/karton.h"
#include "payroll/lists/tests/fixture.h"
#include "payroll/lists/utalas.h"
#include "shell/listak.h"
#include "payroll/month/tests/fixture.h"
#include "payroll/month/tests/honap_evek.h"
#include "platform/report/tests/fixture.h"
#include "platform/report/tests/layoutcheck.h"
#include "platform/years/evtabla.h"
#include "shell/shipped.h"
#include "platform/report/text.h"
#include "shell/tests/widgettest.h"

namespace vexo::payroll::lists {
namespace {

using table::test::must;

class Elrendezesek : public Feladas {
protected:
    size_t oldalak(const std::string& nev, table::Cursor& rows, const shell::ListVariables& v, const shell::Aliases& a) {
        auto d = shell::list_document(std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "reports", nev, rows, v, a, g);
        EXPECT_TRUE(d.ok()) << nev << ": " << (d.ok() ? "" : d.error().message);
        return d.ok() ? d->pages.size() : 0;
    }
};

// Every layout the program ships is printed on paper someone reads: in every one of them no two
// texts overlap, no rule runs through a text, nothing runs past the last column (nor the
// shading), no text is wider than its box, no box is lower than its font, no band leaves a
// blank gap and every number has its label.
TEST(Elrendezes, EveryShippedLayoutPrintsEveryTextInItsOwnPlace) {
    shell::testing::app();
    const std::filesystem::path mappa = std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    int db = 0;
    for (const auto& e : std::filesystem::directory_iterator(mappa)) {
        const std::string nev = e.path().stem().string();
        if (e.path().extension() != ".json") continue;
        ++db;
        auto l = must(report::load_layout(mappa, nev));
        for (const std::string& hiba : report::test::layout_faults(l)) ADD_FAILURE() << nev << ": " << hiba;
    }
    EXPECT_GE(db, 150) << "the layouts shipped";
}

TEST_F(Elrendezesek, EveryLayoutLaysOutItsRows) {
    shell::testing::app();
    jogcimek();
    {
        auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}, {"torzsszam", Value("A1")},
                       {"alkstat", Value("NA")}, {"adoazon", Value("8123456789")}}));
        auto b = must(table::Cursor::open(ber_path()));
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(3))}, {"nev", Value("Ács Anna")},
                       {"bruttober", Value(Decimal(200000))}, {"kifiz", Value(Decimal(133000))},
                       {"atutber", Value(Decimal(133000))}, {"bszlasz", Value("11111111-22222222")},
                       {"leo1", Value(Decimal(1000))}, {"lejn1", Value("Szakszervezet")}, {"jelenlet", Value("XXXXX")},
                       {"naj1", Value("E1")}, {"nao1", Value(Decimal(8000))}, {"npt1", Value("T")}}));
    }
    auto b = must(Berlista::nyit(g, p));
    b->honap_be(3);
    for (const char* l : {"berlist13", "bertik13", "bertik13sza", "bertik14", "bertik14sza"}) {
        Berlista::Nyomtatas n;
        n.nyomtatvany = l;
        n.listacime = kBerjegyzekCim;
        n.berjegyzek = std::string(l).starts_with("bertik");
        n.bermegjnyom = true;
        size_t lapok = 0;
        must(b->nyomtat(n, [&](const std::string& nev, table::Cursor& rows, const shell::ListVariables& v,
                               const shell::Aliases& a) -> Status {
            lapok = oldalak(nev, rows, v, a);
            return {};
        }));
        EXPECT_EQ(lapok, 1u) << l;
    }
    b.reset();

    // The 2009 list and the older list over the payroll table up to 2009.
    {
        auto b9 = must(table::Cursor::open(g.ktar + "/ber.dbf"));
        must(b9.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(3))}, {"nev", Value("Ács Anna")},
                        {"bruttober", Value(Decimal(200000))}, {"kifiz", Value(Decimal(133000))},
                        {"enyugjar", Value(Decimal(19000))}, {"ebnyugjar", Value(Decimal(9500))},
                        {"esnyugjar", Value(Decimal(50))}, {"jelenlet", Value("XXXXX")}}));
    }
    g.honapatad = 3;
    for (auto [fajta, nevek] : {std::pair{Berlista::Fajta::Berlist9,
                                          std::vector<const char*>{"berlist09", "bertik09", "bertik09r", "bertik09r2"}},
                                std::pair{Berlista::Fajta::Regi, std::vector<const char*>{"berlista", "berlismn"}}}) {
        auto m = must(Berlista::nyit(g, p, fajta));
        ASSERT_EQ(m->honap(), fajta == Berlista::Fajta::Regi ? 1 : 3);
        m->honap_be(3);
        ASSERT_EQ(m->sorok().size(), 1u);
        for (const char* l : nevek) {
            Berlista::Nyomtatas n;
            n.nyomtatvany = l;
            n.berjegyzek = std::string(l).starts_with("bertik");
            n.bermegjnyom = true;
            size_t lapok = 0;
            must(m->nyomtat(n, [&](const std::string& nev, table::Cursor& rows, const shell::ListVariables& v,
                                   const shell::Aliases& a) -> Status {
                lapok = oldalak(nev, rows, v, a);
                return {};
            }));
            EXPECT_EQ(lapok, 1u) << l;
        }
    }

    auto u = must(Utalas::nyit(g));
    must(u->beallit(3, "", false));
    ASSERT_EQ(u->sorok().size(), 2u);
    auto ut = must(u->munkatabla(true));
    shell::ListVariables uv({{"idoszak", Value("március")}, {"idoszak2", Value("Átutalási lista")}});
    EXPECT_EQ(oldalak("berutlist", ut, uv, {}), 1u);

    auto e = must(Ebedtik::nyit(g));
    must(e->honap_be(3));
    auto et = must(e->munkatabla(true));
    shell::ListVariables ev({{"idoszak", Value("március")}, {"fejléc", Value("Étkezési utalvány")}});
    EXPECT_EQ(oldalak("ebedtik2", et, ev, {}), 1u);
    EXPECT_EQ(e->kod_be("E1"), Ebedtik::Kod::Elfogadva);
    auto et2 = must(e->munkatabla(true));
    EXPECT_EQ(oldalak("ebedtik", et2, ev, {}), 1u);

    auto f = must(Berfelli::nyit(g, p));
    f->tol_be(3);
    must(f->epit());
    ASSERT_FALSE(f->sorok().empty());
    auto ft = must(f->munkatabla());
    shell::ListVariables fv({{"idoszak", Value(f->idoszak())}});
    EXPECT_EQ(oldalak("berfelli", ft, fv, {}), 1u);
    Uzenetek ku;
    auto kf = must(Forrasok::nyit(g.ktar, years::evszam(g.kev), "berbea14.dbf"));
    auto ks = must(karton(kf, Decimal(1), "berkart13.dbf", ku));
    ASSERT_FALSE(ks.empty());
    shell::ListVariables kv({{"idoszak", Value("január")}, {"dolgozonev", Value("Ács Anna")}});
    for (const char* l : {"berkart13", "berkart13c"}) {
        auto kt = must(munkatabla(ks));
        EXPECT_EQ(oldalak(l, kt, kv, {}), 1u) << l;
        // The longest row name of the card's template prints whole, wrapped in its column.
        std::vector<Sor> hosszu = ks;
        Sor levont;
        levont.megnev = "A magánszemélytől levont adók és járulékok összesen";
        levont.bszlaszam = "LEVONT ADÓK ÉS JÁRULÉKOK";
        levont.h[0] = Decimal(51000);
        levont.osszeg = Decimal(51000);
        hosszu.push_back(levont);
        auto kt2 = must(munkatabla(hosszu));
        auto d = shell::list_document(std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "reports", l, kt2, kv, {}, g);
        ASSERT_TRUE(d.ok()) << d.error().message;
        // Every line of the row names stands within the name's column.
        const report::Band& sorok = d->layout.detail;
        size_t nev = 0;
        while (nev < sorok.fields.size() && sorok.fields[nev].value != "ALLTRIM(megnev)") ++nev;
        ASSERT_LT(nev, sorok.fields.size()) << l;
        const report::Field& oszlop = sorok.fields[nev];
        report::TextMeasure measure(d->layout);
        std::string nevek;
        for (const auto& lap : d->pages)
            for (const auto& b : lap.bands) {
                if (b.kind != report::BandKind::Detail || b.texts.size() <= nev) continue;
                nevek += b.texts[nev] + "|";
                for (const std::string& sor : measure.wrap(b.texts[nev], oszlop.font ? &*oszlop.font : nullptr, 1e6))
                    EXPECT_LE(measure.width(sor, oszlop.font ? &*oszlop.font : nullptr), oszlop.width + 0.05) << l << ": " << sor;
            }
        std::replace(nevek.begin(), nevek.end(), '\n', ' ');
        EXPECT_NE(nevek.find("A magánszemélytől levont adók és járulékok összesen|"), std::string::npos) << l << ": " << nevek;
    }
    auto havi = must(Berfelli::nyit(g, p, Berfelli::Fajta::Havi));
    shell::ListVariables hv({{"idoszak", Value("március")}, {"csakfizetendo", Value(false)}});
    for (const char* l : {"berfel12szn", "berfel12", "berfel12h"}) {
        auto ht = must(havi->munkatabla(3));
        EXPECT_EQ(oldalak(l, ht, hv, {}), 1u) << l;
    }
}


// ---- The year table walked: every year with a month form prints its payslips and lists and sums
// its summaries over a month computed by its own form. ----

namespace evek {

namespace fs = std::filesystem;
using payroll::test::Books;

// One deduction of the payroll record as the payslips and lists may print it: its groups of fields
// (a field after '-' taken off), each group a row of a payslip; a list may print the item whole.
struct Tetel {
    const char* mit;
    std::vector<std::vector<std::string>> csoportok;
};

// What the payroll record withholds from the employee, field by field: the record's total
// deductions (`összeslev`) are the sum of these, every tax and contribution of the year, the
// deductions and garnishments included. The payroll table to 2009 (ber.dbf) and from 2010 (ber10.dbf).
const std::vector<Tetel>& levonasok(bool ber10) {
    static const std::vector<Tetel> ber = {
        {"nyugdíjjárulék", {{"nyugjar"}}},
        {"magánnyugdíjpénztári tagdíj és kiegészítése", {{"nyugjar2"}, {"mvkiego"}}},
        {"egészségbiztosítási járulék", {{"nyugjar3"}, {"nyugjar3p"}}},
        {"munkavállalói járulék", {{"mvalljar"}}},
        {"önkéntes nyugdíjpénztári befizetés", {{"nyugjarm"}}},
        {"vállalkozói járulék", {{"levvalljar", "levvallj2"}}},
        {"személyi jövedelemadó", {{"fizszja"}}},
        {"különadó", {{"kulonado"}}},
        {"külön adózó jövedelmek adója és egészségügyi hozzájárulása",
         {{"oado1", "oado2", "oado3", "oeado1", "oeado2", "ingado", "-ovoe"}, {"oeho", "oeho05"}}},
        {"levonás, letiltás", {{"elev"}}},
    };
    static const std::vector<Tetel> ber10_ = {
        {"nyugdíjjárulék", {{"nyugjar"}}},
        {"magánnyugdíjpénztári tagdíj és kiegészítése", {{"nyugjar2"}, {"mvkiego"}}},
        {"egészségbiztosítási járulék", {{"nyugjar3"}, {"nyugjar3p"}}},
        {"munkaerő-piaci járulék", {{"emepjar"}}},
        {"önkéntes nyugdíjpénztári befizetés", {{"nyugjarm"}}},
        {"személyi jövedelemadó", {{"fizszja"}}},
        {"külön adózó jövedelmek adója és egészségügyi hozzájárulása",
         {{"oado1", "oado2", "oeado1", "oeado2", "ingado", "-ovoe"}, {"oeho"}}},
        {"levonás, letiltás", {{"elev"}}},
    };
    return ber10 ? ber10_ : ber;
}

// An amount as the layouts' picture "999 999 999" prints it.
std::string ft(const Decimal& d) {
    std::string s = d.round(0).abs().to_string();
    for (int i = int(s.size()) - 3; i > 0; i -= 3) s.insert(size_t(i), " ");
    return (d < Decimal(0) ? "-" : "") + s;
}

// Whether the text printed shows `amount` as a number of its own: a cell of a line (cells stand two
// blanks or more apart) that is the amount, or ends in it after a label.
bool mutatja(const std::string& szoveg, const std::string& amount) {
    std::istringstream in(szoveg);
    static const std::regex cellak(R"(\s{2,})");
    for (std::string sor; std::getline(in, sor);)
        for (std::sregex_token_iterator it(sor.begin(), sor.end(), cellak, -1), end; it != end; ++it) {
            std::string c = shell::text::trim(it->str());
            if (c == amount) return true;
            if (c.size() > amount.size() + 1 && c.ends_with(" " + amount)) {
                const char elotte = c[c.size() - amount.size() - 2];
                if (!std::isdigit(static_cast<unsigned char>(elotte))) return true;
            }
        }
    return false;
}

// The years of the table with a month form of their own year (2001-2014).
std::vector<int> honapos_evek() {
    std::vector<int> out;
    for (const years::Ev& e : years::tabla())
        if (e.berev && e.berev == e.ev && payroll::berb_profile(e)) out.push_back(e.ev);
    return out;
}

// The layouts a year prints its payslips and lists with, as its row and the 2009 chain name them.
std::vector<std::string> nyomtatvanyai(int ev) {
    std::vector<std::string> out = {berjegyzek_nyomtatvany(ev, false), berlista_nyomtatvany(ev)};
    if (years::legkozelebbi(ev).berjegyzek_szocado) out.push_back(berjegyzek_nyomtatvany(ev, true));
    if (years::legkozelebbi(ev).berlista_honappal)
        for (int ho : {1, 2, 7}) out.push_back(berjegyzek09(ho));
    if (years::legkozelebbi(ev).berlista_honappal) out.push_back(berlista09());
    return out;
}

// The books of a year's month form: its own, or those of the first year of its form (a year whose
// row names the form of the year before, as 2003 names 2002's) under its names.
const payroll::test::HonapEv* konyvei(int ev) {
    if (const payroll::test::HonapEv* h = payroll::test::honap_ev(ev)) return h;
    static std::map<int, payroll::test::HonapEv> kesz;
    if (auto it = kesz.find(ev); it != kesz.end()) return &it->second;
    const years::Ev* e = years::ev(ev);
    if (!e) return nullptr;
    const payroll::test::HonapEv* out = nullptr;
    for (const auto& [elso, keszito] : payroll::test::honap_ev_keszitok()) {
        const years::Ev* f = years::ev(elso);
        if (f && elso < ev && f->berb == e->berb) out = &kesz.emplace(ev, keszito(ev)).first->second;
    }
    return out;
}

fs::path elrendezesek() { return fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports"; }

// The current folder for a while (the lists open the data folder's tables by name).
struct Mappaban {
    fs::path regi = fs::current_path();
    explicit Mappaban(const fs::path& p) { fs::current_path(p); }
    ~Mappaban() { fs::current_path(regi); }
};

}  // namespace evek

// Every layout and template a year with a month form names is shipped and loads: a row naming a
// layout or a template that is not shipped fails here with its year.
TEST(EvekNyomtatvanyai, EveryYearsLayoutsAndTemplatesAreShipped) {
    shell::testing::app();
    const std::vector<int> ev = evek::honapos_evek();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.front(), 2001) << "the first year with a month form of its own";
    for (int y : ev) {
        for (const std::string& l : evek::nyomtatvanyai(y)) {
            ASSERT_FALSE(l.empty()) << y << ": the year names no layout";
            auto ld = report::load_layout(evek::elrendezesek(), l);
            EXPECT_TRUE(ld.ok()) << y << ": " << l << ": " << (ld.ok() ? "" : ld.error().message);
        }
        for (Osszesito o : {Osszesito::Idoszak, Osszesito::Havi, Osszesito::Karton}) {
            const std::string t = sablon(o, y);
            if (t.empty()) {
                EXPECT_EQ(o, Osszesito::Karton) << y << ": the summaries name no template";
                continue;
            }
            auto text = shell::load_shipped_table(shell::testing::shipped_dir() / (t + ".txt"));
            EXPECT_TRUE(text.ok()) << y << ": " << t << " is not shipped: " << (text.ok() ? "" : text.error().message);
            if (text.ok()) EXPECT_FALSE(text->rows.empty()) << y << ": " << t;
        }
    }
}

class EvNyomtatasa : public ::testing::TestWithParam<int> {};

std::string ev_neve(const ::testing::TestParamInfo<int>& i) { return "ev" + std::to_string(i.param); }

// A month of the year computed and saved by the year's own month form (an ordinary employee, a
// deduction typed), then printed from the payroll list with every layout the year names: the PDF
// shows the employee's name, the gross, each deduction the record holds and the net; the year's
// summaries sum their template's rows over the month without a fault, and the rows of what is
// withheld add up to the record's own total.
TEST_P(EvNyomtatasa, AComputedMonthPrintsWithEveryLayoutAndSumsInTheSummaries) {
    shell::testing::app();
    const int ev = GetParam();
    const payroll::test::HonapEv* h = evek::konyvei(ev);
    ASSERT_NE(h, nullptr) << ev << ": no books of the year's month form";
    const years::Ev& sor = years::legkozelebbi(ev);
    evek::Books b("nyomtatas" + std::to_string(ev), ev);
    if (h->tablak) h->tablak(b);
    // A deduction of 5 000: the employee's standing garnishment from 2004, the month's one amount
    // of deductions typed before.
    const bool egyben = sor.generacio == years::Generacio::G2001 || sor.generacio == years::Generacio::G2001_2003;
    table::FieldValues alkalmazott = h->alkalmazott;
    if (!egyben)
        for (auto kv : table::FieldValues{{"levjc1", Value(std::string("LE"))}, {"levjn1", Value(std::string("Letiltás"))},
                                          {"levo1", Value(Decimal(5000))}})
            alkalmazott.push_back(kv);
    b.employee(1, alkalmazott);
    {
        auto f = b.open(1, 3, 1);
        ASSERT_TRUE(f);
        if (egyben) ASSERT_TRUE(f->type("elev", Value(Decimal(5000)))) << ev;
        ASSERT_TRUE(f->mentes()) << ev;
    }
    // The shipped settings and summary templates of the year, as the lists and the summaries read them.
    payroll::test::Books::ship(b.dir, std::string(sor.lista_beallitas));
    for (Osszesito o : {Osszesito::Idoszak, Osszesito::Havi}) payroll::test::Books::ship(b.dir, sablon(o, ev));
    for (const std::string& s : {std::string(sor.idoszak_beallitas), std::string(sor.osszesito_beallitas)})
        payroll::test::Books::ship(b.dir, s);
    const std::string tabla(sor.bertabla);
    auto mezo = [&](const std::string& f) { return b.stored(tabla, 1, 3, f).as_decimal(); };
    const Decimal brutto = mezo("bruttober"), kifiz = mezo("kifiz"), osszes = mezo("összeslev");
    ASSERT_GT(brutto, Decimal(0));
    ASSERT_GT(kifiz, Decimal(0));
    EXPECT_EQ(mezo("elev"), Decimal(5000)) << ev;

    // The record's deductions are those of the test's list: nothing withheld is left out of it.
    struct Ertek {
        const evek::Tetel* t;
        Decimal osszeg;
        std::vector<Decimal> csoport;
    };
    std::vector<Ertek> tetelek;
    Decimal mind;
    for (const evek::Tetel& t : evek::levonasok(tabla == "ber10")) {
        Ertek e{&t, Decimal(0), {}};
        for (const auto& cs : t.csoportok) {
            Decimal d;
            for (const std::string& f : cs) d += f[0] == '-' ? -mezo(f.substr(1)) : mezo(f);
            e.csoport.push_back(d);
            e.osszeg += d;
        }
        mind += e.osszeg;
        tetelek.push_back(std::move(e));
    }
    EXPECT_EQ(mind, osszes) << ev << ": the record's deductions are not those of the list";

    evek::Mappaban itt(b.dir);
    shell::ScriptedPrompter p;
    b.g.honapatad = 3;
    // The list of the year's row, and in 2009 that of the month asked first (its own layouts).
    std::map<Berlista::Fajta, std::unique_ptr<Berlista>> listak;
    for (Berlista::Fajta fajta : {Berlista::Fajta::Berlist2, Berlista::Fajta::Berlist9}) {
        if (fajta == Berlista::Fajta::Berlist9 && !sor.berlista_honappal) continue;
        auto l = Berlista::nyit(b.g, p, fajta);
        ASSERT_TRUE(l.ok()) << ev << ": " << l.error().message;
        (*l)->honap_be(3);
        ASSERT_EQ((*l)->sorok().size(), 1u) << ev;
        listak[fajta] = std::move(*l);
    }
    table::test::TempDir pdfek;
    for (const std::string& l : evek::nyomtatvanyai(ev)) {
        const bool lanc = sor.berlista_honappal && (l == berlista09() || l.starts_with("bertik09"));
        Berlista* lista = listak[lanc ? Berlista::Fajta::Berlist9 : Berlista::Fajta::Berlist2].get();
        Berlista::Nyomtatas n;
        n.nyomtatvany = l;
        n.listacime = l.starts_with("bertik") ? kBerjegyzekCim : kBerlistaCim;
        n.berjegyzek = l.starts_with("bertik");
        std::string szoveg;
        ASSERT_TRUE(lista
                        ->nyomtat(n,
                                  [&](const std::string& nev, table::Cursor& rows, const shell::ListVariables& v,
                                      const shell::Aliases& a) -> Status {
                                      auto d = shell::list_document(evek::elrendezesek(), nev, rows, v, a, b.g);
                                      if (!d) return d.error();
                                      report::PrintJob job;
                                      job.destination = report::Destination::Pdf;
                                      job.pdf_path = pdfek.file(nev + ".pdf");
                                      VEXO_TRY(report::output(*d, job));
                                      szoveg = report::test::pdf_text(job.pdf_path);
                                      return {};
                                  })
                        .ok())
            << ev << ": " << l;
        SCOPED_TRACE(std::to_string(ev) + " " + l + ":\n" + szoveg);
        EXPECT_NE(szoveg.find("Teszt Elek 1"), std::string::npos) << "the employee's name";
        EXPECT_NE(szoveg.find(std::to_string(ev) + ". március"), std::string::npos) << "the year and the month";
        EXPECT_TRUE(evek::mutatja(szoveg, evek::ft(brutto))) << "the gross " << evek::ft(brutto);
        EXPECT_TRUE(evek::mutatja(szoveg, evek::ft(kifiz))) << "the net " << evek::ft(kifiz);
        EXPECT_TRUE(evek::mutatja(szoveg, evek::ft(osszes))) << "the total deductions " << evek::ft(osszes);
        for (const Ertek& e : tetelek) {
            if (e.osszeg.is_zero()) continue;
            bool csoportonkent = true;
            for (const Decimal& d : e.csoport) csoportonkent = csoportonkent && (d.is_zero() || evek::mutatja(szoveg, evek::ft(d)));
            EXPECT_TRUE(evek::mutatja(szoveg, evek::ft(e.osszeg)) || csoportonkent)
                << e.t->mit << " " << evek::ft(e.osszeg);
        }
    }

    // The summaries: every row of the year's template sums without a fault, in monthly breakdown
    // and over a period; what is withheld adds up to the record's total less its deductions.
    for (Berfelli::Fajta fajta : {Berfelli::Fajta::Havi, Berfelli::Fajta::Idoszak}) {
        shell::ScriptedPrompter sp;
        auto f = Berfelli::nyit(b.g, sp, fajta);
        ASSERT_TRUE(f.ok()) << ev << ": " << f.error().message;
        (*f)->tol_be(3);
        (*f)->ig_be(3);
        ASSERT_TRUE((*f)->epit().ok()) << ev;
        EXPECT_EQ((*f)->hiany(), "") << ev;
        for (const auto& s : sp.shown) ADD_FAILURE() << ev << ": " << s.text;
        const std::vector<Sor>& rows = (*f)->sorok();
        if (fajta != Berfelli::Fajta::Havi) continue;
        Decimal levont, sorai;
        bool megvan = false;
        for (const Sor& r : rows) {
            if (r.megnev == "A magánszemélytől levont adók és járulékok összesen") {
                levont = r.h[2];
                megvan = true;
                break;
            }
            if (r.fizetendo && !r.osszegsor) sorai += r.h[2];
        }
        // The 2009 template is the set of the previous month's payments, by the fund each goes to.
        if (sor.berlista_honappal && !megvan) continue;
        ASSERT_TRUE(megvan) << ev << ": the summary has no row of what is withheld";
        EXPECT_EQ(levont, osszes - Decimal(5000)) << ev;
        EXPECT_EQ(sorai, levont) << ev << ": the withheld rows do not add up to their total";
    }
}

INSTANTIATE_TEST_SUITE_P(Evek, EvNyomtatasa, ::testing::ValuesIn(evek::honapos_evek()), ev_neve);

}  // namespace
}  // namespace vexo::payroll::lists
