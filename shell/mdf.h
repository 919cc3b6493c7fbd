#pragma once
// The field-definition file of the tax authority's form program (its menu "Szerviz -
// Fejlesztőknek - A mező definíciós file (.CSV) létrehozása" writes it, by default `mdf.csv`):
// one line per field of the forms loaded there, ISO-8859-2, comma-separated, no quoting, the
// first line
//     Nyomtatvány,Kód,Adóazon,Adattípus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon
// The program takes its field codes from it (the form program publishes them nowhere else).
//
// Pure: the file's bytes in, its lines or the first fault out (mdf_olvas), and the matching of
// the program's own fields to its lines (mdf_egyeztet). Writing what matched is mdftelepit.h's.
//
//     auto f = mdf_olvas(bytes);                     // a fault names the line
//     auto e = mdf_egyeztet(*f, urlapok, parok);     // per form: matched, no line, no field
//
// A field is found by the place the form prints it, never by its name: the sheet (its printed
// name, or its page), the printed row and the column. A line whose place names no field, a field
// whose place no line names, and a place that names several lines or fields are listed, never
// guessed; the user pairs what stays (MdfPar), and the pairs are kept with the form's lines.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace vexo::shell {

inline constexpr const char* kMdfFejlec = "Nyomtatvány,Kód,Adóazon,Adattípus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon";
// The menu item that installs the codes; the messages of the exports that find none name it.
inline constexpr const char* kMdfMenupont = "Nyomtatványok mezőazonosítóinak betöltése";
inline constexpr const char* kMdfUrlap = "mdfbetolt";  // its form, by name
// The largest file read: the form program's file of every form of a year stays far below it.
inline constexpr size_t kMdfLegnagyobb = size_t(16) << 20;
// The longest code taken: the form program's codes are short numbers.
inline constexpr size_t kMdfKodHossz = 12;

// "Az azonosítókat az Alapadatok menü „Nyomtatványok mezőazonosítóinak betöltése” pontjában
// töltheti be a nyomtatványkitöltő program mezőleíró fájljából (mdf.csv); a nyomtatott sor nélküli
// mezőket ... ott a fájl soraival párosíthatja."
std::string mdf_menu_utmutatas();

// A text of the file as a message shows it: at most `hossz` characters, "…" after a cut.
std::string mdf_rovid(std::string_view s, size_t hossz = 24);

// One line of the file, its texts in UTF-8 and trimmed.
struct MdfSor {
    int sorszam = 0;  // the line's number in the file (the header is line 1)
    std::string nyomtatvany, kod, adoazon, tipus;
    int max_hossz = 0;  // 0: unbounded
    std::string lap, sor, oszlop;
    bool dinamikus = false;  // the sheet repeats
    std::string eazon;
};

// The line as a pair names it: its EAzon (the form program's own name of the field), else its
// sheet, row, column and code.
std::string mdf_sor_azonosito(const MdfSor& s);

struct MdfFajl {
    std::vector<MdfSor> sorok;
};

// Reads the file's bytes. A wrong or missing header, another encoding (UTF-8), a binary file
// (control bytes, C1 ones included), a quoted field, a line of too few or too many columns, a
// length or repeat mark that is not one, a file beyond kMdfLegnagyobb: an error whose message
// names the line. CR LF, LF and CR end lines; blank lines are skipped.
Result<MdfFajl> mdf_olvas(std::string_view bajtok);
// The file's lines by their number from 1, without their ends (CR LF, LF or CR).
std::vector<std::pair<int, std::string_view>> mdf_sorok(std::string_view bajtok);
// The refusal of a file beyond kMdfLegnagyobb, told before it is read.
Error mdf_meret_hiba(uintmax_t meret);

// A field of the program that takes a code of the form program.
struct MdfCel {
    // Where the form prints it. `lapok`: the sheet's printed name and the other names a file may
    // give it (its page); empty: any sheet. `sor`: the printed row; empty: no row, so no line is
    // found for it by its place (the user pairs it). `oszlop`: the letter heading its column;
    // "#n" the n-th box from the left of a row whose boxes carry no letter; empty the row's only
    // box. Rows and sheets made of digits compare as numbers ("04" is "4"), texts without regard
    // to case; a column's "(", ")" and "." are not compared.
    std::vector<std::string> lapok;
    std::string sor, oszlop;
    std::string felirat;  // the caption the form prints beside it
    std::string kulcs;    // its name in a pair, stable across versions: "1408M2/f15810"
    std::string leiras;   // how the report names it: "1408M2 f0360da (1408-04, 360. sor d)"
    char tipus = 'C';     // its data type and width, for the user who pairs it
    int hossz = 0;
    std::string tabla;    // the data folder's table that holds the code
    uint32_t recno = 0;   // its record
    std::string mezo;     // the column that takes the code
    std::string jelenlegi;  // the code it holds now
};

