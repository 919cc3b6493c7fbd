// The invoice lists: the opening range, the narrowing as one table, the orders, the VAT due
// date in place, the buttons in both modes, the print copy with its page groups, the export,
// and the settled-invoice list.
#include <gtest/gtest.h>

#include <map>

#include "cashbook/szlalike.h"
#include "platform/report/document.h"
#include "shell/exprfunctions.h"
#include "platform/core/path.h"
#include "shell/helpers.h"
#include "shell/rendezjel.h"
#include "szlafixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

// Opens real invoice lists over the fixture's tables and puts recording functions where the forms
// would be, so a test can read back what the list asked for, told or printed. The list gets its
// dialogs, messages and printing through the callbacks filled in by nyit; each leaves its trace in
// a member. Because they capture the fixture itself, a test may swap datmegad or laz while a list
// is open, and the next button press sees the new value. The message vectors only grow, so a test
// that compares them whole clears them between steps.
class Lista : public SzamlaTeszt {
protected:
    std::unique_ptr<Szamlalista> nyit(const SzamlaListaLeiras& l = szlalike_leiras(), bool valaszto = false) {
        SzamlaListaUrlapok u;
        // Notes the proposed date, then lets the test's function play the user. With no function
        // set it returns an empty date, which the list takes as a cancelled dialog.
        u.datmegad = [this](Kiegyenlitesi& k, const Date& javasolt) {
            javasoltak.push_back(javasolt);
            return datmegad ? datmegad(k) : Date();
        };
        u.szlamod2 = [this](bool k, uint32_t n) { modositott.emplace_back(k, n); };
        u.jelzes = [this](const std::string& s) { jelzesek.push_back(s); };
        // Receives the print copy as a cursor and keeps the page group of each row in order. Only
        // with laz is the copy also laid out into dokumentum, which needs the layout files in the
        // source tree.
        u.nyomtat = [this](const std::string& minta, table::Cursor& sorok) {
            nyomtatott = minta;
            oldalak.clear();
            if (laz) {
                // The context keeps only the address of valtozok, so it has to live until
                // build_document has returned. Through it the layout's expressions read the
                // globals.
                shell::GlobalsSource valtozok(g);
                report::Context ctx;
                ctx.env.functions = &shell::shell_functions();
                ctx.env.variables = &valtozok;
                auto layout = must(report::load_layout(fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", minta));
                dokumentum = must(report::build_document(layout, sorok, ctx));
            }
            // Rewinds first: laying the document out reads the same cursor, which would otherwise
            // not stand on the first row.
            must(sorok.go_top());
            while (!sorok.eof()) {
                oldalak.push_back(int(*must(sorok.get("oldal")).as_decimal().to_int64()));
                must(sorok.skip());
            }
            return Status();
        };
        // A list that fails to open throws its message, so the test ends there with the reason
        // instead of going on without a list.
        auto r = Szamlalista::open(l, g, p, u, valaszto);
        if (!r) throw std::runtime_error(r.error().message);
        return std::move(*r);
    }
    // The document numbers of the listed rows, in order.
    std::vector<std::string> sorok(Szamlalista& l) {
        std::vector<std::string> out;
        // Trimmed, so that blanks padding the field to its width do not count in the comparison.
        for (int s = 0; s < l.nezet().sorok(); ++s) out.push_back(shell::text::trim(l.nezet().mezo(s, "bizszam").text()));
        return out;
    }
    std::function<Date(Kiegyenlitesi&)> datmegad;
    std::vector<Date> javasoltak;
    std::vector<std::pair<bool, uint32_t>> modositott;
    std::vector<std::string> jelzesek;
    std::string nyomtatott;
    std::vector<int> oldalak;
    bool laz = false;  // the copy laid out with the shipped layout
    report::Document dokumentum;
};

}  // namespace

TEST_F(Lista, OpensOnTheYearWidenedToThePerformanceDates) {
    {
        // With no invoices there is no date to start from: the from-date stays empty and the
        // to-date is the end of the book's year. The inner block closes the list, after which
        // g.hazon reads 1 again.
        auto l = nyit();
        EXPECT_EQ(g.hazon, 33);
        EXPECT_FALSE(l->van_sor());
        EXPECT_TRUE(l->szures().tol.is_empty());
        EXPECT_EQ(l->szures().ig, nap(2014, 12, 31));
    }
    EXPECT_EQ(g.hazon, 1);
    // Written in the order C, A, B, so the expected A, B, C cannot come from the record order. One
    // date lies before 2014 and one after it, so both ends of the range have to move: to
    // 2013.12.20 and 2015.01.10.
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2015, 1, 10), {}, "C");
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2013, 12, 20), {}, "A");
    uint32_t b = szamla(g.hovas, false, {sor("5100", 3, 100, 27)}, nap(2014, 2, 1), {}, "B");
    // The caller names the invoice by record number, here 3, while aktualis counts listed rows
    // from 0: B is the second row, so 1.
    g.bizkeres = int(b);
    auto l = nyit();
    EXPECT_EQ(l->szures().tol, nap(2013, 12, 20));
    EXPECT_EQ(l->szures().ig, nap(2015, 1, 10));
    EXPECT_EQ(sorok(*l), (std::vector<std::string>{"A", "B", "C"})) << "in performance-date order";
    EXPECT_EQ(l->aktualis(), 1) << "on the invoice the caller named";
    EXPECT_EQ(l->szoveg(1), "Alfa Kft. - Számla");
    EXPECT_EQ(l->bevkia(1), "kiadás");
    EXPECT_EQ(l->rendezo_oszlop(), 1);
}

