// The generic register: states and enabling, the duplicate test (also between two processes
// adding one code), the optimistic write-back that meets another user's change, record
// locking, the search, deletions that fail, and the copy for print and export.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/table/table.h"
#include "shell/torzs.h"
#include "shell/helpers.h"
#include "tablefixture.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

const char* kGyujtok =
    "@table gyujtok.dbf\n@fields gyujtosz C(2) | gyujtonev C(30) | titok C(10)\n"
    "B2 | Bolt | x\nA1 | Autó | y\nC3 | csomagolás | z\n12 | Tizenkettő |\n";

struct Register : ::testing::Test {
    TempFolder folder{true};
    Globals g;
    ScriptedPrompter prompter;
    TorzsLeiras l;
    int rules = 0;
    std::vector<bool> after;

    void SetUp() override {
        table::set_lock_wait_ms(50);
        write_table(folder.dir, kGyujtok);
        add_tags(folder / "gyujtok.dbf", {"gyujtosz", "gyujtonev"});
        l.nev = "proba";
        l.tabla = [](const Globals&) { return std::string("gyujtok.dbf"); };
        l.sorrendek = {{"gyujtosz", "gyujtosz"}, {"gyujtonev", "gyujtonev"}};
        l.oszlopok = {{"Gyűjtő", "gyujtosz", 0}, {"Gyűjtőnév", "gyujtonev", 1}};
        l.kod = "gyujtosz";
        l.kod_hiba = "Már létező gyűjtő, válasszon másikat!";
        l.ujtetatad = "gyujtosz";
        l.export_kihagy = {"titok"};
        TorzsMezo kod{"gyujtosz", "&Gyűjtő:"};
        kod.mikor = Mikor::UjRekord;
        l.mezok = {kod, TorzsMezo{"gyujtonev", "M&egnevezés:"}, TorzsMezo{"titok", "", Vezerlo::Jelszo}};
        l.mezok[2].mikor = Mikor::Soha;
        l.hookok.valtozott = [this](Torzs& t, std::string_view mezo) {
            ++rules;
            if (mezo == "gyujtonev") (void)t.set("titok", Value(std::string("rule")));
        };
        l.hookok.mentes_utan = [this](Torzs&, bool ok) { after.push_back(ok); };
    }
    ~Register() override { table::set_lock_wait_ms(2000); }

    std::unique_ptr<Torzs> open(Prompter* p = nullptr) {
        auto t = Torzs::open(l, TorzsKornyezet{g, p ? *p : prompter, folder.dir, nullptr, {}, {}, nullptr});
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
        return t.ok() ? std::move(*t) : nullptr;
    }
    // The codes of the saved records in code order.
    std::vector<std::string> codes() {
        auto c = table::Cursor::open((folder / "gyujtok.dbf").string(), table::OpenMode::ReadOnly);
        std::vector<std::string> out;
        EXPECT_TRUE(c->set_order("gyujtosz").ok());
        for ((void)c->go_top(); !c->eof(); (void)c->skip()) out.push_back(c->get("gyujtosz")->text());
        return out;
    }
};

TEST_F(Register, StatesEnableTheFieldsTheirRulesSay) {
    auto t = open();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->szoveg("gyujtosz"), "12");  // the first in code order
    for (auto* f : {"gyujtosz", "gyujtonev", "titok"}) EXPECT_FALSE(t->engedelyezett(f)) << f;

    ASSERT_TRUE(t->uj_tetel().ok());
    EXPECT_TRUE(t->uj());
    EXPECT_TRUE(t->engedelyezett("gyujtosz"));
    EXPECT_TRUE(t->engedelyezett("gyujtonev"));
    EXPECT_FALSE(t->engedelyezett("titok"));
    t->megsem();
    EXPECT_EQ(codes(), (std::vector<std::string>{"12", "A1", "B2", "C3"}));  // a cancelled new record leaves nothing

    ASSERT_TRUE(t->lep(2).ok());
    ASSERT_TRUE(t->modositas());
    EXPECT_FALSE(t->engedelyezett("gyujtosz"));  // the code is typed only for a new record
    EXPECT_TRUE(t->engedelyezett("gyujtonev"));
    // A control's write runs the rules; a rule's own write does not.
    auto nev = t->forras("gyujtonev");
    ASSERT_TRUE(nev);
    ASSERT_TRUE((*nev)->set(Value(std::string("Bolt 2"))).ok());
    EXPECT_EQ(rules, 1);
    EXPECT_EQ(t->szoveg("titok"), "rule");
    auto m = t->mentes();
    EXPECT_EQ(m.kimenet, Torzs::Kimenet::Mentve);
    EXPECT_EQ(after, std::vector<bool>{true});
    t->kilepes();
    EXPECT_EQ(g.ujtetatad, "B2");
}

