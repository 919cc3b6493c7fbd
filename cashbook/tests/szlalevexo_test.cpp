// The automatic posting of an invoicing program's export, from fixture files that Debian's
// python3-dbf writes: the entries posted (ticked and unticked rows, a line with VAT but no
// net, a date outside the year, an unknown desk, an older export without lines 3-4, a file
// without a code-page mark), a missing and a damaged file, the code and collector rules, and
// a posting stopped half-way by a full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "cashbook/rendez.h"
#include "cashbook/szlalevexo.h"
#include "platform/core/path.h"
#include "shell/rendezjel.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

const std::string kScript = std::string(LEDVORA_SOURCE_DIR) + "/cashbook/tests/kszamlak.py";

std::string python_with_dbf() {
    for (const char* p : {"/usr/bin/python3", "python3"}) {
        std::string probe = std::string(p) + " -c 'import dbf' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return p;
    }
    return {};
}

class Felvitel : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        py = python_with_dbf();
        if (py.empty()) GTEST_SKIP() << "python3-dbf is not installed (scripts/deps installs it)";
        auto rov = must(table::Cursor::open("rovatok.dbf"));
        must(rov.append({{"rovatszam", Value("1")}, {"rovatnev", Value("Értékesítés árbevétele")},
                         {"oszlop", Value(Decimal(1))}, {"bevetel", Value(true)}, {"afas", Value(true)}}));
        must(rov.append({{"rovatszam", Value("1900")}, {"rovatnev", Value("Egyéb bevétel")},
                         {"oszlop", Value(Decimal(2))}, {"bevetel", Value(true)}}));
        forms.add("rendez");
        be = dir / "be";
        fs::create_directories(be);
    }
    void export_ir(const std::string& fajta) {
        std::string cmd = py + " '" + kScript + "' '" + be.string() + "' " + fajta;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::unique_ptr<Szlalevexo> nyit(bool megsem = false) {
        auto r = Szlalevexo::open(g, p, forms.registry, [this, megsem]() -> std::optional<fs::path> {
            if (megsem) return std::nullopt;
            return be;
        });
        if (!r) throw std::runtime_error(r.error().message);
        return std::move(*r);
    }
    std::string szoveg(uint32_t rec, const char* mezo) {
        Value v = mezo_(rec, mezo);
        std::string s = v.text();
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    Value mezo_(uint32_t rec, const char* m) { return mezo(g.hova, rec, m); }

    std::string py;
    fs::path be;
};

}  // namespace

