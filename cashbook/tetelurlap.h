#pragma once
// The one model of the entry forms: the cash-book entry `konyvbe2`, its modification
// `konyvmo2`, and the unpaid-invoice entry and modification. One entry or invoice is edited in
// the optimistic buffer of the table `vexo`: the header (dates, document number, partner,
// memo, desk, collector), six lines with their VAT arithmetic (tetel.h), the totals row and the
// invoice details (differing VAT, correction invoice, final invoice).
//
// Every change goes through the same rule, whether the user typed it or the program set it
// (the picker's result, an invoice loaded for settlement, the preparation of the next entry):
// the `typed` argument only decides whether a refused value keeps the focus in its box. Each
// rule tells the user through the Prompter, as the forms do, and asks for the focus through
// fokusz(); the view (tetelurlap_view.h) binds its controls to ertek() and the setters, and
// redraws when the model tells it.
//
// What differs between the forms is a small policy (Valtozat): the tables, the date rules,
// the lines a save empties, when the save button is enabled, the save and its follow-ups.
//
//   auto u = konyvbe2_modell(globals(), prompter, forms());   // konyvbe2.h
//   u->rovat_beir(1, "5100", true);
//   u->brutto_beir(1, Decimal(12700));
//   u->ment();

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "platform/table/cursor.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

class TetelUrlap;

// The standard message of a write that met another user's change.
inline constexpr const char* kAdathiba =
    "Nem sikerült végrehajtani a módosítást, valószínűleg időközben valaki módosította az adatokat!";

// The tables of an entry form, under the names the dialogs opened from it know them by.
struct TetelTablak {
    std::optional<table::Cursor> vexo;   // the edited table, in an optimistic table buffer
    std::optional<table::Cursor> vexo1;  // a second, unbuffered cursor on the cash book
    std::optional<table::Cursor> rovatok, gyujtok, afak, penztar, partner, conf;
    std::optional<table::Cursor> szamlak, kszamlak, mgnyil, osaszal;  // where the form has them
};

// Where the view is to put the focus after a rule ran.
enum class Fokusz { Nincs, Datum, Afaesed, Bizszam, Partnerkod, Penzkod, Gyujto, Szoveg, Rovat, Brutto, TAfaossz, Kelt, Telj };
struct FokuszKeres {
    Fokusz hova = Fokusz::Nincs;
    int sor = 0;  // Rovat and Brutto: the line (1-6)
};

// The enabled controls of one line, and its code's name.
struct SorAllapot {
    bool kod = false;  // code box and picker button
    bool netto = false, afakod = false, afa = false, brutto = false;
    std::string nev;
};

// What the invoice details show.
struct Reszletek {
    bool t_afa = false;         // "A számlán lévő áfa eltérő"
    bool t_afaosszeg = false;   // "Tényl. ÁFA:" and its box
    bool t_afadat = false;      // "Tényl. telj.:"
    bool korrekcio = false;     // "Korrekció"
    bool korr_gomb = false;     // "Korr. adatok"
    bool vegszamla = false;     // "Végszámla"
    bool vegsz_osszeg = false;  // its net and VAT boxes
};

// The settings of `conf` the entry forms read.
struct TetelBeallitas {
    bool olzult = true, mjmegtart = true, bizmegtart = true, pmegtart = true, gymegtart = true;
    std::array<std::string, 4> fordafat, fordafai;
    std::array<std::string, 4> terov, tevrov, teert;
    std::string mgfat1, mgfai1, mgfat2, mgfai2;
    std::string olzulturl;  // the invoice-database search's base address
};

// One row the correction data dialog offers: an earlier invoice of the partner.
struct KorrSor {
    std::string bizszam, partnev, megjegyzes;
    Date kelt, t_afadat, fizhat;
    Decimal nettossz, afaossz, bruttossz;
};
// The data of the corrected invoice.
struct KorrAdat {
    std::string ebizszam;
    Date ekelte, etelj;
    Decimal eafa, enetto;
};

// A received online invoice chosen in `osaszalkiv`.
struct OsaValasztas {
    uint32_t recno = 0;
    bool mentes = false;  // the invoice carries no VAT
};

