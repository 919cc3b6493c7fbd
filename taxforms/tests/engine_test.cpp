// The engine on rows of the tests' own: the selection of a type's rows, the form record, the
// fill with its variants and its failing rules, Bind's plan and zeroing, the persistent table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "shell/workspace.h"
#include "taxforms/bevstr.h"
#include "taxforms/kitoltes.h"
#include "taxforms/kotes.h"
#include "taxforms/urlaprekord.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

// Rows of three types in mixed record order; "1408M" is the beginning of "1408M2".
const char* kSorok =
    "1408M   | F001 | C | 10 | 0 | 1 | 10 |   |   |   | 'A' | 001 |\n"
    "TBIG    | nev  | C | 20 | 0 |   |    |   |   |   | alkalm.nev | |\n"
    "1408M2  | F002 | N | 10 | 0 | 2 |    |   |   |   |     | 002[1] | S\n"
    "1408M   | F003 | D |  8 | 0 | 1 |    |   |   |   |     | 003 |\n"
    "TBIG    |      | C |  1 | 0 |   |    |   |   |   |     | |\n"
    "1408M3  | F004 | N |  5 | 2 | 3 |    |   |   |   |     | 004 | M\n";

std::vector<std::string> names(const std::vector<Mezo>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.bevtip + "." + r.field_name);
    return out;
}

