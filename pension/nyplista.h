#pragma once
// `nyplista`, "Lista a magánnyugdíjpénztári befizetésekről": a month's payments to the private
// and voluntary pension funds out of the payroll, and the two lists printed from them.
//
// Opening brings the fund codes and names of every payroll record of the year up to date (from
// the employee records in the books up to 2008, the names from the fund register from 2009) and
// ticks every record. Both are written straight into the shared payroll table, each record only
// where it changes and under its record's lock for the moment of the write; a record another
// user holds keeps what it had, the list shows and prints it with the values worked out here, and
// the user is told once. The window is nyplista_view.h.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "payroll/entry/szabaly.h"
#include "payroll/lists/pipak.h"
#include "pension/kornyezet.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/prompter.h"

namespace vexo::pension {

inline constexpr const char* kIsmeretlenNyp = "Ismeretlen nyugdíjpénztár";

class Nyplista {
public:
    struct Sor {
        uint32_t recno = 0;
        int sorsz = 0, ho = 0;
        std::string nev, mnykod, mnynev, onkmnykod, onkmnynev;
        Decimal befizetes, mvkiego, makiego, nyugjarm;  // befizetes: nyugjar2 + mnyugjar2
        bool nyomtat = true;
    };
    using Nyomtato = pension::Nyomtato;

    // Opens the year's tables, brings the fund data of the records up to date, ticks them and
    // shows January.
    static Result<std::unique_ptr<Nyplista>> nyit(const shell::Globals& g, shell::Prompter& p,
                                                  const std::filesystem::path& mappa);

    int honap() const { return honap_; }
    void honap_be(int honap);
    const std::vector<Sor>& sorok() const { return sorok_; }
    void pipa(size_t i, bool be);
    // "Kijelöl" and "Töröl": the rows shown.
    void mind(bool be);
    // The records whose names could not be written (another user held them).
    int zarolt_nevek() const { return zarolt_; }

    // The rows a list prints: "Befizetések listája" (ticked, with a private-fund payment) or
    // "Önkéntes bef. listája" (ticked, with a voluntary payment), as a work table.
    Result<table::Cursor> nyomtatando(bool onkentes) const;
    // Prints one of the lists with the month's name as the period.
    Status nyomtat(bool onkentes, const Nyomtato& nyomtato);

    // "Részletek": the year's payroll form of the row's month and employee, opened to view
    // (mode 3); `n` and `honapx` of the globals are set for it.
    payroll::entry::Urlap reszletek(size_t i, shell::Globals& g) const;

private:
    // The list's messages: a record another user holds is told once, for its names and its tick.
    class Egyszer : public shell::Prompter {
    public:
        explicit Egyszer(shell::Prompter& p) : p_(p) {}
        void message(shell::Ikon ikon, std::string_view title, std::string_view text) override;
        bool question(shell::Ikon ikon, std::string_view title, std::string_view text, bool d) override {
            return p_.question(ikon, title, text, d);
        }
        int choose(std::string_view title, const std::vector<std::string>& b, int cancel) override {
            return p_.choose(title, b, cancel);
        }

    private:
        shell::Prompter& p_;
        bool mondva_ = false;
    };
    Nyplista(const shell::Globals& g, shell::Prompter& p) : g_(g), p_(p) {}
    Status frissit(const std::filesystem::path& mappa);

    const shell::Globals& g_;
    Egyszer p_;
    int ev_ = 0;
    int honap_ = 1;
    std::optional<table::Cursor> ber_;
    std::optional<payroll::lists::Pipak> pipak_;
    std::unordered_map<int, payroll::entry::Alkalmazott> alk_;
    // The fund data worked out for records whose stored fields could not be written.
    std::unordered_map<uint32_t, std::array<std::string, 4>> sajat_;
    int zarolt_ = 0;
    std::vector<Sor> sorok_;
};

}  // namespace vexo::pension