// The dialogs of the entry forms that hand data back into the form: the view puts the real
// ones here, a test its fakes. An empty one is a dialog that is not there (nothing chosen).
struct Parbeszedek {
    // `korrszamlaadat`: the partner's earlier invoices and the data typed so far; the data
    // to take, or nothing when the user left it.
    std::function<std::optional<KorrAdat>(const std::vector<KorrSor>&, const KorrAdat&)> korrszamlaadat;
    // `osaszalkiv`: on the received invoices not booked yet (the cursor's filter).
    std::function<std::optional<OsaValasztas>(table::Cursor& osaszal)> osaszalkiv;
    // The notice of the desk's new balance after a save, shown until the next key or click.
    std::function<void(const std::string&)> egyenleg_jelzes;
};

// The policy of one entry form.
class Valtozat {
public:
    virtual ~Valtozat() = default;
    virtual std::string felirat(const TetelUrlap& u) const = 0;
    // The date rules: after the booking date and after the VAT due date changed.
    virtual void datum_utan(TetelUrlap& u) = 0;
    virtual void afaesed_utan(TetelUrlap& u) = 0;
    // Whether the save button is enabled for the totals now shown: in the entry forms when
    // any line's gross is not 0.
    virtual bool mentheto(const TetelUrlap& u) const;
    // "Mentés": true when the form is to close.
    virtual bool ment(TetelUrlap& u) = 0;
    // The save prepares the next entry ("Mentés/Új tétel"); a modification saves once ("Mentés").
    virtual bool uj_tetel() const { return false; }
    // What the form offers.
    virtual bool kiegyenlites_gomb() const { return false; }
    virtual bool osa_gomb() const { return false; }
    virtual bool zult_gomb(const TetelUrlap& u) const;
    virtual bool egyenlegek() const { return false; }
    virtual bool bizszam_keres() const { return false; }
    // The invoices the correction data offer besides the cash book (this year's unpaid ones).
    virtual table::Cursor* korr_szamlak(TetelUrlap& u);
    // Settlement mode: the invoice chosen (record number of `szamlak`), 0 to leave the mode.
    virtual void kiegyenlites_be(TetelUrlap& u, uint32_t szamla) {}
    // Leaving the form, after the buffer was dropped.
    virtual void bezar(TetelUrlap& u) {}

    // ---- the invoice forms ----
    // The form edits an invoice: issue and performance dates, "Pénzforgalmi áfa", the VAT
    // due date always open.
    virtual bool szamla() const { return false; }
    // Line 1's code accepted (typed or set by the program), with its kind, before the kind
    // label changes.
    virtual void rovat1_elfogadva(TetelUrlap& u, bool bevetel) {}
    // After every change of the performance date, and when the user left its box.
    virtual void telj_utan(TetelUrlap& u) {}
    virtual void telj_elhagyva(TetelUrlap& u) {}
    // After "Pénzforgalmi áfa" changed.
    virtual void puafas_utan(TetelUrlap& u) {}
    // Whether "Pénzforgalmi áfa" is shown.
    virtual bool puafas_latszik(const TetelUrlap& u) const { return false; }
    // "OSA": the dates taken from the received invoice, and where the focus goes at the end.
    virtual void osa_datumok(TetelUrlap& u, const Date& kelt, const Date& telj, const Date& fizhat);
    virtual Fokusz osa_fokusz() const { return Fokusz::Datum; }
};

class TetelUrlap {
public:
    TetelUrlap(shell::Globals& g, shell::Prompter& p, const shell::FormRegistry& forms, TetelTablak tablak,
               std::unique_ptr<Valtozat> valtozat);
    TetelUrlap(const TetelUrlap&) = delete;
    TetelUrlap& operator=(const TetelUrlap&) = delete;
    ~TetelUrlap();

    // ---- reading ----
    // A field of the record being edited (blank at the end of the table).
    Value ertek(std::string_view mezo) const;
    Decimal szam(std::string_view mezo) const;
    std::string szoveg(std::string_view mezo) const;  // trimmed
    Date datum(std::string_view mezo) const;
    bool logikai(std::string_view mezo) const;
    Decimal netto(int sor) const { return szam(sormezo("netto", sor)); }
    Decimal afa(int sor) const { return szam(sormezo("afa", sor)); }
    Decimal brutto(int sor) const { return netto(sor) + afa(sor); }
    int afakod(int sor) const;
    std::string rovat(int sor) const { return szoveg(sormezo("rovat", sor)); }

