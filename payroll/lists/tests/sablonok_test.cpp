// The shipped payroll-summary templates: each table read whole, and what it gives over a small
// book: the tax rows of the summaries of 2013 and 2014, the card's sections, the 2009 payslips'
// contribution payments.
#include <gtest/gtest.h>

#include <set>

#include "payroll/lists/jarulek09.h"
#include "payroll/lists/karton.h"
#include "payroll/lists/osszesito.h"
#include "payroll/lists/tests/fixture.h"
#include "platform/core/codepage.h"
#include "shell/shipped.h"

namespace vexo::payroll::lists {
namespace {

namespace fs = std::filesystem;
using table::test::must;

fs::path tables_dir() { return fs::path(LEDVORA_SOURCE_DIR) / "data" / "tables"; }

shell::ShippedTable szallitott(const std::string& nev) {
    auto t = shell::load_shipped_table(tables_dir() / (nev + ".txt"));
    EXPECT_TRUE(t.ok()) << nev << ": " << (t.ok() ? "" : t.error().message);
    return t.ok() ? *t : shell::ShippedTable{};
}

std::string cella(const shell::ShippedTable& t, const std::vector<Value>& sor, const char* mezo) {
    const int i = t.field_index(mezo);
    return i < 0 ? std::string() : shell::text::trim(sor[size_t(i)].text());
}

// What is wrong with a collection account as the templates write it ("" for nothing): two or three
// blocks of eight digits joined by hyphens, each block's eighth digit checking its first seven
// with the weights 9, 7, 3, 1 repeated (ten less the last digit of the sum; 0 for 10).
std::string szamla_hiba(const std::string& sz) {
    if (sz.size() != 17 && sz.size() != 26) return "not two or three blocks of eight digits";
    for (size_t b = 0; b < sz.size(); b += 9) {
        if (b > 0 && sz[b - 1] != '-') return "blocks not joined by a hyphen";
        int sum = 0;
        for (size_t i = 0; i < 8; ++i) {
            const char c = sz[b + i];
            if (c < '0' || c > '9') return "a character that is not a digit";
            if (i < 7) sum += (c - '0') * (i % 4 == 0 ? 9 : i % 4 == 1 ? 7 : i % 4 == 2 ? 3 : 1);
        }
        if ((10 - sum % 10) % 10 != sz[b + 7] - '0') return "check digit of block " + std::to_string(b / 9 + 1);
    }
    return "";
}

TEST(Sablonok, TheAccountCheckFindsMistypedAccounts) {
    struct Eset {
        const char* szamla;
        bool jo;
    } esetek[] = {{"10032000-06056353", true},  {"10032000-06056353-00000000", true},
                  {"10032000-06056354", false}, {"10032001-06056353", false},
                  {"1003200006056353", false},  {"10032000-0605635", false},
                  {"10032000 06056353", false}, {"1003200O-06056353", false}};
    for (const Eset& e : esetek) EXPECT_EQ(szamla_hiba(e.szamla).empty(), e.jo) << e.szamla;
}

// Every template: each row read, with a name that is unique, fits its column in code page 1250
// (a letter outside it is a failure, not a '?'), a tax-type code in its width, a filter for every
// row that sums something, and a rate that is a number or a field of the year's settings.
TEST(Sablonok, EveryTableReadsWholeAndFitsItsColumns) {
    struct Eset {
        const char* nev;
        const char* beallitas;  // the settings whose fields the rates name; "" for none
        size_t sorok;
    } esetek[] = {{"berfelbi09", "", 10}, {"berfelbi13", "berbea13", 23}, {"berfelbi14", "berbea14", 23},
                  {"berkart13", "berbea14", 20}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const auto t = szallitott(e.nev);
        EXPECT_EQ(t.file, std::string(e.nev) + ".dbf");
        EXPECT_TRUE(t.seed == false) << "the program's own table, refreshed with each version";
        ASSERT_EQ(t.rows.size(), e.sorok);
        std::set<std::string> beallitas;
        if (*e.beallitas)
            for (const auto& f : szallitott(e.beallitas).fields) beallitas.insert(shell::text::lower_ascii(f.name));
        std::set<std::string> nevek;
        for (const auto& sor : t.rows) {
            const std::string nev = cella(t, sor, "megnev");
            EXPECT_FALSE(nev.empty());
            EXPECT_TRUE(nevek.insert(nev).second) << "twice: " << nev;
            for (const auto& f : t.fields) {
                if (f.type != 'C') continue;
                const std::string v = cella(t, sor, f.name.c_str());
                auto b = from_utf8(v, CodePage::Cp1250);
                ASSERT_TRUE(b.ok()) << nev << " " << f.name << ": " << b.error().message;
                EXPECT_LE(int(b->size()), f.len) << nev << " " << f.name;
            }
            const std::string kod = cella(t, sor, "adonemkod");
            EXPECT_TRUE(kod.empty() || (kod.size() == 3 && kod.find_first_not_of("0123456789") == std::string::npos))
                << nev;
            if (t.field_index("adonemkod") >= 0) {  // a tax row's account goes with its tax-type code
                const std::string szamla = cella(t, sor, "bszlaszam");
                EXPECT_EQ(kod.empty(), szamla.empty()) << nev;
                if (!szamla.empty()) { EXPECT_EQ(szamla_hiba(szamla), "") << nev << ": " << szamla; }
            }
            const bool osszeg = !cella(t, sor, "osszesit").empty() || !cella(t, sor, "osszesit2").empty() ||
                                !cella(t, sor, "efosszesit").empty();
            if (osszeg) { EXPECT_FALSE(cella(t, sor, "feltetel").empty()) << nev; }
            const std::string kulcs = cella(t, sor, "berbmezo");
            if (!kulcs.empty() && !std::isdigit(static_cast<unsigned char>(kulcs[0]))) {
                EXPECT_TRUE(beallitas.count(shell::text::lower_ascii(kulcs))) << nev << ": " << kulcs;
            }
        }
    }
}

// A book of 2014 with the shipped template and settings: one employee's January with every
// charge the computation writes, and February with the wage alone.
class Sablon14 : public Feladas {
protected:
    void SetUp() override {
        Feladas::SetUp();
        for (const char* n : {"berfelbi14", "berfelbi13", "berkart13", "berbea14"}) {
            auto t = szallitott(n);
            must(shell::write_shipped_table(t, t.file, CodePage::Cp1250));
        }
        auto a = must(table::Cursor::open(g.ktar + "/alkalm.dbf"));
        must(a.append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Ács Anna")}, {"alkstat", Value("NA")}}));
        auto b = must(table::Cursor::open(ber_path()));
        table::FieldValues jan = {{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(1))}};
        for (auto [f, v] : std::initializer_list<std::pair<const char*, long long>>{
                 {"bruttober", 200000}, {"anyugjar", 200000}, {"szjaalap", 200000}, {"atbnyj", 200000},
                 {"amvalljar", 200000}, {"fizszja", 32000},   {"nyugjar", 20000},   {"nyugjar3", 8000},
                 {"nyugjar3p", 6000},   {"emepjar", 3000},    {"oado1", 1600},      {"ovoe", 100},
                 {"oeho", 1400},        {"szocado", 54000},   {"mvalljar", 3000},   {"euhozz", 700},
                 {"euszj", 0},          {"kkbjar", 30},       {"tejado", 1900},     {"bkeho", 300},
                 {"bkeho2", 200},       {"kata", 0},          {"kpkifber", 0},      {"atutber", 130000},
                 {"nnao", 5000}})
            jan.emplace_back(f, Value(Decimal(v)));
        must(b.append(jan));
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(2))}, {"bruttober", Value(Decimal(100000))},
                       {"nyugjar", Value(Decimal(10000))}, {"kpkifber", Value(Decimal(70000))}}));
        must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(0))}, {"nyugjar", Value(Decimal(99999))}}));
    }
    static const Sor* sor(const std::vector<Sor>& s, const std::string& nev) {
        for (const auto& x : s)
            if (x.megnev == nev) return &x;
        return nullptr;
    }
};