TEST_F(Felvitel, PostsTheTickedInvoicesOfTheRangeAndTheYear) {
    export_ir("uj");
    auto f = nyit();
    EXPECT_EQ(g.hazon, 11);
    EXPECT_FALSE(g.tempf[0].empty());
    EXPECT_EQ(f->rovatnev(), "Értékesítés árbevétele");
    EXPECT_TRUE(uzenetek().empty());
    ASSERT_TRUE(f->kivalaszt());
    ASSERT_TRUE(f->betoltve());
    EXPECT_EQ(f->utvonal(), (be / "KSZAMLAK.DBF").string());
    ASSERT_EQ(f->sorok(), 4) << "the deleted record is left out";
    EXPECT_EQ(f->tol(), nap(2014, 3, 5)) << "the first record's date, in the file's order";
    EXPECT_EQ(f->ig(), nap(2014, 3, 7)) << "the last record's";
    EXPECT_EQ(f->cella(0, SzlOszlop::Konyvelheto), Value(true)) << "every row ticked, whatever the file held";
    EXPECT_EQ(f->cella(0, SzlOszlop::Netto), Value(Decimal(11200)));
    EXPECT_EQ(f->cella(0, SzlOszlop::Brutto), Value(Decimal(14004)));
    ASSERT_TRUE(f->cella_beir(3, SzlOszlop::Konyvelheto, Value(false)).ok());
    ASSERT_TRUE(f->cella_beir(1, SzlOszlop::Bizszam, Value("K-2/J")).ok());
    EXPECT_FALSE(f->cella_beir(1, SzlOszlop::Netto, Value(Decimal(1))).ok());
    f->tol_beir(nap(2013, 1, 1));
    f->ig_beir(nap(2014, 12, 31));
    ASSERT_TRUE(f->gyujto_beir("a1", true));
    ASSERT_TRUE(f->konyvel());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{
                              "Számlák könyvelése: 2. db számla lett lekönyvelve\n1 számla dátuma nem a könyvelési évre "
                              "esik, ezeket a program nem könyvelte le."});
    EXPECT_EQ(forms.hanyszor("rendez"), 1);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    ASSERT_EQ(darab(g.hova), 2u);

    // K-1: three lines, the code's column, the names in the file's code page.
    EXPECT_EQ(szoveg(1, "bizszam"), "K-1");
    EXPECT_EQ(szoveg(1, "cegnev"), "Árvíztűrő Kft.");
    EXPECT_EQ(szoveg(1, "szoveg"), "Áruszállítás ő ű");
    EXPECT_EQ(mezo_(1, "datum"), Value(nap(2014, 3, 5)));
    EXPECT_EQ(mezo_(1, "afaesed"), Value(nap(2014, 3, 5)));
    EXPECT_EQ(mezo_(1, "bevet"), Value(true));
    EXPECT_EQ(szoveg(1, "gyujto"), "A1");
    EXPECT_EQ(szam(g.hova, 1, "sorszam"), 1);
    for (int s : {1, 2, 3}) {
        EXPECT_EQ(szoveg(1, sormezo("rovat", s).c_str()), "1") << s;
        EXPECT_EQ(szam(g.hova, 1, sormezo("oszlop", s).c_str()), 1) << s;
    }
    EXPECT_EQ(szoveg(1, "rovat4"), "");
    EXPECT_EQ(szam(g.hova, 1, "afakod2"), 3);
    EXPECT_EQ(szam(g.hova, 1, "nettossz"), 11200);
    EXPECT_EQ(szam(g.hova, 1, "afaossz"), 2804);
    EXPECT_EQ(szam(g.hova, 1, "bruttossz"), 14004);
    EXPECT_EQ(szam(g.hova, 1, "cegkod"), 0);
    EXPECT_TRUE(mezo_(1, "telj").date().is_empty());
    EXPECT_EQ(szam(g.hova, 1, "go1"), 0) << "the running totals wait for the re-sort";
    // K-2: the number changed in the grid; line 2 has VAT without a net and is written.
    EXPECT_EQ(szoveg(2, "bizszam"), "K-2/J");
    EXPECT_EQ(szoveg(2, "penzkod"), "Z") << "the desk as the file has it";
    EXPECT_EQ(szoveg(2, "rovat2"), "1");
    EXPECT_EQ(szam(g.hova, 2, "afa2"), 40);
    EXPECT_EQ(szam(g.hova, 2, "afaossz"), 175);
    EXPECT_EQ(szam(g.hova, 2, "bruttossz"), 675);
    EXPECT_EQ(szam(g.hova, 2, "sorszam"), 2);
    f.reset();
    EXPECT_TRUE(g.tempf[0].empty());
    EXPECT_EQ(g.hazon, 1);

    // The re-sort puts them in order with their totals; the unknown desk counts as a bank.
    ASSERT_TRUE(rendezes({g.hova, g.hovape, g.ktar}).ok());
    EXPECT_EQ(szoveg(1, "bizszam"), "K-2/J");
    EXPECT_EQ(szam(g.hova, 2, "go1"), 11200 + 500 + 0);
    EXPECT_EQ(szam(g.hova, 2, "bankegyenl"), 675);
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), 14004);
}