TEST_F(Register, ADuplicateCodeIsRefusedAndTheEditStays) {
    auto t = open();
    struct Case {
        const char* code;
        bool refused;
    } cases[] = {{"A1", true}, {"12", true}, {"1", false}, {"A", false}};
    for (auto& c : cases) {
        ASSERT_TRUE(t->uj_tetel().ok());
        ASSERT_TRUE((*t->forras("gyujtosz"))->set(Value(std::string(c.code))).ok());
        prompter.shown.clear();
        auto m = t->mentes();
        if (c.refused) {
            EXPECT_EQ(m.kimenet, Torzs::Kimenet::Megallt) << c.code;
            EXPECT_EQ(m.hol.mezo, "gyujtosz");
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, "Már létező gyűjtő, válasszon másikat!");
            EXPECT_EQ(prompter.shown[0].title, "HIBA!");
            EXPECT_TRUE(t->uj());  // still editing, with what was typed
            EXPECT_EQ(t->szoveg("gyujtosz"), c.code);
            t->megsem();
        } else {
            EXPECT_EQ(m.kimenet, Torzs::Kimenet::Mentve) << c.code;
        }
    }
    EXPECT_EQ(codes(), (std::vector<std::string>{"1 ", "12", "A ", "A1", "B2", "C3"}));
}

TEST_F(Register, AChangeMetAtWriteBackIsRevertedAndReported) {
    ScriptedPrompter other_prompter;
    auto a = open();
    auto b = open(&other_prompter);
    ASSERT_TRUE(a->ugrik(2).ok() && b->ugrik(2).ok());  // both on A1
    ASSERT_TRUE(a->modositas());
    ASSERT_TRUE(b->modositas());
    ASSERT_TRUE((*b->forras("gyujtonev"))->set(Value(std::string("B írta"))).ok());
    EXPECT_EQ(b->mentes().kimenet, Torzs::Kimenet::Mentve);

    ASSERT_TRUE((*a->forras("gyujtonev"))->set(Value(std::string("A írta"))).ok());
    auto m = a->mentes();
    EXPECT_EQ(m.kimenet, Torzs::Kimenet::Visszavonva);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, kModositasHiba);
    EXPECT_EQ(prompter.shown.back().title, "Adathiba");
    EXPECT_FALSE(a->szerkeszt());
    EXPECT_EQ(a->szoveg("gyujtonev"), "B írta");  // the stored record, not the reverted edit
    EXPECT_EQ(after, (std::vector<bool>{true, false}));
}

TEST_F(Register, PessimisticBufferingTellsTheSecondUserTheRecordIsInUse) {
    l.puffer = table::Buffering::RowPessimistic;
    ScriptedPrompter other_prompter;
    auto a = open();
    auto b = open(&other_prompter);
    ASSERT_TRUE(a->ugrik(3).ok() && b->ugrik(3).ok());
    ASSERT_TRUE(a->modositas());
    EXPECT_FALSE(b->modositas());
    EXPECT_FALSE(b->szerkeszt());
    ASSERT_EQ(other_prompter.shown.size(), 1u);
    // Told who edits it: the first user's note names this program's user and the form.
    const std::string& told = other_prompter.shown[0].text;
    EXPECT_TRUE(told.starts_with("Ezt az adatot (C3) jelenleg " + login_name())) << told;
    EXPECT_NE(told.find("proba"), std::string::npos) << told;
    EXPECT_FALSE(b->torles());
    // Once the first user saves, the record is free again.
    ASSERT_TRUE((*a->forras("gyujtonev"))->set(Value(std::string("zárolt"))).ok());
    EXPECT_EQ(a->mentes().kimenet, Torzs::Kimenet::Mentve);
    EXPECT_TRUE(b->modositas());
    EXPECT_EQ(b->szoveg("gyujtonev"), "zárolt");
    b->megsem();
}

