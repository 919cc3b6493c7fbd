// The table workspace a form runs in: the caller's positioned cursors by alias, the caller's
// variables before the globals, a form's own tables over the caller's, and the form registry
// handing the workspace to a form opened by name. The previous year's books: only a plain
// identifier and a four-digit year name a folder, tables open read-only, a missing one is none.
#include "shell/workspace.h"

#include <gtest/gtest.h>

#include "platform/table/structure.h"
#include "shell/elozoev.h"
#include "shell/formregistry.h"
#include "tablefixture.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

// The value as text, so that a failure shows it.
std::string eval(const Workspace& ws, const char* text) {
    auto e = expr::Expression::compile(text, ws.scope());
    if (!e) return "HIBA: " + e.error().message;
    auto v = e->evaluate();
    return v ? v->debug_string() : "HIBA: " + v.error().message;
}

}  // namespace

TEST(Workspace, CallersCursorsAndVariablesThenTheFormsOwnOverThem) {
    TempFolder t;
    write_table(t.dir, "@table alkalm.dbf\n@fields sorsz N(5,0) | nev C(20)\n1 | Kiss Anna\n2 | Nagy Béla\n");
    write_table(t.dir, "@table masik.dbf\n@fields nev C(20)\nSaját\n");
    auto alkalm = table::Cursor::open((t / "alkalm.dbf").string());
    ASSERT_TRUE(alkalm.ok());
    ASSERT_TRUE(alkalm->go_to(2).ok());

    Globals g;
    g.set_year(2014);
    Workspace caller(g);
    caller.add("ALKALM", *alkalm);
    caller.set_variable("thber", Value(Decimal(1000)));
    caller.set_variable("kev", Value("hidden"));  // a caller's variable hides the global
    EXPECT_EQ(eval(caller, "ALLTRIM(alkalm.nev)"), "Nagy Béla");
    EXPECT_EQ(eval(caller, "thber + 1"), "1001");
    EXPECT_EQ(eval(caller, "kev"), "hidden");

    Workspace form(&caller);
    EXPECT_EQ(eval(form, "ALLTRIM(alkalm->nev) + ' ' + STR(thber, 4)"), "Nagy Béla 1000");
    EXPECT_EQ(form.cursor("alkalm"), &*alkalm) << "the caller's own cursor, positioned";
    form.set_variable("thber", Value(Decimal(5)));
    EXPECT_EQ(eval(form, "thber"), "5");
    EXPECT_EQ(eval(caller, "thber"), "1000") << "the form's variable stays the form's";
    EXPECT_EQ(*form.variable("kev"), Value("hidden"));
    EXPECT_FALSE(form.variable("nincs"));

    auto own = table::Cursor::open((t / "masik.dbf").string(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(own.ok());
    form.own("alkalm", std::move(*own));  // hides the caller's alkalm for the form only
    ASSERT_TRUE(form.cursor("alkalm")->go_top().ok());
    EXPECT_EQ(eval(form, "ALLTRIM(alkalm.nev)"), "Saját");
    EXPECT_EQ(eval(caller, "ALLTRIM(alkalm.nev)"), "Nagy Béla");
    form.select("alkalm");
    EXPECT_EQ(eval(form, "ALLTRIM(nev)"), "Saját");

    // Moving the caller's cursor is seen at the next evaluation.
    Workspace form2(&caller);
    auto e = expr::Expression::compile("alkalm.sorsz", form2.scope());
    ASSERT_TRUE(e.ok());
    ASSERT_TRUE(alkalm->go_to(1).ok());
    EXPECT_EQ(*e->evaluate(), Value(Decimal(1)));
    EXPECT_FALSE(expr::Expression::compile("nincsilyen.nev", form2.scope()).ok());
}

TEST(Workspace, GlobalsAndHelpersAreSeenWhereNoVariableHidesThem) {
    Globals g;
    g.set_year(2013);
    Workspace ws(g);
    EXPECT_EQ(eval(ws, "kev"), "2013");
    EXPECT_EQ(eval(ws, "strzero(7, 3)"), "007");
    EXPECT_EQ(eval(ws, "honap(3)"), "március");
}

TEST(Workspace, TheRegistryHandsTheCallersWorkspaceToAFormThatTakesOne) {
    FormRegistry r;
    Workspace* seen = reinterpret_cast<Workspace*>(1);
    r.add_in_workspace("Urlap", [&](Workspace* w, const std::vector<Value>& args) {
        seen = w;
        return Value(Decimal(int(args.size())));
    });
    r.add("sima", [](const std::vector<Value>&) { return Value("ok"); });
    Globals g;
    Workspace ws(g);
    EXPECT_EQ(*r.open("urlap", {Value(1), Value(2)}, &ws), Value(Decimal(2)));
    EXPECT_EQ(seen, &ws);
    EXPECT_EQ(*r.open("URLAP"), Value(Decimal(0)));
    EXPECT_EQ(seen, nullptr) << "opened from a menu: no workspace";
    EXPECT_EQ(*r.open("sima", {}, &ws), Value("ok"));
    EXPECT_FALSE(r.open("nincs", {}, &ws));
}

TEST(ElozoEv, OnlyAPlainIdentifierAndAFourDigitYearNameAFolder) {
    struct Case {
        const char* id;
        const char* kev;
        std::optional<std::string> mappa;
    } cases[] = {
        {"TESZ", "2014", "TESZ2013"}, {" AB1 ", "2010", "AB12009"}, {"../x", "2014", std::nullopt},
        {"ABCDE", "2014", std::nullopt}, {"tesz", "2014", std::nullopt}, {"TESZ", "14", std::nullopt},
        {"TESZ", "20a4", std::nullopt}, {"", "2014", std::nullopt},   {"TE/Z", "2014", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(elozo_ev_mappa(c.id, years::evszam(c.kev)), c.mappa) << c.id << " " << c.kev;
}

TEST(ElozoEv, TablesOpenSharedAndReadOnlyAndAMissingOneIsNone) {
    TempFolder t;
    std::filesystem::create_directories(t / "TESZ2013");
    write_table(t / "TESZ2013", "@table ALKALM.DBF\n@fields sorsz N(5,0)\n7\n");
    ElozoEv e(t.dir, "TESZ", 2014);
    EXPECT_EQ(e.ev(), 2013);
    ASSERT_TRUE(e.mappa());
    EXPECT_TRUE(e.van("alkalm.dbf")) << "names matched in any case";
    EXPECT_FALSE(e.van("ber10.dbf"));
    EXPECT_FALSE(e.van("../TESZ2013/ALKALM.DBF"));
    auto alk = e.tabla("Alkalm.dbf");
    ASSERT_TRUE(alk);
    EXPECT_EQ(alk->mode(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(alk->go_top().ok());
    EXPECT_FALSE(alk->set("sorsz", Value(Decimal(8))).ok()) << "read-only";
    // Another user may work in last year's books meanwhile.
    auto other = table::Cursor::open((t / "TESZ2013" / "ALKALM.DBF").string(), table::OpenMode::Shared);
    ASSERT_TRUE(other.ok());
    EXPECT_TRUE(other->set("sorsz", Value(Decimal(9))).ok());
    EXPECT_FALSE(e.tabla("BER10.DBF"));
    EXPECT_FALSE(ElozoEv(t.dir, "TESZ", 2016).mappa()) << "no folder of 2015";
    EXPECT_FALSE(ElozoEv(t.dir, "../T", 2014).tabla("ALKALM.DBF"));
}
