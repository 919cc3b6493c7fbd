#pragma once
// The recapitulative statement ("Összesítő nyilatkozat"): the net turnover with partners in
// other EU member states, summed per EU VAT number and kind over a period of VAT due dates,
// and the import file of the tax authority's form program in the form generation of the
// bookkeeping year. One frame (afaonyil_view.h) serves every year; what differs by year is a
// rule record here:
//
//   afaonyil12  from 2012   <yy>A60  lines into four kinds by the column code's flags
//   afaonyil10  2010-2011   10A60 / 11A60, the same summing
//   afaonyil09  2009        09A60    whole zero-VAT entries into two kinds by income/expense
//   afaonyil08  2008        08A60    as 2009, handed to ABEV2006 or ÁNYK
//   afaonyil    before 2008 0760 / 0761: whole entries of one chosen direction
//
// The summing core and the file writers are pure: entries, partners and column-code flags in,
// rows and file lines out.
//
//   OnyilSzamolo s(rekord.mod, partnerek, rovatok);
//   for (const Bejegyzes& b : ...) if (s.valaszt(b, tol, ig)) s.hozzaad(b);
//   ImpFajl f = onyil_fajl(rekord, ev, irany, ugyfel, s.sorok(), tol, ig, ma);

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/impfajl.h"
#include "shell/kimutatas.h"
#include "shell/prompter.h"

