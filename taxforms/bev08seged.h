#pragma once
// The pieces that several years of the monthly declaration share, pure over the declaration's
// values (Mezok08) and the plain values of the fill (Bemenet08): the totals and header codes of
// the sheets, and the steps of the fill that recur from year to year. A year's module calls them
// with its own fields and figures; what differs between years is a parameter, never a copy.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "taxforms/bev08ev.h"

namespace vexo::taxforms {

// ---- sheet rules ---------------------------------------------------------------------------------

Decimal osszeg(const Mezok08& m, std::initializer_list<const char*> mezok);
Decimal osszeg(const Mezok08& m, const std::vector<std::string>& mezok);
bool benne(std::string_view mezo, std::initializer_list<const char*> mezok);

// A row whose column d is b - c: the d field by the b and c fields.
struct Kulonbseg08 {
    const char *b, *c, *d;
};
// When `mezo` is the b or c of one of the rows, that row's d = b - c (it may be negative); whether
// it was one.
bool kulonbseg(Mezok08& m, std::string_view mezo, std::initializer_list<Kulonbseg08> sorok);

// Row 428 of the separately taxed payments (rows 420-427 summed by column).
void kulonadoszam(Mezok08& m);
// The dividend of row 424: column d the dividend tax of column b, then row 428.
void osztalekado(Mezok08& m, const Szabaly08& sz);
// The boxes of rows 420-427 whose leaving recomputes row 428 (the others recompute it as typed).
bool kulonado_elhagyva(std::string_view mezo);
// What a typed change of sheets -05 and -13 recomputes in every year: the dividend tax of row 424
// and row 428, row 428 for rows 425-427's boxes that recompute as typed, the last row of -13.
// Whether `mezo` (lower case) is one of them.
bool kulonado_egyszfog_valtozott(Mezok08& m, std::string_view mezo, const Szabaly08& sz);
// The simplified-employment sheet: the last row (f821d, f821e), the sums of columns d and e of
// the sixteen rows f805 .. f820.
void egyszfoglossz(Mezok08& m);
// Whether a field is column d or e of those sixteen rows.
bool egyszfog_sor(std::string_view mezo);
// A typed box of those rows: the last row recomputed. False for any other box.
bool egyszfog_valtozott(Mezok08& m, std::string_view mezo);
// The three locked header codes of that sheet after `f21944` ("60", "000000", "000"; emptied
// with it).
void f21944_kodok(Mezok08& m);
// Row 445's shortcut: the tax of row 446 from the base by the social contribution tax rate.
void szocado_sor(Mezok08& m, const Szabaly08& sz);

// ---- steps of the fill ----------------------------------------------------------------------------

// Clears a field by the kind of value it holds: 0, the empty date or empty text.
void urit(Mezok08& m, std::string_view mezo);
void urit(Mezok08& m, std::initializer_list<const char*> mezok);
void urit(Mezok08& m, const std::vector<std::string>& mezok);

// The earlier and the later of two dates where an empty date is earlier than every date.
Date korabbi(Date a, Date b);
Date kesobbi(Date a, Date b);
Date honap_eleje(int ev, int ho);
Date honap_vege(int ev, int ho);
// The declared period of an employee-month: from the later of the month's first day and the
// entry date, to the earlier of the month's last day and the exit date.
void idoszak08(int ev, int ho, Date belepdat, Date kilepdat, Date& tol, Date& ig);
// The day as four digits, month then day ("0305").
std::string honapnap(int ho, int nap);

// The check before the fill: the legal-relationship serial empty or "000" refuses the fill.
std::optional<Uzenet08> jogviszony_hiba(const Bemenet08& be);
// Then the income row of the wage on sheet -04 (`sor`, the register's column of the year) empty
// refuses it too, naming the year's form ("1108").
std::optional<Uzenet08> jovedelemsor_hiba(const Bemenet08& be, std::string_view sor, const std::string& rovid);

// The month marks of the rows of the months entitled to wages (f0460aa January .. f0460la
// December): the field of a month, and all of them emptied with the declared month marked "X"
// when `jelol`.
std::string honapjel(int ho);
void honapjelek(Mezok08& m, int ho, bool jelol);

// The reasons for missing deductions of 2010 and 2011 when the base `alap` is not zero: the cash
// health-insurance deduction's (`pb`, its reason `pb_ok`) "2" for a pensioner, else "4" with a
// notice; the labour-market deduction's (`mp`, `mp_ok`) "4" for a pensioner, else "2" with a
// notice. `lap` and the rows name the sheet in the notices.
struct Levonasok08 {
    const char *alap, *pb, *pb_ok, *pb_sor, *mp, *mp_ok, *mp_sor;
};
void levonas_okok(Mezok08& m, std::string_view nyugdijkod, const std::string& lap, const Levonasok08& l,
                  Kimenet08& ki);

// The income lines of the month into the income rows of sheet -04 by the pay titles' income row
// (`jovtip08`): lines 1-10 to the rows of one column, lines 11-12 with cost type, revenue and cost.
void jovedelem_sorok(Mezok08& m, const Bemenet08& be);
// A dividend advance of the year before that became a dividend: row 424's deducted tax less it
// (not below 0), and the notice.
void osztalekeloleg(Mezok08& m, const Bemenet08& be, Kimenet08& ki);
// A relief period narrowed to the employee's dates: the start the later of itself and `tol`, the
// end the earlier of itself and `ig` (an empty field or date before every date). A null field
// name leaves that end.
void idoszak_szukit(Mezok08& m, const char* tol_mezo, Date tol, const char* ig_mezo, Date ig);
// The START card (a base of the month: the period ends with the card's validity; none: the card's
// type is emptied) and Karrier Híd (its period narrowed to the employee's).
void start_karrierhid(Mezok08& m, const Bemenet08& be);
// Two of the three reliefs (START card, Karrier Híd, net-wage preservation) marked together: the
// payable rows of both zeroed and the month's social contribution tax into row 668.
void ket_kedvezmeny(Mezok08& m, const Decimal& szocado);
// 2010 and 2011: the START card's 27 % contribution of row 686 from its employer parts (without a
// base of the month the card's type is emptied), and the long-term job seeker's row 765 from its
// parts.
void start_allaskereso_1011(Mezok08& m, const Ber08& b);
// The other allowance of the social contribution tax on sheet -12 by the month's rate
// (`armkedv`, `rmkedv` against the figures' rows).
void egyeb_kedvezmeny(Mezok08& m, const Bemenet08& be);
// The suspension periods that touch the declared month, rows 526 to 538 (an open end runs to the
// month's end; periods after the thirteenth are not shown; the rows left are emptied).
// `elso` the first row (2009: 525, fourteen rows).
void mentesido(Mezok08& m, const Bemenet08& be, int elso = 526);
// The casual-work booklet of the month (2009; 2010 to March): the fund code into f020a, the
// header of the sheet, one row from 720 a day with a stamp value (day, value, "X" for a fund
// member), the fields of table `tabla` of `ev` by their names among the values. Nothing (false)
// without the month's record or days.
bool alkalmi_konyv(Mezok08& m, const Bemenet08& be, const Ev08& ev, int tabla);
// The dividend advance of the year before that became a dividend (2009, 2010): the deducted taxes
// of the dividends at 10 % (row f0431) and 25 % (f0432) less it, not below 0, and the notice.
void osztalekeloleg_1025(Mezok08& m, const Bemenet08& be, Kimenet08& ki);
// The simplified-employment month: the header of the sheet (`nykod` the pension status) and one
// row per run of paid days, MMDD from and to, pay and charge summed; then the last row. Nothing
// (false) without the month's record or days.
bool egyszerusitett(Mezok08& m, const Bemenet08& be, std::string_view nykod);

// The proportional service time over payroll months: the days the earnings buy at the minimum
// wage, rounded up, plus the suspended days that count as service ("K" days in a period coded 11
// or 12). Nothing when the earnings reach the minimum, when the days come to 0 or to every day
// of employment.
struct SzolgalatiHo {
    int ho = 0;
    std::string jelenlet;
    Decimal kereset;  // the month's pay measure
};
// The day rule of the attendance string: the marks of days employed but not insured, and the mark
// of the days that count as service whatever the periods say (0: the "K" days in a period coded
// 11 or 12 count). 2008: "N", "T", "H" not insured, the "T" days counted.
struct Naprend08 {
    std::string_view nem_biztositott = "K";
    char szolgalati = 0;
};
std::optional<Decimal> aranyos_napok(const std::vector<SzolgalatiHo>& honapok, const std::vector<Kieso>& kiesok,
                                     int ev, const Decimal& minimalber, const Decimal& minoszto,
                                     const Naprend08& rend = {});
// The notices: the days found, and the closing one.
Uzenet08 aranyos_uzenet(const std::string& nev, const Decimal& napok);
Uzenet08 aranyos_megallapitva();

// The headers of sheets -08 and -09 where they hold nothing: `osszeg` the amounts of sheet -09
// whose zero empties its header `lap09`; then the employee without a FEOR-08 code loses the
// header of -08 and rows 523-524; quality "41" or "46" loses rows 523-524, and without the older
// FEOR code the header of -08 too.
struct Fejlec08 {
    std::vector<std::string> osszeg, lap09;
};
void fejlec080810(Mezok08& m, const Bemenet08& be, const Fejlec08& f);

// The headers of sheets -09 and -10 of 2010 and 2011 where they hold nothing: without the amounts
// of sheet -10 (`jarulekok` their sum) its header leaves, and with no FEOR code also the header
// of -09, its private-fund period and rows 523-524; quality "41" or "46" loses rows 523-524, and
// the header of -09 too without a FEOR code and a private-fund start (`visszalepes`: nor a return
// to the state system).
void fejlec_1011(Mezok08& m, const Alkalmazott08& a, const Decimal& jarulekok, bool visszalepes);

// The proportional service time of 2012 and 2013: in the month the employee leaves and in
// December, over the employee's months of the year, `kereset` giving a month's pay measure;
// emptied for a company member or quality "46"; nothing without the payroll record of the month.
// `diak` whether quality "46" is emptied too (not in 2008).
void aranyos_evi(Mezok08& m, const Bemenet08& be, Kimenet08& ki, Decimal (*kereset)(const BerHo08&),
                 const Naprend08& rend = {}, bool diak = true);
// The flat-rate health contribution of a relief row of 2008 and 2009: the settings' daily amount /
// the upper bound × the weekly hours held to the year's bounds × the relief days (the month's
// insured days by the day rule, the year's days for a month insured every day), in whole forints;
// whether the hours count as part time (below the year's full-time hours).
struct Eho08 {
    Decimal osszeg;
    bool reszmunkaido = false;
};
Eho08 kedvezmeny_eho(const Bemenet08& be, const Decimal& ehonap, const Naprend08& rend = {});
// The reasons for missing contributions on sheet -09 of 2012 and 2013 (`lap` "1308-09"), when
// row 564 has a base: the 3 % health contribution's (row 567) for a pensioner (`nykod` above
// "0"), the labour-market contribution's (row 569) "4" for a pensioner, else "2" with a notice.
void jarulek_okok(Mezok08& m, std::string_view nykod, const std::string& lap, Kimenet08& ki);
// Sheet -09 of 2012 and 2013: the amounts whose zero empties its header, and the header.
const Fejlec08& fejlec_1213();

// The header lines of a sheet: the codes under "Alkalmazás minősége:", then the insured period.
std::vector<Sor08> fejlec08(std::vector<std::string> kodok, std::vector<std::string> idoszak);
// Rows of one amount in column c ("f0" + row + "ca"), each with its caption.
void c_sorok08(std::vector<Sor08>& v, std::initializer_list<std::pair<int, const char*>> sorok);

// A code range of fields: "f0" + 555 .. 579 + "ca".
std::vector<std::string> sorozat(const char* elo, int tol, int ig, const char* utan);

// ---- the parts of a descriptor the years share -----------------------------------------------------

// A year's descriptor with what 2012 to 2014 have alike: the names ("1408M", "1408", "1408m",
// "beraszol1408", "berbea14.dbf"), the three tables "1408m.dbf" (alias k0608m, type "1408M"),
// "1408m2.dbf" (k0608m2, "1408M2"), "1408m3.dbf" (k0608m3, "1408M3"), the single file's six
// one-page sheets -08, -09, -10, -11, -12, -13 as sheets 1, 2, 4, 5, 6, 7 of 600 lines (a count of
// six), the batch's as 1, 2, 4, 6, 7, 8 of 20000 lines (a count of seven) with -08, -09, -11 and
// -12 repeatable (pages 6 to 9, marked by f15814, f15768, f16511, f16475); the click toggles of the
// main sheet's f018a ("H") and f006a2 ("X").
Ev08 ev08_alap(int ev);

// A sheet of another year taken over: the page `oldal` of `ev` with the tab's caption `felirat`,
// the printed row numbers in `szamok` renumbered ("" drops the row), the captions in `feliratok`
// and the fields in `mezok` replaced, the rows of `elhagy` dropped and those of `elotte` and
// `utana` put before and after the row they name, the section headings in `cimek` (by position; an empty text keeps the
// heading) replaced and the sections of `szakaszok` added at the end, as page `oldal` where it
// stands at another page. A row is named by its new number, an unnumbered one by its first field,
// one without fields by its caption. A page `ev` lacks is a fault of the descriptors, which every
// year's description test builds: it stops the program, as the other take-overs below do.
struct LapAtvetel {
    std::string felirat;
    std::map<std::string, std::string> szamok = {}, feliratok = {};
    std::vector<std::string> cimek = {};
    std::map<std::string, std::vector<std::string>> mezok = {};
    std::vector<std::string> elhagy = {};
    std::map<std::string, std::vector<Sor08>> elotte = {}, utana = {};
    std::vector<Szakasz08> szakaszok = {};
    std::string oldal = {};
};
Lap08 lap_atvesz(const Ev08& ev, std::string_view oldal, const LapAtvetel& a);
// A section of a page of `ev` (by position), whole.
Szakasz08 szakasz_atvesz(const Ev08& ev, std::string_view oldal, size_t index, std::string cim = {});

// A row of a sheet of another year, named by its first field, with its caption or a new one; or a
// row of the year's own.
struct Atvett08 {
    Atvett08(const char* mezo, const char* felirat = nullptr) : mezo(mezo), felirat(felirat) {}
    Atvett08(Sor08 s) : sajat(std::move(s)) {}
    const char* mezo = nullptr;
    const char* felirat = nullptr;
    std::optional<Sor08> sajat;
};
// The rows of page `oldal` of `ev` named by their first fields (and the year's own), in the order
// given; a field the page lacks is a fault of the descriptor and stops the program.
std::vector<Sor08> sorok_atvesz(const Ev08& ev, std::string_view oldal, std::initializer_list<Atvett08> sorok);

// The check of a box in another year, whole (all the boxes it checks); a box without one is a fault
// of the descriptor and stops the program.
Ellenorzes08 ell_atvesz(const Ev08& ev, std::string_view mezo);
// A check of code boxes.
Ellenorzes08 ell(std::vector<std::string> mezok, std::vector<std::string> kodok, std::string uzenet,
                 std::string vissza = {}, bool ures_is = true);
// The checks every year has alike.
namespace ell08 {
Ellenorzes08 onellenorzes();         // f018a: "H"
Ellenorzes08 nincs_kotelezettseg();  // f019a: "T"
Ellenorzes08 neme();                 // f005a: "1" or "2", never empty ("1" put back)
Ellenorzes08 kulfoldi();             // f006a2: "X"
Ellenorzes08 szemelyi_kedvezmeny();  // f0403aa: "X"
Ellenorzes08 elmaradas_oka();        // f0459a .. f0459g: "1" to "8"
Ellenorzes08 nyugdij(std::vector<std::string> mezok);  // the sheets' pension-status boxes: "0" to "7"
// The pension-status box before three locked header codes (f21944, 2010's f15951): "0" to "7"; the
// codes follow the value as typed, a refused one is emptied and the codes wait for the next leaving.
Ellenorzes08 fejlec_nyugdij(std::vector<std::string> mezok);
Ellenorzes08 jelolesek();            // f16512, f23759, f23760: "1" to "4"
Ellenorzes08 egyszfog_jelleg();      // f805a .. f820a: "01", "03", "04", "05" (2012, 2013)
Ellenorzes08 masik_allam();          // f22524: "X"
// 2010 and 2011:
Ellenorzes08 t_jelek();              // f019a, f021a: "T"
Ellenorzes08 x_jelek();              // f006a2, f0541aa: "X"
Ellenorzes08 mnyp_tag();             // f22433a: "I" or "N", never empty ("I" put back with f020a, else "N")
Ellenorzes08 honapjelek();           // the month marks: "X" ("Hiba", a warning)
Ellenorzes08 adonem();               // f821c: "239" or "249"
}  // namespace ell08

// What the sheet files of the years write their rows with: a numbered row's field name
// (f("f0", 381, "da") is "f0381da") and a row's number as its printed text.
namespace sorok08 {
inline std::string f(const char* elo, int sor, const char* utan) { return elo + std::to_string(sor) + utan; }
inline std::string sz(int sor) { return std::to_string(sor); }
}  // namespace sorok08

}  // namespace vexo::taxforms
