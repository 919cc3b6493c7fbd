/*
 * Checks the pass that reads a cash book record by record, hands the entries that are not deleted
 * to one callback and reports progress to another. The tests store entries through the fixture,
 * run the pass over the file and compare what arrived. Some disturb it on purpose, with an entry
 * appended in mid-pass, a spoilt number field or a table of another kind, and check where it ends
 * or what its error names. The last test checks which table the VAT rates of a year are read from.
 */
#include "cashbook/konyvolvaso.h"

#include <gtest/gtest.h>

#include <fstream>

#include "konyvfixture.h"

namespace vexo::cashbook {
namespace {

using namespace testing;

class Olvaso : public Konyvek {};

// Runs one pass and returns copies of the entries in the order they came. A failed pass is
// reported by EXPECT, which does not stop the test, so the list may then be partial. Without h the
// progress calls are ignored.
std::vector<Bejegyzes> mind(const std::string& path, unsigned reszek, std::vector<std::pair<uint32_t, uint32_t>>* h = nullptr) {
    std::vector<Bejegyzes> out;
    auto st = konyv_olvas(
        path, reszek,
        [&](const Bejegyzes& b) {
            out.push_back(b);
            return Status{};
        },
        [&](uint32_t r, uint32_t n) {
            if (h) h->emplace_back(r, n);
        });
    EXPECT_TRUE(st.ok()) << st.error().message;
    return out;
}

TEST_F(Olvaso, EntriesInRecordOrderWithTheirHeaderAndLinesDeletedOnesLeftOut) {
    // The second line has a leading blank in its code and a negative net, and bizszam has trailing
    // blanks; the reader must keep the first two and trim the last.
    tetel(nap(2014, 3, 5), true, "P", {sor("1100", 1, 1000, 270), sor(" 12", 2, -5, 0, 4)},
          {{"sorszam", Value(Decimal(7))}, {"bizszam", Value("SZ-1/2014  ")}, {"szoveg", Value("Árú eladás")},
           {"cegnev", Value("Alfa Kft.")}, {"cegkod", Value(Decimal(12))}, {"gyujto", Value("A1")},
           {"telj", Value(nap(2014, 3, 4))}});
    tetel(nap(2014, 1, 2), false, "B", {sor("5100", 3, 200, 54)});
    tetel(nap(2014, 2, 2), false, "B", {sor("5300", 5, 300, 81)});
    {
        // The third record is only marked as deleted and stays in the file. That is why two
        // entries arrive while the progress still ends at 3 of 3.
        auto c = must(table::Cursor::open(g.hova));
        must(c.go_to(3));
        must(c.delete_record());
    }
    std::vector<std::pair<uint32_t, uint32_t>> h;
    auto e = mind(g.hova, KonyvOlvaso::kSzovegek | KonyvOlvaso::kDatumok, &h);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].recno, 1u);
    EXPECT_EQ(e[0].sorszam, 7);
    EXPECT_EQ(e[0].datum, nap(2014, 3, 5));
    EXPECT_EQ(e[0].telj, nap(2014, 3, 4));
    EXPECT_EQ(e[0].afaesed, nap(2014, 3, 5));
    EXPECT_TRUE(e[0].bevet);
    EXPECT_EQ(e[0].penzkod, "P");
    EXPECT_EQ(e[0].gyujto, "A1");
    EXPECT_EQ(e[0].bizszam, "SZ-1/2014");
    EXPECT_EQ(e[0].szoveg, "Árú eladás");
    EXPECT_EQ(e[0].cegnev, "Alfa Kft.");
    EXPECT_EQ(e[0].cegkod, 12);
    EXPECT_EQ(e[0].sorok[0].rovat, "1100");
    EXPECT_EQ(e[0].sorok[0].oszlop, 1);
    EXPECT_EQ(e[0].sorok[0].afakod, 11);
    EXPECT_EQ(e[0].sorok[0].netto, Decimal(1000));
    EXPECT_EQ(e[0].sorok[0].afa, Decimal(270));
    EXPECT_EQ(e[0].sorok[1].rovat, " 12") << "a code keeps its leading blank";
    EXPECT_EQ(e[0].sorok[1].netto, Decimal(-5));
    EXPECT_EQ(e[0].sorok[2].rovat, "");
    // The total runs over the lines with their signs: 1000 + 270 - 5 + 0 = 1265.
    EXPECT_EQ(e[0].bruttossz, Decimal(1265));
    EXPECT_EQ(e[1].recno, 2u);
    EXPECT_FALSE(e[1].bevet);
    EXPECT_EQ(e[1].gyujto, "");
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.back(), std::make_pair(3u, 3u)) << "the progress ends at the record count";
}