// The summaries from 2013: the template's tax rows with their rates and months, the totals of what
// the employee gave, what the payer owes and what is paid; no row names a missing field.
TEST_F(Sablon14, TheSummaryGivesTheTaxRows) {
    for (const char* sablon : {"berfelbi14.dbf", "berfelbi13.dbf"}) {
        SCOPED_TRACE(sablon);
        Uzenetek u;
        auto f = must(Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf"));
        std::vector<Sor> sorok;
        must(generalt_sorok(sorok, f, {}));
        const size_t elso = sorok.size();
        auto t = must(sablon_betolt(sablon));
        sorok.insert(sorok.end(), t.begin(), t.end());
        kulcsok(sorok, elso, f, sablon, u);
        must(havi_ertekeles(sorok, elso, f, {}, sablon, u));
        EXPECT_TRUE(u.sorok().empty()) << u.sorok()[0];
        struct Eset {
            const char* nev;
            long long jan, feb;
            const char* szazalek;
        } esetek[] = {
            {"Bruttó bér", 200000, 100000, "0"},
            {"Személyi jövedelemadó-előleg", 32000, 0, "16"},
            {"Különadózó jövedelmek személyi jövedelemadója", 1500, 0, "0"},
            {"Nyugdíjjárulék", 20000, 10000, "10"},
            {"Természetbeni egészségbiztosítási járulék", 8000, 0, "4"},
            {"Pénzbeli egészségbiztosítási járulék", 6000, 0, "3"},
            {"Munkaerő-piaci járulék", 3000, 0, "1.5"},
            {"Egészségügyi hozzájárulás (osztalék, ingatlan)", 1400, 0, "14"},
            {"A magánszemélytől levont adók és járulékok összesen", 71900, 10000, "0"},
            {"Szociális hozzájárulási adó", 54000, 0, "27"},
            {"Szakképzési hozzájárulás", 3000, 0, "1.5"},
            {"Egészségügyi hozzájárulás", 700, 0, "27"},
            {"Korkedvezmény-biztosítási járulék", 30, 0, "13"},  // the shipped rate of 2014
            {"Béren kívüli juttatások személyi jövedelemadója", 1900, 0, "16"},
            {"Béren kívüli juttatások egészségügyi hozzájárulása", 500, 0, "0"},
            {"A kifizetőt terhelő adók és járulékok összesen", 60130, 0, "0"},
            {"Fizetendő adók és járulékok összesen", 132030, 10000, "0"},
        };
        for (const Eset& e : esetek) {
            const Sor* s = sor(sorok, e.nev);
            ASSERT_TRUE(s) << e.nev;
            EXPECT_EQ(s->h[0], Decimal(e.jan)) << e.nev;
            EXPECT_EQ(s->h[1], Decimal(e.feb)) << e.nev;
            EXPECT_EQ(s->osszeg, Decimal(e.jan + e.feb)) << e.nev << ": month 0 never counts";
            EXPECT_EQ(s->szazalek, *Decimal::parse(e.szazalek)) << e.nev;
        }
        // The tax-type code and the collection account reach the summary's rows.
        struct Kod {
            const char* nev;
            const char* adonemkod;
            const char* szamla;
        } kodok[] = {{"Személyi jövedelemadó-előleg", "103", "10032000-06056353"},
                     {"Nyugdíjjárulék", "125", "10032000-06056236"},
                     {"Kisadózó vállalkozások tételes adója", "288", "10032000-01076349"},
                     {"Szociális hozzájárulási adó", "", ""},
                     {"Bruttó bér", "", ""}};
        for (const Kod& k : kodok) {
            const Sor* s = sor(sorok, k.nev);
            ASSERT_TRUE(s) << k.nev;
            EXPECT_EQ(s->adonemkod, k.adonemkod) << k.nev;
            EXPECT_EQ(s->bszlaszam, k.szamla) << k.nev;
        }
        // The payable rows are those the summary can show alone and round to thousands.
        const Sor* nyj = sor(sorok, "Nyugdíjjárulék");
        EXPECT_TRUE(nyj->fizetendo && nyj->kerekiteni);
        EXPECT_FALSE(sor(sorok, "Bruttó bér")->fizetendo);
        EXPECT_TRUE(sor(sorok, "Fizetendő adók és járulékok összesen")->osszegsor);
    }
}

// The card: the template's rows under their headings, zero rows gone, the last three rows and the
// deductions making up the payments.
TEST_F(Sablon14, TheCardGivesTheTaxRowsUnderTheirHeadings) {
    Uzenetek u;
    auto f = must(Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf"));
    auto sorok = must(karton(f, Decimal(1), "berkart13.dbf", u));
    EXPECT_TRUE(u.sorok().empty()) << u.sorok()[0];
    auto s = [&](const char* nev) { return sor(sorok, nev); };
    ASSERT_TRUE(s("Nyugdíjjárulék"));
    EXPECT_EQ(s("Nyugdíjjárulék")->osszeg, Decimal(30000));
    EXPECT_EQ(s("Nyugdíjjárulék")->bszlaszam, "LEVONT ADÓK ÉS JÁRULÉKOK");
    EXPECT_EQ(s("Szociális hozzájárulási adó")->bszlaszam, "A KIFIZETŐT TERHELŐ ADÓK ÉS JÁRULÉKOK");
    EXPECT_EQ(s("Szociális hozzájárulási adó")->szazalek, Decimal(27));
    EXPECT_FALSE(s("Egészségügyi szolgáltatási járulék")) << "a zero row is left out";
    ASSERT_TRUE(s("Kifizetések összesen"));
    EXPECT_EQ(s("Kifizetések összesen")->osszeg, Decimal(130000 + 70000 + 5000));
    EXPECT_EQ(s("Bankszámlára utalt nettó bér")->bszlaszam, "KIFIZETÉSEK");
}

// The 2009 payslips' contribution payments from the shipped rows: each tax type's amount due from
// the 2009 payroll fields, and "Tovább" giving each payment group the share of its own row (the
// entrepreneur's contribution is not taken for the employee contribution, nor the reverse).
TEST_F(Feladas, TheContributionPaymentsOf2009FindTheirOwnRows) {
    auto t = szallitott("berfelbi09");
    must(shell::write_shipped_table(t, t.file, CodePage::Cp1250));
    const std::string ber09 = g.ktar + "/ber.dbf";
    ASSERT_TRUE(fs::exists(ber09)) << "the schema makes the 2009 payroll table";
    auto b = must(table::Cursor::open(ber09));
    must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(1))}, {"nyugjar", Value(Decimal(9500))},
                   {"tbnyj", Value(Decimal(24000))}, {"nyugjar3", Value(Decimal(4000))}, {"tbebt", Value(Decimal(5000))},
                   {"mvalljar", Value(Decimal(1500))}, {"levvalljar", Value(Decimal(700))},
                   {"madjar", Value(Decimal(3000))}, {"euhozz", Value(Decimal(1950))}, {"fizszja", Value(Decimal(18000))},
                   {"oado1", Value(Decimal(500))}, {"ovoe", Value(Decimal(100))}, {"start1", Value(Decimal(40))},
                   {"kulonado", Value(Decimal(60))}, {"kkbjar", Value(Decimal(13))}}));
    must(b.append({{"sorsz", Value(Decimal(1))}, {"ho", Value(Decimal(2))}}));
    Uzenetek u;
    auto m = must(Megfizetes::nyit(g.ktar, 2, "berfelbi09.dbf", "berbea09.dbf", u));
    must(m->feltolt());
    EXPECT_TRUE(u.sorok().empty()) << u.sorok()[0];
    struct Eset {
        const char* nev;
        long long jan;
        long long q;  // the share typed for January
    } esetek[] = {
        {"Nyugdíjbiztosítási Alapot megillető bevételek", 33500, 50},
        {"Egészségbiztosítási Alapot megillető bevételek", 9000, 40},
        {"Vállalkozói járulék", 700, 10},
        {"Munkavállalói járulék", 1500, 80},
        {"Munkaadói járulék", 3000, 30},
        {"Egészségügyi hozzájárulás", 1950, 20},
        {"Korkedvezmény-biztosítási járulék", 13, 100},
        {"START-kártyával foglalkoztatottak járuléka", 40, 100},
        {"Magánszemélyek különadója", 60, 100},
        {"Személyi jövedelemadó", 18400, 60},
    };
    ASSERT_EQ(m->mutatott().size(), std::size(esetek));
    for (const Eset& e : esetek) {
        const Megfizetes::Sor* s = nullptr;
        for (const auto* x : m->mutatott())
            if (x->megnev == e.nev) s = x;
        ASSERT_TRUE(s) << e.nev;
        EXPECT_EQ(s->fiz[0], Decimal(e.jan)) << e.nev;
        must(m->szazalek_be(s, Decimal(e.q)));
    }
    must(m->alkalmaz());
    auto mezo09 = [&](const char* f) { return mezo(ber09, 2, f).as_decimal(); };
    struct Csoport {
        const char* szazalek;
        long long q;
    } csoportok[] = {{"esnyugjar", 50}, {"estbnyj", 50},  {"esnyugjar3", 40}, {"estbebt", 40},
                     {"esvalljar", 10}, {"esmvj", 80},    {"esmadjar", 30},   {"eseuhozz", 20},
                     {"eskkbjar", 100}, {"esstart", 100}, {"eskulonado", 100}, {"esfizszja", 60}};
    for (const Csoport& c : csoportok) EXPECT_EQ(mezo09(c.szazalek), Decimal(c.q)) << c.szazalek;
    EXPECT_EQ(mezo09("ebmvj"), Decimal(1200));
    EXPECT_EQ(mezo09("ebvalljar"), Decimal(70));
}

}  // namespace
}  // namespace vexo::payroll::lists