    std::string felirat() const { return valtozat_->felirat(*this); }
    const SorAllapot& sor(int n) const { return sorok_[size_t(n - 1)]; }
    SorAllapot& sor_mod(int n) { return sorok_[size_t(n - 1)]; }
    const Reszletek& reszletek() const { return reszletek_; }
    std::string fajta() const { return fajta_; }  // "BEVÉTEL", "KIADÁS" or empty
    bool kiegyenlites() const { return kiegyenlites_; }
    bool ment_gomb() const { return ment_gomb_; }
    bool cegnev_nyitott() const { return cegnev_nyitott_; }
    bool afaesed_nyitott() const { return valtozat_->szamla() || g_.vszx; }
    std::string penznev() const { return penznev_; }
    std::string gyujtonev() const { return gyujtonev_; }
    const Kulcstabla& kulcsok() const { return kulcsok_; }
    const TetelBeallitas& beallitas() const { return beallitas_; }
    Valtozat& valtozat() { return *valtozat_; }
    const Valtozat& valtozat() const { return *valtozat_; }
    TetelTablak& tablak() { return t_; }
    shell::Globals& g() { return g_; }
    const shell::Globals& g() const { return g_; }
    shell::Prompter& prompter() { return p_; }
    const shell::FormRegistry& forms() const { return forms_; }

    // The focus a rule asked for, taken once.
    FokuszKeres fokusz();
    void fokusz_kell(Fokusz hova, int sor = 0) { fokusz_ = {hova, sor}; }
    // The view's redraw: called after every change the model made.
    void figyel(std::function<void()> f) { figyelok_.push_back(std::move(f)); }
    void ertesit();

    // ---- the header (Part of every entry form) ----
    void datum_beir(const Date& d);
    void afaesed_beir(const Date& d);
    void t_afadat_beir(const Date& d);
    // The invoice forms' dates: the issue date, the performance date (every change), the
    // user leaving the performance date, and the cash-based VAT box.
    void kelt_beir(const Date& d);
    void telj_beir(const Date& d);
    void telj_elhagy();
    void puafas_beir(bool on);
    void bizszam_beir(const std::string& s);
    // F4 (+1) and F3 (-1) and the spinner: the run of digits at the end of the number.
    void bizszam_lep(int irany);
    // F2 in the document number: the unpaid invoice whose number begins with it.
    void bizszam_szamla();
    // The partner rule; false when a typed code was refused (the focus stays).
    bool cegkod_beir(const Decimal& kod, bool typed);
    void partner_valaszt();
    void cegnev_beir(const std::string& s);
    void szoveg_beir(const std::string& s);
    bool penzkod_beir(const std::string& kod, bool typed);
    void penztar_valaszt();
    bool gyujto_beir(const std::string& kod, bool typed);
    // The collector picker, on the text typed in the box (the stored code when none is given).
    void gyujto_valaszt(std::optional<std::string> kezdet = std::nullopt);

    // ---- the lines ----
    bool rovat_beir(int sor, const std::string& kod, bool typed);
    // The code picker of a line, on the text typed in the box (the stored code when none).
    void rovat_valaszt(int sor, std::optional<std::string> kezdet = std::nullopt);
    void afakod_beir(int sor, int kod);
    void netto_beir(int sor, const Decimal& v);
    void afa_beir(int sor, const Decimal& v);
    void brutto_beir(int sor, const Decimal& v);
    // The totals row and the save button (every change of an amount ends with it).
    void osszesit();

    // ---- the invoice details ----
    void t_afaelter_beir(bool on);
    bool t_afaossz_beir(const Decimal& v, bool typed);
    void korrekcio_beir(bool on);
    void vegszamla_beir(bool on);
    void vegsz_beir(const Decimal& netto, const Decimal& afa);
    // "Korr. adatok": the partner's earlier invoices for the correction data dialog.
    void korr_adatok();
    Result<std::vector<KorrSor>> korr_sorok() const;
    void korr_adat_beir(const KorrAdat& k);
    // The invoice-database search: the address, or why there is none.
    Result<std::string> zult_cim() const;
    void zult();

    // "Kiegy. számla könyvelése" / "Új számla könyvelése": enters or leaves settlement mode.
    void kiegyenlites_gomb_nyom();
    // "OSA": fills the entry from a received online invoice.
    void osa();

