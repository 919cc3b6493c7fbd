#pragma once
// The employee register of the books up to 2014 (`alkalmbe` up to 2006, `alkalmbe07` for 2007
// and 2008, `alkalmbe09`, `alkalmbe10` .. `alkalmbe14`): one frame on
// the generic register (shell/torzs.h) and a module per year (alkszabaly.h: Evmodul, the year's
// profile: its tables, fields, filter and save checks as data). The register works in a session of its own: its copy of `alkalm`,
// table-buffered with record locking (a second user is told who edits the employee), and the
// code tables of its tabs opened once when it opens.
//
//     auto r = Alkalmbe::open(alk::evmodul_2014(), shell::torzs_kornyezet());
//     r->torzs().uj_tetel(); ...; r->torzs().mentes();
//     alkalmbe::run(alk::evmodul_2014());      // the window; `aktalknev` in and out
//
// A new employee's `sorsz` is taken when it is written, under the table's append lock: the
// larger of the record count + 1 and the largest stored `sorsz` (deleted ones too) + 1, so it is
// unique with two users and after a pack; the staff number follows while it holds the
// provisional default. A deletion locks the employee and every dependent row first (payroll
// months, suspension periods, absence-fee rows, simplified-employment days); one held by
// another user stops it before anything is deleted. The rows go with the employee as one unit
// (the frame's `torles_egyutt`): all or none, also across a kill.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "payrollcore/employees/alknykij.h"
#include "payrollcore/employees/alkszabaly.h"
#include "payrollcore/employees/szjavi.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/formregistry.h"
#include "shell/torzs.h"
#include "shell/torzs_view.h"

class QWidget;

namespace vexo::payroll {

class Alkalmbe {
public:
    static Result<std::unique_ptr<Alkalmbe>> open(const alk::Evmodul& ev, shell::TorzsKornyezet env);
    ~Alkalmbe();

    const alk::Evmodul& ev() const { return ev_; }
    shell::Torzs& torzs() { return *t_; }
    const shell::TorzsLeiras& leiras() const { return leiras_; }
    int ev_szam() const;

    // The code tables of the session (nullptr when the data folder lacks one).
    table::Cursor* tabla(std::string_view alias);

    // ---- the list ----
    alk::Szuro& szuro() { return szuro_; }
    // Rebuilds the list after a change of the filter; the first employee shown becomes current.
    Status szures();
    // Starts on the employee named (`aktalknev`): the first row of that name, else the first.
    Status indul(std::string_view aktalknev);

    // ---- derived captions and visibility (the view shows them) ----
    std::string start1_felirat();
    std::string start2_felirat();
    // The base wage's caption: an hourly wage by the payroll method, else the year's wording.
    std::string alapber_felirat();
    // The caption of the rehabilitation-card tick (2012): a company member's tax discount.
    std::string rehab_felirat();
    std::string statusz_nev();
    bool oraber() { return szam("szfejtmod") == 3; }

    // ---- actions beside the frame's ----
    // Copy of the current employee (right click on "Új tétel"): written at once.
    Status masolat();
    // The leave buttons of "Szem. adatok 2": false when a date is missing (told, `hol` set).
    bool alapszabadsag_gomb(shell::Megallas& hol);
    bool betegszabadsag_gomb(shell::Megallas& hol);

    // "OL": the multi-select over the list, then the CSV file. Disabled while editing.
    Kijeloles& kijeloles() { return kijeloles_; }
    std::vector<AlkSor> lista_sorai();
    // Writes the CSV of the ticked employees the list shows to `path`: header, lines in name
    // order, CP1250, CR LF, all or nothing. The message of a value the format cannot carry.
    Status csv_iras(const std::string& path);
    // "OL": the multi-select (`kivalaszt`, the dialog by default), the count of the ticked rows
    // the list shows, the file dialog and the write; every failure told to the user.
    using Kivalaszto = std::function<bool(const std::vector<AlkSor>&, Kijeloles&)>;
    void ol_export(const Kivalaszto& kivalaszt);

