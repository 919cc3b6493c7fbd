#pragma once
// The process-wide state of the program: the current client and year with their table
// paths, the settings copied from `conf`, the print options and the call channels through
// which forms hand values to each other. Every member carries the name the rest of the
// program knows it by; start-up gives the first values, the client and year selection,
// the client register, the DOS import and the settings form set them again, every other
// form only reads them.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/collation.h"
#include "platform/core/value.h"
#include "platform/years/evtabla.h"

namespace vexo::shell {

struct Globals {
    // --- Client and year -------------------------------------------------------------
    // Identifier of the current client once the client selection has run in this
    // process; empty optional ("false") before that, when readers fall back to `conf`.
    std::optional<std::string> aktazon;
    // The bookkeeping year: `ev` the number every per-year choice reads (0 while none), `kev` its
    // four digits for folder names, messages and the stored expressions' variable. Both are set
    // together, by set_year() or set_company_year().
    int ev = 0;
    std::string kev;
    std::string ktar;  // company-year folder relative to the data folder: identifier + year
    // Table paths of the company-year folder and their index twins.
    std::string hova, hovap, hovape, hovaa, hovab, hovas, hovaks, hovat, hovatt, hovate;
    std::string hovapx, hovapex, hovaax, hovabx, hovasx, hovaksx, hovatx, hovattx, hovatex;
    std::string kicsoda;         // name of the current client
    bool afasvall = true;        // VAT-registered
    bool mgx = false;            // agricultural
    bool vszx = true;            // unpaid-invoice keeping available (always true)
    bool puafasx = false;        // cash-accounting VAT
    bool kivasx = false;         // KIVA
    bool evasx = false;          // EVA
    bool koronakedv = false;     // 2020 pandemic relief
    bool koronakedv2 = false;    // 2021 pandemic relief
    bool olmkapcsx = false;      // time-tracking import enabled ("2013" on)
    bool katasx = false;
    std::string ugyfeladoszamx;  // tax number of the client
    bool kataskkx = false, szakkep75 = false, szakkepkedv105 = false, szakkepkedv105mb = false;
    std::array<std::string, 12> afanevtomb;  // VAT-rate names of the year, in record order

    // --- Settings (from `conf`) ------------------------------------------------------
    std::array<bool, 10> bx{};  // b1x .. b10x: bx[0] is b1x
    bool engbelvo = false;      // partner-checking functions shown
    int datselectx = 1;         // date part a date box selects on entry: 1 all, 2 month.day, 3 day
    bool ablmaxim = false;      // resizable list forms open maximised
    // The text order start-up chose once (`hunrend` and the user's language): tags and sorts of
    // text built while the program runs, and codes compared as text, follow it.
    CollationKind collation = CollationKind::Machine;

    // --- Print and list options ------------------------------------------------------
    std::array<bool, 4> ny{true, true, false, true};  // ny1 .. ny4
    std::array<bool, 3> ali{true, false, false};      // ali1 .. ali3
    std::string datnyomtat;   // date and time stamp printed on lists
    std::string komnyomtat;   // comment line printed on top of lists
    bool cdatnyomtat = true;  // print the date in the stamp
    bool cidonyomtat = true;  // print the time in the stamp
    bool hcsiknyomtat = true; // alternate the background of item rows
    std::string fel1;         // report title
    std::string idoszak;      // period text of a report heading
    int peldanyszam = 1;      // copies for group prints
    bool kellpeldanyszam = false;
    bool bercsopnyom = false;  // the payroll card prints at once and closes (a group print)
    bool elsooldal = false;    // the first card of a group print
    std::array<std::string, 5> tempf;  // tempf1 .. tempf5: work tables of the open list form

    // Exact text comparison ("Pontosan" of the condition builder): one switch of the whole
    // program, off at start-up, that every expression the program evaluates follows (text
    // "=" compares whole texts while it is on, as far as the right side reaches while off).
    static bool pontosan();
    static void set_pontosan(bool on);

