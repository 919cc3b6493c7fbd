#pragma once
// The payroll summaries' engine, without a screen: the rows of a summary made of a template
// whose rows carry stored sum expressions and filters, evaluated month by month over the
// payroll tables of the books.
//
//     Forrasok f = *Forrasok::nyit(g.ktar, g.ev, "berbea14.dbf", u);   // read shared
//     std::vector<Sor> sorok;
//     generalt_sorok(sorok, f, jelolt);                 // income lines and fringe benefits
//     size_t elso = sorok.size();
//     sorok += *sablon_betolt("berfelbi14.dbf");        // the year's template
//     kulcsok(sorok, elso, f, "berfelbi14.dbf", u);     // the rates
//     havi_ertekeles(sorok, elso, f, jelolt, "berfelbi14.dbf", u);
//
// Stored expressions are compiled by the program's evaluator (never run as code) once per
// evaluation, against the context of the table they sum: a payroll record sees its employee
// (`alkalm`), the employee's status (`berstat`) and its month's income lines (`berjov`); an
// income-lines record its employee and status; every expression sees the program's functions
// and variables and the settings record (`berbeall`). An expression that begins with
// "BERJOV." (in capitals only) is summed over the income lines, any other over the payroll
// records. Each source table is read once per evaluation, every row's sums going into month
// buckets at once; a month is rounded to whole forints once, when it is stored. Pay brought
// forward (month 0) never counts.
//
// A missing template, or an expression or field that is missing or faulty does not stop a
// summary: the row counts 0 and the fault is told in Hungarian, naming the file and the row,
// once (Uzenetek).

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll::lists {

// One row of a summary, with the template's columns as text.
struct Sor {
    std::string megnev, adonemkod, berbmezo, osszesit, osszesit2, feltetel, bertikfelt, bszlaszam;
    // The sums over the company cars', phones', representation's and simplified employment's
    // month records.
    std::string caosszesit, teosszesit, reosszesit, efosszesit;
    bool osszegsor = false, kerekiteni = false, fizetendo = false;
    Decimal szazalek;
    std::array<Decimal, 12> h{};
    Decimal osszeg;
    int sablonsor = 0;  // the row's record number in its template; 0 for a row made here
};

// The faults told to the user, each text once.
class Uzenetek {
public:
    void add(std::string szoveg);
    const std::vector<std::string>& sorok() const { return sorok_; }
    // The summary's template could not be loaded (told like any fault): the summary shows
    // without the template's rows, and hiany() is what its window says for as long as it does.
    void sablon_hianyzik(const Error& e);
    const std::string& hiany() const { return hiany_; }

private:
    std::vector<std::string> sorok_;
    std::string hiany_;
};

// The template's rows in record order, columns taken by name (a column the template lacks
// stays empty). A missing or unreadable template is an error naming the file.
Result<std::vector<Sor>> sablon_betolt(const std::filesystem::path& dbf);

// The open tables of a summary, read shared. The payroll table is needed; the income lines,
// the employees, the statuses, the settings record and the month tables of the company cars
// (with the cars' register), phones, representation and simplified employment are taken when
// they exist.
struct Forrasok {
    std::optional<table::Cursor> ber, berjov, alkalm, berstat, berbeall, caber, catorzs, telber, repiber, alkmv;
    static Result<Forrasok> nyit(const std::string& ktar, int ev, const std::string& beallitas);
};

// Which sources a summary adds besides the payroll: the company cars, phones, representation
// and simplified employment (their switches on screen, and the year they count from).
struct Reszek {
    bool cegauto = true, telefon = true, reprezentacio = true, egyszerusitett = true;
    // The first month whose simplified employment counts (13: none).
    int egyszerusitett_tol = 1;
    // The income-lines prefix "BERJOV." is recognised (the summaries from 2013); without it
    // every expression is summed over the payroll records.
    bool jovedelem = true;
};

// The first month of the year `ev` whose simplified employment the summaries count (the
// row's `egysz_osszesito_tol`): none before 2010, April in 2010, January from 2011.
int egyszerusitett_tol(int ev);

// Whose payroll counts: the employees for whom this gives true (by `sorsz`); empty: all.
using Jelolt = std::function<bool(const Decimal& sorsz)>;

// The key of a generated row: the trimmed name, " (", the code as stored, ")".
std::string kulcs(std::string_view nev, std::string_view kod);

// Row `meddig` + 1 gets the sums of rows mettol..meddig (0-based, both included) of each month
// and of the total; zeros when mettol > meddig.
void osszesit(std::vector<Sor>& sorok, size_t mettol, size_t meddig);

// The generated rows ahead of a template: the income lines by pay title and the sum row
// "Összevont adóalapba számító jövedelmek összesen", then the fringe benefits by pay title and
// the sum row "Béren kívüli juttatások összesen". A key finds its row over the whole table.
Status generalt_sorok(std::vector<Sor>& sorok, Forrasok& f, const Jelolt& jelolt);

// The rate of rows tol..: a number written as text, or the named field of the settings record;
// a field the record lacks is told and gives no rate.
void kulcsok(std::vector<Sor>& sorok, size_t tol, Forrasok& f, std::string_view sablon, Uzenetek& u);

// Appends the rows of the template `sablon` with their rates (kulcsok); a template that cannot
// be loaded is told through `u` and adds nothing. Whether the rows were added.
bool sablon_hozzafuz(std::vector<Sor>& sorok, Forrasok& f, const std::string& sablon, Uzenetek& u);

// Months and totals of rows tol.. from their expressions (see above). The car, phone and
// representation sums count every record of their month, ticks aside, each when `r` says; the
// simplified employment's (whose record sees its employee as `alkalm2`) those under the row's
// filter, ticks aside, from the month `r` gives.
Status havi_ertekeles(std::vector<Sor>& sorok, size_t tol, Forrasok& f, const Jelolt& jelolt, std::string_view sablon,
                      Uzenetek& u, const Reszek& r = {});

// The totals of rows tol.. over the months tol_ho..ig_ho at once (the summary for a period
// before 2013): one sum over the period's records, rounded once; the month columns stay zero.
Status idoszak_ertekeles(std::vector<Sor>& sorok, size_t tol, Forrasok& f, const Jelolt& jelolt, int tol_ho, int ig_ho,
                         std::string_view sablon, Uzenetek& u, const Reszek& r);

// The rows the summaries from 2013 adjust by name after the evaluation (a row the table lacks
// is skipped): the vocational-training relief of the income lines (`mvalljarkk`) added to
// "Szakképzési hozzájárulás (számított)" and "Szakképzési hozzájárulás (korona kedv.)"; in
// 2020 with the pandemic relief (`korona`) four rows cleared from March to June, their totals
// the other months'.
Status korona_kiigazitas(std::vector<Sor>& sorok, Forrasok& f, const Jelolt& jelolt, int ev, bool korona);

// The rows tol.. of a card template for one employee: `osszesit` over his payroll records and
// `osszesit2` over his income lines of each month, both under the filter, added to the rows.
Status karton_ertekeles(std::vector<Sor>& sorok, size_t tol, Forrasok& f, const Decimal& sorsz, std::string_view sablon,
                        Uzenetek& u);

// The rows as a work table in the session folder with every column (the layouts and the
// export read it); with `honap` (1-12) `nyosszeg` holds that month's amount.
Result<table::Cursor> munkatabla(const std::vector<Sor>& sorok, int honap = 0);

// Rounding to thousands with carry: the months from January on, each non-zero month the
// exact running total less the rounded months before it, rounded to thousands (halves away
// from zero); zero months stay zero. Gives the rounded total.
Decimal ezerre(std::array<Decimal, 12>& h);

// The quarterly or half-yearly merges of the monthly summary, as data: which rows a rule
// takes and into which months their amounts gather (a quarter's or a half-year's last month,
// the other months zero, the total unchanged).
enum class Valaszt { BerbmezoKezd, NevKezd, BertikfeltKezd };
enum class Gyujtes { Negyedev, Felev };
struct Osszevonas {
    Valaszt mi;
    std::string szoveg;  // the text the column begins with
    Gyujtes mikor;
};
// The rules of a year, as its row of the year table gives them: `uj` the summary from 2013
// (whose merges its option can turn off; the half-yearly SZKJ is the earlier summary's, the
// quarterly KIVA the later's), `evas` an EVA taxpayer.
std::vector<Osszevonas> osszevonasok(int ev, bool uj, bool evas);
void osszevon(std::vector<Sor>& sorok, const std::vector<Osszevonas>& szabalyok);

}  // namespace vexo::payroll::lists