    // ">Konvert.>" (2010, 2011): FEOR-93 to FEOR-08 through the pairs of `feor`. In edit mode the
    // employee being edited, into the edit buffer; in view mode every employee the list shows
    // (`mind`) or the current one, each locked, written at once and its write checked; one held
    // by another user is skipped, named and counted. `valaszt` picks among several new codes
    // ("" none chosen: nothing written). A key without pairings is told and nothing changes.
    using FeorValaszto = std::function<std::string(const std::vector<const alk::FeorPar*>&)>;
    void feor_konvertalas(bool mind, const FeorValaszto& valaszt);
    std::vector<alk::FeorPar> feor_kulcs();

    // ---- the mid-year refund of 2009 ----
    // The settings it reads (berbea09, szjas0907, csalk09); an error names the missing table.
    Result<szjavi::Beallitas> szjavi_beallitas();
    // The payroll months of every employee by `sorsz`, in one pass over `ber`; an error names
    // the table or the column it lacks.
    Result<std::map<int64_t, std::vector<szjavi::BerHo>>> ber_honapok(std::optional<int64_t> csak = std::nullopt);
    // "Kiszámít" (editing): the current employee's refund into the buffered `vtszja`; its
    // messages shown. False when nothing was computed.
    bool szjavi_kiszamit();
    // "Visszatérítendő összeg csoportos kiszámítása" (browsing): every employee the list
    // shows, each written at once under its lock; one held by another user or not written is
    // named and not counted. The count written.
    int szjavi_csoportos();

    // Values of the current record.
    int szam(std::string_view mezo);
    Date datum(std::string_view mezo);
    std::string szoveg(std::string_view mezo) { return t_->szoveg(mezo); }

private:
    Alkalmbe(const alk::Evmodul& ev);
    void leiras_epit();
    // Rules (the register's hooks).
    Status alapertekek(shell::Torzs& t);
    void valtozott(shell::Torzs& t, std::string_view mezo);
    bool elhagyva(shell::Torzs& t, std::string_view mezo);
    void rekord_mutat(shell::Torzs& t);
    void engedelyezes(shell::Torzs& t);
    std::optional<shell::Megallas> mentesi_ellenorzes(shell::Torzs& t);
    Status uj_kulcs(shell::Torzs& t);
    Status fuggok_torlese(shell::Torzs& t);
    // The cursors whose buffered deletions go with the employee's (one unit), and the end of a
    // deletion: refused, those rows stay.
    std::vector<table::Cursor*> torlendok();
    void torles_vege(bool torolve);

    // The field descriptions and rules every generation shares.
    void mezok_nev(std::vector<shell::TorzsMezo>& m, int lap);
    void mezok_cim(std::vector<shell::TorzsMezo>& m, int lap);
    void mezok_nypenztar(std::vector<shell::TorzsMezo>& m, int lap, const std::string& nypjv, bool korkedv);
    void mezok_letiltas(std::vector<shell::TorzsMezo>& m, int lap);
    void mezok_kifizetes(std::vector<shell::TorzsMezo>& m, int lap);
    bool penztar_levonas_szabaly(shell::Torzs& t, std::string_view mezo);
    // The registers up to 2009 (alkalmbe09.cpp).
    void leiras_09();
    Status alapertekek_09(shell::Torzs& t);
    void valtozott_09(shell::Torzs& t, std::string_view mezo);
    bool elhagyva_09(shell::Torzs& t, std::string_view mezo);
    void engedelyezes_09(shell::Torzs& t);
    bool torles_kerdes_09(shell::Torzs& t);
    bool statusz_09();
    bool alapkod_ellenorzes(const std::string& mezo, const char* tabla, const std::string& alap, const char* uzenet);
    void kartya_09(std::string_view mezo);
    void hataridok_09();
    // The employee's payroll records (deleted ones not counted); an error when `ber` cannot be read.
    Result<bool> ber_van(const Decimal& sorsz);
    bool adojov_engedett();
    bool regi() const { return ev_.gen != alk::Generacio::Uj; }

