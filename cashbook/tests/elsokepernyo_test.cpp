// The cash-book listing on a file server's share whose client keeps no page cache (the test file
// system counts what crosses to the client): its first screen shows after reading what that
// screen needs, not the book: as the listing opens, after a filter that early entries meet and
// after a search that finds an early entry. The rest is read as the user moves on to it. A
// filter no entry meets reads the book once.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "cashbook/tetel.h"
#include "cashbook/vexokeper.h"
#include "cashbook/vexokeper_view.h"
#include "platform/table/tests/share_test_util.h"
#include "shell/tests/widgettest.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class ElsoKepernyo : public UrlapTeszt {
protected:
    // A year's book of `n` entries in date order with their totals, as the re-sort leaves it:
    // an income and an expense entry by turns, memos numbered "Tétel 0", "Tétel 1", ...
    void konyv(int n) {
        auto vexo = must(table::Cursor::open(g.hova, table::OpenMode::Exclusive));
        must(vexo.set_buffering(table::Buffering::TableOptimistic));
        Futo f;
        for (int i = 0; i < n; ++i) {
            Tetel t;
            t.bevet = i % 2 == 0;
            t.penzkod = "P";
            Sor& l = t.sorok[0];
            l.rovat = t.bevet ? "1100" : "5100";
            l.oszlop = t.bevet ? 1 : 3;
            l.afakod = 11;
            l.brutto_beir(Decimal(1000 + i % 5000), Decimal(27));
            t.osszesit();
            f.hozzaad(t, true);
            const Date datum = nap(2014, 1 + int(int64_t(i) * 12 / n), 1 + (i % 28));
            table::FieldValues v = sor_mezok(t.sorok);
            for (auto& m : futo_mezok(f)) v.push_back(m);
            for (auto& m : oszlop_mezok(oszlop_osszegek(t))) v.push_back(m);
            v.insert(v.end(), {{"sorszam", Value(Decimal(i + 1))}, {"datum", Value(datum)}, {"afaesed", Value(datum)},
                               {"bizszam", Value("SZ-" + std::to_string(i))}, {"szoveg", Value("Tétel " + std::to_string(i))},
                               {"bevet", Value(t.bevet)}, {"penzkod", Value(t.penzkod)}, {"nettossz", Value(t.nettossz)},
                               {"afaossz", Value(t.afaossz)}, {"bruttossz", Value(t.bruttossz)}});
            must(vexo.append(v));
            if (i % 4096 == 4095) must(vexo.write_back());
        }
        must(vexo.write_back());
    }
};

// The entries of the book; LEDVORA_TESZT_TETELEK asks for another size (a run on a book of as
// many entries as its numbers hold: LEDVORA_TESZT_TETELEK=999999).
int tetelek() {
    const char* v = std::getenv("LEDVORA_TESZT_TETELEK");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 40000;
}

}  // namespace

TEST_F(ElsoKepernyo, TheFirstScreenReadsWhatItShowsNotTheBook) {
    shell::testing::app();
    table::test::Share share("nocache");
    SKIP_WITHOUT_SHARE(share);
    const int kTetelek = tetelek();
    konyv(kTetelek);
    fs::copy(dir, share.server(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const uint64_t konyv_bajt = fs::file_size(share.server(g.hova));
    fs::current_path(share.folder(1));

    auto szuro = [](const char* szoveg) {
        return [szoveg](vexokeper&, Vexokeper& m) {
            Szukites sz;
            sz.megjegyzes = szoveg;
            sz.megjegyzes_mod = Egyezes::Tartalmazza;
            must(m.szukit(sz));
        };
    };
    struct Eset {
        const char* nev;
        std::function<void(vexokeper&, Vexokeper&)> tett;  // what the user does once the listing shows
        int sor;                                           // the row current then
        // No entry is listed: the book is read to its end to find that the view is empty, but
        // once only (the first screen read before it, nothing read twice).
        bool ures = false;
    };
    const Eset esetek[] = {
        {"as the listing opens", [](vexokeper&, Vexokeper&) {}, 0},
        {"a filter that early entries meet", szuro("Tétel 1"), 0},
        {"a search that finds an early entry", [](vexokeper&, Vexokeper& m) {
             ASSERT_TRUE(must(m.keres({"Tétel 150", Miben::Szoveg, true})).has_value());
         }, 150},
        {"a filter no entry meets", szuro("Nincs ilyen"), -1, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const uint64_t elotte = share.bytes_read(1);
        auto m = must(Vexokeper::open(g, p, {}, share.folder(1)));
        vexokeper w(*m);
        w.resize(1200, 700);
        w.show();
        QApplication::processEvents();
        e.tett(w, *m);
        (void)w.racs()->viewport()->grab();  // the first screen painted
        QApplication::processEvents();
        const uint64_t olvasott = share.bytes_read(1) - elotte;
        EXPECT_EQ(m->aktualis(), e.sor);
        std::printf("[ %s ] %llu bytes read of the book's %llu (%.2f %%)\n", e.nev, (unsigned long long)olvasott,
                    (unsigned long long)konyv_bajt, 100.0 * double(olvasott) / double(konyv_bajt));
        if (e.ures) {
            EXPECT_TRUE(m->nezet().teljes());
            EXPECT_TRUE(m->nezet().ures());
            EXPECT_GE(olvasott, konyv_bajt * 9 / 10) << "the filter did not look at every entry";
            EXPECT_LE(olvasott, konyv_bajt + konyv_bajt / 10) << "read " << olvasott << " bytes of the book's " << konyv_bajt;
            continue;
        }
        EXPECT_FALSE(m->nezet().teljes()) << "the view was read whole";
        EXPECT_LE(olvasott, konyv_bajt / 20) << "read " << olvasott << " bytes of the book's " << konyv_bajt;
    }

    // The user pages down past what was read: the grid reads on; the end of the book, as the
    // user asks for it: the whole view is read then.
    auto m = must(Vexokeper::open(g, p, {}, share.folder(1)));
    vexokeper w(*m);
    w.resize(1200, 700);
    w.show();
    QApplication::processEvents();
    const int elso = m->nezet().sorok();
    w.racs()->setFocus();
    for (int i = 0; i < 3 * elso && w.racs()->currentIndex().row() <= elso; ++i) {
        QTest::keyClick(w.racs(), Qt::Key_PageDown);
        QApplication::processEvents();
    }
    EXPECT_GT(w.racs()->currentIndex().row(), elso);
    EXPECT_EQ(m->aktualis(), w.racs()->currentIndex().row());
    EXPECT_GT(m->nezet().sorok(), elso);
    QTest::keyClick(w.racs(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(m->nezet().teljes());
    EXPECT_EQ(m->nezet().sorok(), kTetelek);
    EXPECT_EQ(m->aktualis(), kTetelek - 1);
    EXPECT_EQ(w.racs()->currentIndex().row(), kTetelek - 1);
    fs::current_path(dir);
}
