#pragma once
// The lines a dictionary-bound form writes into an import file of the tax authority's form
// program (shell/impfajl.h): one "identifier=value" line for each row of the type that has an
// identifier (`abev`), in row order. Text is written trimmed, a number as a whole number in
// plain digits, a date as yyyymmdd; logical rows never. How a zero number is written is the
// form's: an empty value, no line, or "0".
//
// Single sheet: the values of the form record's current record.
// Batch (one file for many persons): an identifier's sheet index "[1]" becomes the running
// number of that kind of repeatable sheet for the person (the kind told by the row's page,
// `oldal`), and a number row marked "S" in `xml1` writes the sum, "M" the largest value, over
// the person's records of the period; every other row the current record's value.
//
// A type whose rows carry no identifier at all writes nothing: the caller tells the user
// kNincsAbev and makes no file.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/cursor.h"
#include "shell/impfajl.h"
#include "taxforms/bevstr.h"

namespace vexo::taxforms {

inline constexpr const char* kNincsAbev =
    "A nyomtatvány mezőazonosítói nincsenek telepítve, import fájl nem készül. Az azonosítókat az Alapadatok menü "
    "„Nyomtatványok mezőazonosítóinak betöltése” pontjában töltheti be a nyomtatványkitöltő program mezőleíró "
    "fájljából (mdf.csv); a nyomtatott sor nélküli mezőket (azonosító adatok, lapfejek) ott a fájl soraival "
    "párosíthatja.";

// How a zero number is written.
enum class Nulla {
    Ures,    // "22830="
    Kihagy,  // no line
    Nulla,   // "22830=0"
};

// Whether any row of the type has a form-program identifier.
bool van_abev(const std::vector<Mezo>& mezok);

// The single-sheet lines of the record's current record.
Status egylapos(shell::ImpFajl& f, const std::vector<Mezo>& mezok, const table::Cursor& rekord, Nulla nulla);

struct Kotegelt {
    // The sheet number of a kind of repeatable sheet (a row's `oldal`) for the person; a number
    // below 1 counts as 1.
    std::function<int(std::string_view oldal)> lapszam;
    // The person's records of the period (same tax identifier, same month), by record number of
    // the cursor handed to kotegelt(); the current record among them or not.
    std::vector<uint32_t> szemely;
};

// The batch lines of the cursor's current record.
Status kotegelt(shell::ImpFajl& f, const std::vector<Mezo>& mezok, const table::Cursor& rekord, const Kotegelt& k,
                Nulla nulla);

// The lines of values a form hands over itself (a form whose fields stand in several records):
// one line per row with an identifier, in row order, the value from `ertek`. A zero number is
// written as `nulla` says, or as "0" where `nulla_is` says so for the row; an empty text or date
// is written as an empty value, or left out when `uresek` is false (the batch files). With
// `lapszam` an identifier's "[1]" takes the sheet number of the row's page.
struct Sorok {
    std::function<Value(const Mezo&)> ertek;
    Nulla nulla = Nulla::Kihagy;
    std::function<bool(const Mezo&, const std::string& azonosito)> nulla_is;
    bool uresek = true;
    std::function<int(std::string_view oldal)> lapszam;
};
Status sorok(shell::ImpFajl& f, const std::vector<Mezo>& mezok, const Sorok& s);

// A code names one box: rows of the type that carry one identifier (an install of an older
// version, a dictionary edited by hand) are an error naming both fields, and every writer above
// refuses so, writing no line. Tax numbers, tax identifiers, social-security and telephone numbers
// (Mezo::azonosito) go out digits only.
Status kodok_egyszer(const std::vector<Mezo>& mezok);

// An identifier with its sheet index "[1]" set to the sheet number ("23751[1]", 2 -> "23751[2]").
std::string lapindex(std::string_view abev, int lap);

}  // namespace vexo::taxforms