TEST_F(Lista, NarrowingAsOneTable) {
    // Only this invoice has an empty kelt, the date that kind 0 narrows by; the two cases with
    // kind 0 depend on it.
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1), {{"cegnev", Value("Ab Bt.")}, {"kelt", Value(Date())}}, "X-1");
    szamla(g.hovas, false, {sor("5100", 3, 100, 27)}, nap(2014, 4, 1), {{"cegnev", Value("Béta")}}, "xab-2");
    szamla(g.hovas, false, {sor("5100", 3, 100, 27)}, nap(2014, 5, 1), {{"cegnev", Value("Gamma")}}, "G-3");
    struct Eset {
        const char* nev;
        SzamlaSzures sz;
        std::vector<std::string> vart;
    };
    auto sz = [](bool vevo, bool szallito, int fajta, Date tol, Date ig, std::string s) {
        SzamlaSzures r;
        r.vevo = vevo;
        r.szallito = szallito;
        r.datumfajta = fajta;
        r.tol = tol;
        r.ig = ig;
        r.szoveg = std::move(s);
        return r;
    };
    // Each row gives a whole filter and the numbers expected in performance-date order. "ab" finds
    // X-1 by its partner "Ab Bt." and xab-2 by its number; "BÉT" finds "Béta" only if case is
    // ignored for accented letters too.
    Eset esetek[] = {
        {"everything", sz(true, true, 1, Date(), nap(2014, 12, 31), ""), {"X-1", "xab-2", "G-3"}},
        {"no kind", sz(false, false, 1, Date(), nap(2014, 12, 31), ""), {}},
        {"suppliers", sz(false, true, 1, Date(), nap(2014, 12, 31), ""), {"xab-2", "G-3"}},
        {"bounds included", sz(true, true, 1, nap(2014, 4, 1), nap(2014, 5, 1), ""), {"xab-2", "G-3"}},
        {"an empty to-date lets only empty dates through", sz(true, true, 0, Date(), Date(), ""), {"X-1"}},
        {"an empty date is before every date", sz(true, true, 0, nap(2014, 1, 1), nap(2014, 12, 31), ""), {"xab-2", "G-3"}},
        {"blanks narrow nothing", sz(true, true, 1, Date(), nap(2014, 12, 31), "   "), {"X-1", "xab-2", "G-3"}},
        {"number or partner, any case", sz(true, true, 1, Date(), nap(2014, 12, 31), "ab"), {"X-1", "xab-2"}},
        {"accented letters", sz(true, true, 1, Date(), nap(2014, 12, 31), "BÉT"), {"xab-2"}},
    };
    auto l = nyit();
    // One list runs through all the cases, so each sets all six parts of the filter; a part left
    // out would keep its value from the case before. Every setter must also cope with the mixed
    // filters in between.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        ASSERT_TRUE(l->vevo_beir(e.sz.vevo).ok());
        ASSERT_TRUE(l->szallito_beir(e.sz.szallito).ok());
        ASSERT_TRUE(l->datumfajta_beir(e.sz.datumfajta).ok());
        ASSERT_TRUE(l->tol_beir(e.sz.tol).ok());
        ASSERT_TRUE(l->ig_beir(e.sz.ig).ok());
        ASSERT_TRUE(l->szukites_beir(e.sz.szoveg).ok());
        EXPECT_EQ(sorok(*l), e.vart);
        EXPECT_EQ(l->van_sor(), !e.vart.empty());
        if (!e.vart.empty()) {
            EXPECT_EQ(l->aktualis(), 0) << "the first listed is current";
        }
    }
}