    // Field checks; false when the value was refused (the cursor stays in the field).
    bool statusz_ellenorzes();
    // Income from independent activity by the year's rule; the cost declaration and the pay
    // title cleared for any other income type (2010-2012); 2010's minimum contribution base.
    bool onallo_jovedelem();
    void onallo_szabaly();
    void minjara_szabaly();
    // A tick refused until the entry date is given: told, unticked, the entry date focused.
    void belepes_kell(std::string_view mezo);
    void jarkedv_valasztva();
    bool alkmin_ellenorzes(bool elhagyva);
    bool penztar_ellenorzes(const char* kod, const char* nev);
    bool visszakod_ellenorzes(const char* mezo);
    bool levonas_ellenorzes(int sor);
    bool otjc_ellenorzes();
    void egysz_szabaly();
    void jovtip_valasztva();
    void kartya_valasztva(std::string_view mezo);
    void hataridok();
    void egybecim();
    void nev_hossz();
    void szabiossz();
    void orak(const char* mezo, int napok);
    void kovet(const char* mezo, int64_t ertek, const std::string& mi, const std::string& szamitas);
    void set(std::string_view mezo, Value v) { (void)torzs_->set(mezo, std::move(v)); }
    void jelez(const std::string& s);
    // A code table's row by the year's lookup (`kod_elotag`): its trimmed code and name.
    std::optional<std::pair<std::string, std::string>> kod_keres(table::Cursor* c, const char* kodmezo,
                                                                 const char* nevmezo, std::string_view kod);
    Result<Decimal> kovetkezo_sorsz();
    // Writes `feor08` into the record `recno` at once under its lock; false when another user
    // holds it (`ki` names the holder) or the write failed.
    bool feor08_iras(uint32_t recno, const std::string& feor08, std::string& ki);

    const alk::Evmodul& ev_;
    shell::TorzsLeiras leiras_;
    std::unique_ptr<shell::Torzs> torzs_;
    shell::Torzs* t_ = nullptr;  // the register (also while it opens, when its hooks first run)
    std::map<std::string, std::unique_ptr<table::Cursor>, std::less<>> tablak_;
    std::vector<std::unique_ptr<table::Cursor>> torlendo_;  // the dependent rows being deleted
    alk::Szuro szuro_;
    Kijeloles kijeloles_;
    Decimal minimalber_;
    int maxbsz_ = 15;
    std::string visszatart_;   // the field whose check just refused its value
    std::string ideiglenes_torzsszam_;  // a new record's provisional staff number
    std::string ugyfel_;                // the current client's identifier
    bool szabalyban_ = false;
    // 2009 and 2007-2008: New leaves the tax-credit tick enabled whatever its default status
    // allows, until a status is entered.
    bool uj_adojov_ = false;
    // The deadline captions the last card tick set (the year's `kartya_feliratok`); they stay
    // through "Mégsem" until the list shows an employee again.
    std::optional<std::pair<std::string, std::string>> kartya_felirat_;
    bool felirat_marad_ = false;
    bool gepelesben_ = false;  // the rules run under the keys of a box not yet left
    // The figures that follow the daily hours and the days as they stood before the first key
    // of the box typed in (`doboz`): what one too wide for its field goes back to when the box
    // is left.
    struct Elotte {
        std::string doboz;
        std::map<std::string, Value, std::less<>> ertekek;
    };
    Elotte gepeles_elott_, visszaallit_;
};

// The register's window parts beside the frame's: the filters and "OL" beside the list, the
// leave buttons, the contract button, the captions that follow the record.
shell::TorzsNezet alkalmbe_nezet(Alkalmbe& a);

struct alkalmbe {
    // Opens the register of the year over the current books, starting on `aktalknev`; "Kilépés"
    // leaves the current employee's name in it.
    static void run(const alk::Evmodul& ev, QWidget* parent = nullptr);
};

// "alkalmbe14" to "alkalmbe10" and "alknykij" by name.
void register_employee_forms(shell::FormRegistry& registry);

}  // namespace vexo::payroll
