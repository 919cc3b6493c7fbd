// The writers of an asset and its lines attacked from outside: the yearly run, the value-change
// dialogs, the history's deletion, the inventory-number swap and a new asset's save, each in a
// child process killed
// at each of its writes,
// flushes, renames and removals. After every kill a reader finds every asset with its lines
// wholly as before or wholly as after (the asset's values those its lines give), and the work
// done again charges nothing twice and skips nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "assets/ertekvalt.h"
#include "assets/teecsel.h"
#include "assets/teleltcs.h"
#include "assets/teszkbe.h"
#include "assets/teszklik.h"
#include "platform/table/unit.h"
#include "shell/formregistry.h"
#include "fixture.h"
#include "shell/tests/killloop.h"

using namespace vexo;
using namespace vexo::assets;
using namespace vexo::assets::testing;

namespace {

class Egyseg : public Konyvek {
protected:
    // What a reader finds of an asset: its lines (date, text, gross change, depreciation and
    // running values) and its values, as one text to compare.
    std::string kep(const std::string& leltszam) {
        const Eszkoz e = olvas(leltszam);
        std::string s = "brutto " + e.brutto.to_string(0) + " eddig " + e.eddigelsz.to_string(0) + " iden " +
                        e.idenelsz.to_string(0) + " netto " + e.netto.to_string(0) + " nullara " +
                        e.utelszdat.to_string() + ";";
        for (const Sor& x : sorai(leltszam))
            s += " " + x.datum.to_string() + " " + x.megnev + " " + x.brutto.to_string(0) + "/" + x.ecs.to_string(0) +
                 " -> " + x.obrutto.to_string(0) + "/" + x.oecs.to_string(0) + "/" + x.netto.to_string(0) + ";";
        return s;
    }
    std::string kepek(const std::vector<std::string>& szamok) {
        std::string s;
        for (const std::string& sz : szamok) s += sz + ": " + kep(sz) + "\n";
        return s;
    }

    // Runs `munka` in a child killed at each counted call, from the first to the one it ends
    // without; after each kill the assets must look as before it or as the work leaves them when
    // it ends on its own (read once first), and `ujra`, the work done again after a kill, must
    // leave them as the work leaves them.
    void minden_pontban(const std::vector<std::string>& szamok, const std::function<bool()>& munka,
                        const std::function<bool()>& ujra) {
        ment();
        const std::string regi = kepek(szamok);
        ASSERT_TRUE(munka()) << "the work on its own failed";
        const std::string uj = kepek(szamok);
        ASSERT_NE(regi, uj);
        auto k = shell::testing::kill_at_each_call(munka, [&] { vissza(); }, [&] { return kepek(szamok); }, regi, uj,
                                                   ujra, true);
        ASSERT_TRUE(k.whole);
        EXPECT_GT(k.old_kills, 0);
        EXPECT_GT(k.new_kills, 0);
    }