TEST_F(Lista, HeaderClicksOrderByTheTags) {
    // The three dates disagree on purpose: by performance date B comes first, by datum A (June
    // before July), by VAT due date B again (January before March). Each click therefore has to
    // turn the rows round.
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1), {{"datum", Value(nap(2014, 6, 1))}}, "A");
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 2, 1), {{"datum", Value(nap(2014, 7, 1))}, {"afaesed", Value(nap(2014, 1, 1))}}, "B");
    auto l = nyit();
    EXPECT_EQ(sorok(*l), (std::vector<std::string>{"B", "A"}));
    // Column 0 has no order of its own, so the click is refused and the order stays.
    EXPECT_FALSE(l->rendez(0));
    EXPECT_TRUE(l->rendez(2));
    EXPECT_EQ(sorok(*l), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(l->rendezo_oszlop(), 2);
    EXPECT_TRUE(l->rendez(3));
    EXPECT_EQ(sorok(*l), (std::vector<std::string>{"B", "A"}));
    // The VAT due date typed in place moves the row in that order and is stored at once.
    EXPECT_TRUE(l->afaesed_beir(0, nap(2014, 9, 1)));
    EXPECT_EQ(sorok(*l), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(mezo(g.hovas, 2, "afaesed"), Value(nap(2014, 9, 1)));
    // Held by another user: told, not written.
    auto masik = must(table::Cursor::open(g.hovas));
    // Record 1 is A, which the edit above brought to row 0. The lock belongs to a separate cursor,
    // so it shuts out the list's own cursor although both are in one process.
    must(masik.lock_record(1));
    EXPECT_FALSE(l->afaesed_beir(0, nap(2014, 10, 1)));
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("Adathiba: ") + kAdathiba});
    EXPECT_EQ(mezo(g.hovas, 1, "afaesed"), Value(nap(2014, 3, 1)));
    auto ketto = nyit(szlalik2_leiras());
    EXPECT_FALSE(ketto->afaesed_beir(0, nap(2014, 10, 1))) << "settled invoices are read-only";
}

