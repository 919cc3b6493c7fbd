#include "fixture.h"
#include "platform/years/evtabla.h"

#include <map>
#include <memory>

#include "platform/table/cursor.h"

namespace payroll_test {

void install_year_tables(const DataFolder& f, const std::string& kev) {
    auto t = year_tables(vexo::years::evszam(kev));
    ASSERT_TRUE(t.has_value());
    f.install(t->berbeall);
    f.install(t->csalkedv);
}

const Rules& shipped_rules(const std::string& kev) {
    static std::map<std::string, std::unique_ptr<Rules>> loaded;
    auto& slot = loaded[kev];
    if (!slot) {
        DataFolder f("rules" + kev);
        f.install("berszabaly");
        install_year_tables(f, kev);
        auto r = load_rules(f.dir, vexo::years::evszam(kev));
        EXPECT_TRUE(r.ok()) << r.error().message;
        slot = std::make_unique<Rules>(r.ok() ? *r : Rules{});
    }
    return *slot;
}

Case::Case(const std::string& kev, int month) : TestMonth(shipped_rules(kev)) {
    emp.sorsz = 1;
    emp.nev = "Teszt Elek";
    emp.jovtip = 1;
    emp.szfejtmod = 1;
    emp.alapber = 300000;
    emp.napiora = 8;
    emp.hetiora = 40;
    emp.kifmod = 2;
    emp.mnykod = "0000";
    emp.szakedvtip = "00";
    st.nyugjar = st.ebjar = st.ebjarp = st.mepjarulek = st.tbjar = st.szakkep = true;
    ctx.ev = vexo::years::evszam(kev);
    ctx.honapx = month;
    ctx.month_days = Date::days_in_month(ctx.year(), month);
    ctx.n7 = 21;
    ctx.n8 = 0;
    titles = {
        {"LM", {.megnev = "Munkabér", .jc = 1}},
        {"JU", {.megnev = "Jutalom", .jc = 2}},
        {"LT", {.megnev = "Letiltás", .jc = 3}},
        {"SZ", {.megnev = "Szakszervezeti tagdíj", .jc = 3}},
        {"BP", {.megnev = "Pénzbeli juttatás", .jc = 4, .szja16 = true}},
        {"BT", {.megnev = "Természetbeni juttatás", .jc = 5, .szja16 = true}},
        {"BK", {.megnev = "Juttatás 27 % EHO-val", .jc = 5, .szja162 = true}},
        {"BM", {.megnev = "Adómentes juttatás", .jc = 5}},
        {"ON", {.megnev = "Megbízási díj", .jc = 6}},
    };
    type_names = {{"00", ""}, {"05", "Szakképzetlen"}, {"10", "Tartósan álláskereső"}};
    m.ber.sorsz = 1;
    m.ber.ho = month;
    m.ber.szakedvkod = "00";
    m.ber.mnykod = "0000";
    m.berjov.sorsz = 1;
    m.berjov.ho = month;
    attendance(std::string(static_cast<size_t>(ctx.month_days), 'X'));
    m.ber.ledolgnap = ctx.n7;
    szocadokedvinit(m, in(), type_names);
}

Case& Case::gross(const Decimal& amount) {
    m.berjov.jc01 = "LM";
    m.berjov.jcn01 = "Munkabér";
    m.berjov.jovtip01 = "RJ";
    m.berjov.jov01 = amount;
    return *this;
}

Case& Case::allowance_type(const std::string& code) {
    m.ber.szakedvkod = code;
    szocadokedvinit(m, in(), type_names);
    return *this;
}

Case& Case::attendance(const std::string& days) {
    m.ber.jelenlet = days;
    m.ber.jelenlet.resize(31, ' ');
    return *this;
}

void expect_balanced(const Case& c) { expect_balanced(c.m, c.emp); }

void expect_balanced(const Month& m, const Employee& e) {
    const Ber& b = m.ber;
    if (!e.csakjar) {
        EXPECT_EQ(b.kifiz, b.bruttober + b.nao + b.oa1 + b.oa2 + b.oa3 + b.oea1 + b.oea2 + b.inga - b.ovoea - b.osszeslev);
    }
    EXPECT_EQ(b.kpkifber + b.atutber, b.kifiz);
    for (const FieldRef& f : fields())
        if (const Decimal* d = f.number(m)) { EXPECT_TRUE(d->is_valid()) << f.name; }
}

Decimal family_allowance(const Rules& r, int children) { return csalkedv(r.family, children); }

}  // namespace payroll_test