// Return rows made from the file: a form whose row table is empty gets a row for each row number
// of its lines (numbers of digits, data type N, sheets that do not repeat, a number on one sheet
// only): of a row's two columns the first its base and the second its tax; a row of one column
// takes the role its column letter has in the file's two-column rows, or the role `szerepek`
// gives the row.
struct MdfSortabla {
    std::vector<std::string> tablak;  // the tables that get the rows: the return's own first
    bool ures = false;                // the first is empty (read by whoever builds the form)
    std::map<std::string, std::string> szerepek;  // row -> "ado" or "alap": the one column a row has
};

// One form of the program that the file may fill.
struct MdfUrlap {
    std::string nev;                  // "1408M", "1465A", shown in the report
    std::vector<std::string> kodok;   // its codes in the file ("1408M")
    std::vector<MdfCel> celok;
    MdfSortabla sortabla;             // empty `tablak`: no rows from the file
};

struct MdfUjSor {
    std::string sorszam;  // "04"
    std::string expalap, expafa;
    std::vector<int> sorok;  // its lines in the file
};

struct MdfValtozas {
    std::string leiras, regi, uj;  // `uj` empty: the field loses its code (the new file names it not)
};

// A field paired by the user with a line: MdfCel::kulcs and mdf_sor_azonosito of the line.
struct MdfPar {
    std::string cel, sor;
    bool operator==(const MdfPar&) const = default;
};
using MdfParok = std::map<std::string, std::vector<MdfPar>>;  // by form (MdfUrlap::nev)

struct MdfEredmeny {
    const MdfUrlap* urlap = nullptr;
    struct Talalat {
        size_t cel = 0;      // index into urlap->celok
        std::string kod;     // "17907[1]"
        std::string eazon;
        int sor = 0;
        bool par = false;    // by the user's pair, not by its place
    };
    std::vector<Talalat> egyezo;
    std::vector<size_t> sor_nelkul;       // the program's fields no line names
    std::vector<const MdfSor*> mezo_nelkul;  // the form's lines no field of the program takes
    std::vector<MdfUjSor> uj_sorok;       // rows made from the file (an empty row table)
    std::vector<MdfValtozas> valtozasok;  // codes that change or go, new rows counted apart
    std::vector<MdfPar> parok;            // the pairs applied
    std::vector<MdfPar> elavult;          // pairs offered whose field or line is not there any more
    // A code names one box of a form: lines of the form that carry one code at different places
    // are taken by no field by their place, each group listed here (and among `mezo_nelkul`) for
    // the user to pair the one that is the field's; a pair whose line's code another field of the
    // form holds already is not applied and is listed in `kod_foglalt`.
    std::vector<std::vector<const MdfSor*>> kodismetles;
    std::vector<MdfPar> kod_foglalt;
    int sorok = 0;                        // the form's lines in the file
    // Whether installing changes anything. A form of which the file matched nothing is left as it
    // stands (its codes would all go): the report says why.
    bool semmi() const { return egyezo.empty() && uj_sorok.empty(); }
    bool valtozik() const { return !semmi() && (!valtozasok.empty() || !uj_sorok.empty()); }
};

struct MdfEgyeztetes {
    std::vector<MdfEredmeny> urlapok;       // the forms of the file, in the order given
    std::map<std::string, int> kihagyott;   // lines of forms the program does not take, by form
};

// Matches the program's forms to the file's lines, then applies the pairs given (a pair whose
// field found its line by its place, or whose line is not unmatched, is dropped and listed in
// `elavult`; one whose line's code another field holds, in `kod_foglalt`). Lines of one form that
// carry one code at different places are matched by no place (MdfEredmeny::kodismetles). A code of a form the program writes that is not a number (digits, not 0) or is
// longer than kMdfKodHossz: an error naming the line, the code cut (mdf_rovid). The result points
// into `fajl` and `urlapok`, which must outlive it.
Result<MdfEgyeztetes> mdf_egyeztet(const MdfFajl& fajl, const std::vector<MdfUrlap>& urlapok,
                                   const MdfParok& parok = {});

// How the report and the picker name a field's place: "1408-04, 362. sor d"; "1408M (nincs sora)".
std::string mdf_hely_szoveg(const MdfCel& c);

// The report of a match, as the window and the tests show it.
std::string mdf_jelentes(const MdfEgyeztetes& e);
// Why a form of the file installs nothing, for the report (MdfEredmeny::semmi).
std::string mdf_semmi_oka(const MdfEredmeny& r);

}  // namespace vexo::shell
