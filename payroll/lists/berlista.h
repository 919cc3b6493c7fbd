#pragma once
// `berlist2`, "Bérlista": the payroll list and the payslips of a month for the ticked payroll
// records, each with the layout of the bookkeeping year, and the spreadsheet export of the
// month's or the year's payroll records.
//
// Opening ticks every payroll record of the year (pipak.h: written through where it changes).
// Before the payslips print, the paid-leave and sick-leave days from January to the month are
// counted for every employee in one pass over the year's records and written into the month's
// records (`onemtnap`, `obsz`), each only when it changes. The layouts see the printed record,
// its employee (`alkalm`), the employee's status (`berstat`) and the month's income lines
// (`berjov`) through relations indexed once per print, the year's settings (`berbeall`), the
// client (`vallalk`) and the configuration (`conf`).
//
// The same model serves the 2009 list `berlist9` (the 2009 payroll table, the month chosen
// before it opens, no income lines) and the older list `berlista` (the payroll table of the
// path `hovab`); their grids show amount columns of their own (oszlopok).
//
// The windows are berlista_view.h and berlist9_view.h.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payroll/lists/pipak.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "platform/tableexpr/relation.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/prompter.h"

namespace vexo::payroll::lists {

inline constexpr const char* kBerjegyzekCim = "B É R J E G Y Z É K";
inline constexpr const char* kBerlistaCim = "B É R L I S T A";

// The blanks before the first day of the month in a week that starts on Monday.
std::string szokozok(int ev, int honap);

class Berlista {
public:
    enum class Fajta { Berlist2, Berlist9, Regi };
    struct Sor {
        uint32_t recno = 0;
        std::string nev;
        Decimal ledolgnap, brutto, levonas, kifiz;
        bool nyomtat = true;
        std::vector<Decimal> ertekek;  // the amount columns of the kind (oszlopok)
    };
    // An amount column of the grid: its caption and the fields it adds up.
    struct Oszlop {
        const char* cim;
        std::vector<const char*> mezok;
        bool ures_ha_nulla = false;  // blank when zero
    };

    static Result<std::unique_ptr<Berlista>> nyit(const shell::Globals& g, shell::Prompter& p,
                                                  Fajta fajta = Fajta::Berlist2);
    Fajta fajta() const { return fajta_; }
    // The amount columns after "Név" of the kind's grid.
    static const std::vector<Oszlop>& oszlopok(Fajta fajta);

    int honap() const { return honap_; }
    void honap_be(int honap);
    const std::vector<Sor>& sorok() const { return sorok_; }
    void pipa(size_t i, bool be);
    void mind(bool be);
    // The staff-number box: a text unticks the month and ticks those whose staff number holds
    // it; empty ticks the whole month.
    void szuro_be(const std::string& szoveg);

    // The remarks of `conf` (`bermegj1` the list's, `bermegj2` the payslips'), written straight.
    std::string megjegyzes(int melyik) const;
    Status megjegyzes_be(int melyik, const std::string& szoveg);

    // The paid-leave and sick-leave days of months 1..m of each employee into the records of
    // month m; the number of records written.
    Result<int> evkozi_napok();

    // The print of the ticked records of the month with `nyomtatvany` and the layout variables.
    struct Nyomtatas {
        std::string nyomtatvany;
        std::string listacime;
        bool bermegjnyom = false;
        int naptaratnyom = 1, szabadsagotnyom = 1;
        bool berjegyzek = false;  // the payslips: `szokozok` too
    };
    // Hands the rows, the variables and the aliases to `nyomtat` (the printer or a test).
    using Nyomtato = std::function<Status(const std::string& nyomtatvany, table::Cursor& rows,
                                          const shell::ListVariables& v, const shell::Aliases& a)>;
    Status nyomtat(const Nyomtatas& n, const Nyomtato& nyomtato);

    // Every field of the month's (or with `ev` the year's, months 0-12) payroll records in name
    // order, ticked or not, as a work table in the session folder.
    Result<table::Cursor> export_tabla(bool ev);

    // The year the list is made for (2009 for the list of 2009's first half).
    int ev() const { return ev_; }
    int zarolt_pipak() const { return pipak_ ? pipak_->zarolt() : 0; }

private:
    Berlista(const shell::Globals& g, shell::Prompter& p) : g_(g), p_(p) {}
    const shell::Globals& g_;
    shell::Prompter& p_;
    Fajta fajta_ = Fajta::Berlist2;
    int ev_ = 2000;
    std::optional<table::Cursor> ber_, alkalm_, berstat_, berjov_, berbeall_, conf_, vallalk_;
    std::optional<Pipak> pipak_;
    int f_ho_ = -1, f_sorsz_ = -1, f_nyomtat_ = -1;
    int honap_ = 1;
    std::vector<Sor> sorok_;
};

}  // namespace vexo::payroll::lists