    // ---- buttons ----
    // "Mentés/Új tétel" or "Mentés": true when the form is to close.
    bool ment();
    // "Kilépés": false when the user chose to stay; the buffer is dropped otherwise. An entry
    // with amounts asks "Biztosan kilép rögzítés nélkül?" while `b1x` is on; else an entry the
    // user changed since it opened (or since the last save), or whose box refused what was typed
    // (`elutasitott`), asks "Elveti a módosításokat?".
    bool kilep(bool elutasitott = false);
    // The entry as it stands now is the one the user has not changed yet: when the form has
    // opened it, and when a save has begun the next one.
    void alap_rogzit();
    bool modositva() const;

    // ---- for the policies ----
    // The rules of the save checks 1-5 by number (1: line 1's code, 2: the booking date's
    // year, 3: the partner rules, 4: the document number, 5: correction data), from `elso` on.
    bool ellenoriz(int elso);
    // A stored record just loaded into the buffer, as a modification opens it: every line's
    // code, the desk, the collector and the partner checked as the program's changes, the
    // totals and the save button set.
    void tarolt_betolt();
    // The next entry's header and lines as the keep switches and `b6x` leave them (line 1's
    // amounts, memo, document number, partner, collector; lines 2-6 without amounts).
    void kovetkezo_megtart();
    // The desk a new entry opens on: "P", looked up, so that the save moves the balance of
    // the desk the header names (the first one when there is no "P").
    void kezdo_penztar();
    // Reverse-charge VAT after a save: for an expense of a VAT-registered client after 2007
    // with a line of rate code 4, a net and a code in one of the four ranges, the question;
    // Yes opens `dialog` by name with the saved record's number.
    void forditott_afa(const Tetel& e, const char* dialog, uint32_t rec);
    // The received online invoice the record books, marked booked with the record's partner in
    // the buffer of `osaszal`, to be written with the record as one unit; the cursor to write
    // (nullptr when the record books none of them). After the write, osa_vege() drops what the
    // buffer still holds; osa_vissza() is the undo of a mark written.
    Result<table::Cursor*> osa_jelol();
    void osa_vege();
    std::function<void()> osa_vissza();
    // Lines from `tol` to 6 whose gross is 0 lose their code and rate (they empty).
    void ures_sorok_urit(int tol);
    // The entry as the core reads it, from the buffer.
    Tetel tetel() const;
    // Writes a field of the record being edited without running a rule.
    Status mezo_be(std::string_view mezo, const Value& v);
    void cegnev_zar(bool nyitott) { cegnev_nyitott_ = nyitott; }
    void penztar_adat(const Penztar* d);
    const std::optional<uint32_t>& partner_rekord() const { return partner_rekord_; }
    // The desk the header's code names now, looked up anew; nullptr when none.
    const Penztar* penztar_most();
    // A write-back failure as the user is told it.
    void adathiba(const Error& e);
    // The save of a modification: the record written back; true when the form is to close
    // (written, or dropped after another user's change, told); a failure of another kind is
    // told and keeps the changes for another try.
    bool modositas_visszair();
    // The state of the lines as set when a form opens: line 1's code box only.
    void sorok_alaphelyzet();
    // Sets the kind label from line 1's code (modification opening).
    void kiegyenlites_mod(bool on) { kiegyenlites_ = on; }
    std::array<int, kSorok>& eredet() { return eredet_; }
    Penztarak& penztarak() { return penztarak_; }
    void sor_nev(int sor, std::string nev) { sorok_[size_t(sor - 1)].nev = std::move(nev); }
    // The VAT-total rules of the invoice details.
    void afaossz_szabalyok();
    // Whether the desk of the header is a cash desk, and its record.
    bool penztarx() const { return penztarx_; }
    const std::optional<uint32_t>& penztar_rekord() const { return penztar_rekord_; }
    Parbeszedek& parbeszedek() { return parbeszed_; }
    // Opens a form of another subsystem by name; the shell's notice when it is not there.
    std::optional<Value> megnyit(std::string_view nev, const std::vector<Value>& args = {});
    // The prompt for the agricultural quantities of line `sor` of the entry just written
    // (sequence number `sorszam`, performance date `telj`): the year's dialog, and the item
    // appended to `mgnyil` when the user saved it. The record number appended, if any.
    Result<std::optional<uint32_t>> mezogazdasagi_tetel(int sor, int64_t sorszam, const Date& telj);
    // The partner record the partner rule found, read anew (nullopt without a partner).
    std::optional<uint32_t> partner_most();
    // The online invoice last chosen with "OSA" (0: none since the form opened).
    uint32_t osa_rekord() const { return osa_rekord_; }
    void osa_rekord(uint32_t r) { osa_rekord_ = r; }

