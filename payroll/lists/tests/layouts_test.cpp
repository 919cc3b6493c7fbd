// The shipped layouts of the lists compile against what their forms hand them and lay out
// pages headless: the payroll list and payslips over the payroll records with their relations,
// the transfer and fringe-benefit lists over their work tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "payroll/lists/berfelli.h"
#include "payroll/lists/berlista.h"
#include "payroll/lists/ebedtik.h"
#include "payroll/lists/karton.h"
#include "payroll/lists/tests/fixture.h"
#include "payroll/lists/utalas.h"
#include "shell/listak.h"
#include "platform/report/tests/layoutcheck.h"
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

}  // namespace
}  // namespace vexo::payroll::lists