TEST_F(Lista, SettlingFromTheList) {
    uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10), {{"afaesed", Value(nap(2014, 3, 20))}});
    // Cleared first, so that the mark seen after the cancel can only come from konyveles.
    g.reghiba = false;
    auto l = nyit();
    // A cancel writes nothing, yet the books are marked for the menu's re-sort.
    l->konyveles();
    EXPECT_EQ(javasoltak, std::vector<Date>{nap(2014, 3, 10)}) << "proposed: the performance date";
    EXPECT_TRUE(g.reghiba);
    EXPECT_EQ(jelzesek, std::vector<std::string>{"Könyvelés nem történt!"});
    EXPECT_EQ(darab(g.hova), 0u);
    // The dialog's values: the document number changed, a part payment.
    datmegad = [this](Kiegyenlitesi& k) {
        EXPECT_EQ(g.bizix, "SZ-12");
        EXPECT_EQ(k.datix2, nap(2014, 3, 20));
        EXPECT_EQ(k.penzkodx, "P");
        EXPECT_TRUE(k.bevex);
        EXPECT_TRUE(g.rtlehet);
        EXPECT_FALSE(g.rt);
        EXPECT_EQ(g.ro, D(12700));
        g.bizix = "PT-1";
        g.rt = true;
        g.ro = D(5000);
        k.datix2 = nap(2014, 4, 1);
        return nap(2014, 4, 1);
    };
    jelzesek.clear();
    l->konyveles();
    EXPECT_EQ(jelzesek, std::vector<std::string>{"Tétel lekönyvelve!"});
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    EXPECT_EQ(mezo(g.hova, 1, "bizszam").text().substr(0, 4), "PT-1");
    EXPECT_EQ(szam(g.hova, 1, "bruttossz"), 5000);
    EXPECT_EQ(szam(g.hovas, r, "bruttossz"), 7700);
    EXPECT_TRUE(l->van_sor()) << "the invoice stays with what is left";
    // Another user changes the invoice while the dialog is open: nothing is written.
    datmegad = [this, r](Kiegyenlitesi&) {
        auto masik = must(table::Cursor::open(g.hovas));
        must(masik.go_to(r));
        must(masik.set("szoveg", Value("Másé")));
        return nap(2014, 4, 2);
    };
    l->konyveles();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("Adathiba: ") + kAdathiba});
    EXPECT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(darab(g.hovaks), 1u);
    // Paid in full it leaves the list.
    datmegad = [](Kiegyenlitesi&) { return nap(2014, 4, 3); };
    l->konyveles();
    EXPECT_FALSE(l->van_sor());
    EXPECT_TRUE(torolt(g.hovas, r));
}

// Two users have the unpaid list open on one invoice; A pays it in full in another process.
// B, whose list still shows it, books it too: the standard conflict message, nothing written,
// whether B's dialog was open while A paid or B pressed "Könyvelés" only afterwards.
TEST_F(Lista, AnInvoiceAnotherUserPaidSinceItWasListedIsNotPaidTwice) {
    for (bool b_var : {false, true}) {
        p.shown.clear();
        // The tables keep what the first pass booked, so the counts are taken anew and each pass
        // expects exactly one more.
        const uint32_t entries = darab(g.hova), settled = darab(g.hovaks);
        uint32_t r = szamla(g.hovas, true, {sor("1100", 1, 10000, 2700)}, nap(2014, 3, 10));
        // Opened before A pays in either variant, so this list still holds the invoice as unpaid.
        auto l = nyit();  // B's list
        ASSERT_GE(l->nezet().sor_of(r), 0);
        ASSERT_TRUE(l->lep(l->nezet().sor_of(r)).ok());
        // A's settlement: a list of its own in another process.
        auto a_pays = [&] {
            // The child process opens its own list and books through the same datmegad, which
            // therefore has to be set before a_pays is called. It succeeds only if the entry count
            // has grown by one.
            pid_t pid = gyerek([&] {
                auto a = nyit();
                if (!a->lep(a->nezet().sor_of(r)).ok()) return false;
                a->konyveles();
                return darab(g.hova) == entries + 1;
            });
            return var(pid) == 0;
        };
        // The child inherits the dialog function as well. Comparing the process number keeps A's
        // own dialog from starting yet another A.
        const pid_t b = ::getpid();
        // In B with `b_var`, A pays while B's dialog is open.
        datmegad = [&](Kiegyenlitesi&) {
            if (b_var && ::getpid() == b) { EXPECT_TRUE(a_pays()); }
            return nap(2014, 4, 2);
        };
        if (!b_var) { ASSERT_TRUE(a_pays()); }
        l->konyveles();
        EXPECT_EQ(darab(g.hova), entries + 1) << "one entry";
        EXPECT_EQ(darab(g.hovaks), settled + 1) << "one settled record";
        ASSERT_FALSE(p.shown.empty());
        EXPECT_EQ(p.shown.back().text, kAdathiba);
        // The function refers to locals of this pass, so it must not outlive them.
        datmegad = nullptr;
    }
}