TEST_F(Register, AFailedDeletionIsRevertedAndReported) {
    g.bx[0] = true;  // "Figyelmeztetés törléskor"
    auto t = open();
    ASSERT_TRUE(t->ugrik(1).ok());  // B2
    prompter.answers = {false};
    EXPECT_FALSE(t->torles());
    EXPECT_EQ(prompter.shown.back().text, "Biztos benne?");
    EXPECT_EQ(codes().size(), 4u);

    // Another user holds the record: the deletion cannot be written.
    auto holder = table::Cursor::open((folder / "gyujtok.dbf").string());
    ASSERT_TRUE(holder->go_to(1).ok() && holder->lock_record().ok());
    ASSERT_TRUE(t->ugrik(1).ok());
    prompter.answers = {true};
    EXPECT_FALSE(t->torles());
    EXPECT_EQ(prompter.shown.back().title, "Adathiba");
    EXPECT_FALSE(t->cursor().has_changes());
    EXPECT_EQ(codes().size(), 4u);

    holder->unlock_all();
    ASSERT_TRUE(t->ugrik(1).ok());
    prompter.answers = {true};
    EXPECT_TRUE(t->torles());
    EXPECT_EQ(codes(), (std::vector<std::string>{"12", "A1", "C3"}));
    EXPECT_EQ(t->szoveg("gyujtosz"), "12");  // the first record after a deletion
}

TEST_F(Register, SearchInTheCurrentOrderTakesBackNothingItCannotFind) {
    auto t = open();
    struct Case {
        int order;
        const char* typed;
        bool hit;
        const char* on;
    } cases[] = {
        {0, "", true, "12"},     {0, "a", true, "A1"}, {0, " b2 ", true, "B2"},
        {0, "Z", false, "B2"},   // a miss stays on the record it stood on
        {1, "cs", true, "C3"},   {1, "au", true, "A1"}, {1, "bolx", false, "A1"},
    };
    for (auto& c : cases) {
        if (t->sorrend() != c.order) {
            ASSERT_TRUE(t->rendez(c.order).ok());
        }
        auto r = t->keres(c.typed);
        ASSERT_TRUE(r.ok()) << c.typed;
        EXPECT_EQ(*r, c.hit) << c.typed;
        EXPECT_EQ(t->szoveg("gyujtosz"), c.on) << c.typed;
    }
}

TEST_F(Register, TheCopyForPrintAndExportLeavesOutItsColumns) {
    auto t = open();
    ASSERT_TRUE(t->rendez(1).ok());
    auto copy = t->masolat([](const table::Record& r) { return r.get("gyujtosz")->text() != "12"; });
    ASSERT_TRUE(copy.ok()) << copy.error().message;
    EXPECT_LT(copy->field_index("titok"), 0);
    std::vector<std::string> names;
    for ((void)copy->go_top(); !copy->eof(); (void)copy->skip()) names.push_back(copy->get("gyujtonev")->text());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].substr(0, 6), "Autó ");  // name order
}

// Two processes add the same code at the same moment: both pass the first test, and the
// test under the append lock lets one write and refuses the other.
TEST_F(Register, TwoProcessesAddingOneCodeGetOneRecordAndOneRefusal) {
    const auto ready = folder / "ready";
    std::filesystem::create_directory(ready);
    l.hookok.ellenorzesek.push_back([&](Torzs&) -> std::optional<Megallas> {
        // Both wait here until the other has passed its first duplicate test too.
        std::ofstream(ready / std::to_string(::getpid())) << "x";
        for (int i = 0; i < 400; ++i) {
            if (std::distance(std::filesystem::directory_iterator(ready), {}) >= 2) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    });
    l.kod_helye = 0;  // the first test stands before the waiting check
    table::set_lock_wait_ms(3000);
    std::vector<pid_t> kids;
    for (int i = 0; i < 2; ++i) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ScriptedPrompter p;
            auto t = Torzs::open(l, TorzsKornyezet{g, p, folder.dir, nullptr, {}, {}, nullptr});
            int rc = 3;
            if (t && (*t)->uj_tetel().ok() && (*(*t)->forras("gyujtosz"))->set(Value(std::string("D4"))).ok()) {
                auto m = (*t)->mentes();
                rc = m.kimenet == Torzs::Kimenet::Mentve ? 0
                     : (m.kimenet == Torzs::Kimenet::Megallt && !p.shown.empty() && p.shown.back().text == l.kod_hiba) ? 1
                                                                                                                       : 2;
            }
            ::_exit(rc);
        }
        kids.push_back(pid);
    }
    std::vector<int> rcs;
    for (pid_t pid : kids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        rcs.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    std::sort(rcs.begin(), rcs.end());
    EXPECT_EQ(rcs, (std::vector<int>{0, 1}));
    auto all = codes();
    EXPECT_EQ(std::count(all.begin(), all.end(), "D4"), 1);
}

}  // namespace