std::string text(const table::Cursor& c, const char* f) {
    auto v = c.get(f);
    if (!v) return "HIBA";
    std::string s = v->debug_string();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TEST(Bevstr, AFormSelectsByPrefixInRecordOrderAndABuilderExactly) {
    for (bool tagged : {false, true}) {
        Mappa m("szotar");
        m.bevstr(kSorok);
        if (tagged) m.tag("bevstr.dbf", "bevtip");
        auto d = bevstr_megnyit(m.dir);
        ASSERT_TRUE(d.ok()) << d.error().message;
        ASSERT_TRUE(d->go_to(2).ok());
        auto prefix = mezok(*d, "1408M", Egyezes::Elotag);
        ASSERT_TRUE(prefix.ok()) << prefix.error().message;
        EXPECT_EQ(names(*prefix), (std::vector<std::string>{"1408M.F001", "1408M2.F002", "1408M.F003", "1408M3.F004"}))
            << "record order, tag " << tagged;
        auto exact = mezok(*d, "1408M", Egyezes::Pontos);
        EXPECT_EQ(names(*exact), (std::vector<std::string>{"1408M.F001", "1408M.F003"}));
        EXPECT_EQ(names(*mezok(*d, "1408M2 ", Egyezes::Elotag)), (std::vector<std::string>{"1408M2.F002"}))
            << "trailing blanks of the code are not compared";
        EXPECT_TRUE(mezok(*d, "NINCS", Egyezes::Elotag)->empty());
        EXPECT_EQ(d->recno(), 2u) << "the dictionary stays where it stood";
        EXPECT_EQ(d->order(), "");
        const Mezo& f = (*prefix)[1];
        EXPECT_EQ(f.field_type, 'N');
        EXPECT_EQ(f.abev, "002[1]");
        EXPECT_EQ(f.xml1, "S");
        EXPECT_EQ(f.oldal, "2");
        EXPECT_EQ((*prefix)[0].ertek, "'A'");
        EXPECT_EQ((*prefix)[0].ml, 10);
    }
}

TEST(Bevstr, TheFormRecordsColumnsComeFromTheNamedRows) {
    Mappa m("oszlop");
    m.bevstr(kSorok);
    auto d = bevstr_megnyit(m.dir);
    auto rows = mezok(*d, "TBIG", Egyezes::Pontos);
    auto cols = oszlopok(*rows);
    ASSERT_TRUE(cols.ok());
    ASSERT_EQ(cols->size(), 1u) << "a row without a field name holds no field";
    EXPECT_EQ((*cols)[0].name, "nev");
    std::vector<Mezo> twice = *rows;
    twice.push_back(twice[0]);
    EXPECT_FALSE(oszlopok(twice).ok());
    std::vector<Mezo> bad = {mezo("X", "tul_hosszu_nev", 'C', 5)};
    EXPECT_FALSE(oszlopok(bad).ok());
    bad = {mezo("X", "szam", 'N', 25)};
    EXPECT_FALSE(oszlopok(bad).ok());
    EXPECT_FALSE(bevstr_megnyit(m.dir / "nincs").ok());
}

TEST(FormRecord, EveryOpeningGetsARecordOfItsOwnErasedWhenItCloses) {
    Mappa m("rekord");
    std::vector<Mezo> rows = {mezo("T", "nev", 'C', 20), mezo("T", "osszeg", 'N', 10), mezo("T", "datum", 'D', 8)};
    std::string tempf2a, tempf2b;
    auto a = egyrekordos(m.dir, rows, tempf2a);
    auto b = egyrekordos(m.dir, rows, tempf2b);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(tempf2a, tempf2b);
    EXPECT_TRUE(fs::exists(m.dir / tempf2a));
    EXPECT_EQ(a->record_count(), 1u);
    EXPECT_FALSE(a->eof());
    ASSERT_TRUE(a->set("nev", Value("Kiss")).ok());
    EXPECT_EQ(text(*b, "nev"), "") << "the other form's record is its own";
    a->close();
    EXPECT_FALSE(fs::exists(m.dir / tempf2a)) << "erased with its cursor";

    // Another process opening the same certificate at the same moment gets a record of its own.
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    if (child == 0) {
        std::string mine;
        auto c = egyrekordos(m.dir, rows, mine);
        std::string out = c.ok() ? mine : std::string("HIBA");
        (void)!::write(pipefd[1], out.data(), out.size());
        ::close(pipefd[1]);
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char buf[64] = {};
    ssize_t n = ::read(pipefd[0], buf, sizeof buf - 1);
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    EXPECT_NE(std::string(buf, size_t(n)), tempf2b);
    EXPECT_NE(std::string(buf, size_t(n)), "HIBA");

    std::string none;
    auto bad = egyrekordos(m.dir / "nincs_ilyen_mappa", rows, none);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("nincs_ilyen_mappa"), std::string::npos) << "the message names the folder";
}

namespace {

// A form record of the rows over a workspace with a caller's `alkalm`.
struct Kitoltes {
    Mappa m{"kitolt"};
    shell::Globals g;
    std::unique_ptr<shell::Workspace> ws;
    std::optional<table::Cursor> alkalm;
    std::optional<table::Cursor> rekord;
    std::string tempf2;

    explicit Kitoltes(const std::vector<Mezo>& rows) {
        g.set_year(2014);
        m.tabla("@table alkalm.dbf\n@fields nev C(20) | belepdat D | alapber N(8,0)\nKiss Anna | 2014.03.01 | 150000\n");
        alkalm.emplace(m.open("alkalm.dbf"));
        EXPECT_TRUE(alkalm->go_top().ok());
        ws = std::make_unique<shell::Workspace>(g);
        ws->add("alkalm", *alkalm);
        auto r = egyrekordos(m.dir, rows, tempf2);
        EXPECT_TRUE(r.ok());
        rekord.emplace(std::move(*r));
    }
};

std::vector<Mezo> sorok(std::initializer_list<std::tuple<const char*, char, int, const char*>> rows) {
    std::vector<Mezo> out;
    for (auto [name, type, len, rule] : rows) {
        Mezo m = mezo("T", name, type, len);
        m.ertek = rule;
        out.push_back(m);
    }
    return out;
}

}  // namespace

TEST(Fill, RulesFillTheirFieldsAndAnEmptyRuleClearsTextAndNumbersOnly) {
    auto rows = sorok({{"nev", 'C', 20, "ALLTRIM(alkalm.nev)"},
                       {"ber", 'N', 10, "alkalm.alapber * 2"},
                       {"ev", 'C', 4, "kev"},
                       {"ures", 'C', 10, ""},
                       {"szam", 'N', 10, ""},
                       {"datum", 'D', 8, ""},
                       {"jelolo", 'L', 1, ""},
                       {"kezdet", 'D', 8, "alkalm.belepdat"}});
    Kitoltes k(rows);
    auto& r = *k.rekord;
    ASSERT_TRUE(r.replace({{"ures", Value("gépelt")}, {"szam", N(5)}, {"datum", Value(Y(2014, 5, 6))},
                           {"jelolo", Value(true)}, {"nev", Value("átírt")}}).ok());
    Kitolto f(rows, r, k.ws->scope());
    auto failed = f.futtat();
    ASSERT_TRUE(failed.ok());
    EXPECT_TRUE(failed->empty());
    EXPECT_EQ(text(r, "nev"), "Kiss Anna") << "an edit is overwritten";
    EXPECT_EQ(text(r, "ber"), "300000");
    EXPECT_EQ(text(r, "ev"), "2014");
    EXPECT_EQ(text(r, "ures"), "");
    EXPECT_EQ(text(r, "szam"), "0");
    EXPECT_EQ(text(r, "datum"), "2014.05.06") << "a date typed by the user survives";
    EXPECT_EQ(text(r, "jelolo"), ".T.");
    EXPECT_EQ(text(r, "kezdet"), "2014.03.01");

    KitoltesMod datum_is;
    datum_is.datum_is = true;
    ASSERT_TRUE(Kitolto(rows, r, k.ws->scope(), datum_is).futtat().ok());
    EXPECT_EQ(text(r, "datum"), "");

    KitoltesMod csak;
    csak.csak_szabalyos = true;
    ASSERT_TRUE(r.replace({{"ures", Value("marad")}, {"szam", N(7)}}).ok());
    ASSERT_TRUE(Kitolto(rows, r, k.ws->scope(), csak).futtat().ok());
    EXPECT_EQ(text(r, "ures"), "marad");
    EXPECT_EQ(text(r, "szam"), "7");
}

TEST(Fill, AFailingRuleLeavesItsFieldEmptyAndIsNamedOnceAndNoRuleRunsAnything) {
    auto rows = sorok({{"jo", 'C', 10, "'jó'"},
                       {"szintaxis", 'C', 10, "alkalm.nev +"},
                       {"tabla", 'C', 10, "nincs.mezo"},
                       {"tipus", 'N', 10, "alkalm.nev"},
                       {"nagy", 'N', 3, "alkalm.alapber"},
                       {"nulla", 'N', 10, "1/0"},
                       {"parancs", 'C', 10, "RUN('rm -rf /')"},
                       {"makro", 'C', 10, "&alkalm.nev"},
                       {"fajl", 'C', 10, "FILETOSTR('/etc/passwd')"},
                       {"hely", 'C', 10, "DATE()"}});
    Kitoltes k(rows);
    auto& r = *k.rekord;
    ASSERT_TRUE(r.replace({{"szintaxis", Value("régi")}, {"tipus", N(9)}}).ok());
    Kitolto f(rows, r, k.ws->scope());
    for (int round = 0; round < 2; ++round) {
        auto failed = f.futtat();
        ASSERT_TRUE(failed.ok());
        EXPECT_EQ(*failed, (std::vector<std::string>{"szintaxis", "tabla", "tipus", "nagy", "nulla", "parancs", "makro",
                                                     "fajl", "hely"}));
        EXPECT_EQ(text(r, "jo"), "jó");
        EXPECT_EQ(text(r, "szintaxis"), "");
        EXPECT_EQ(text(r, "tipus"), "0");
    }
    EXPECT_EQ(kitoltes_hiba({"a", "b"}), "Nem sikerült kitölteni: a, b");
}

TEST(Fill, TheAccumulatingFillAddsPerRelationshipAndItemFieldsAreClearedFirst) {
    auto rows = sorok({{"f1osszeg", 'N', 10, "alkalm.alapber"}, {"f2szoveg", 'C', 10, ""}, {"fsum", 'N', 10, ""},
                       {"nev", 'C', 20, "ALLTRIM(alkalm.nev)"}});
    Kitoltes k(rows);
    auto& r = *k.rekord;
    KitoltesMod halmoz;
    halmoz.halmoz = true;
    halmoz.csak_szabalyos = true;
    Kitolto f(rows, r, k.ws->scope(), halmoz);
    ASSERT_TRUE(r.replace({{"f1osszeg", N(99)}, {"fsum", N(4)}}).ok());
    ASSERT_TRUE(f.nullaz().ok());
    EXPECT_EQ(text(r, "fsum"), "0");
    ASSERT_TRUE(f.futtat().ok());
    ASSERT_TRUE(f.futtat().ok());  // the second legal relationship
    EXPECT_EQ(text(r, "f1osszeg"), "300000");
    EXPECT_EQ(text(r, "nev"), "Kiss Anna") << "text is replaced, not added";

    KitoltesMod tetelek;
    tetelek.tetelek_torlese = true;
    tetelek.csak_szabalyos = true;
    ASSERT_TRUE(r.replace({{"f2szoveg", Value("tétel")}, {"fsum", N(4)}}).ok());
    ASSERT_TRUE(Kitolto(rows, r, k.ws->scope(), tetelek).futtat().ok());
    EXPECT_EQ(text(r, "f2szoveg"), "") << "a digit as the second character: an item field";
    EXPECT_EQ(text(r, "fsum"), "4");
}

TEST(Bind, ThePlanFollowsTheVariantsAndEmptyNumbersShowZero) {
    std::vector<Mezo> rows = {mezo("T", "osszeg", 'N', 10), mezo("T", "FFELJEGY", 'M', 10), mezo("T", "jel", 'L', 1),
                              mezo("T", "kod", 'C', 4), mezo("T", "", 'C', 1)};
    rows[0].im = "9 999 999";
    rows[0].oldal = "2";
    rows[1].im = "XXX";
    rows[2].ml = 3;
    rows[2].ro = true;
    rows[3].fm = "!";
    KotesMod mod;
    auto plan = kotesi_terv(rows, mod);
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_TRUE(plan[0].nulla);
    EXPECT_EQ(plan[0].oldal, "");
    EXPECT_TRUE(plan[1].maszk);
    EXPECT_TRUE(plan[3].maszk) << "an empty mask is set too";
    mod.maszk = Maszk::NemFFELJEGY;
    mod.oldalon = true;
    mod.l_csak_forras = true;
    plan = kotesi_terv(rows, mod);
    EXPECT_EQ(plan[0].oldal, "2");
    EXPECT_FALSE(plan[1].maszk);
    EXPECT_FALSE(plan[2].attributumok);
    EXPECT_EQ(plan[2].ml, 0);
    EXPECT_TRUE(plan[2].ro);
    mod.maszk = Maszk::CsakHaVan;
    plan = kotesi_terv(rows, mod);
    EXPECT_TRUE(plan[0].maszk);
    EXPECT_FALSE(plan[3].maszk);
    mod.maszk = Maszk::Nincs;
    EXPECT_FALSE(kotesi_terv(rows, mod)[0].maszk);

    Mappa m("kotes");
    std::string t2;
    auto r = egyrekordos(m.dir, {mezo("T", "osszeg", 'N', 10)}, t2);
    ASSERT_TRUE(r.ok());
    auto zero_plan = kotesi_terv({mezo("T", "osszeg", 'N', 10)}, KotesMod{});
    ASSERT_TRUE(r->set("osszeg", N(5)).ok());
    KotesMod always;
    always.nullazas = Nullazas::Mindig;
    KotesMod on_new;
    on_new.nullazas = Nullazas::UjRekordon;
    ASSERT_TRUE(nullak(*r, zero_plan, KotesMod{}).ok());
    EXPECT_EQ(text(*r, "osszeg"), "5") << "a number that holds a value keeps it";
    ASSERT_TRUE(nullak(*r, zero_plan, on_new, false).ok());
    EXPECT_EQ(text(*r, "osszeg"), "5");
    ASSERT_TRUE(nullak(*r, zero_plan, always).ok());
    EXPECT_EQ(text(*r, "osszeg"), "0");
}

TEST(PersistentTable, MadeOnceFromTheNamedRowsAndARevisionAddsItsColumns) {
    Mappa m("tartos");
    std::vector<Mezo> v1 = {mezo("1408M", "fsorszam", 'N', 10), mezo("1408M", "ho", 'N', 2), mezo("1408M", "", 'C', 1),
                            mezo("1408M", "f001", 'C', 20)};
    auto path = m.dir / "1408M.DBF";
    auto made = tartos_tabla(path, v1);
    ASSERT_TRUE(made.ok()) << made.error().message;
    EXPECT_TRUE(made->empty());
    {
        auto c = m.open("1408M.DBF");
        EXPECT_EQ(c.schema().field_count(), 3);
        ASSERT_TRUE(c.append({{"fsorszam", N(7)}, {"f001", Value("megvan")}}).ok());
    }
    EXPECT_TRUE(tartos_tabla(path, v1)->empty()) << "an existing table is kept as it is";
    auto v2 = v1;
    v2.push_back(mezo("1408M", "f002", 'N', 10));
    v2.back().xml1 = "20100401";
    {
        auto other = m.open("1408M.DBF");  // another user has it open
        auto busy = tartos_tabla(path, v2);
        ASSERT_FALSE(busy.ok());
        EXPECT_EQ(busy.error().kind, ErrorKind::Locked);
    }
    auto added = tartos_tabla(path, v2);
    ASSERT_TRUE(added.ok()) << added.error().message;
    EXPECT_EQ(*added, (std::vector<std::string>{"f002"}));
    auto c = m.open("1408M.DBF");
    ASSERT_TRUE(c.go_top().ok());
    EXPECT_EQ(text(c, "f001"), "megvan") << "the records stay";

    // Two processes making the missing table at once end with one table.
    auto path2 = m.dir / "0908M.DBF";
    pid_t kids[4];
    for (pid_t& kid : kids) {
        kid = ::fork();
        if (kid == 0) ::_exit(tartos_tabla(path2, v1).ok() ? 0 : 1);
    }
    for (pid_t kid : kids) {
        int status = 0;
        ::waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int files = 0;
    for (auto& e : fs::directory_iterator(m.dir)) files += e.path().extension() == ".DBF" || e.path().extension() == ".dbf";
    EXPECT_EQ(files, 2) << "no work file is left";
    std::vector<Mezo> memo = {mezo("X", "megj", 'M', 10)};
    EXPECT_FALSE(tartos_tabla(m.dir / "X.DBF", memo).ok());
}