namespace vexo::vat {

// ---- Rule records ------------------------------------------------------------------------------

// How entries are summed.
enum class OnyilMod {
    Sorok,     // every line by its column code: goods flag before services flag, four kinds
    NullaAfa,  // whole entries with total VAT 0, two kinds by the income flag
    Irany,     // whole entries of the chosen direction (income or expense), no kinds
};

// The form generation of the import file.
enum class OnyilForma { A60, A60_10, A60_09, A60_08, Regi };

struct OnyilRekord {
    const char* nev;      // the form's name
    OnyilForma forma;
    OnyilMod mod;
    const char* nyomtatas;      // the report layout
    const char* export_cim;     // caption of the export button
    const char* export_tipp;    // its tooltip ("" none)
};

// The record of a form name ("afaonyil12" ...); nullptr for another name.
const OnyilRekord* onyil_rekord(std::string_view nev);
// The record the menu opens for the bookkeeping year (compared as text).
const OnyilRekord& onyil_rekord_ev(int ev);

// The form code: "<yy>A60" from 2012 ("12A60", "14A60"), "10A60" in 2010 and "11A60" otherwise
// for the 2010-2011 form, "09A60", "08A60", and before 2008 "0760" for supplies (`irany` 1)
// or "0761" for acquisitions (2) in every year.
std::string onyil_kod(const OnyilRekord& r, int ev, int irany = 1);

// The options of the kind group: four, two, or the two directions.
std::vector<std::string> onyil_fajtak(const OnyilRekord& r);

// ---- Summing -----------------------------------------------------------------------------------

struct OnyilPartner {
    bool onyil = false;  // goes into the statement
    std::string kadoszam, orszkod, partnev;
};

struct OnyilRovat {
    bool kozterm = false;   // goods
    bool kozszolg = false;  // services
};

// A row of the statement: one per kind and EU VAT number.
struct OnyilSor {
    std::string okod, kadosz, nev;
    int64_t tsz = 0;
    Decimal osszeg;
    // Sorok: 1 goods supplied, 2 goods acquired, 3 services supplied, 4 services received.
    // NullaAfa: 1 goods supplied, 2 goods acquired. Irany: 0.
    int fajta = 0;
    friend bool operator==(const OnyilSor&, const OnyilSor&) = default;
};

class OnyilSzamolo {
public:
    // `bevet`: the direction of the Irany mode (true income, false expense).
    OnyilSzamolo(OnyilMod mod, std::map<int64_t, OnyilPartner> partnerek, std::map<std::string, OnyilRovat> rovatok = {},
                 bool bevet = true);
    // Whether the entry is taken at all (and counted by the progress): its VAT due date from
    // `tol` to `ig`, both included, a partner code, and by mode total VAT 0 or the direction.
    bool valaszt(const cashbook::Bejegyzes& b, const Date& tol, const Date& ig) const;
    // Adds a taken entry; a partner not found or not marked adds nothing.
    void hozzaad(const cashbook::Bejegyzes& b);
    // The rows in the table's order: by kind, then EU VAT number (Sorok), or as found.
    std::vector<OnyilSor> sorok() const;

private:
    OnyilMod mod_;
    std::map<int64_t, OnyilPartner> partnerek_;
    std::map<std::string, OnyilRovat> rovatok_;
    bool bevet_;
    std::vector<OnyilSor> sorok_;
    std::map<std::pair<int, std::string>, size_t> index_;
    void add(const OnyilPartner& p, int fajta, const Decimal& netto);
};

// The statement partners and every partner of `partner.dbf`, by `partazon`.
Result<std::map<int64_t, OnyilPartner>> onyil_partnerek(const std::string& hovap);
// The flags of `rovatok.dbf` by the code without blanks.
Result<std::map<std::string, OnyilRovat>> onyil_rovatok(const std::string& path);

// ---- The result table --------------------------------------------------------------------------

// okod C(2), kadosz C(15), nev C(30), tsz N(8), osszeg N(12), and `beszerz`: N(1) (Sorok),
// L (NullaAfa, true for goods acquired) or absent (Irany).
std::vector<table::FieldDef> onyil_mezok(OnyilMod mod);
// Empties the table and writes the rows in their order.
Status onyil_tablaba(table::Cursor& c, OnyilMod mod, const std::vector<OnyilSor>& sorok);
// Every row of the table in record order, whatever its filter, with the amounts as they stand
// (typed over or computed).
Result<std::vector<OnyilSor>> onyil_tablabol(const table::Cursor& c, OnyilMod mod);
// Shows only the rows of a kind (0: every row).
void onyil_szur(table::Cursor& c, OnyilMod mod, int fajta);

// ---- The import file ---------------------------------------------------------------------------

// The field codes of one row on line `l` (1-24) of a kind's sheet.
struct SorKod {
    int orszag, kadosz, osszeg;
    friend bool operator==(const SorKod&, const SorKod&) = default;
};
// <yy>A60 from 2012: bases 1713, 2059 (step 12), 2380, 2629 (step 9).
SorKod a60_kod(int fajta, int l);
// 10A60 and 11A60 (09A60 uses its first two sheets): sheet 01 from a table, 02 9168 + 5(l − 1),
// 03 and 04 with the smaller step between lines 12 and 13.
SorKod a60_10_kod(int fajta, int l);
// 08A60: sheet 01 as 10A60, sheet 02 765 + 8(l − 1) with the amount 403 + (l − 10) from line 10.
SorKod a60_08_kod(int fajta, int l);
// 0760 (`irany` 1, amount 377 + l) and 0761 (2, amount 393 + l): sheet 01's country and
// VAT-number codes of 10A60.
SorKod regi_kod(int irany, int l);
SorKod onyil_sorkod(const OnyilRekord& r, int fajta, int l);

// The client block of the main sheet: the VAT return's (afabevkeret.h) with the parts of a
// private person's name. Every value empty when the client is not found.
struct OnyilUgyfel {
    std::string nev, nev_t, nev_v, nev_k, kadoszam, adoazon;
    std::string irsz, varos, cim_ktnev, ktjelleg, cim_hsz, cim_ep, cim_lh, cim_em, cim_ajto;
    std::string telefon, kapcsolat;
};
// `aktazon` of conf.dbf in the data folder, trimmed ("" when missing).
std::string onyil_aktazon(const std::filesystem::path& adatmappa);
Result<OnyilUgyfel> onyil_ugyfel(const std::filesystem::path& adatmappa, std::string_view aktazon);

// The whole import file of the rows (every kind, in table order), the period and the client.
shell::ImpFajl onyil_fajl(const OnyilRekord& r, int ev, int irany, const OnyilUgyfel& u,
                          const std::vector<OnyilSor>& sorok, const Date& tol, const Date& ig, const Date& ma);

// The save dialog's default name without its extension: "<aktazon>_<code>_<yyyymmdd>", before
// 2008 "<aktazon>_ossznyil60_<yyyymmdd>" or "..._ossznyil61_...".
std::string onyil_fajlnev(const OnyilRekord& r, int ev, int irany, std::string_view aktazon, const Date& ma);

// What the export asks and starts through.
struct OnyilKornyezet {
    shell::Prompter* prompter = nullptr;
    shell::FileDialog* fajl = nullptr;
    shell::AbevBeallitas abev;
    std::string aktazon;
    Date ma;
};

// "Exp. ÁNYK-ba" / "Exp. ABEV-be": asks for the file, writes it and hands it over by the
// record's rules. Cancelled when the dialog is cancelled (nothing written, nothing shown); a
// file that cannot be written is shown naming it, and nothing is asked or started.
Status onyil_export(const OnyilRekord& r, int ev, int irany, const OnyilUgyfel& u,
                    const std::vector<OnyilSor>& sorok, const Date& tol, const Date& ig, const OnyilKornyezet& k);

// ---- Printing --------------------------------------------------------------------------------

// The sheet title of a kind (1-4) in the layout `afaonyil10`: "14A60-01 Közösségi
// termékértékesítések részletezése" ...
std::string onyil_lapmegnev(int ev, int fajta);
// The statement title (`idoszak2`) and, for the layout `afaonyil`, the sheet heading of the kind
// or direction shown (`idoszak3`).
std::string onyil_cim(const OnyilRekord& r, int ev, int fajta);
std::string onyil_alcim(const OnyilRekord& r, int ev, int fajta);

// ---- The statement of a form -----------------------------------------------------------------

class Afaonyil {
public:
    // The books (`hova`, `hovas` left out when missing), the partners (`hovap`), the column codes
    // (`rovatok`, read only when lines are summed) and the result table, held exclusively.
    static Result<Afaonyil> nyit(const OnyilRekord& r, int ev, std::string hova, std::string hovas,
                                 std::string hovap, std::string rovatok);
    const OnyilRekord& rekord() const { return *r_; }
    int ev() const { return ev_; }
    table::Cursor& munka() { return munka_->cursor(); }

