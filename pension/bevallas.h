#pragma once
// The employees' monthly member-fee return to the private pension funds, as plain values: the
// return of 2006 (`mnypbev06`: main sheet 0100, insert sheets 0110 two members a sheet, the member
// list, the file set) and that of 2004-2005 (`mnypbev`: three members a sheet, paper only) are one
// frame; `Valtozat` is the record of what the older one does otherwise.
//
// The whole return lives in these values while the form is open: the employer row, the fund
// rows and the member rows. The fill builds them from the month's payroll records in one pass;
// the cell rules, the totals (`gongyolit`), the sheet counts and the filler rows of a print are
// here, so they run headless. No tables and no Qt; amounts are exact decimals, rounded half away
// from zero where a rule rounds.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "payrollcore/computation/person.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::pension {

// The fund code of the state pension system: no private fund.
inline constexpr const char* kAllamiPenztar = "0000";
inline constexpr const char* kIsmeretlenPenztar = "Ismeretlen pénztár";

// Where the member's contribution base and fee come from in the payroll record.
enum class Alap {
    Magan,  // 2006: anyugjar2 + amnyugjar2, nyugjar2 + mnyugjar2
    Szja,   // 2004-2005: the income-tax base szjaalap, nyugjar2
};

// What the two returns do differently.
struct Valtozat {
    const char* nev;          // the form's name
    int lapon;                // members on one insert sheet
    const char* jogv_alap;    // the legal-relationship code of a new member and of a code not found
    bool masodik;             // the second set of values (e_...) and the EKHO mark
    bool maszaz;              // the fill writes the employer-supplement rate of each fund
    bool szamla;              // the fund's bank account and the return's nature and kind
    bool fajlkeszlet;         // the file set and the member list
    bool peldany;             // the prints ask for two copies
    Alap alap;
    const char* berbea;       // the settings table of the member-fee rate
    const char* jvk;          // the legal-relationship code table of the company-year folder
    const char* lap0100;      // the layouts of the main sheet and the insert sheets
    const char* lap0110;
};
const Valtozat& mnypbev06();
const Valtozat& mnypbev();
// The variant the menu opens by the form's name ("mnypbev06", "mnypbev"); nullptr for another.
const Valtozat* mnypbev_valtozat(std::string_view urlap);
// The return of the bookkeeping year: `mnypbev` up to 2005.
const Valtozat& valtozat_of(int ev);
// The captions of the two print buttons ("20060100"; "20040100" in 2004, "20050100" from 2005).
std::pair<std::string, std::string> gomb_feliratok(const Valtozat& v, int ev);

// The employer row (`munkalt`).
struct Munkaltato {
    int m_id = 1;
    std::string m_nev, m_ksh, m_kmnev, m_kmcim, m_bankszam, m_adosz, m_adoazon;
    std::string m_bej_ir, m_bej_t, m_bej_utca, m_lev_ir, m_lev_t, m_lev_utca;
    std::string m_kap_nev, m_kap_tel, m_tsz, m_foghoz = "0", m_bev_hat = "12";
    std::string m_asz, m_asztel, m_aszasz;
    Date m_datum;
};

// A fund row (`nypenzt`).
struct Penztar {
    std::string kod, nev, idoszak, bevtip = "T", bevjell, bevfaj, blapsz, szlaszam;
    int ptszam = 0;
    Decimal jara, tagdij, makieg, mvkieg, maszaz, kespot, befiz, visszater, visszaut;
};

// A member row (`adatok`): the payroll's values and a second set typed by hand.
struct Tag {
    std::string a_nev, a_taj, a_nypkod, a_utlevel, a_tipus = "F";
    int a_tag_id = 0;
    std::string a_targyho, a_forg_jc, a_jogcim;
    Date a_k_datum, a_v_datum;
    Decimal a_j_alap, a_tagdij_s, a_tagdij_f, a_munk_s, a_munk_f, a_mv_s, a_mv_f;
    Date e_k_datum, e_v_datum;
    std::string e_jogcim;
    Decimal e_j_alap, e_tagdij_s, e_tagdij_f, e_munk_s, e_munk_f, e_mv_s, e_mv_f;
    bool a_ekho = false;
    // A member with a second set above zero gets a difference record in the file set.
    bool elteres() const;
};

// A fund member of the `tag` table (one per employee of a private fund, for the layouts).
struct TagTorzs {
    int t_id = 0, t_munk_id = 1;
    std::string t_utlevel, t_jogvisz = "02";
    std::string t_taj, t_nev, t_a_neve, t_neme, t_allampol, t_sz_hely, t_irsz, t_telep, t_uhsz, t_p_azonos;
    Date t_sz_datum, t_be_datum;
};

// What the fill reads of an employee record.
struct Alkalmazott : payroll::Person {
    Date nypbelep;
    std::string mnynev, nypjc, nypjv, nypjv06;
};

// What the fill reads of a payroll record.
struct BerSor {
    int sorsz = 0, ho = 0;
    std::string nev;
    Decimal bruttober, anyugjar2, amnyugjar2, nyugjar2, mnyugjar2, makiegsz, makiego, mvkiegsz, mvkiego, szjaalap;
};

