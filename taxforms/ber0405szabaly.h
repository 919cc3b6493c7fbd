#pragma once
// The rules of the yearly returns K30, K32 and K78 of 2004 and 2005 that need no table: the
// difference columns, the totals of K30's separately taxed rows (`szamol29`), K30's follow-up
// steps after "Feltölt", the period of the year an employee was employed, the exempt periods of
// K32 and the contribution periods of K78 from the attendance strings, K32's pension ceiling of
// 2005 and the code checks. The forms (ber0405urlap.h) run them over their record.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "taxforms/adatszolg.h"

namespace vexo::taxforms {

// What the record forms of 2004 and 2005 differ in, one record a year.
struct Urlapok0405 {
    int ev = 2005;
    // K30: the rows from 25 on shown one lower in number (2005); the captions of the employee's
    // name and tax number; the row of the months of pay; the typed-in rows "Feltölt" sums by list
    // (2004) or by number (16 to 28, 2005).
    bool k30_sorok_eggyel_lejjebb = true;
    const char* k30_nev_felirat = "A magánszemély neve:";
    const char* k30_adoazon_felirat = "adóazonosító száma:";
    const char* k30_honapok_sora = "49.";
    bool k30_gepelt_listaval = false;
    // K32: the passport number (2004), the period columns ("a" .. "h", 2005 with "i" after "e")
    // and the pension ceiling of 2005.
    bool k32_utlevel = false;
    bool k32_i_oszlop = true;
    bool k32_nyugdij_plafon = true;
    // The lines of the export file's sheets.
    int k30_sorok = 121, k32_sorok = 93;
};
// The forms of 2004 for the year 2004, those of 2005 for any other.
const Urlapok0405& urlapok0405(int ev);
// The year of the books' year `ev` among the two: 2004 for 2004, else 2005.
int ev0405_of(int ev);

// d = b - c, 0 when that is negative (K30 rows 2, 3 and 6; row 34 of the quarters).
Decimal kulonbseg(const Decimal& b, const Decimal& c);

// The part of the year `ev` an employee was employed: from the later of 1 January and the entry
// date (empty: 1 January) to the earlier of 31 December and the leaving date (empty: 31 December).
std::pair<Date, Date> ev_idoszaka(int ev, const Date& belep, const Date& kilep);
// Month and day, four digits ("0315").
std::string honapnap(const Date& d);

// `szamol29` over a K30 record (fields by lower-case name): the total row of the separately
// taxed incomes (2005 row 28, 2004 row 29); in 2004 first the taxes of rows 21 to 24, rounded
// to whole forints, halves away from zero.
void szamol29(int ev, adatszolg::Rekord& r);

// K30 after the dictionary fill: a working company member's row 1 goes to row 5, the first
// pair of the months row is the part of the year employed, then `szamol29`.
void k30_feltolt_utan(int ev, adatszolg::Rekord& r, bool tarsasvall, const Date& belep, const Date& kilep);

// The periods read from the attendance strings, in month order: consecutive days (across month
// ends) form one period; at most ten are kept.
struct Idoszakok {
    std::vector<std::pair<Date, Date>> sorok;
    bool tul_sok = false;  // an eleventh period was met and the scan stopped
    int napok = 0;         // the days counted (K78's `f2006f`)
};
// One payroll month: its number and attendance string (a code per day).
struct Jelenlet {
    int ho = 0;
    std::string kodok;
};
// K32's `mentesido`: days coded "T" (sick pay) or "N" (unpaid leave). K78: every day whose code
// is neither "T" nor blank, each counted before it is placed. Positions past the month's last
// day, and month 0, are passed over.
Idoszakok mentesido(int ev, const std::vector<Jelenlet>& honapok);
Idoszakok k78_idoszakok(int ev, const std::vector<Jelenlet>& honapok);

inline constexpr const char* kTulSokIdoszak =
    "A program csak 10 járulékfizetési kötelezettség alól mentes időtartamot tud kezelni. Amennyiben ennél több "
    "fordul elő, az APEH honlapjáról letölthető nyomtatványkitöltő programot kell használni.";

// The daily ceiling of the pension contribution base the K32 form of 2005 multiplies by.
inline constexpr int kNapiPlafon2005 = 16440;
// K32 2005 `f1002a`: (insured days - sick-pay days - unpaid-leave days) x 16440.
Decimal nyugdij_plafon2005(const std::pair<Date, Date>& idoszak, const Decimal& tappenzn, const Decimal& fiznszabn);

// The checks of the nature and the membership codes: the message of a refused value.
std::optional<std::string> jelleg_hiba(std::string_view ertek);
std::optional<std::string> tagsag_hiba(std::string_view ertek);
inline constexpr const char* kHibasAdat = "Hibás adat";

}  // namespace vexo::taxforms