TEST_F(Felvitel, AnOlderExportAndOneWithoutACodePageMark) {
    export_ir("regi");
    auto f = nyit();
    ASSERT_TRUE(f->kivalaszt());
    ASSERT_EQ(f->sorok(), 4);
    EXPECT_EQ(f->cella(0, SzlOszlop::Konyvelheto), Value(true)) << "ticked though the file has no such field";
    f->ig_beir(nap(2014, 3, 5));
    ASSERT_TRUE(f->konyvel());
    ASSERT_EQ(darab(g.hova), 1u);
    EXPECT_EQ(szam(g.hova, 1, "nettossz"), 11000);
    EXPECT_EQ(szam(g.hova, 1, "afaossz"), 2750);
    EXPECT_EQ(szoveg(1, "rovat3"), "");
    f.reset();

    fs::remove(be / "KSZAMLAK.DBF");
    export_ir("jelnelkul");
    auto h = nyit();
    ASSERT_TRUE(h->kivalaszt());
    std::string t = h->cella(0, SzlOszlop::Szoveg).text();
    EXPECT_EQ(t.substr(0, t.find_last_not_of(' ') + 1), "Áruszállítás ő ű") << "read as code page 1250";
}

TEST_F(Felvitel, AMissingOrDamagedFileLoadsNothing) {
    auto f = nyit();
    ASSERT_TRUE(f->kivalaszt());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{std::string("HIBA!: ") + kNincsKszamlak});
    EXPECT_FALSE(f->betoltve());
    std::ofstream(be / "kszamlak.dbf") << "ez nem tábla, csak szöveg, amely elég hosszú a fejléchez is";
    ASSERT_TRUE(f->kivalaszt());
    auto u = uzenetek();
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0].rfind("HIBA!: A(z) " + (be / "KSZAMLAK.DBF").string() + " állomány nem olvasható", 0), 0u) << u[0];
    EXPECT_EQ(f->sorok(), 0);
    EXPECT_FALSE(f->betoltve());
    // A pipe in the file's place is refused, never waited on.
    fs::remove(be / "kszamlak.dbf");
    ASSERT_EQ(::mkfifo((be / "KSZAMLAK.DBF").c_str(), 0600), 0);
    ASSERT_TRUE(f->kivalaszt());
    u = uzenetek();
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0], "HIBA!: A(z) " + (be / "KSZAMLAK.DBF").string() + " állomány nem olvasható: nem közönséges fájl");
    EXPECT_FALSE(f->betoltve());
}

TEST_F(Felvitel, TheCodeAndTheCollector) {
    auto f = nyit();
    struct Eset {
        const char* kod;
        bool typed;
        const char* uzenet;  // nullptr: accepted
        const char* marad;   // the code afterwards
    } esetek[] = {
        {"1100", true, nullptr, "1100"},
        {"", true, "Hiba!: Ezt a mezőt ki kell töltenie!", "1"},
        {"2100", true, "Hiba!: A rovatszámnak az Értékesítés árbevétele oszlopra kell hivatkoznia!", "1"},
        {"1900", true, nullptr, "1900"},  // any existing code beginning with 1, whatever its column
        {"1999", true, "Hiba!: Nem létező rovatszám!", "1999"},
        {"", false, "Hiba!: A rovatszámnak az Értékesítés árbevétele oszlopra kell hivatkoznia!", "1"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.kod);
        EXPECT_EQ(f->rovat_beir(e.kod, e.typed), e.uzenet == nullptr);
        EXPECT_EQ(uzenetek(), e.uzenet ? std::vector<std::string>{e.uzenet} : std::vector<std::string>{});
        EXPECT_EQ(f->rovat(), e.marad);
    }
    EXPECT_EQ(f->rovatnev(), "Értékesítés árbevétele");
    EXPECT_EQ(f->oszlop(), 1);
    // The collector: empty typed is allowed; unknown typed is cleared; a cancelled picker's blank
    // code is told and stays.
    EXPECT_TRUE(f->gyujto_beir("", true));
    EXPECT_FALSE(f->gyujto_beir("zz", true));
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiba!: Nem létező gyűjtő!"});
    EXPECT_EQ(f->gyujto(), "");
    forms.add("gyujtoki", [](const std::vector<Value>&) { return Value(""); });
    f->gyujto_valaszt();
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Hiba!: Nem létező gyűjtő!"});
    forms.add("rovatkiv", [](const std::vector<Value>&) { return Value("1100"); });
    f->rovat_valaszt();
    EXPECT_EQ(f->rovat(), "1100");
    EXPECT_EQ(f->rovatnev(), "Árbevétel");
}

