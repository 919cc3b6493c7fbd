#pragma once
// The group prints of the print list: a per-employee form for the chosen employee on screen, or
// for the employees ticked in the multi-select straight to the printer, a chosen number of
// copies each. One procedure over a table of its members:
//
//   member     books          form        summary before the form          step 6    first-document pause
//   tbigazol   2020 on        2020tbig    every month, first and per each  szocado   by the list
//   tbigazol   2017-2019      2017tbig..  every month, first and per each  -         by the list
//   m30        2020           m30_2004    months 1 to 12, per employee     -         by the form
//   berkarton  2013 on        berkarton12 none (the card sums itself)      -         by the list
//
// The run, for the employee on which the list stands:
//   1. (tbigazol) the summary of every month;
//   2. the form's name is checked: a form the program does not have is told once, before any
//      question;
//   3. "Csak a kiválasztott alkalmazottnak ..." Yes: the form once on screen (`bercsopnyom` false);
//   4. No: the multi-select with its copies spinner (`kellpeldanyszam`); no tick: "Nem jelölt ki
//      egyetlen tételt sem!";
//   5. `bercsopnyom` and `elsooldal` on, `szocadoval` off (2020 on: the question whether the
//      certificates show the social contribution tax);
//   6. for each ticked employee in name order, `alkalm` on him: his summary, then the form
//      `peldanyszam` times; after the first opening of the whole run (pause by the list)
//      `elsooldal` goes off and the run waits 0.3 seconds, once;
//   7. at the end, and when a form fails on the way (it returns the logical false having told
//      the user why, or its summary cannot be filled): `bercsopnyom` and `elsooldal` off, `alkalm`
//      back on the chosen employee without a filter, the summary of every month for him.
// The ticks are the user's own (Bernyomt::Kornyezet::kijeloles), never written into alkalm.dbf.
//
// The payroll card of the books before 2013 asks nothing: the year's layout (lists/evek.h) over
// the chosen employee's payroll records in month order (months 1 to 12 in 2012, every month
// before).

#include <string>

namespace vexo::payroll::printlist {

class Bernyomt;

struct Csoport {
    enum class Elotte { Nincs, Mind, Honapok };
    std::string urlap;
    std::string cim;               // the question's title
    std::string kerdes_vege;       // after "...nyomtatványt (name)?"
    Elotte elotte = Elotte::Nincs;
    bool elso_osszesit = false;    // the summary of every month before the question (tbigazol)
    bool szocado_kerdes = false;   // the step 5 question (tbigazol 2020 on)
    bool szunet_lista = true;      // the first-document pause is the list's (else the form's)
};

// The members by book year: tbigazol (2017 on), m30, berkarton (2013 on).
Csoport tbigazol_csoport(const std::string& urlap, int ev);
Csoport m30_csoport(const std::string& urlap);
Csoport berkarton_csoport();

void csoportos_nyomtatas(Bernyomt& l, const Csoport& cs);

// `berkarton`: the card of the year (group print from 2013, the layout before).
void berkarton(Bernyomt& l);

inline constexpr const char* kSzocadoKerdes =
    "A kinyomtatott igazoláson szerepeljenek a szociális hozzájárulási adó adatok?";

}  // namespace vexo::payroll::printlist