    // "Next line": a non-zero gross on line `sor` enables the next line's code box, a zero one
    // disables the code boxes of every line after it.
    void kovetkezo_sor(int sor);
    void ment_gomb_be(bool on) { ment_gomb_ = on; }
    Reszletek& reszletek_mod() { return reszletek_; }
    void fajta_torol() { fajta_.clear(); }
    void eredet_torol() { eredet_.fill(-1); }
    void penznev_be(std::string nev) { penznev_ = std::move(nev); }

private:
    std::string alap_;  // the entry's record image as it opened (alap_rogzit)
    // A line's rate and amounts as they stand, and the same written back with what follows a
    // change of an amount (the next line's code box, the totals, the redraw).
    Sor sor_most(int sor) const;
    void sor_kesz(int sor, const Sor& s);
    void sor_urit(int sor);
    Decimal szazalek(int sor) const;
    void sor_be(int sor, const Sor& s);
    void korr_torol();
    std::string fajta_kod(bool bevetel) const;

    shell::Globals& g_;
    shell::Prompter& p_;
    const shell::FormRegistry& forms_;
    TetelTablak t_;
    std::unique_ptr<Valtozat> valtozat_;
    TetelBeallitas beallitas_;
    Kulcstabla kulcsok_;
    Penztarak penztarak_;
    std::array<SorAllapot, kSorok> sorok_;
    std::array<int, kSorok> eredet_{-1, -1, -1, -1, -1, -1};
    Reszletek reszletek_;
    std::string fajta_;
    std::string penznev_, gyujtonev_;
    std::optional<uint32_t> partner_rekord_;
    std::optional<uint32_t> penztar_rekord_;
    bool penztarx_ = true;
    uint32_t osa_rekord_ = 0;
    // The mark in the buffer: its record and what it held before.
    uint32_t osa_jelolt_ = 0;
    bool osa_volt_ = false;
    Value osa_azon_;
    Parbeszedek parbeszed_;
    bool kiegyenlites_ = false;
    bool ment_gomb_ = false;
    bool cegnev_nyitott_ = true;
    FokuszKeres fokusz_;
    std::vector<std::function<void()>> figyelok_;
};

// Opens the tables every entry form looks codes up in (codes, collectors, the year's rates,
// desks, partners, `conf`), shared and unbuffered.
Status alaptablak_nyit(const shell::Globals& g, TetelTablak& t);

// The cursor of a modification form put in the edit buffer and on its stored record `n`;
// NotFound (naming `mi`, "tétel" or "számla") when it is not there or is deleted.
Status modositandora_all(table::Cursor& c, uint32_t n, const std::string& mi);

// The entry-form model of a form that enters new records: the policy opened on it; when that
// fails the agricultural items array is released again.
template <class V>
Result<std::unique_ptr<TetelUrlap>> uj_urlap(shell::Globals& g, shell::Prompter& p, const shell::FormRegistry& forms,
                                            TetelTablak t, std::unique_ptr<V> valtozat, Parbeszedek parbeszedek) {
    V* v = valtozat.get();
    auto u = std::make_unique<TetelUrlap>(g, p, forms, std::move(t), std::move(valtozat));
    u->parbeszedek() = std::move(parbeszedek);
    if (auto st = v->nyit(*u); !st.ok()) {
        g.mgft.clear();
        return st.error();
    }
    u->alap_rogzit();
    return u;
}

// The document number stepped by one up or down: the run of digits at its end (blanks around
// it dropped) gets its value plus or minus 1 with leading zeros to its length; the text before
// it stays. Without such a run nothing changes. A run of nines grows by a digit; a run of
// zeros does not go below zero.
std::string bizszam_lepes(std::string_view bizszam, int irany);

}  // namespace vexo::cashbook