// A code beginning with 1 of another column books the entries in its own column.
TEST_F(Felvitel, ACodeOfAnotherColumnBooksInItsColumn) {
    export_ir("uj");
    auto f = nyit();
    ASSERT_TRUE(f->kivalaszt());
    ASSERT_TRUE(f->rovat_beir("1900", true));
    EXPECT_EQ(f->rovatnev(), "Egyéb bevétel");
    EXPECT_EQ(f->oszlop(), 2);
    f->tol_beir(nap(2014, 3, 5));
    f->ig_beir(nap(2014, 3, 5));
    ASSERT_TRUE(f->konyvel());
    ASSERT_EQ(darab(g.hova), 1u);
    for (int s : {1, 2, 3}) {
        EXPECT_EQ(szoveg(1, sormezo("rovat", s).c_str()), "1900") << s;
        EXPECT_EQ(szam(g.hova, 1, sormezo("oszlop", s).c_str()), 2) << s;
    }
}

// An amount with fillérs or a text in an amount field is never taken as another number: the
// file is refused naming the invoice's record and field, and nothing is loaded.
TEST_F(Felvitel, AnAmountThatIsNoWholeNumberRefusesTheFile) {
    struct Eset {
        const char* fajta;
        std::string uzenet;
    } esetek[] = {
        {"tort", "A(z) KSZAMLAK.DBF 2. rekordjának NETTO1 mezője: a(z) „500.50” több tizedesjegyet tartalmaz, mint "
                 "amennyit a mező tart (0)"},
        {"szoveges", "A(z) KSZAMLAK.DBF 2. rekordjának NETTO1 mezője: a(z) „otszaz” nem szám"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.fajta);
        fs::remove(be / "KSZAMLAK.DBF");
        export_ir(e.fajta);
        auto f = nyit();
        ASSERT_TRUE(f->kivalaszt());
        auto u = uzenetek();
        ASSERT_EQ(u.size(), 1u);
        EXPECT_EQ(u[0], "HIBA!: A(z) " + (be / "KSZAMLAK.DBF").string() + " állomány nem olvasható: " + e.uzenet);
        EXPECT_EQ(f->sorok(), 0);
        EXPECT_FALSE(f->betoltve());
    }
}

TEST_F(Felvitel, ACancelledFolderEndsTheFormWithNothingPosted) {
    auto f = nyit(true);
    EXPECT_FALSE(f->kivalaszt());
    EXPECT_EQ(uzenetek(), std::vector<std::string>{"Számlák könyvelése: 0. db számla lett lekönyvelve"});
    EXPECT_EQ(forms.hanyszor("rendez"), 1);
    EXPECT_EQ(darab(g.hova), 0u);
}

TEST_F(Felvitel, AFullDiskHalfWayTakesBackWhatWasPosted) {
    export_ir("uj");
    std::string vexo = resolve_nocase(g.hova);
    uint32_t hossz = must(table::Cursor::open(g.hova)).schema().record_length();
    pid_t pid = gyerek([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        auto f = nyit();
        if (!f->kivalaszt()) return false;
        f->tol_beir(nap(2014, 1, 1));
        f->ig_beir(nap(2014, 12, 31));
        uzenetek();
        // Room for one entry more in the cash book, not for two.
        rlimit l{rlim_t(fs::file_size(vexo) + hossz + hossz / 2), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return false;
        bool zar = f->konyvel();
        auto u = uzenetek();
        return !zar && u.size() == 1 && u[0].rfind("Hiba!: A számlák könyvelése megszakadt", 0) == 0 && f->konyvelt() == 0;
    });
    EXPECT_EQ(var(pid), 0);
    auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
    must(c.go_top());
    EXPECT_TRUE(c.eof()) << "no entry of the file stays in the book";
}
