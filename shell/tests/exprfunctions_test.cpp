#include "shell/exprfunctions.h"

#include <gtest/gtest.h>

using namespace vexo;
using namespace vexo::shell;

namespace {
Result<Value> eval(const char* text, const Globals& g) {
    static expr::Scope* scope = nullptr;
    static GlobalsSource* vars = nullptr;
    delete scope;
    delete vars;
    vars = new GlobalsSource(g);
    scope = new expr::Scope();
    scope->set_functions(&shell_functions());
    scope->set_variables(vars);
    auto e = expr::Expression::compile(text, *scope);
    if (!e) return e.error();
    return e->evaluate();
}
}  // namespace

TEST(ShellFunctions, HelpersAndGlobalsInExpressions) {
    Globals g;
    g.set_year(2014);
    g.idoszak = "2014. január";
    struct Case { const char* text; Value want; } cases[] = {
        {"strzero(42, 5)", Value("00042")},
        {"estr(0)", Value("")},
        {"estr(-1234.5)", Value("-1235")},
        {"honap(3)", Value("március")},
        {"honaphossz(2, VAL(kev))", Value(Decimal(28))},
        {"csakszam('12345678-2-41')", Value("12345678241")},
        {"verkonvert('3.71')", Value("V03.71")},
        {"verhasonlit('10.02', '3.71') > 0", Value(true)},
        {"adoszvizsg('8365670003')", Value(true)},
        {"'Időszak: ' + idoszak", Value("Időszak: 2014. január")},
        {"kev >= '2013'", Value(true)},
        {"b2x", Value(false)},
        {"szokereso('Kiss  Péter Pál', 2)", Value("Péter")},
    };
    for (auto& c : cases) {
        auto v = eval(c.text, g);
        ASSERT_TRUE(v.ok()) << c.text << ": " << v.error().message;
        EXPECT_EQ(*v, c.want) << c.text << " gave " << v->debug_string();
    }
    auto bad = eval("strzero('x', 2)", g);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().kind, ErrorKind::Eval);
    EXPECT_FALSE(eval("nincsilyen(1)", g).ok());
}