    // The kind shown (1-4 or 1-2), or the direction (1 supplies, 2 acquisitions).
    int fajta() const { return fajta_; }
    // Shows the rows of a kind; a new direction empties the table.
    Status valaszt(int fajta);
    // "Rendezés": the table rebuilt from the books, partners and column codes as they stand.
    Status futtat(const Date& tol, const Date& ig, const cashbook::Haladas& halad = {});
    // Every row of the table, amounts typed over included.
    Result<std::vector<OnyilSor>> sorok() { return onyil_tablabol(munka(), r_->mod); }
    // What "Nyomtatás" prints: with four kinds every row with its sheet title (`lapmegnev`),
    // otherwise the rows shown.
    Result<shell::Munkatabla> nyomtatasi_masolat();
    // The texts the layout reads besides `idoszak`.
    std::vector<std::pair<std::string, Value>> nyomtatasi_valtozok() const;
    // The export button over the period `tol`-`ig`: the rows, the client of the data folder (one
    // the client table lacks is named and nothing is asked), then onyil_export. Every failure is
    // told through the environment's prompter.
    Status exportal(const std::filesystem::path& adatmappa, const Date& tol, const Date& ig, const OnyilKornyezet& k);

private:
    Afaonyil() = default;
    const OnyilRekord* r_ = nullptr;
    int ev_ = 0;
    std::string hova_, hovas_, hovap_, rovatok_;
    std::optional<shell::Munkatabla> munka_;
    int fajta_ = 1;
};

}  // namespace vexo::vat
