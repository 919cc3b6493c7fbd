#pragma once
// The books of 2014 of the cash-book tests (cashbook/tests/konyvfixture.h), a copy of them the
// current folder for each test. Helpers put assets, accessories, lines and partners in them and
// read them back.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/ecs.h"
#include "assets/tablak.h"
#include "assets/tomeges.h"
#include "cashbook/tests/konyvfixture.h"
#include "platform/table/cursor.h"
#include "platform/table/table.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/startup.h"
#include "shell/tests/killloop.h"
#include "shell/torzs.h"
#include "shell/ugyfval.h"

namespace vexo::assets::testing {

namespace fs = std::filesystem;

using table::test::must;

inline Date nap(const char* s) { return *Date::parse(s); }
inline Value D(long long n) { return Value(Decimal(n)); }

// Another copy of the program holding the lock of a record (its register edits it) while
// this object lives.
class MasikZarolo {
public:
    MasikZarolo(const std::string& tabla, uint32_t recno) {
        int fd[2];
        if (::pipe(fd) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fd[0]);
            auto c = table::Cursor::open(tabla);
            if (!c || !c->lock_record(recno).ok()) ::_exit(2);
            char k = 'k';
            (void)!::write(fd[1], &k, 1);
            ::sleep(30);
            ::_exit(0);
        }
        ::close(fd[1]);
        char k = 0;
        const bool kesz = ::read(fd[0], &k, 1) == 1;
        ::close(fd[0]);
        if (!kesz) throw std::runtime_error("the other process could not lock the record");
    }
    ~MasikZarolo() { elenged(); }
    void elenged() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

// The books of the cash-book tests, their locks given up sooner.
class Konyvek : public cashbook::testing::Konyvek {
protected:
    void SetUp() override {
        cashbook::testing::Konyvek::SetUp();
        table::set_lock_wait_ms(100);
    }
    void TearDown() override {
        mentett_.reset();
        table::set_lock_wait_ms(500);
        cashbook::testing::Konyvek::TearDown();
    }

    // An asset row with the fields given (its number first).
    uint32_t eszkoz(const std::string& leltszam, table::FieldValues mezok) {
        auto c = must(table::Cursor::open(g.hovat));
        mezok.insert(mezok.begin(), {"leltszam", Value(leltszam)});
        must(c.append(mezok));
        return c.recno();
    }
    // The asset of the worked example: 1 000 000 from 2014.03.05 at 20 per cent, with its purchase line.
    uint32_t pelda(const std::string& leltszam = "A1", const std::string& megnev = "Gép") {
        uint32_t r = eszkoz(leltszam, {{"megnev", Value(megnev)},
                                       {"tipus", D(2)},
                                       {"egysegar", D(1000000)},
                                       {"menny", D(1)},
                                       {"brutto", D(1000000)},
                                       {"netto", D(1000000)},
                                       {"beszdat", Value(nap("2014.03.05"))},
                                       {"uzembedat", Value(nap("2014.03.05"))},
                                       {"lekulcs", D(20)},
                                       {"leido", D(5)},
                                       {"nullaradat", Value(nap("2019.03.04"))}});
        sor(leltszam, "2014.03.05", kBeszerzes, 1000000, 0);
        return r;
    }
    void sor(const std::string& leltszam, const char* datum, const std::string& megnev, long long brutto, long long ecs) {
        auto c = must(table::Cursor::open(g.hovate));
        must(c.append({{"leltszam", Value(leltszam)},
                       {"datum", Value(nap(datum))},
                       {"megnev", Value(megnev)},
                       {"brutto", D(brutto)},
                       {"ecs", D(ecs)}}));
    }
    void tartozek(const std::string& leltszam, const std::string& tleltszam, const std::string& megnev) {
        auto c = must(table::Cursor::open(g.hovatt));
        must(c.append({{"leltszam", Value(leltszam)}, {"tleltszam", Value(tleltszam)}, {"megnev", Value(megnev)},
                       {"menny", D(1)}}));
    }
    void partner(long long kod, const std::string& nev) {
        auto c = must(table::Cursor::open(g.hovap));
        must(c.append({{"partazon", D(kod)}, {"partnev", Value(nev)}}));
    }

    // The asset with the number (whole field), as the core reads it.
    Eszkoz olvas(const std::string& leltszam) {
        auto c = must(table::Cursor::open(g.hovat, table::OpenMode::ReadOnly));
        auto r = must(rekordjai(c, leltszam));
        if (r.empty()) throw std::runtime_error("nincs ilyen eszköz: " + leltszam);
        must(c.go_to(r.front()));
        return eszkoz_of(c.record());
    }
    std::vector<Sor> sorai(const std::string& leltszam) {
        auto c = must(table::Cursor::open(g.hovate, table::OpenMode::ReadOnly));
        return must(sorok(c, leltszam));
    }
    int db(const std::string& utvonal, const std::string& leltszam) {
        auto c = must(table::Cursor::open(utvonal, table::OpenMode::ReadOnly));
        return int(must(rekordjai(c, leltszam)).size());
    }
    // The asset re-rolled as the books of `ev` count it.
    void gorget(const std::string& leltszam) {
        auto e = must(table::Cursor::open(g.hovat));
        auto t = must(table::Cursor::open(g.hovate));
        auto r = must(rekordjai(e, leltszam));
        Tomeges m;
        m.csak = r.front();
        (void)must(tomeges(fs::current_path(), e, t, g.ev, m));
    }

    // The company-year folder kept as it stands (ment) and put back before each run of a
    // writer that a test kills (vissza), with the lock notes of the data folder.
    fs::path ev_mappa() const { return fs::path(g.hovat).parent_path(); }
    void ment() { mentett_.emplace(ev_mappa()); }
    void vissza() {
        mentett_->put_back();
        std::error_code ec;
        for (const char* f : {"zarolas.dbf", "zarolas.fpt", "zarolas.lvx"}) fs::remove(dir / f, ec);
    }

    // The environment of a register in a test: the globals, the prompter and the forms given.
    shell::TorzsKornyezet kornyezet(shell::FormRegistry* forms = nullptr) {
        return shell::TorzsKornyezet{g, prompter, fs::current_path(), nullptr,
                                     fs::path(LEDVORA_SOURCE_DIR) / "data" / "reports", {}, forms};
    }

    shell::ScriptedPrompter prompter;

private:
    std::optional<shell::testing::KeptFolder> mentett_;
};

}  // namespace vexo::assets::testing
