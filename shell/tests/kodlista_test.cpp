// A list read in parts: its first part, each further part and the whole of it are the rows a
// list read at once holds, in record order and in a tag's order, with the cursor's filter, the
// list's own and deleted records; the cursor stays where it was; the list's last record is found
// from the table's end; a search finds in rows not read yet what it finds in the whole list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/table/cursor.h"
#include "platform/table/structure.h"
#include "shell/kodlista.h"
#include "tablefixture.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

template <typename T>
T must(Result<T> r) {
    EXPECT_TRUE(r.ok()) << r.error().message;
    return std::move(*r);
}
void must(const Status& st) { ASSERT_TRUE(st.ok()) << st.error().message; }

constexpr int kRekordok = 1000;

// Codes in an order of their own ("K0713", "K0426", ...), every seventh record deleted.
std::filesystem::path tabla(const TempFolder& d) {
    const auto p = d / "lista.dbf";
    EXPECT_TRUE(table::create_table(p.string(), {{"kod", 'C', 8}, {"csoport", 'N', 2}}).ok());
    auto c = must(table::Cursor::open(p.string(), table::OpenMode::Exclusive));
    for (int i = 1; i <= kRekordok; ++i) {
        const int k = (i * 389) % kRekordok;
        std::string kod = std::to_string(k);
        kod = "K" + std::string(4 - kod.size(), '0') + kod;
        must(c.append({{"kod", Value(kod)}, {"csoport", Value(Decimal(i % 5))}}));
        if (i % 7 == 0) must(c.delete_record());
    }
    must(c.create_tag({"kod", "kod"}));
    return p;
}

std::vector<uint32_t> sorai(const Kodlista& l) {
    std::vector<uint32_t> v;
    for (int s = 0; s < l.sorok(); ++s) v.push_back(l.recno(s));
    return v;
}

struct Eset {
    const char* nev;
    std::string sorrend;   // "" record order
    bool szurt = false;    // the cursor's filter: group 2 left out
    bool sajat = false;    // the list's own filter: group 4 left out
    bool torolt = false;   // deleted records shown
};

const Eset kEsetek[] = {
    {"record order"},
    {"record order, filtered", "", true},
    {"record order, both filters", "", true, true},
    {"tag order, filtered", "kod", true},
    {"tag order, deleted shown, own filter", "kod", false, true, true},
};

void allit(table::Cursor& c, Kodlista& l, const Eset& e) {
    must(c.set_order(e.sorrend));
    c.set_show_deleted(e.torolt);
    if (e.szurt) c.set_filter([](const table::Record& r) { return r.get("csoport")->as_decimal() != Decimal(2); });
    if (e.sajat) l.set_szuro([](const table::Record& r) { return r.get("csoport")->as_decimal() != Decimal(4); });
}

}  // namespace

TEST(KodlistaReszenkent, EveryPartIsTheRowsOfTheWholeList) {
    TempFolder d;
    const auto p = tabla(d);
    for (const Eset& e : kEsetek) {
        SCOPED_TRACE(e.nev);
        auto egesz_c = must(table::Cursor::open(p.string()));
        Kodlista egesz(egesz_c);
        allit(egesz_c, egesz, e);
        must(egesz.olvas());
        ASSERT_TRUE(egesz.teljes());
        const std::vector<uint32_t> mind = sorai(egesz);
        ASSERT_GT(mind.size(), 500u);

        auto c = must(table::Cursor::open(p.string()));
        Kodlista l(c);
        allit(c, l, e);
        l.set_reszenkent(true);
        must(c.go_top());
        must(l.olvas());
        EXPECT_FALSE(l.teljes());
        EXPECT_LT(l.sorok(), 200) << "the first part is the first screen and some more";
        EXPECT_GE(l.sorok(), 30);
        EXPECT_EQ(sorai(l), std::vector<uint32_t>(mind.begin(), mind.begin() + l.sorok()));
        EXPECT_EQ(l.aktualis(), 0) << "the first row current";
        EXPECT_EQ(must(l.utolso_recno()), mind.back()) << "found from the end, nothing read before it";
        EXPECT_FALSE(l.teljes());

        // The cursor on a row of the first part stays there while the list reads on.
        const uint32_t itt = l.recno(7);
        must(c.go_to(itt));
        must(l.tovabb(400));
        EXPECT_EQ(c.recno(), itt);
        ASSERT_GT(l.sorok(), 400);
        EXPECT_EQ(sorai(l), std::vector<uint32_t>(mind.begin(), mind.begin() + l.sorok()));
        must(l.mind());
        EXPECT_TRUE(l.teljes());
        EXPECT_EQ(sorai(l), mind);
        EXPECT_EQ(c.recno(), itt);
        for (uint32_t r : {mind[3], mind[450], mind.back()}) EXPECT_EQ(l.sor_of(r), egesz.sor_of(r));

        // Read again with the cursor far down: the list reads as far as its record.
        const uint32_t lent = mind[mind.size() - 20];
        must(c.go_to(lent));
        must(l.olvas());
        EXPECT_EQ(c.recno(), lent);
        EXPECT_EQ(l.aktualis(), int(mind.size()) - 20);
        EXPECT_EQ(sorai(l), std::vector<uint32_t>(mind.begin(), mind.begin() + l.sorok()));
    }
}

TEST(KodlistaReszenkent, ASearchReadsOnAsFarAsItsRow) {
    TempFolder d;
    const auto p = tabla(d);
    for (Kereses k : {Kereses::Index, Kereses::Elotag}) {
        auto egesz_c = must(table::Cursor::open(p.string()));
        must(egesz_c.set_order("kod"));
        Kodlista egesz(egesz_c, "kod", k);
        must(egesz.olvas());
        auto c = must(table::Cursor::open(p.string()));
        must(c.set_order("kod"));
        Kodlista l(c, "kod", k);
        l.set_reszenkent(true);
        must(l.olvas());
        for (const char* t : {"K09", "K0001", "K05", "K0999", "X", ""}) {
            SCOPED_TRACE(std::string(t) + (k == Kereses::Index ? " (index)" : " (scan)"));
            auto vart = must(egesz.keres(t));
            auto kapott = must(l.keres(t));
            ASSERT_EQ(kapott.has_value(), vart.has_value());
            if (!vart) continue;
            EXPECT_EQ(*kapott, *vart);
            EXPECT_EQ(l.recno(*kapott), egesz.recno(*vart));
        }
    }
}

TEST(KodlistaReszenkent, AnEmptyListAndOneOfAFewRowsAreWholeAtOnce) {
    TempFolder d;
    const auto p = tabla(d);
    auto c = must(table::Cursor::open(p.string()));
    Kodlista l(c);
    l.set_reszenkent(true);
    c.set_filter([](const table::Record&) { return false; });
    must(l.olvas());
    EXPECT_TRUE(l.ures());
    EXPECT_TRUE(l.teljes());
    EXPECT_EQ(must(l.utolso_recno()), 0u);
    c.set_filter([](const table::Record& r) { return r.get("kod")->text() < "K0010"; });
    must(l.olvas());
    EXPECT_TRUE(l.teljes());
    EXPECT_EQ(l.sorok(), 9);  // K0000..K0009 but the deleted one
}