TEST_F(Lista, PickerModeChoosesAndWritesNothing) {
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1), {}, "A");
    uint32_t b = szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 4, 1), {}, "B");
    auto l = nyit(szlalike_leiras(), true);
    ASSERT_TRUE(l->lep(1).ok());
    // In picker mode the button returns the record number of the current row and opens no dialog.
    // The books are not marked for a re-sort either, unlike a cancelled settlement in the normal
    // mode.
    EXPECT_EQ(l->konyveles(), b);
    EXPECT_TRUE(javasoltak.empty());
    EXPECT_EQ(darab(g.hova), 0u);
    EXPECT_FALSE(g.reghiba);
}

TEST_F(Lista, ModifyingAndDeleting) {
    uint32_t a = szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1), {}, "A");
    uint32_t b = szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 4, 1), {}, "B");
    auto l = nyit();
    // The scripted answer refuses the question, so the modifying form is not called; after a yes
    // it gets the record number, with false for the unpaid list.
    p.answers = {false};
    EXPECT_FALSE(l->modositas());
    EXPECT_EQ(p.shown.back().title, "Módosítás");
    EXPECT_EQ(p.shown.back().ikon, shell::Ikon::Hiba);
    p.answers = {true};
    EXPECT_TRUE(l->modositas());
    EXPECT_EQ(modositott, (std::vector<std::pair<bool, uint32_t>>{{false, a}}));
    // Deleting asks only with the confirmation setting.
    g.bx[0] = false;
    p.shown.clear();
    EXPECT_TRUE(l->torles());
    EXPECT_TRUE(p.shown.empty());
    EXPECT_TRUE(torolt(g.hovas, a));
    // With A gone, B moves up to row 0 and becomes current, so the next deletion is about B.
    EXPECT_EQ(l->aktualis(), 0);
    g.bx[0] = true;
    p.answers = {false};
    EXPECT_FALSE(l->torles());
    EXPECT_FALSE(torolt(g.hovas, b));
    EXPECT_FALSE(g.reghiba) << "a deletion needs no re-sort";
    EXPECT_EQ(darab(g.hova), 0u);
}

TEST_F(Lista, PrintingCopiesTheListedRowsWithTheirPageGroups) {
    // One invoice a day from 1 January, all within 2014, so the year's range holds them all. The 7
    // in oldal is a mark: it must not reach the copy, and must still be there in the shared table
    // afterwards.
    for (int i = 0; i < 120; ++i)
        szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 1, 1).add_days(i), {{"oldal", Value(D(7))}});
    for (int i = 0; i < 5; ++i) szamla(g.hovas, false, {sor("5100", 3, 100, 27)}, nap(2014, 2, 1), {{"oldal", Value(D(7))}});
    auto l = nyit();
    // Both kinds are still shown, which printing refuses with a message. The status is ok all the
    // same, so the proof is that no layout name was handed over.
    ASSERT_TRUE(l->nyomtatas().ok());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{
                              "Számlák: Nyomtatás előtt választania kell, hogy a vevőket vagy a szállítókat szeretné kinyomtatni!"});
    EXPECT_TRUE(nyomtatott.empty());
    ASSERT_TRUE(l->szallito_beir(false).ok());
    ASSERT_EQ(l->nezet().sorok(), 120);
    // Moves off the first row, so that the check for row 0 after printing means something.
    ASSERT_TRUE(l->lep(5).ok());
    laz = true;
    ASSERT_TRUE(l->nyomtatas().ok());
    EXPECT_EQ(nyomtatott, "szlalist");
    EXPECT_EQ(g.idoszak, "Teljesítés ideje: 2014.01.01 - 2014.12.31");
    std::map<int, int> csoportok;
    for (int o : oldalak) ++csoportok[o];
    // The group is the row's number, counted from 1, divided by 50 without remainder: rows 1 to 49
    // give 0, 50 to 99 give 1, and 100 to 120 give 2, which is 21 rows.
    EXPECT_EQ(csoportok, (std::map<int, int>{{0, 49}, {1, 50}, {2, 21}}));
    EXPECT_EQ(szam(g.hovas, 2, "oldal"), 7) << "the shared invoices keep theirs";
    // The layout puts each group on a page of its own, the period in the heading, the sums last.
    ASSERT_EQ(dokumentum.pages.size(), 3u);
    int sorok0 = 0;
    std::string fej, osszeg;
    for (const auto& b : dokumentum.pages[0].bands) {
        sorok0 += b.kind == report::BandKind::Detail;
        if (b.kind == report::BandKind::PageHeader) fej = b.texts[2];
    }
    EXPECT_EQ(sorok0, 49);
    EXPECT_EQ(fej, "Teljesítés ideje: 2014.01.01 - 2014.12.31");
    for (const auto& b : dokumentum.pages[2].bands)
        if (b.kind == report::BandKind::Summary) osszeg = b.texts.back();
    EXPECT_EQ(osszeg, "15 240") << "120 invoices of 127";
    EXPECT_EQ(l->aktualis(), 0) << "the first listed is current afterwards";
    auto ketto = nyit(szlalik2_leiras());
    // Turning off either kind is enough for printing. This list is empty here and still reaches
    // the printer, with its own layout.
    ASSERT_TRUE(ketto->vevo_beir(false).ok());
    ASSERT_TRUE(ketto->nyomtatas().ok());
    EXPECT_EQ(nyomtatott, "szlalis2");
}

