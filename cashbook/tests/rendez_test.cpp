// The re-sort: date order kept stable, deleted entries dropped, numbers, running totals,
// column amounts and desk balances from the entries alone; refused whole while another user
// has the books open; the on-disk mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

#include "cashbook/rendez.h"
#include "konyvfixture.h"
#include "platform/core/path.h"
#include "platform/table/structure.h"
#include "shell/rendezjel.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Rendez : public Konyvek {
protected:
    RendezUtak utak() const { return {g.hova, g.hovape, g.ktar}; }
    std::string bizszam(uint32_t r) {
        std::string t = mezo(g.hova, r, "bizszam").text();
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
    static std::string fajl(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(Rendez, TheWorkedExampleAndAnUnknownDesk) {
    bank("B", "Bank");
    tetel(nap(2014, 1, 10), true, "P", {sor("1100", 1, 1000, 270)}, {{"bizszam", Value("E1")}});
    tetel(nap(2014, 1, 12), false, "B", {sor("5100", 3, 500, 135)}, {{"bizszam", Value("E2")}});
    // A desk code that names no desk moves the bank balance and no desk's balance.
    tetel(nap(2014, 1, 13), false, "X", {sor("5300", 5, 100, 0, 4)}, {{"bizszam", Value("E3")}});
    ASSERT_TRUE(rendezes(utak()).ok());

    struct Vart {
        const char* mezo;
        long long e1, e2, e3;
    };
    const Vart vart[] = {
        {"sorszam", 1, 2, 3},      {"go1", 1000, 1000, 1000}, {"go3", 0, 500, 500},    {"go5", 0, 0, 100},
        {"gafabe", 270, 270, 270}, {"gafavi", 0, 135, 135},   {"penzegyenl", 1270, 1270, 1270},
        {"bankegyenl", 0, -635, -735}, {"bevetelek", 1000, 0, 0}, {"fiz_afa", 270, 0, 0},
        {"bev_osszes", 1270, 0, 0}, {"anyag_aru", 0, 500, 0}, {"egyeb_raf", 0, 0, 100},
        {"levonh_afa", 0, 135, 0}, {"kia_osszes", 0, 635, 100},
    };
    for (const Vart& v : vart) {
        EXPECT_EQ(szam(g.hova, 1, v.mezo), v.e1) << v.mezo;
        EXPECT_EQ(szam(g.hova, 2, v.mezo), v.e2) << v.mezo;
        EXPECT_EQ(szam(g.hova, 3, v.mezo), v.e3) << v.mezo;
    }
    EXPECT_EQ(egyenleg("P"), 1270);
    EXPECT_EQ(egyenleg("B"), -635);
}

// The column rule's edges: an expense line booked in an income column, an entry whose single
// line has no column, and a bank's negative opening entry "NY-" of 1 January.
TEST_F(Rendez, ColumnsOfTheOtherSideNoColumnAndANegativeOpening) {
    bank("B", "Bank");
    tetel(nap(2014, 1, 1), true, "B", {sor("2", 2, -1000, 0, 4)}, {{"bizszam", Value("NY-B")}});
    tetel(nap(2014, 1, 5), false, "P", {sor("5100", 3, 100, 27), sor("1100", 1, 200, 0, 4)}, {{"bizszam", Value("K1")}});
    tetel(nap(2014, 1, 6), true, "P", {sor("9999", 0, 500, 135)}, {{"bizszam", Value("B1")}});
    ASSERT_TRUE(rendezes(utak()).ok());
    struct Vart {
        const char* mezo;
        long long ny, kiadas, oszlop_nelkul;
    };
    const Vart vart[] = {
        {"go1", 0, 200, 200},           {"go2", -1000, -1000, -1000}, {"go3", 0, 100, 100},
        {"gafabe", 0, 0, 135},          {"gafavi", 0, 27, 27},        {"bankegyenl", -1000, -1000, -1000},
        {"penzegyenl", 0, -327, 308},   {"e_n_k_bev", -1000, 0, 0},   {"bevetelek", 0, 0, 0},
        {"anyag_aru", 0, 100, 0},       {"levonh_afa", 0, 27, 0},     {"kia_osszes", 0, 327, 0},
        {"fiz_afa", 0, 0, 135},         {"bev_osszes", -1000, 0, 635},
    };
    for (const Vart& v : vart) {
        EXPECT_EQ(szam(g.hova, 1, v.mezo), v.ny) << v.mezo;
        EXPECT_EQ(szam(g.hova, 2, v.mezo), v.kiadas) << v.mezo;
        EXPECT_EQ(szam(g.hova, 3, v.mezo), v.oszlop_nelkul) << v.mezo;
    }
    EXPECT_EQ(egyenleg("B"), -1000);
    EXPECT_EQ(egyenleg("P"), 308);
}

TEST_F(Rendez, DateOrderIsStableDeletedEntriesGoAndASecondRunChangesNothing) {
    tetel(nap(2014, 3, 5), true, "P", {sor("1100", 1, 100, 0, 4)}, {{"bizszam", Value("M1")}, {"sorszam", Value(Decimal(7))}});
    tetel(nap(2014, 2, 1), true, "P", {sor("1100", 1, 200, 0, 4)}, {{"bizszam", Value("F1")}});
    tetel(nap(2014, 3, 5), true, "P", {sor("1100", 1, 300, 0, 4)}, {{"bizszam", Value("M2")}});
    tetel(nap(2014, 2, 20), true, "P", {sor("1100", 1, 400, 0, 4)}, {{"bizszam", Value("TOROLT")}});
    tetel(nap(2014, 3, 5), true, "P", {sor("1100", 1, 500, 0, 4)}, {{"bizszam", Value("M3")}});
    {
        auto c = must(table::Cursor::open(g.hova));
        must(c.go_to(4));
        must(c.delete_record());
    }
    ASSERT_TRUE(rendezes(utak()).ok());
    ASSERT_EQ(darab(g.hova), 4u);
    const char* sorrend[] = {"F1", "M1", "M2", "M3"};
    for (uint32_t r = 1; r <= 4; ++r) {
        EXPECT_EQ(bizszam(r), sorrend[r - 1]) << r;
        EXPECT_EQ(szam(g.hova, r, "sorszam"), r);
    }
    EXPECT_EQ(szam(g.hova, 4, "go1"), 1100);
    EXPECT_EQ(szam(g.hova, 4, "penzegyenl"), 1100);
    EXPECT_EQ(egyenleg("P"), 1100);

    std::string elso = fajl(resolve_nocase(g.hova));
    ASSERT_TRUE(rendezes(utak()).ok());
    std::string masodik = fajl(resolve_nocase(g.hova));
    ASSERT_EQ(elso.size(), masodik.size());
    // Everything but the header's date of the last update is the same.
    EXPECT_EQ(elso.substr(4), masodik.substr(4));
}

TEST_F(Rendez, AnEmptyBookZeroesEveryDesk) {
    bank("B", "Bank");
    {
        auto pb = must(table::Cursor::open(g.hovape));
        must(pb.go_top());
        must(pb.set("egyenleg", Value(Decimal(5000))));
    }
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_EQ(egyenleg("P"), 0);
    EXPECT_EQ(egyenleg("B"), 0);
}

TEST_F(Rendez, AnotherUserHoldingEitherTableChangesNothingAndTheMarkStays) {
    tetel(nap(2014, 3, 5), true, "P", {sor("1100", 1, 100, 0, 4)});
    tetel(nap(2014, 2, 1), true, "P", {sor("1100", 1, 200, 0, 4)});
    must(shell::rendezes_jelol(g.ktar));
    std::string elotte = fajl(resolve_nocase(g.hova));
    for (const std::string& tabla : {g.hova, g.hovape}) {
        auto masik = must(table::Cursor::open(tabla));
        Status st = rendezes(utak());
        ASSERT_FALSE(st.ok()) << tabla;
        EXPECT_EQ(st.error().kind, ErrorKind::Locked);
        EXPECT_EQ(st.error().message, kRendezFoglalt);
        EXPECT_EQ(fajl(resolve_nocase(g.hova)), elotte);
        EXPECT_TRUE(shell::rendezes_kell(g.ktar));
    }
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_FALSE(shell::rendezes_kell(g.ktar));
    EXPECT_EQ(szam(g.hova, 1, "netto1"), 200);
}

TEST_F(Rendez, ProgressOncePerEntry) {
    for (int i = 0; i < 5; ++i) tetel(nap(2014, 1, 5 - i), true, "P", {sor("1100", 1, 10, 0, 4)});
    std::vector<std::pair<int64_t, int64_t>> lepesek;
    ASSERT_TRUE(rendezes(utak(), [&](int64_t i, int64_t n) { lepesek.emplace_back(i, n); }).ok());
    ASSERT_EQ(lepesek.size(), 5u);
    EXPECT_EQ(lepesek.front(), (std::pair<int64_t, int64_t>{1, 5}));
    EXPECT_EQ(lepesek.back(), (std::pair<int64_t, int64_t>{5, 5}));
}

TEST_F(Rendez, ATotalThatDoesNotFitItsFieldLeavesTheOldBook) {
    // Twelve-digit grosses on both sides of 10^13: the cash balance of the second is 14 digits
    // with its sign, one more than the field holds.
    tetel(nap(2014, 1, 1), false, "P", {sor("5100", 3, 6000000000000LL, 0, 4)});
    tetel(nap(2014, 1, 2), false, "P", {sor("5100", 3, 6000000000000LL, 0, 4)});
    tetel(nap(2014, 1, 3), true, "P", {sor("1100", 1, 123456789, 0, 4)});
    std::string elotte = fajl(resolve_nocase(g.hova));
    Status st = rendezes(utak());
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Overflow) << st.error().message;
    EXPECT_EQ(fajl(resolve_nocase(g.hova)), elotte);
    EXPECT_TRUE(shell::rendezes_kell(g.ktar)) << "the mark stays for the next try";

    // Without the second entry: -6 000 000 000 000 and the income after it, digit by digit.
    {
        auto c = must(table::Cursor::open(g.hova));
        must(c.go_to(2));
        must(c.delete_record());
    }
    ASSERT_TRUE(rendezes(utak()).ok());
    EXPECT_EQ(mezo(g.hova, 1, "penzegyenl").as_decimal(), Decimal(-6000000000000LL));
    EXPECT_EQ(szam(g.hova, 2, "penzegyenl"), -6000000000000LL + 123456789);
    EXPECT_EQ(szam(g.hova, 2, "go1"), 123456789);
    EXPECT_EQ(szam(g.hova, 2, "go3"), 6000000000000LL);
}

// A number another program wrote wrongly stops the re-sort with the entry it stands in named,
// so that the user can find and mend it; the old book stays.
TEST_F(Rendez, ADamagedNumberNamesItsEntry) {
    tetel(nap(2014, 1, 1), false, "P", {sor("5100", 3, 100, 0, 4)}, {{"sorszam", Value(Decimal(1))}});
    tetel(nap(2014, 1, 2), false, "P", {sor("5100", 3, 200, 0, 4)},
          {{"sorszam", Value(Decimal(2))}, {"bizszam", Value("KP-7")}});
    {
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        const table::Schema& s = c.schema();
        const auto& f = s.field(s.find("netto1"));
        const std::string kep = "12x45";
        std::fstream io(resolve_nocase(g.hova), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(std::streamoff(s.header_length()) + std::streamoff(s.record_length()) + f.offset + f.width - kep.size());
        io.write(kep.data(), std::streamsize(kep.size()));
    }
    std::string elotte = fajl(resolve_nocase(g.hova));
    Status st = rendezes(utak());
    ASSERT_FALSE(st.ok());
    for (const char* resz : {"2. rekord", "KP-7", "2014.01.02", "NETTO1"})
        EXPECT_NE(st.error().message.find(resz), std::string::npos) << resz << ": " << st.error().message;
    EXPECT_EQ(fajl(resolve_nocase(g.hova)), elotte);
}

TEST_F(Rendez, TheFastWriterWritesWhatTheTableEngineWrites) {
    auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
    const table::Schema& s = c.schema();
    auto m = must(VexoMezok::of(s));
    KepIro iro(s, m);
    for (long long v : {0LL, 7LL, 10LL, 99LL, 100LL, 12345LL, -1LL, -635LL, -9999999999999LL, 99999999999999LL}) {
        Futo f;
        f.go[3] = Decimal(v);
        f.bankegyenl = Decimal(v);
        OszlopOsszegek o;
        o.ertek[12] = Decimal(v);
        std::string gyors = s.blank_record(), motor = s.blank_record();
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(iro.ir(f, o, 42, gyors.data()).ok()) << v;  // formatted, then reused
        for (int fld : {m.go[3], m.bankegyenl, m.oszlopmezo[12]}) ASSERT_TRUE(s.encode(s.field(fld), Value(Decimal(v)), motor.data()).ok());
        ASSERT_TRUE(s.encode(s.field(m.sorszam), Value(Decimal(42)), motor.data()).ok());
        for (int fld : {m.go[3], m.bankegyenl, m.oszlopmezo[12], m.sorszam})
            EXPECT_EQ(gyors.substr(s.field(fld).offset, s.field(fld).width), motor.substr(s.field(fld).offset, s.field(fld).width))
                << v;
    }
    Futo tul;
    tul.penzegyenl = Decimal(-10000000000000LL);
    std::string kep = s.blank_record();
    EXPECT_EQ(iro.ir(tul, OszlopOsszegek{}, 1, kep.data()).error().kind, ErrorKind::Overflow);
}

TEST_F(Rendez, ABookOfManyBlocksEndsWithTheTotalsOfTheWholeBook) {
    bank("B", "Bank");
    {
        auto c = must(table::Cursor::open(g.hova));
        for (int i = 0; i < 10000; ++i) {
            bool be = i % 3 != 0;
            must(c.append({{"datum", Value(nap(2014, 12 - i % 12, 1 + i % 28))}, {"bevet", Value(be)},
                           {"penzkod", Value(i % 4 == 0 ? "B" : "P")}, {"oszlop1", Value(Decimal(be ? 1 : 3 + i % 7))},
                           {"netto1", Value(Decimal(100 + i))}, {"afa1", Value(Decimal(i % 27))},
                           {"afaossz", Value(Decimal(i % 27))}, {"bruttossz", Value(Decimal(100 + i + i % 27))}}));
        }
    }
    Kezdet vart;
    {
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        auto pb = must(table::Cursor::open(g.hovape, table::OpenMode::ReadOnly));
        vart = must(kezdet(c, must(Penztarak::of(pb)), true));
    }
    ASSERT_TRUE(rendezes(utak()).ok());
    auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
    auto m = must(VexoMezok::of(c.schema()));
    must(c.go_bottom());
    EXPECT_EQ(must(futo_of(c.record(), m)), vart.futo);
    EXPECT_EQ(szam(g.hova, 10000, "sorszam"), 10000);
    Date elozo;
    for (uint32_t r = 1; r <= 10000; r += 997) {
        Date d = mezo(g.hova, r, "datum").date();
        EXPECT_LE(elozo, d);
        elozo = d;
    }
    EXPECT_EQ(egyenleg("P") + egyenleg("B"), int64_t(*(vart.futo.penzegyenl + vart.futo.bankegyenl).to_int64()));
}

namespace {

// The re-sort as one pass over the book in the new order on a single thread, entry after entry:
// what the re-sort on several threads must write byte for byte.
Status egy_menetben(const RendezUtak& u) {
    auto vexo = table::Cursor::open(u.hova, table::OpenMode::Exclusive);
    if (!vexo) return vexo.error();
    auto pb = table::Cursor::open(u.hovape, table::OpenMode::Exclusive);
    if (!pb) return pb.error();
    auto m = VexoMezok::of(vexo->schema());
    if (!m) return m.error();
    auto desks = Penztarak::of(*pb);
    if (!desks) return desks.error();
    // Date order (none first), entries of one date in record order.
    std::vector<std::pair<int, uint32_t>> napok;
    std::string buf;
    for (uint32_t r = 1; r <= vexo->table().count(); ++r) {
        auto rec = vexo->table().read(r, buf);
        if (!rec) return rec.error();
        if (rec->deleted()) continue;
        auto d = rec->get(m->datum);
        if (!d) return d.error();
        const Date nap = d->date();
        napok.emplace_back(nap.is_empty() ? 0 : nap.year() * 10000 + nap.month() * 100 + nap.day(), r);
    }
    std::stable_sort(napok.begin(), napok.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint32_t> sorrend;
    for (const auto& n : napok) sorrend.push_back(n.second);
    std::vector<Decimal> egyenleg(desks->sorok().size());
    Futo futo;
    KepIro iro(vexo->schema(), *m);
    Tetel e;
    VEXO_TRY(table::rewrite_records(*vexo, sorrend, [&](size_t i, const table::Record& r, char* image) -> Status {
        if (Status st = tetel_be(r, *m, e, true); !st.ok()) return tetel_hiba(r, st.error());
        const Penztar* d = desks->keres(e.penzkod);
        if (d) egyenleg[size_t(d - desks->sorok().data())] += egyenleg_valtozas(e);
        futo.hozzaad(e, d && d->penztar);
        return iro.ir(futo, oszlop_osszegek(e), int64_t(i) + 1, image);
    }));
    for (size_t i = 0; i < desks->sorok().size(); ++i) {
        VEXO_TRY(pb->go_to(desks->sorok()[i].recno));
        VEXO_TRY(pb->set("egyenleg", Value(egyenleg[i])));
    }
    return {};
}

}  // namespace

// A book of many blocks with every kind of entry the re-sort meets: several cash desks and
// banks, a code that names no desk and a blank one, negative amounts, many entries of one date
// and some without a date, deleted records, lines beyond the first with no column, columns of
// the other side or outside 1-9, a number another program wrote with decimals. The re-sort
// writes what one pass over the book writes, the desks' balances too; where it fails, it
// fails with the same message (the first faulty entry of the new order is named).
TEST_F(Rendez, TheBlocksOnSeveralThreadsWriteWhatOnePassWrites) {
    bank("B", "Bank");
    bank("Q", "Második pénztár", true);
    bank("K", "Másik bank");
    constexpr int kDarab = 12000;
    {
        auto c = must(table::Cursor::open(g.hova));
        std::mt19937 rnd(11);
        const char* kodok[] = {"P", "B", "Q", "K", "X", ""};
        for (int i = 0; i < kDarab; ++i) {
            bool be = rnd() % 2 == 0;
            table::FieldValues v;
            int sorok = 1 + int(rnd() % 6);
            Decimal afaossz, brutto;
            for (int n = 1; n <= sorok; ++n) {
                int oszlop = int(rnd() % 10);
                long long netto = (long long)(rnd() % 2000000) - 400000, afa = (long long)(rnd() % 50000) - 10000;
                v.insert(v.end(), {{sormezo("oszlop", n), Value(Decimal(oszlop))}, {sormezo("netto", n), Value(Decimal(netto))},
                                   {sormezo("afa", n), Value(Decimal(afa))}, {sormezo("rovat", n), Value("5100")}});
                afaossz += Decimal(afa);
                brutto += Decimal(netto + afa);
            }
            Date d = rnd() % 50 == 0 ? Date() : nap(2014, 1 + int(rnd() % 12), 1 + int(rnd() % (i % 5 == 0 ? 1 : 28)));
            v.insert(v.end(), {{"datum", Value(d)}, {"bevet", Value(be)}, {"penzkod", Value(kodok[rnd() % 6])},
                               {"afaossz", Value(afaossz)}, {"bruttossz", Value(rnd() % 7 == 0 ? Decimal(-1) : brutto)},
                               {"sorszam", Value(Decimal(int64_t(rnd() % 999)))}, {"bizszam", Value("B-" + std::to_string(i))}});
            must(c.append(v));
            if (i % 13 == 5) must(c.delete_record());
        }
    }
    // Raw bytes into a field of a record, as another program may have written them.
    auto kep = [&](uint32_t recno, const char* mezo, const std::string& bajtok) {
        auto c = must(table::Cursor::open(g.hova, table::OpenMode::ReadOnly));
        const table::Schema& s = c.schema();
        const auto& f = s.field(s.find(mezo));
        std::fstream io(resolve_nocase(g.hova), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(std::streamoff(s.header_length()) + std::streamoff(s.record_length()) * (recno - 1) + f.offset + f.width -
                 std::streamoff(bajtok.size()));
        io.write(bajtok.data(), std::streamsize(bajtok.size()));
    };
    kep(7, "netto1", "100.50");
    kep(8, "afaossz", "-3.25");
    const std::string konyv = resolve_nocase(g.hova), penztarak = resolve_nocase(g.hovape);
    const std::string eredeti = fajl(konyv), eredeti_pb = fajl(penztarak);
    auto vissza = [&] {
        std::ofstream(konyv, std::ios::binary | std::ios::trunc) << eredeti;
        std::ofstream(penztarak, std::ios::binary | std::ios::trunc) << eredeti_pb;
        ::unlink(sibling_path(g.hova, ".lvx").c_str());
    };
    auto egyenlegek = [&] {
        std::vector<int64_t> out;
        for (const char* k : {"P", "B", "Q", "K"}) out.push_back(egyenleg(k));
        return out;
    };

    struct Eset {
        const char* mi;
        std::function<void()> ront;  // what is done to the book first
    };
    const Eset esetek[] = {
        {"the whole book", [] {}},
        // Damaged numbers in two blocks far apart: the one that comes first in date order is
        // named, whichever block is read first.
        {"two damaged numbers", [&] { kep(11000, "netto1", "9x9"), kep(300, "afa1", "1y"); }},
        // A running total out of its field in an early block, a damaged number in a later one.
        {"a total too large, then a damaged number",
         [&] {
             for (uint32_t r : {40u, 41u}) kep(r, "bruttossz", "-9000000000000"), kep(r, "bevet", "T"), kep(r, "penzkod", "P");
             kep(9000, "netto1", "z");
         }},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        vissza();
        e.ront();
        const std::string elotte = fajl(konyv);
        Status egy = egy_menetben(utak());
        const std::string vart = fajl(konyv);
        const auto vart_pb = egyenlegek();
        std::ofstream(konyv, std::ios::binary | std::ios::trunc) << elotte;
        std::ofstream(penztarak, std::ios::binary | std::ios::trunc) << eredeti_pb;
        ::unlink(sibling_path(g.hova, ".lvx").c_str());
        Status tobb = rendezes(utak());
        ASSERT_EQ(tobb.ok(), egy.ok()) << (tobb.ok() ? egy.error().message : tobb.error().message);
        if (!egy.ok()) {
            EXPECT_EQ(tobb.error().kind, egy.error().kind);
            EXPECT_EQ(tobb.error().message, egy.error().message);
            EXPECT_EQ(fajl(konyv), elotte) << "the old book stays";
            continue;
        }
        const std::string lett = fajl(konyv);
        ASSERT_EQ(lett.size(), vart.size());
        EXPECT_GT(lett.size(), size_t(8) << 20) << "a book of many blocks";
        // Everything but the header's date of the last update is the same.
        EXPECT_TRUE(lett.substr(4) == vart.substr(4));
        EXPECT_EQ(lett.substr(0, 1), vart.substr(0, 1));
        EXPECT_EQ(egyenlegek(), vart_pb);
    }
}