// ---- the form ----

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "shell/kodkiv_view.h"
#include "shell/sajtextbox.h"
#include "shell/torzs_view.h"
#include "widgettest.h"

namespace {

TEST_F(Register, TheFormAddsARecordWithItsKeys) {
    app();
    CaughtWarnings warnings;
    l.fejlec = "Gyűjtő törzs kezelése";
    auto t = open();
    torzskez form(*t, TorzsNezet{});
    show_active(form);
    EXPECT_EQ(form.windowTitle(), "Gyűjtő törzs kezelése") << "a register without a title of its own shows its heading";
    EXPECT_TRUE(form.modositas_gomb()->isDefault());
    EXPECT_FALSE(form.mentes_gomb()->isEnabled());
    // The search box moves the list; a character that finds nothing is taken back.
    QTest::keyClicks(form.kereso(), "bx");
    EXPECT_EQ(form.kereso()->text(), "b");
    EXPECT_EQ(form.lista()->currentIndex().row(), 2);

    form.uj_gomb()->click();
    EXPECT_FALSE(form.mentes_gomb()->isDefault()) << "Enter never saves";
    EXPECT_FALSE(form.lista()->isEnabled());
    auto* code = dynamic_cast<sajtextbox*>(form.vezerlo("gyujtosz"));
    ASSERT_TRUE(code && code->isEnabled());
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClicks(code, "E5");
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::keyClicks(form.vezerlo("gyujtonev"), "Egyeb");
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(t->szerkeszt()) << "Enter saved the record";
    form.mentes_gomb()->click();  // Alt+M; the offscreen platform does not deliver mnemonics
    EXPECT_FALSE(t->szerkeszt());
    EXPECT_EQ(codes(), (std::vector<std::string>{"12", "A1", "B2", "C3", "E5"}));
    EXPECT_EQ(t->szoveg("gyujtosz"), "E5");

    // Esc in browse state is "Kilépés": the code is left for a picker.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(g.ujtetatad, "E5");
}

// Enter moves from box to box, the drop-down list (and the keypad's Enter) included, and saves
// nothing; Esc drops a changed record only when the user says so, an unchanged one at once.
TEST_F(Register, EnterMovesOnInEveryBoxAndEscAsksBeforeDroppingWhatWasTyped) {
    app();
    l.hookok.valtozott = {};
    l.mezok[2] = TorzsMezo{"titok", "&Titok:", Vezerlo::Lista};
    l.mezok[2].elemek = {{"x", Value("x")}, {"y", Value("y")}};
    auto t = open();
    torzskez form(*t, TorzsNezet{});
    show_active(form);
    form.uj_gomb()->click();
    QWidget* code = form.vezerlo("gyujtosz");
    QWidget* nev = form.vezerlo("gyujtonev");
    QWidget* lista = form.vezerlo("titok");
    ASSERT_TRUE(code && nev && lista);
    ASSERT_TRUE(code->hasFocus());
    QTest::keyClicks(code, "E5");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(nev->hasFocus());
    QTest::keyClicks(nev, "Egyeb");
    QTest::keyClick(nev, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(t->szerkeszt()) << "Enter in the list saved the record";
    EXPECT_FALSE(lista->hasFocus()) << "Enter in the list did not move on";
    EXPECT_EQ(codes(), (std::vector<std::string>{"12", "A1", "B2", "C3"}));

    // Esc on what was typed: asked; No keeps the entry, Yes drops it.
    prompter.shown.clear();
    prompter.answers = {false};
    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Elveti a módosításokat?");
    EXPECT_TRUE(t->szerkeszt());
    EXPECT_EQ(t->szoveg("gyujtonev"), "Egyeb");
    prompter.answers = {true};
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(t->szerkeszt());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(codes(), (std::vector<std::string>{"12", "A1", "B2", "C3"}));

    // Nothing typed (a new record, a modification): Esc drops it without a word.
    prompter.shown.clear();
    form.uj_gomb()->click();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(t->szerkeszt());
    form.modositas_gomb()->click();
    ASSERT_TRUE(t->szerkeszt());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(t->szerkeszt());
    EXPECT_TRUE(prompter.shown.empty());

    // A change typed into the box the user still stands in counts.
    form.modositas_gomb()->click();
    QTest::keyClicks(form.focusWidget(), "Z");
    prompter.answers = {false};
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(t->szerkeszt());
}

// An empty register never answers without a word: "Módosítás", "Törlés" and Enter in the
// search box (which presses "Módosítás", or nothing where an empty list disables it) tell the
// user that the list holds nothing.
TEST_F(Register, AnEmptyListIsToldWhenAButtonOrEnterHasNothingToActOn) {
    app();
    write_table(folder.dir, "@table gyujtok.dbf\n@fields gyujtosz C(2) | gyujtonev C(30) | titok C(10)\n");
    add_tags(folder / "gyujtok.dbf", {"gyujtosz", "gyujtonev"});
    for (bool tilt : {false, true}) {
        SCOPED_TRACE(tilt ? "buttons disabled on an empty list" : "buttons enabled");
        l.ures_tilt = tilt;
        auto t = open();
        torzskez form(*t, TorzsNezet{});
        show_active(form);
        struct Lepes {
            const char* mi;
            std::function<void()> tesz;
            std::string uzenet;
        } lepesek[] = {
            {"Enter in the search box", [&] { QTest::keyClick(form.focusWidget(), Qt::Key_Return); },
             tilt ? "A lista üres: nincs benne tétel. Új tételt az „Új tétel” gombbal vehet fel."
                  : "A lista üres: nincs módosítható tétel."},
            {"Módosítás", [&] { form.modositas_gomb()->click(); }, tilt ? "" : "A lista üres: nincs módosítható tétel."},
            {"Törlés", [&] { form.torles_gomb()->click(); }, tilt ? "" : "A lista üres: nincs törölhető tétel."},
        };
        for (const Lepes& l : lepesek) {
            SCOPED_TRACE(l.mi);
            prompter.shown.clear();
            l.tesz();
            if (l.uzenet.empty()) {
                EXPECT_FALSE(form.torles_gomb()->isEnabled());
                continue;
            }
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, l.uzenet);
            EXPECT_FALSE(t->szerkeszt());
        }
    }
    // The model tells it too, whoever calls it.
    l.ures_tilt = false;
    auto t = open();
    prompter.shown.clear();
    EXPECT_FALSE(t->modositas());
    EXPECT_FALSE(t->torles());
    EXPECT_EQ(prompter.shown.size(), 2u);
}

// The extended picker on a caller's cursor: a start value, "Sorrend", the cancel that leaves
// the table past its end and returns blanks of the code's width.
TEST_F(Register, APickerOnTheCallersTableFromAStartValue) {
    app();
    KodkivLeiras l;
    l.nev = "gyujtoki";
    l.felirat = "Gyűjtő kiválasztása";
    l.kod = "gyujtosz";
    l.megnev = "gyujtonev";
    l.sorrend = "gyujtosz";
    l.masik_sorrend = "gyujtonev";
    l.nagybetus_kereses = true;
    l.megsem_gomb = true;
    l.visszateres = Visszateres::Rekord;
    l.bezaras_valaszt = true;
    auto caller = table::Cursor::open((folder / "gyujtok.dbf").string());
    ASSERT_TRUE(caller.ok());

    on_modal([](QWidget* w) {
        auto* p = static_cast<kodkiv*>(w);
        EXPECT_EQ(p->kereso()->text(), "a");
        EXPECT_EQ(p->kereso()->cursorPosition(), 1);
        p->kivalaszt()->click();
    });
    Value r = kodkiv::run(l, *caller, " a ");
    EXPECT_EQ(r.text(), "A1");
    EXPECT_EQ(caller->get("gyujtosz")->text(), "A1");  // the caller's table stands on it

    on_modal([](QWidget* w) {
        auto* p = static_cast<kodkiv*>(w);
        EXPECT_EQ(p->kereso()->text(), "");  // no code begins with 9: the first row, an empty box
        EXPECT_EQ(p->aktualis(), 0);
        QTest::keyClick(p, Qt::Key_Escape);
    });
    r = kodkiv::run(l, *caller, "9");
    EXPECT_EQ(r.text(), "  ");
    EXPECT_TRUE(caller->eof());

    on_modal([](QWidget* w) {
        auto* p = static_cast<kodkiv*>(w);
        p->sorrend()->click();  // name order: Autó, Bolt, csomagolás, Tizenkettő
        QTest::keyClicks(p->kereso(), "bo");
        EXPECT_EQ(p->aktualis(), 1);
        p->close();  // the close box returns the highlighted code
    });
    r = kodkiv::run(l, *caller);
    EXPECT_EQ(r.text(), "B2");
}

}  // namespace