TEST_F(Lista, TheExportOffersItsNameAndNeedsNoKindChosen) {
    szamla(g.hovas, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 1));
    // No answer is scripted, so the dialog counts as cancelled; the offered name is recorded
    // nevertheless. Both kinds are shown, which would stop printing but not the export.
    shell::ScriptedFileDialog fajl;
    auto l = nyit();
    Status st = l->exportal(fajl);
    EXPECT_EQ(st.error().kind, ErrorKind::Cancelled);
    ASSERT_EQ(fajl.asked.size(), 1u);
    EXPECT_EQ(fajl.asked[0].default_name.rfind("Kiegyenlítetlen_számlák_", 0), 0u);
    // The lengths are in bytes, and the accented letters take more than one; measuring the prefix
    // the same way leaves exactly 8 bytes after it.
    EXPECT_EQ(fajl.asked[0].default_name.size(), std::string("Kiegyenlítetlen_számlák_").size() + 8);
    auto ketto = nyit(szlalik2_leiras());
    (void)ketto->exportal(fajl);
    EXPECT_EQ(fajl.asked[1].default_name.rfind("Kiegyenlített_számlák_", 0), 0u);
}

TEST_F(Lista, TheSettledListNarrowsBySettlementDate) {
    szamla(g.hovaks, true, {sor("1100", 1, 100, 27)}, nap(2014, 1, 10), {{"afaesed", Value(nap(2014, 3, 5))}}, "M");
    szamla(g.hovaks, true, {sor("1100", 1, 100, 27)}, nap(2014, 3, 10), {{"afaesed", Value(nap(2014, 4, 5))}}, "A");
    auto l = nyit(szlalik2_leiras());
    EXPECT_EQ(g.hazon, 34);
    EXPECT_EQ(sorok(*l), (std::vector<std::string>{"M", "A"}));
    EXPECT_EQ(l->leiras().oszlop4, "Kiegyenlítve");
    // Kind 3 compares the settlement date, kept in afaesed. For March this lists M, settled on 5
    // March; by performance date it would have been A, of 10 March.
    ASSERT_TRUE(l->datumfajta_beir(3).ok());
    ASSERT_TRUE(l->tol_beir(nap(2014, 3, 1)).ok());
    ASSERT_TRUE(l->ig_beir(nap(2014, 3, 31)).ok());
    EXPECT_EQ(sorok(*l), std::vector<std::string>{"M"});
    EXPECT_EQ(l->idoszak(), "Kiegyenlítve: 2014.03.01 - 2014.03.31");
    p.answers = {true};
    l->modositas();
    // The true tells the form that the record number belongs to the settled invoices.
    EXPECT_EQ(modositott, (std::vector<std::pair<bool, uint32_t>>{{true, 1}}));
    g.bx[0] = false;
    // The deletion goes to this list's own table; neither the unpaid invoices nor the entries gain
    // a record.
    l->torles();
    EXPECT_TRUE(torolt(g.hovaks, 1));
    EXPECT_EQ(darab(g.hovas), 0u);
    EXPECT_EQ(darab(g.hova), 0u);
}