// A fund of the register: name and bank account.
struct PenztarAdat {
    std::string nev, bankszla;
};

// The whole return of a month.
struct Bevallas {
    Munkaltato munkalt;
    std::vector<Penztar> penztarak;
    std::vector<Tag> tagok;  // in stored order: the payroll's members in name order, then those added by hand
};

// The period of a month of the year: yyyymm.
std::string idoszak(int ev, int honap);

// The `tag` table: every employee, in name order, whose fund code is neither "0000" nor empty.
std::vector<TagTorzs> tag_torzs(const std::vector<Alkalmazott>& nev_sorrendben);

// The fill of a month, in one pass over its payroll records in employee-name order; `alk` finds
// an employee record by sequence number (nullptr: none), `nyp` a fund of the register by code.
// The fund rows come in the order their first member appears. Each fund row gets its own
// members' highest employer-supplement rate (where the return keeps the rate).
Bevallas feltolt(const Valtozat& v, int ev, int honap, const std::vector<BerSor>& ber,
                 const std::function<const Alkalmazott*(int)>& alk,
                 const std::function<std::optional<PenztarAdat>(std::string_view)>& nyp, const Decimal& nyj2,
                 Munkaltato munkalt);

// The insert sheets of `ptszam` members, `lapon` a sheet, in two digits ("01" for 0 to `lapon`).
std::string lapszam(int ptszam, int lapon);

// The indexes of the fund's member rows (a_nypkod equal to the code), in stored order.
std::vector<size_t> tagjai(const Bevallas& b, std::string_view kod);
// The member count and the insert-sheet count of the fund anew.
void szamlal(Bevallas& b, Penztar& p, const Valtozat& v);
// The totals of the fund over its member rows (`gongyolit`): the second set counted where the
// return has one; befiz = tagdij + makieg + mvkieg. Counts are not touched.
void gongyolit(Bevallas& b, Penztar& p, const Valtozat& v);

// ---- the cell rules of the member grid ----

// "Jár.alap" changed: the member fee at the settings rate, the two supplements at their rates.
void alap_valtozott(Tag& t, const Decimal& nyj2);
// "Munk.k. (%)" and "M.v. k. (%)" changed.
void munk_szaz_valtozott(Tag& t);
void mv_szaz_valtozott(Tag& t);

// A code typed into a code cell, checked against a code table (code order): accepted when a
// code begins with the typed text (both trimmed); `jelzes` is then "<code> - <name>" of the
// first such code. An empty text takes `ures` (nullopt: stays empty) and is accepted.
struct KodSor {
    std::string kod, megnev;
};
struct KodEredmeny {
    bool elfogadva = true;
    std::string ertek;   // the cell's value afterwards
    std::string jelzes;  // the notice of the code found ("" none)
};
KodEredmeny kod_ellenoriz(const std::vector<KodSor>& tabla, std::string_view beirt, const std::optional<std::string>& ures,
                          const std::string& csere);

// ---- the checks of the fund fields ----

// A message of a refused value and the value the field takes then.
struct Elutasitas {
    std::string cim, szoveg, ertek;
};
std::optional<Elutasitas> bevtip_ellenoriz(std::string_view ertek);
// `cim` is the supervisory authority's web address (a setting); empty, the message names none.
std::optional<Elutasitas> bevjell_ellenoriz(std::string_view ertek, std::string_view cim);
std::optional<Elutasitas> bevfaj_ellenoriz(std::string_view ertek, std::string_view cim);

// ---- the buttons ----

// "Új" fund: the code the picker returned. Refused with a message for "0000" and for a code the
// return has; a picker closed without a choice (blank) adds nothing and says nothing.
struct Uzenet {
    std::string cim, szoveg;
};
std::optional<Uzenet> uj_penztar(Bevallas& b, const Valtozat& v, std::string_view kod, const std::string& idoszak,
                                 const std::optional<PenztarAdat>& nyp);
// "Új" member of the fund: appended; the fund's counts anew. The index of the new row.
size_t uj_tag(Bevallas& b, Penztar& p, const Valtozat& v);
// "Töröl" member: the row deleted, the fund's totals and counts anew.
void torol_tag(Bevallas& b, size_t index, Penztar& p, const Valtozat& v);
// "Töröl" fund: the fund row goes, its member rows stay (no longer shown).
void torol_penztar(Bevallas& b, size_t index);

// The insert sheets' print: refused (with the message) while a member of the fund lacks a name or
// a TAJ number; otherwise the filler rows (only the fund code set) that make the last sheet full
// are appended: for the return of 2006 one when the fund's member count is odd, for the older one
// as many as make the rows a multiple of three.
std::optional<Uzenet> betetlap_elokeszit(Bevallas& b, const Penztar& p, const Valtozat& v);
// After a print: every member row of the fund with an empty TAJ number goes (the filler rows
// among them).
void ures_taj_torol(Bevallas& b, std::string_view kod);

}  // namespace vexo::pension