    std::unique_ptr<Teecsel> teecsel() {
        return must(Teecsel::open({fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter}));
    }
    std::unique_ptr<Ertekek> ertekek(const std::string& leltszam, const char* urlap) {
        auto e = must(Ertekek::open(fs::current_path(), g, prompter, urlap));
        EXPECT_TRUE(must(e->valaszt(leltszam)));
        return e;
    }
    // The worked example after its 2014 run, in the books of 2015.
    void futott(const std::string& leltszam = "A1") {
        pelda(leltszam);
        sor(leltszam, "2014.12.31", kEcsElszamolasa, 0, 165389);
        g.set_year(2015);
        gorget(leltszam);
    }
};

// The run of 2014 over two assets: killed anywhere, neither or both are charged 165 389; a
// rerun charges the one left, never one twice.
TEST_F(Egyseg, TheYearlyRun) {
    pelda("A1");
    pelda("A2", "Autó");
    auto fut = [&] {
        prompter.answers.assign(4, true);
        return teecsel()->futtat();
    };
    minden_pontban({"A1", "A2"}, fut, fut);
    EXPECT_EQ(olvas("A1").netto, Decimal(834611));
    EXPECT_EQ(sorai("A2").size(), 2u);
}

// The run on a disk that refuses a write (ENOSPC at each write, flush, rename and removal in
// turn): refused with a message and nothing changed, or done whole; never half, never a failure
// told as done.
TEST_F(Egyseg, TheYearlyRunOnAFullDisk) {
    pelda("A1");
    pelda("A2", "Autó");
    ment();
    const std::string regi = kepek({"A1", "A2"});
    ASSERT_TRUE(teecsel()->futtat());
    const std::string uj = kepek({"A1", "A2"});
    int megtagadva = 0, kesz = 0;
    for (int n = 0;; ++n) {
        vissza();
        const fs::path jel = dir / "kesz.jel";  // the run said it was done
        fs::remove(jel);
        auto r = shell::testing::fail_at_syscall(n, ENOSPC, [&] {
            prompter.shown.clear();
            const bool ok = teecsel()->futtat();
            if (ok) std::ofstream(jel).put('k');
            // Refused: the user was told why, under the run's title.
            return ok || (!prompter.shown.empty() && prompter.shown.back().title == "ÉCS elszámolása");
        }, true);
        ASSERT_EQ(r.exit_code, 0) << "a failure at point " << n << " was not told";
        const std::string most = kepek({"A1", "A2"});
        if (fs::exists(jel)) ASSERT_EQ(most, uj) << "told as done at point " << n;
        if (r.failed == 0) {
            ASSERT_EQ(most, uj);
            break;
        }
        ASSERT_TRUE(most == regi || most == uj) << "point " << n << ":\n" << most;
        if (most == regi) ++megtagadva;
        else ++kesz;
    }
    EXPECT_GT(megtagadva, 0);
    std::printf("[ full disk ] %d points: %d refused whole, %d done whole\n", megtagadva + kesz, megtagadva, kesz);
}

// The undo of that run: both lines go and both assets get their values back, or neither.
TEST_F(Egyseg, TheUndoOfTheRun) {
    pelda("A1");
    pelda("A2", "Autó");
    ASSERT_TRUE(teecsel()->futtat());
    auto vissza_vont = [&] { return teecsel()->visszavon(); };
    minden_pontban({"A1", "A2"}, vissza_vont, vissza_vont);
    EXPECT_EQ(olvas("A1").netto, Decimal(1000000));
}

// A gross change of 2015.07.01 with the charge before it (99 124 up to 2015.06.30): the charge,
// the change and the asset's new values together or not at all; redone after a kill that left
// nothing, it is recorded once.
TEST_F(Egyseg, AGrossChangeWithItsCharge) {
    futott();
    auto valtozas = [&] {
        prompter.answers.assign(4, true);
        auto e = ertekek("A1", "tertvalt");
        Valtozas v(*e, Fajta::Tertvalt);
        v.datum = nap("2015.07.01");
        v.megnev = "Bővítés";
        v.brutto = Decimal(200000);
        return v.tovabb();
    };
    // Redone only where nothing was written: a user who sees the change recorded does not
    // type it again.
    minden_pontban({"A1"}, valtozas, [&] {
        if (sorai("A1").size() != 2u) return true;
        return valtozas();
    });
    EXPECT_EQ(olvas("A1").netto, Decimal(1200000 - 165389 - 99124));
}

// The cash book's sale: the net value written off and the asset at 0 on that date, or neither.
TEST_F(Egyseg, ASaleFromTheCashBook) {
    futott();
    pelda("A2", "Autó");
    gorget("A2");
    auto eladas = [&] {
        auto e = ertekek("A1", "tertval3");
        Valtozas v(*e, Fajta::Tertval3);
        v.bejegyzesbol(nap("2015.05.10"), "Eladás", Decimal(0));
        return v.tovabb();
    };
    minden_pontban({"A1", "A2"}, eladas, [&] {
        if (sorai("A1").size() != 2u) return true;
        return eladas();
    });
    EXPECT_TRUE(olvas("A1").netto.is_zero());
    EXPECT_EQ(olvas("A1").utelszdat, nap("2015.05.10"));
}

// The history's deletion of the latest line (of the year before: the question answered Yes):
// the line goes and the asset is re-rolled without it, or neither.
TEST_F(Egyseg, TheHistorysDeletion) {
    futott();
    auto torles = [&] {
        prompter.answers.assign(4, true);
        auto e = ertekek("A1", "teertkez");
        Teertkez h(*e);
        return h.torles(int(e->sorok().size()) - 1);
    };
    minden_pontban({"A1"}, torles, [&] {
        if (sorai("A1").size() != 2u) return true;
        return torles();
    });
    EXPECT_EQ(olvas("A1").netto, Decimal(1000000));
}

// The inventory-number swap: the asset, its accessories and its lines all under the new number,
// or all under the old one; never an accessory or a line left behind.
TEST_F(Egyseg, TheInventoryNumberSwap) {
    futott("A1");
    tartozek("A1", "T1", "Töltő");
    tartozek("A1", "T2", "Táska");
    pelda("B1", "Autó");
    tartozek("B1", "T3", "Egér");
    auto allapot = [&] {
        std::string s;
        for (const char* sz : {"A1", "X1", "B1"})
            s += std::string(sz) + ": " + std::to_string(db(g.hovat, sz)) + " " + std::to_string(db(g.hovatt, sz)) + " " +
                 std::to_string(db(g.hovate, sz)) + "; ";
        return s;
    };
    const std::string regi = "A1: 1 2 2; X1: 0 0 0; B1: 1 1 1; ", uj = "A1: 0 0 0; X1: 1 2 2; B1: 1 1 1; ";
    ASSERT_EQ(allapot(), regi);
    auto csere = [&] {
        prompter.answers.assign(4, true);
        auto t = must(Teleltcs::open(fs::current_path(), g, prompter));
        for (int i = 0; i < t->lista().sorok(); ++i)
            if (t->lista().kod(i) == "A1") {
                if (!t->lep(i).ok()) return false;
                t->uj_szam = "X1";
                return t->csere();
            }
        return false;
    };
    ment();
    auto k = shell::testing::kill_at_each_call(csere, [&] { vissza(); }, allapot, regi, uj, csere);
    ASSERT_TRUE(k.whole);
    EXPECT_GT(k.old_kills, 0);
    EXPECT_GT(k.new_kills, 0);
}

// A new asset saved in the register: the asset and its purchase line both, or neither (an asset
// without its purchase line would show values no line holds, and the next re-roll would zero it).
TEST_F(Egyseg, ANewAssetWithItsPurchaseLine) {
    pelda("A1");
    auto uj = [&] {
        shell::FormRegistry forms;
        Teszkbe m;
        auto t = m.open(kornyezet(&forms));
        if (!t || !(*t)->uj_tetel().ok()) return false;
        for (auto [mezo, v] : std::vector<std::pair<const char*, Value>>{{"leltszam", Value("G1")},
                                                                       {"megnev", Value("Gépsor")},
                                                                       {"egysegar", D(500000)},
                                                                       {"menny", D(2)},
                                                                       {"beszdat", Value(nap("2014.03.05"))},
                                                                       {"uzembedat", Value(nap("2014.03.05"))}}) {
            auto src = (*t)->forras(mezo);
            if (!src || !(*src)->set(v).ok()) return false;
        }
        return (*t)->mentes().kimenet == shell::Torzs::Kimenet::Mentve;
    };
    auto allapot = [&] {
        return std::to_string(db(g.hovat, "G1")) + " " + std::to_string(db(g.hovate, "G1")) + " " +
               std::to_string(db(g.hovat, "A1")) + " " + std::to_string(db(g.hovate, "A1"));
    };
    const std::string regi = "0 0 1 1", ujabb = "1 1 1 1";
    ment();
    ASSERT_EQ(allapot(), regi);
    auto k = shell::testing::kill_at_each_call(uj, [&] { vissza(); }, allapot, regi, ujabb, uj);
    ASSERT_TRUE(k.whole);
    EXPECT_GT(k.old_kills, 0);
    EXPECT_GT(k.new_kills, 0);
    EXPECT_EQ(sorai("G1").front().netto, Decimal(1000000));
}

// A reader beside a save: while another process's swap stands between its tables (the lines
// under the new number, the asset not yet), the asset list, the value-change dialog and the year
// list read the asset with its lines as of before the save or after it, or say that they cannot
// read now; never the half between. The row holds a price changed in "Módosítás", so an asset
// read without its lines would show 1 200 000 where its lines give 834 611.
TEST_F(Egyseg, AReaderBesideASaveSeesItWholeOrNotAtAll) {
    futott("A1");
    {
        auto e = must(table::Cursor::open(g.hovat));
        must(e.go_to(must(rekordjai(e, "A1")).front()));
        must(e.replace({{"brutto", D(1200000)}, {"eddigelsz", D(0)}, {"netto", D(1200000)}}));
    }
    auto l = must(Teszklik::open(fs::current_path(), fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", g, prompter));
    ASSERT_EQ(l->osszesen().netto, Decimal(834611));
    auto v = must(Ertekek::open(fs::current_path(), g, prompter, "tertval3"));
    int be[2], ki[2];
    ASSERT_EQ(::pipe(be), 0);
    ASSERT_EQ(::pipe(ki), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stops after the second table of the swap's unit (the lines), until told to go on.
        table::testing::set_unit_step_hook([&](size_t lepes) {
            if (lepes != 2) return;
            char c = 'p';
            (void)!::write(be[1], &c, 1);
            (void)!::read(ki[0], &c, 1);
        });
        shell::ScriptedPrompter q;
        q.answers.assign(4, true);
        auto t = Teleltcs::open(fs::current_path(), g, q);
        if (!t || !(*t)->lep(0).ok()) ::_exit(2);
        (*t)->uj_szam = "X1";
        ::_exit((*t)->csere() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(be[0], &c, 1), 1) << "the swap did not reach its unit";
    // The list read again.
    if (Status st = l->ujraolvas(); st.ok()) {
        EXPECT_EQ(l->osszesen().netto, Decimal(834611)) << "the asset read without its lines";
    } else {
        EXPECT_EQ(st.error().kind, ErrorKind::Locked) << st.error().message;
    }
    // The drop-down of the sale.
    if (auto d = v->eszkozok(); d) {
        ASSERT_EQ(d->size(), 1u);
        EXPECT_EQ(d->front().netto, Decimal(834611)) << "the asset read without its lines";
    } else {
        EXPECT_EQ(d.error().kind, ErrorKind::Locked) << d.error().message;
    }
    c = 'g';
    ASSERT_EQ(::write(ki[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(l->ujraolvas().ok());
    EXPECT_EQ(l->osszesen().netto, Decimal(834611));
    EXPECT_EQ(l->lista().kod(0), "X1");
}

}  // namespace