// ---- a disk that fills up ----

#include <signal.h>
#include <sys/resource.h>

namespace {

// A save that cannot be written (the file may not grow) tells the user, keeps the edit with
// what was typed, and leaves the table as it was.
TEST_F(Register, ASaveThatCannotBeWrittenKeepsTheEdit) {
    const auto before = std::filesystem::file_size(folder / "gyujtok.dbf");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        ScriptedPrompter p;
        auto t = Torzs::open(l, TorzsKornyezet{g, p, folder.dir, nullptr, {}, {}, nullptr});
        if (!t || !(*t)->uj_tetel().ok() || !(*(*t)->forras("gyujtosz"))->set(Value(std::string("F6"))).ok()) ::_exit(3);
        struct rlimit lim{rlim_t(before), rlim_t(before)};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        auto m = (*t)->mentes();
        bool ok = m.kimenet == Torzs::Kimenet::Hiba && (*t)->uj() && (*t)->szoveg("gyujtosz") == "F6" &&
                  !p.shown.empty() && p.shown.back().text.starts_with("A mentés nem sikerült");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(codes(), (std::vector<std::string>{"12", "A1", "B2", "C3"}));
    EXPECT_EQ(std::filesystem::file_size(folder / "gyujtok.dbf"), before);
}

}  // namespace