    // --- Call channels and shared state ----------------------------------------------
    int hazon = 1;            // help topic of the active form
    bool reghiba = false;     // the cash book needs a re-sort
    bool modositott = false;  // set by the cash-book listing after a change
    Date ataddat;             // date handed to and from the calendar
    Date datix;               // settlement date dialog: chosen date,
    std::string bizix;        //   document number,
    bool rt = false, rtlehet = false;  // part payment chosen / allowed,
    Decimal ro;               //   part amount
    std::string ujtetatad;    // list value of the record a register saved for its picker
    std::string aktalknev;    // employee to preselect in the employee register
    std::string mivolt;       // alias selected when the help window opened
    bool lehetzarni = false;
    Value utdat;
    bool osszhet = false;
    bool partreszlmutat = true;
    bool alkreszlmutat = false;
    bool partkivtip = false;
    // The name-based company search (`drevlist`): the name and town it is given, the tax
    // number of the company chosen (empty when none).
    std::string drevlist_adoszam, drevlist_nev, drevlist_varos;
    std::string aktprgver;    // the program's version, normalised ("V22.10")
    std::string prgsn;        // installation identifier (`sn` of `conf`)
    std::string n1;           // picker result: four blanks for none
    int honapatad = 0;        // month chosen in the month dialog, 0 for a cancel
    int n = 0;                // the employee (`alkalm.sorsz`) a payroll month form opens on
    int honapx = 0;           // the month (1 to 12) a payroll month form opens on
    // The print list's remembered row and the text its commands may read, both made by the
    // payroll entry screen when it opens (1 and empty) and dropped when it closes.
    int bernyomtsorsz = 0;
    std::string vallalm29et;
    int befizstatusz = 0;
    int bizkeres = 0;

    // --- Cash-book entry forms ---------------------------------------------------------
    // The running totals an entry form carries from the last stored entry into its next save:
    // net per cash-book column (gok[0] is column 1), VAT of income and of expense entries,
    // cash and bank balance. The entry forms set them when they open and after every save;
    // the forms opened from an entry form leave them alone.
    std::array<Decimal, 9> gok{};
    Decimal gafabex, gafavix, pey, bey;
    // The item of the agricultural reverse-charge dialog (15 elements from an entry form, 14
    // from a VAT return; element 1 is mgft[0]); empty while no form holds one.
    std::vector<Value> mgft;

    // The values of the names above as stored expressions and report layouts read them
    // (case-insensitive; b1x..b10x, ny1..ny4, ali1..ali3 and tempf1..tempf5 by their
    // own names; the arrays gok, afanevtomb and mgft are not among them). An unknown name
    // gives nothing.
    std::optional<Value> lookup(std::string_view name) const;
    // Every name lookup() knows, for the expression compiler.
    static const std::vector<std::string>& names();

    // Sets the year: `ev` and its text `kev` (empty for 0).
    void set_year(int year);
    // The year's record of the year table (the nearest one for a year outside it).
    const years::Ev& evsor() const { return years::legkozelebbi(ev); }
    // Sets the year, `ktar` and every table path from a client identifier and a year:
    // ktar = trimmed identifier + the year's four digits; each path is ktar, a slash, the file.
    void set_company_year(std::string_view azonosito, int year);

    // The identifier readers use: the global when it holds text, else `conf`'s.
    std::string current_client(std::string_view conf_aktazon) const;

    // A client is in force in this run: the global identifier holds text.
    bool has_client() const;
    // Its books of a year are in force: a client and a year, and so a company-year folder.
    bool has_books() const;
    // Forgets the client and the year (a start-up whose client selection was cancelled
    // while no client could be located): no identifier, year, folder or table paths.
    void clear_client();

    // conf.dbf cannot be written by this user in this run; the user has been told once,
    // and the choices made go unsaved.
    bool conf_readonly = false;
};

// What a function that needs a client says while none is in force.
inline constexpr const char* kNincsUgyfel =
    "Nincs kiválasztott ügyfél! Válasszon ügyfelet az Alapadatok menü Ügyfél választása menüpontjában.";

// The one instance of the running program.
Globals& globals();

}  // namespace vexo::shell