TEST_F(Olvaso, AnEntryStoredDuringThePassShowsAtTheNextOne) {
    tetel(nap(2014, 1, 2), true, "P", {sor("1100", 1, 10, 0)});
    tetel(nap(2014, 1, 3), true, "P", {sor("1100", 1, 20, 0)});
    auto vexo = must(table::Cursor::open(g.hova));
    auto o = must(KonyvOlvaso::of(vexo.schema()));
    int n = 0;
    auto st = o.olvas(vexo, [&](const Bejegyzes&) {
        // The callback appends a third entry while the first is being handled. The pass still ends
        // after two, so it is bounded by what the book held at its start, and a callback that
        // writes cannot keep it running.
        if (n++ == 0) tetel(nap(2014, 1, 4), true, "P", {sor("1100", 1, 30, 0)});
        return Status{};
    });
    ASSERT_TRUE(st.ok()) << st.error().message;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(mind(g.hova, 0).size(), 3u);
}

TEST_F(Olvaso, AnEmptyBookEndsTheProgressAtZeroOfZero) {
    std::vector<std::pair<uint32_t, uint32_t>> h;
    EXPECT_TRUE(mind(g.hova, 0, &h).empty());
    // An empty book still makes one progress call, so a caller waiting for the final pair gets it.
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0], std::make_pair(0u, 0u));
}

// A number field spoilt on disk (by another program, or a disk fault): the pass stops with the
// engine's message, and says which record holds it so that it can be found and mended.
TEST_F(Olvaso, ADamagedEntryStopsThePassNamingItsRecord) {
    tetel(nap(2014, 1, 2), true, "P", {sor("1100", 1, 10, 0)});
    tetel(nap(2014, 1, 3), true, "P", {sor("1100", 1, 20, 0)});
    size_t hely = 0;
    {
        auto c = must(table::Cursor::open(g.hova));
        const auto& fd = c.schema().field(c.field_index("netto1"));
        std::ifstream be(g.hova, std::ios::binary);
        unsigned char fej[12];
        be.read(reinterpret_cast<char*>(fej), 12);
        // In a DBF header bytes 8-9 hold the header length and bytes 10-11 the record length, low
        // byte first. Header plus one record length is the start of record 2, and field offset
        // plus width minus 3 leads to the last three bytes of its netto1.
        size_t fejhossz = size_t(fej[8] | fej[9] << 8), rekordhossz = size_t(fej[10] | fej[11] << 8);
        hely = fejhossz + rekordhossz + size_t(fd.offset) + size_t(fd.width) - 3;  // record 2
    }
    {
        // Opening for both input and output keeps the content, so three bytes are replaced in
        // place and the file's length does not change.
        std::fstream f(g.hova, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(hely));
        f.write("2x0", 3);
    }
    int latott = 0;
    auto st = konyv_olvas(g.hova, 0, [&](const Bejegyzes&) {
        ++latott;
        return Status{};
    });
    ASSERT_FALSE(st.ok());
    // Record 1 had already been handed over when the error came, so a caller that adds up in its
    // callback holds a partial sum after a failure.
    EXPECT_EQ(latott, 1);
    EXPECT_NE(st.error().message.find("2. rekord"), std::string::npos) << st.error().message;
    EXPECT_NE(st.error().message.find("NETTO1"), std::string::npos) << st.error().message;
}

TEST_F(Olvaso, ATableWithoutTheEntryFieldsIsNamed) {
    auto pb = must(table::Cursor::open(g.hovape));
    // The schema is checked before any record is read, and the message names a missing field.
    auto o = KonyvOlvaso::of(pb.schema());
    ASSERT_FALSE(o);
    EXPECT_NE(o.error().message.find("datum"), std::string::npos);
}

TEST_F(Olvaso, TheRatesOfTheYearComeFromTheTableTheEntryFormsOffer) {
    // A rate only the table from 2021 has is read from 2021 on.
    {
        // Code 12 is added to afak21.dbf alone, so finding it shows that this table was read.
        auto c = must(table::Cursor::open("afak21.dbf"));
        must(c.append({{"afakod", Value(Decimal(12))}, {"afanev", Value("AAM")}, {"afaszaz", Value(Decimal(0))}}));
    }
    auto has12 = [](const std::vector<Kulcs>& k) {
        for (auto& e : k)
            if (e.afakod == 12) return e.afanev == "AAM";
        return false;
    };
    auto k20 = must(evi_kulcsok(fs::current_path(), 2020));
    auto k21 = must(evi_kulcsok(fs::current_path(), 2021));
    auto k03 = must(evi_kulcsok(fs::current_path(), 2003));
    EXPECT_FALSE(has12(k20));
    EXPECT_TRUE(has12(k21));
    ASSERT_FALSE(k20.empty());
    EXPECT_EQ(k20[0].afakod, 1);
    EXPECT_EQ(k20[0].afanev, "25%");
    EXPECT_EQ(k20[0].afaszaz, Decimal(25));
    EXPECT_FALSE(k03.empty());
}

}  // namespace
}  // namespace vexo::cashbook
