#pragma once
// The annual data sheets: the employer's yearly statement to an employee of the year's income,
// tax advance, allowances and separately taxed income, one form per family of years on the
// certificate frame (igazolas.h):
//
//   adatlap06   books up to 2009 (the rows of the 2009 sheet), type "ADATLAP06"
//   adatlap10   2010 and 2011 (the rows of 2011), type "ADATLAP10"
//   adatlap12   2012, "ADATLAP12"      adatlap13   2013, "ADATLAP13"      adatlap14   2014, "ADATLAP14"
//
// Each is a year module (EvesAdatlap): its form type, layouts, screen and the few rules of its
// fill beyond the dictionary fill. The fill itself is a pure function over the sheet's values
// (a Mezok08 set by field name) and what the books hold of the employee (AdatlapAdatok), in
// this order:
//
//   before the dictionary fill (adatlap_elotte)
//     - from 2010: the line fields (a digit as the name's second character) reset, numbers to 0
//       and texts empty, fields of other types kept;
//     - with own data (the sheet up to 2009, or the source choice 1 or 3), 2013 and 2014: the
//       income lines distributed onto the sheet by the income type of their pay title, unless
//       the employment-quality code is "46";
//   the dictionary fill, with own data only (the rules in row order, after the distribution);
//   after it (adatlap_utana), with own data
//     - the earlier-employer mark `fkmszj`: "X" when the payroll holds a month-0 record;
//     - the tax-credit months (up to 2009 row 21 "a", 2010-2011 row 22 "a");
//     - the dividend correction by the tax paid on an earlier year's advance (`ber1.ovoe`),
//       never below 0, with its notice;
//     - 2010-2011: the computed rows 19, 20 and 32;
//     - the notes emptied (up to 2009: the two remarks written);
//   then, from 2010, with a brought-in sheet and the choice 1 or 2: each of its non-empty line
//   fields added (numbers) or taken (texts, dates and the code columns); 2010-2011 then limits
//   the tax-credit months to 12.
//
// The source choice: 1 "Összesített adatok" (own and brought-in together, at opening),
// 2 "Hozott adatok", 3 "Saját adatok". With choice 2 the header and the notes keep what the last
// fill or the user put there. Printing a sheet that is not the combined one asks first.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/decimal.h"
#include "taxforms/bev08ev.h"
#include "taxforms/bevstr.h"
#include "taxforms/igazolas.h"

namespace vexo::taxforms {

// How a year's sheet takes the income lines.
enum class Elosztas { Nincs, Ev2013, Ev2014 };

struct EvesAdatlap {
    std::string nev;    // "adatlap14"
    std::string tipus;  // "ADATLAP14"
    int ev = 0;         // the family: 2009 (up to 2009), 2011 (2010-2011), 2012, 2013, 2014
    std::vector<std::string> elrendezesek;
    bool forrasvalasztas = false;  // the source choice and the brought-in sheet (from 2010)
    Elosztas elosztas = Elosztas::Nincs;
    // The "a" columns of the cost rows and of the family-allowance row: codes, so that a
    // brought-in code replaces the own one.
    std::vector<std::string> kodoszlopok;
    // The family's own steps after the fill: the months of 2009's sheet, its dividend rows and
    // remark (`havi_bontas`); the months of the tax credit (f22a) of 2010-2011's sheet
    // (`adojovairas_honapok`).
    bool havi_bontas = false;
    bool adojovairas_honapok = false;
};

const std::vector<EvesAdatlap>& eves_adatlapok();
// nullptr for a name that is none of the five.
const EvesAdatlap* eves_adatlap(std::string_view nev);

// One record of the income lines `berjov`: lines 01-12, their pay-title codes and amounts;
// lines 01-10 with their regular/irregular mark, lines 11-12 with cost code, revenue and cost.
struct Jovedelemrekord {
    std::array<std::string, 12> jc;  // trimmed
    std::array<Decimal, 12> jov{};
    std::array<std::string, 10> jovtip;  // "RJ", "NJ" or empty, trimmed
    std::array<std::string, 2> ktgtip;   // lines 11 and 12, trimmed
    std::array<Decimal, 2> bev{}, ktg{};
};

// The pay titles: trimmed code to trimmed income type (`jovtip08`), the first title of a code.
using Jogcimek = std::unordered_map<std::string, std::string>;

// What a fill reads of the books.
struct AdatlapAdatok {
    int forras = 0;  // the source choice; 0 for the sheet without one
    // The employee.
    std::string alkmin;    // employment-quality code
    std::string ovassz11;  // the income-row code of the 2011 monthly declaration
    bool tarsasvall = false;
    Decimal vtszja;  // the tax to be refunded for the first half of 2009
    // The payroll of the year.
    bool ho0 = false;          // a month-0 record (pay brought in) exists
    Decimal hozaji;            // its tax-credit months at the earlier employer
    int fizetett_honapok = 0;  // records of month 1 to 12 with gross pay above 0
    // The yearly summary of months 1 to 12.
    Decimal ovoe, szjavi09, nyj25;
    std::vector<Jovedelemrekord> jovedelmek;
    const Jogcimek* jogcimek = nullptr;  // none: no title is found
    const Mezok08* hozott = nullptr;   // the brought-in sheet; none: the employee has none
};

// Whether the choice fills own data (no choice, 1 or 3).
inline bool sajat_adatok(int forras) { return forras != 2; }

// The step before the dictionary fill.
void adatlap_elotte(const EvesAdatlap& ev, const std::vector<Mezo>& sorok, const AdatlapAdatok& a, Mezok08& e);
// The step after it; true when the dividend notice is due.
bool adatlap_utana(const EvesAdatlap& ev, const std::vector<Mezo>& sorok, const AdatlapAdatok& a, Mezok08& e);

// The income-line distribution alone.
void jovfeltolt(Elosztas mod, const std::vector<Mezo>& sorok, const AdatlapAdatok& a, Mezok08& e);

// The description of a sheet on the certificate frame.
IgazolasLeiras adatlap_leiras(const EvesAdatlap& ev);

inline constexpr const char* kForrasok[3] = {"Összesített adatok", "Hozott adatok", "Saját adatok"};
inline constexpr const char* kOsztalekCim = "Osztalékelőleg";
inline constexpr const char* kOsztalekUzenet =
    "Az illetőnek volt osztalékká vált előző évben kifizetett osztalékelőlege! Kérem, ellenőrizze az erre vonatkozó "
    "adatokat!";
inline constexpr const char* kAdatlapCim = "Adatlap";
inline constexpr const char* kNemOsszesitett =
    "A kilépő munkavállalónak az összesített adatlapot kell kiadni! Folytassuk a nyomtatást?";
// The tax-credit months a sheet holds at most.
inline constexpr int kAdojovHonapok = 12;

}  // namespace vexo::taxforms
