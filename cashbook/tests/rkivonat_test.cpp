#include "cashbook/rkivonat.h"

#include <gtest/gtest.h>

#include <map>

#include "urlapfixture.h"

namespace vexo::cashbook {
namespace {

using namespace testing;

class Kivonatok : public UrlapTeszt {
protected:
    Kivonat nyit(KivonatFajta f) {
        return must(Kivonat::nyit(f, {g.hova, g.hovape, fs::current_path(), g.ev, CollationKind::Hungarian}));
    }
    struct Ossz {
        std::string gyujto, rovat, nev, gynev;
        int64_t menny, netto, afa, brutto;
    };
    static std::string t(table::Cursor& c, const char* f) {
        if (c.field_index(f) < 0) return {};
        std::string s = must(c.get(f)).text();
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    static int64_t n(table::Cursor& c, const char* f) { return *must(c.get(f)).as_decimal().to_int64(); }
    std::vector<Ossz> osszesito(Kivonat& k) {
        std::vector<Ossz> out;
        table::Cursor& c = k.osszesito();
        for (must(c.go_top()); !c.eof(); must(c.skip()))
            out.push_back({t(c, "gyujtokod"), t(c, "rovatszam"), t(c, "rovatnev"), t(c, "gyujtonev"), n(c, "menny"),
                           n(c, "netto"), n(c, "afa"), n(c, "brutto")});
        return out;
    }
    std::vector<std::string> sorrend(Kivonat& k, const char* tag, const char* mezo = "rovatszam") {
        std::vector<std::string> out;
        table::Cursor& c = k.osszesito();
        must(c.set_order(tag));
        for (must(c.go_top()); !c.eof(); must(c.skip())) out.push_back(t(c, "gyujtokod") + "/" + t(c, mezo));
        return out;
    }
    size_t tetelek(Kivonat& k) {
        size_t db = 0;
        table::Cursor& c = k.tetelek();
        for (must(c.go_top()); !c.eof(); must(c.skip())) ++db;
        return db;
    }
};

TEST_F(Kivonatok, LinesSumByCodeOnlyDigitFirstCodesCountUnknownCodesAreNamed) {
    // Line 1 and line 3 with one code, line 2 blank; a code beginning with a letter and a blank
    // code with amounts are passed over.
    tetel(nap(2014, 3, 1), false, "P",
          {sor("5100", 3, 100, 27), sor("", 0, 0, 0), sor("5100", 3, -10, -2), sor("X100", 3, 999, 0), sor("", 0, 55, 0)},
          {{"sorszam", Value(Decimal(1))}, {"bizszam", Value(std::string(40, 'B'))}, {"cegnev", Value("Nagyon hosszú partnernév Kft.")},
           {"szoveg", Value("Anyag")}, {"gyujto", Value("A1")}});
    tetel(nap(2014, 3, 31), true, "B", {sor("9999", 1, 7, 0, 99)}, {{"sorszam", Value(Decimal(2))}});
    tetel(nap(2014, 4, 1), true, "P", {sor("1100", 1, 1000, 270)}, {{"sorszam", Value(Decimal(3))}});
    auto k = nyit(KivonatFajta::Rovat);
    EXPECT_TRUE(must(k.futtat(nap(2014, 3, 1), nap(2014, 3, 31))));
    auto o = osszesito(k);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].rovat, "5100");
    EXPECT_EQ(o[0].nev, "Anyagbeszerzés");
    EXPECT_EQ(o[0].menny, 2) << "lines are counted, not entries";
    EXPECT_EQ(o[0].netto, 90);
    EXPECT_EQ(o[0].afa, 25);
    EXPECT_EQ(o[0].brutto, 115);
    EXPECT_EQ(o[1].rovat, "9999");
    EXPECT_EQ(o[1].nev, kIsmeretlenRovat);
    // The items: one per line summed, the entry's data cut to the fields.
    EXPECT_EQ(tetelek(k), 3u);
    table::Cursor& c = k.tetelek();
    must(c.go_top());
    EXPECT_EQ(t(c, "bizszam"), std::string(40, 'B'));
    EXPECT_EQ(t(c, "cegnev"), "Nagyon hosszú partne");
    EXPECT_EQ(t(c, "bevetel"), "kiadás");
    EXPECT_EQ(t(c, "afaszaz"), "27%");
    EXPECT_EQ(t(c, "gyujto"), "A1");
    EXPECT_EQ(n(c, "cegkod"), 0);
    must(c.go_to(3));
    EXPECT_EQ(t(c, "bevetel"), "bevétel");
    EXPECT_EQ(t(c, "afaszaz"), "") << "a rate code the year's table lacks";
    // The details of a code: its lines only.
    must(k.kovet(1));
    EXPECT_EQ(tetelek(k), 2u);
    EXPECT_EQ(k.reszletek_cim(1), "5100 - Anyagbeszerzés");
    EXPECT_EQ(k.penztar_nev("P"), "Pénztár");
    EXPECT_EQ(k.penztar_nev("Q"), "");
    // Running twice gives the same tables; a period without lines finds nothing.
    EXPECT_TRUE(must(k.futtat(nap(2014, 3, 1), nap(2014, 3, 31))));
    EXPECT_EQ(osszesito(k).size(), 2u);
    EXPECT_EQ(tetelek(k), 3u);
    EXPECT_FALSE(must(k.futtat(nap(2014, 5, 1), nap(2014, 4, 1))));
    EXPECT_TRUE(osszesito(k).empty());
}

TEST_F(Kivonatok, NameOrderKeepsTheRunsOrderForEqualNames) {
    {
        auto rov = must(table::Cursor::open("rovatok.dbf"));
        must(rov.append({{"rovatszam", Value("5200")}, {"rovatnev", Value("Anyagbeszerzés")}, {"oszlop", Value(Decimal(3))}}));
    }
    tetel(nap(2014, 3, 1), false, "P", {sor("5200", 3, 1, 0), sor("1100", 1, 2, 0), sor("5100", 3, 3, 0)});
    auto k = nyit(KivonatFajta::Rovat);
    must(k.futtat(nap(2014, 1, 1), nap(2014, 12, 31)));
    EXPECT_EQ(sorrend(k, "rovatszam"), (std::vector<std::string>{"/1100", "/5100", "/5200"}));
    EXPECT_EQ(sorrend(k, "rovatnev"), (std::vector<std::string>{"/5200", "/5100", "/1100"}))
        << "Anyagbeszerzés twice, in the order of the run, before Árbevétel";
}

TEST_F(Kivonatok, ByCollectorSumsEqualTheCodeExtractLessTheEntriesWithoutCollector) {
    {
        auto gy = must(table::Cursor::open("gyujtok.dbf"));
        must(gy.append({{"gyujtosz", Value("B2")}, {"gyujtonev", Value("Bolt")}}));
    }
    tetel(nap(2014, 2, 1), false, "P", {sor("5100", 3, 100, 27), sor("5300", 5, 40, 10)}, {{"gyujto", Value("B2")}});
    tetel(nap(2014, 2, 2), false, "P", {sor("5100", 3, 200, 54)}, {{"gyujto", Value("A1")}});
    tetel(nap(2014, 2, 3), false, "P", {sor("5100", 3, 400, 108)});  // no collector
    tetel(nap(2014, 2, 4), false, "P", {sor("5100", 3, 800, 0)}, {{"gyujto", Value("Z9")}});
    tetel(nap(2014, 2, 5), false, "P", {sor("5300", 5, 5, 1)}, {{"gyujto", Value("A1")}});
    auto r = nyit(KivonatFajta::Rovat);
    auto gk = nyit(KivonatFajta::Gyujto);
    Date tol = nap(2014, 1, 1), ig = nap(2014, 12, 31);
    must(r.futtat(tol, ig));
    must(gk.futtat(tol, ig));
    auto osszes = osszesito(gk);
    ASSERT_EQ(osszes.size(), 5u);
    // In collector order, codes within a collector; the run's first row is B2/5100.
    EXPECT_EQ(sorrend(gk, "gyujtokod"), (std::vector<std::string>{"A1/5100", "A1/5300", "B2/5100", "B2/5300", "Z9/5100"}));
    EXPECT_EQ(sorrend(gk, "rovatszam"), (std::vector<std::string>{"B2/5100", "A1/5100", "Z9/5100", "B2/5300", "A1/5300"}))
        << "one code under several collectors in the run's order";
    std::map<std::string, Ossz> per_kod;
    for (auto& o : osszes) {
        if (o.gyujto == "Z9") {
            EXPECT_EQ(o.gynev, kIsmeretlenGyujto);
            EXPECT_EQ(o.nev, "Anyagbeszerzés") << "the code's name is still found";
        }
        if (o.gyujto == "B2") {
            EXPECT_EQ(o.gynev, "Bolt");
        }
        Ossz& s = per_kod[o.rovat];
        s.menny += o.menny;
        s.netto += o.netto;
        s.afa += o.afa;
        s.brutto += o.brutto;
    }
    for (auto& o : osszesito(r)) {
        // The code extract less the entry without a collector (5100: 1 line, 400 + 108).
        bool hatso = o.rovat == "5100";
        EXPECT_EQ(per_kod[o.rovat].menny, o.menny - (hatso ? 1 : 0)) << o.rovat;
        EXPECT_EQ(per_kod[o.rovat].netto, o.netto - (hatso ? 400 : 0)) << o.rovat;
        EXPECT_EQ(per_kod[o.rovat].afa, o.afa - (hatso ? 108 : 0)) << o.rovat;
        EXPECT_EQ(per_kod[o.rovat].brutto, o.brutto - (hatso ? 508 : 0)) << o.rovat;
    }
    EXPECT_EQ(tetelek(gk), 5u) << "no items of the entry without a collector";
    // The details of A1/5100 only.
    must(gk.osszesito().set_order("gyujtokod"));
    must(gk.osszesito().go_top());
    uint32_t a1 = gk.osszesito().recno();
    must(gk.kovet(a1));
    EXPECT_EQ(tetelek(gk), 1u);
    EXPECT_EQ(gk.reszletek_cim(a1), "A1 - Iroda / 5100 - Anyagbeszerzés");
}

TEST_F(Kivonatok, TheCollectorExtractCutsDocumentNumbersTo15) {
    tetel(nap(2014, 2, 1), false, "P", {sor("5100", 3, 1, 0)}, {{"gyujto", Value("A1")}, {"bizszam", Value("12345678901234567890")}});
    auto gk = nyit(KivonatFajta::Gyujto);
    must(gk.futtat(nap(2014, 1, 1), nap(2014, 12, 31)));
    must(gk.tetelek().go_top());
    EXPECT_EQ(t(gk.tetelek(), "bizszam"), "123456789012345");
}

TEST_F(Kivonatok, From2021TheRateNamesComeFromThatYearsTable) {
    {
        auto c = must(table::Cursor::open("afak21.dbf"));
        must(c.append({{"afakod", Value(Decimal(12))}, {"afanev", Value("AAM")}}));
    }
    tetel(nap(2014, 2, 1), false, "P", {sor("5100", 3, 1, 0, 12)});
    auto k = must(Kivonat::nyit(KivonatFajta::Rovat, {g.hova, g.hovape, fs::current_path(), 2021, CollationKind::Hungarian}));
    must(k.futtat(nap(2014, 1, 1), nap(2014, 12, 31)));
    must(k.tetelek().go_top());
    EXPECT_EQ(t(k.tetelek(), "afaszaz"), "AAM");
}

// Two lines of one code whose sum needs eleven digits: the ten-digit summary field cannot hold it,
// and the run stops naming the row instead of storing a cut figure.
// The extracts' work tables are as wide as the book's amounts: a sum beyond ten digits is listed.
TEST_F(Kivonatok, ASumBeyondTenDigitsIsListed) {
    tetel(nap(2014, 2, 1), false, "P", {sor("5100", 3, 6000000000LL, 0)}, {{"gyujto", Value("A1")}});
    tetel(nap(2014, 2, 2), false, "P", {sor("5100", 3, 6000000000LL, 0)}, {{"gyujto", Value("A1")}});
    for (KivonatFajta f : {KivonatFajta::Rovat, KivonatFajta::Gyujto}) {
        Kivonat k = nyit(f);
        EXPECT_TRUE(must(k.futtat(nap(2014, 1, 1), nap(2014, 12, 31))));
        must(k.osszesito().go_top());
        EXPECT_EQ(must(k.osszesito().get("netto")).as_decimal(), Decimal(12000000000LL));
    }
}

}  // namespace
}  // namespace vexo::cashbook
