#pragma once
// The import files of the monthly declaration of a year for the tax authority's form program, by
// the year's descriptor (bev08ev.h):
//   - one employee-month ("1408M", from the declaration form): the year's fixed header, a line per
//     row with an identifier, a zero number only under the year's zero rules;
//   - the employer's sheet ("1408A") of a month (from the month list), amounts in thousands;
//   - the batch of a month: the employer's sheet and one "1408M" file per person (the
//     declarations of one tax identifier of the month), repeatable sheets numbered per person,
//     the amounts marked in the dictionary summed or maximised over the person's records, with
//     the list file.
// Each is built from plain values; writing the files and asking the user stay with the forms.
// A declaration whose sheets lack their form-program identifiers makes no file: the caller is
// told which sheets lack them, so an incomplete file is never reported complete.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/impfajl.h"
#include "taxforms/bev08ev.h"
#include "taxforms/bevstr.h"

namespace vexo::taxforms {

// The tab captions of the sheets none of whose fields has a form-program identifier; empty when
// every sheet has some.
std::vector<std::string> azonosito_nelkuli_lapok(const Ev08& ev, const std::vector<Mezo>& mezok);
// The message of such a declaration.
std::string azonosito_hiany(const std::vector<std::string>& lapok);

// The "$info" line: the client's name ("&" as "és" where the year writes it so) and the parts,
// joined by " - ".
std::string info08(const Ev08& ev, std::string_view cegnev, std::initializer_list<std::string_view> reszek);

// The year's zero rules: whether a zero number of the identifier is written as "0", tested on the
// declaration's values.
bool nulla_szabaly(const Ev08& ev, const std::string& azonosito, const Mezok08& m);

// ---- one employee-month ----------------------------------------------------------------------

struct Egyedi08 {
    std::string cegnev;     // vallalk.nev
    std::string nev;        // alkalm.nev
    std::string adoazon;    // alkalm.adoazon
    int ho = 1;
};
Result<shell::ImpFajl> egyedi08(const Ev08& ev, const std::vector<Mezo>& mezok, const Mezok08& m, const Egyedi08& a);
// The proposed name: client, the form's name ("1408m"), name(tax identifier), month; a character
// a file name cannot hold as "_".
std::string egyedi08_nev(const Ev08& ev, const std::string& aktazon, const Egyedi08& a);

// ---- the employer's sheet ---------------------------------------------------------------------------

struct Ceg08A {
    std::string nev, nev_t, nev_v, nev_k, adoszam, adoazon, telefon, kapcsolat;
    std::string irsz, varos, cim_ktnev, ktjelleg, cim_hsz, cim_ep, cim_lh, cim_em, cim_ajto;  // ktjelleg: the name
    bool evas = false, kivas = false;
};
struct Honap08A {
    int ev = 2014, ho = 1;
    // Sums over the month's payroll records of every employee.
    Decimal tejado, bkeho, bkeho2, abkeho2;
    // Sums over the payroll records of employees whose status carries the vocational-training
    // contribution: of the month, and in December of the whole year.
    Decimal atbnyj, amvalljar;
    // The phone-benefit and representation months (0 when none).
    Decimal telber_szja, repi_szja, telber_tbebt, repi_eho;
    // The phone benefit's contributions of 2010: cash health insurance, pension insurance and
    // labour-market contribution.
    Decimal telber_tbebp, telber_tbnyj, telber_madjossz;
    // 2009: the phone benefit's second employer's contribution and second health contribution in
    // kind; the company-car months of the month (`auto_van` when there is one): tax, health
    // contribution, employer's contribution.
    Decimal telber_madjossz2, telber_tbebt2;
    bool auto_van = false;
    Decimal auto_szja, auto_eho, auto_madoijar;
};
// An amount of the employer's sheet in thousands forints, half away from zero.
Decimal ezres08(const Decimal& d);
// The year's employer sheet ("1408A"): the client and the month, then the year's amounts
// (Ev08::a_osszegek), by default those of 2012 to 2014 with the KIVA mark and the vocational lines
// where the year has them.
shell::ImpFajl lap08a(const Ev08& ev, const Ceg08A& c, const Honap08A& h);
// The fields the employer's sheet cannot go without, each named with its identifier ("az adózó
// adószáma (7559)"), that the client's data leaves empty: the tax number, and the name (a
// company's name, or a private person's family and given name). Empty: the sheet can be written.
std::vector<std::string> hianyzo08a(const Ceg08A& c);
// The message of a sheet that lacks them ("A 1408A lap nem exportálható, ...").
std::string hiany08a(const Ev08& ev, const std::vector<std::string>& mezok);

// ---- the batch -----------------------------------------------------------------------------------------

// One stored declaration of the month: the values of its three records; `hianyos` when a
// companion record is missing.
struct Rekord08 {
    int fsorszam = 0;
    Mezok08 m;
    bool hianyos = false;
    bool regi = false;  // from July, the record of the year's July table is missing (an older version's)
};
struct Szemely08 {
    std::string adoazon, nev;  // f004a; prefix, family and given name joined by single blanks
    std::string fajlnev_nev;   // prefix and family name together, a blank, the given name
    std::vector<const Rekord08*> rekordok;  // in table order
};
// The persons of the month's declarations in name order. A declaration without a tax identifier
// is no person: it is left out and named in `kihagyott`.
// With `rekordonkent` (Ev08::koteg_rekordonkent) each declaration is a person of its own, in table
// order; a file name that repeats in the run (two legal relationships of one person) takes "_"
// and the declaration's number in the run, so no file overwrites another.
std::vector<Szemely08> szemelyek08(const std::vector<Rekord08>& rekordok, std::vector<std::string>& kihagyott,
                                   bool rekordonkent = false);
// The message of a declaration left out of the batch: a companion missing, or from July the
// year's July table's record.
std::string hibas08(const Ev08& ev, const std::string& nev, int ho, bool regi);

// The person's file. Records missing a companion are left out and named in `hibas` (the
// message of each).
Result<shell::ImpFajl> szemely08(const Ev08& ev, const std::vector<Mezo>& mezok, const Szemely08& sz, const std::string& cegnev,
                         int ho, std::vector<std::string>& hibas);

inline constexpr const char* kNincsExport = "Nincs exportálható adat!";

}  // namespace vexo::taxforms
