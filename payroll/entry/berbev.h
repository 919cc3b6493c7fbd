#pragma once
// The payroll entry screen's model (`berbev09`, and `berbev01` for books up to 2008; one frame,
// szabaly.h says what differs): the employee list, the selected employee's stored months, the
// buttons' state, and what each button does.
//
// The screen works on cursors of its own, none buffered: the only change it makes itself is the
// deletion of the last month. The employee list is a Kodlista over `alkalm` in name order with
// the list filter as its own filter (the cursor is not filtered); a keystroke of the search box
// is a binary search in the list's prefix index of the names. The months of the selected
// employee are found by a seek on the payroll table's `sorsz` tag, never by a table filter.
//
// A deletion is one unit: under the payroll table's append lock the screen checks again that the
// month is still the employee's last, locks every record it will touch (the payroll record, the
// month's income lines, the pay-brought-forward sheet rows of month 0, the month's absence-fee
// correction row), and only then deletes or zeroes them, written as one unit of the engine
// (table::write_back_all): all or nothing, also across a kill or a full disk; when one is held by
// another user he is named and nothing is deleted.
//
// The forms it opens (computation, pay brought forward, registers, print list) are opened by name;
// a name the program does not have shows the shell's notice.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrollcore/codes/kiesoido.h"
#include "payroll/entry/szabaly.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/kodlista.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::entry {

class Berbev {
public:
    struct Kornyezet {
        shell::Globals& g;  // kev, ktar, b1x, olmkapcsx, alkreszlmutat; n, honapx, aktalknev set
        shell::Prompter& prompter;
        std::filesystem::path mappa;  // the data folder
        Date ma;                      // today (the list filter's 40 days)
        // Opens a form by name modally with its arguments; nullopt when the program has none.
        std::function<std::optional<Value>(const std::string& nev, const std::vector<Value>& args)> urlap;
        // The insurance-suspension list on the screen's tables.
        std::function<void(KiesoKornyezet&)> kieso;
        // Called before each step of a deletion with the table it writes; a failure stops the
        // deletion there (nothing is written). Empty: no check.
        std::function<Status(std::string_view tabla)> torles_lepes{};
        // The time-tracking import (olmimport.h) on the screen's settings record for the listed
        // employees' staff numbers: true when the month was imported.
        std::function<bool(bool csv, table::Cursor& olmconf, const std::vector<std::string>& torzsszamok)> olm{};
    };

    static Result<std::unique_ptr<Berbev>> open(const Valtozat& v, Kornyezet env);
    ~Berbev();
    Berbev(const Berbev&) = delete;
    Berbev& operator=(const Berbev&) = delete;

    const Valtozat& valtozat() const { return v_; }
    int year() const { return year_; }
    // "Béradatok felvitele"
    static constexpr const char* kCim = "Béradatok felvitele";

    // ---- the employee list ----
    shell::Kodlista& lista() { return *lista_; }
    bool ures() const { return lista_->ures(); }
    int sor() const { return sor_; }  // the selected row, -1 for none
    const Alkalmazott& alkalmazott() const { return a_; }
    // Selects a row of the list and runs the selection refresh.
    void valaszt(int sor);
    const Szuro& szuro() const { return szuro_; }
    // A change of a filter control: the list is read again, its first row selected.
    void set_szuro(const Szuro& s);
    // A keystroke of the search box: false when no listed name begins with the text (the box
    // takes the keystroke back); an empty text selects the first row.
    bool keres(std::string_view text);
    // The details panel's text ("" for an empty list).
    const std::string& reszletek() const { return reszletek_; }

    // ---- the months of the selected employee ----
    const std::vector<Honap>& honapok() const { return honapok_; }
    int honap_sor() const { return honap_sor_; }  // the selected grid row, -1 for none
    void valaszt_honap(int i) { honap_sor_ = i >= 0 && i < int(honapok_.size()) ? i : -1; }
    const Allapot& allapot() const { return allapot_; }
    bool staff_filter_enabled() const { return v_.szuro && ev_.torzsszam_szuro; }
    bool nypvalt_visible() const { return v_.kieso && ev_.nyp_valtas; }
    // "OLM Import" and its labels: books of 2013 on with the client's switch set.
    bool olm_visible() const { return olmconf_ != nullptr; }
    // "Utolsó importálás:" the last import's time and month ("" before the first).
    std::string utolso_import() const;
    // "OLM Import": a click (service) or a right click (CSV files).
    void olm_import(bool csv);

    // ---- the buttons ----
    void szamfejtes();
    void modositas(bool f8 = false);
    void torles();
    void hozott();
    void torzs();
    void kieso();
    void nyomtatvanyok();
    // "Nyugdíjpénztár vált. 2010. októbertől" after "INDÍTÁS": every employee's months 10-12 or
    // the selected one's; the report shown, then the selection refresh.
    void nypvalt(bool mindenki);

    // The selection refresh on the current row (after a form that may change the months).
    void frissit();

    table::Cursor& alkalm() { return *alkalm_; }
    table::Cursor& ber() { return *ber_; }

private:
    Berbev(const Valtozat& v, Kornyezet env, int year);
    Status load();
    void olvas_honapok();
    std::vector<Honap> honapok_of(int sorsz);
    Alkalmazott alkalmazott_of(const table::Record& r) const;
    Alkalmazott alkalmazott_of_row(int sor) const;
    bool nyit(const Urlap& u);
    std::filesystem::path company(std::string_view file) const;
    void frissit(bool keresesbol);

    Valtozat v_;
    Kornyezet env_;
    int year_;
    const years::Ev& ev_;  // the year's row of the year table
    shell::LockNotes notes_;
    std::unique_ptr<table::Cursor> alkalm_, ber_, kiesoido_, kieso_, adatlap_, berjov_, tavdijkorr_, olmconf_;
    std::unique_ptr<shell::Kodlista> lista_;
    Szuro szuro_;
    int sor_ = -1;
    Alkalmazott a_;
    std::vector<Honap> honapok_;
    int honap_sor_ = -1;
    Allapot allapot_;
    std::string reszletek_;
};

}  // namespace vexo::payroll::entry