// A box whose rules follow the keys: at each key the typing rule reads the text so far as the
// field, the field it sets is shown at once, while the box typed in keeps its text (a trailing
// blank) and cursor and its field is written only when the box is left.
TEST_F(Register, TypingRulesFollowEachKeyWithoutRefillingTheBox) {
    app();
    CaughtWarnings warnings;
    l.mezok[1].gepelesre = true;
    std::vector<std::string> seen;
    l.hookok.gepeles = [&seen](Torzs& t, std::string_view mezo) {
        seen.push_back(t.get(mezo).text());
        (void)t.set("titok", Value("[" + text::trim(t.get(mezo).text()) + "]"));
    };
    auto t = open();
    torzskez form(*t, TorzsNezet{});
    show_active(form);
    auto* nev = dynamic_cast<sajtextbox*>(form.vezerlo("gyujtonev"));
    auto* titok = dynamic_cast<sajtextbox*>(form.vezerlo("titok"));
    ASSERT_TRUE(nev && titok);
    const std::string eredeti = t->szoveg("gyujtonev");

    // Browsing: the box is disabled, and a typing call changes nothing.
    t->gepel("gyujtonev", Value(std::string("x")));
    EXPECT_TRUE(seen.empty());

    form.modosit();
    ASSERT_TRUE(t->szerkeszt());
    nev->setFocus();
    QApplication::processEvents();
    nev->selectAll();
    const int elotte = rules;
    struct Eset {
        QString keys;
        std::string box;
        int cursor;
        std::string titok;
    };
    const Eset esetek[] = {{"B", "B", 1, "[B]"}, {"o", "Bo", 2, "[Bo]"}, {" ", "Bo ", 3, "[Bo]"}, {"x", "Bo x", 4, "[Bo x]"}};
    for (const Eset& e : esetek) {
        QTest::keyClicks(nev, e.keys);
        EXPECT_EQ(ss(nev->text()), e.box);
        EXPECT_EQ(nev->cursorPosition(), e.cursor);
        EXPECT_EQ(ss(titok->text()).substr(0, e.titok.size()), e.titok);  // shown at once
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "Bo", "Bo ", "Bo x"}));
    EXPECT_EQ(t->szoveg("gyujtonev"), eredeti);  // not written before the box is left
    EXPECT_EQ(rules, elotte);                    // the rules of a written change wait for it
    QTest::keyClick(nev, Qt::Key_Tab);
    EXPECT_EQ(t->szoveg("gyujtonev"), "Bo x");
    EXPECT_EQ(rules, elotte + 1);
    form.megsem();
    EXPECT_EQ(t->szoveg("gyujtonev"), eredeti);
}
