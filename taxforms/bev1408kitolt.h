#pragma once
// The fill of the monthly declaration after the dictionary's rules: the steps the rules cannot
// express, as one pure function. Plain values of the employee, the payroll month, its income
// lines, the pay titles, the suspension periods and the simplified-employment month go in; the
// declaration's fields are changed in place and the notices to show come out, in order.
//
//     if (auto u = jogviszony_hiba(be)) { show(*u); return; }   // before the dictionary fill
//     ... the dictionary fill into m ...
//     auto ki = kitolt1408(m, be);                              // then the own steps
//     for (auto& u : ki.uzenetek) show(u);

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "shell/prompter.h"
#include "taxforms/bev1408lapok.h"
#include "taxforms/bev1408szabaly.h"

namespace vexo::taxforms {

struct Alkalmazott1408 {
    std::string nev, jogvssz, alkmin, nykod2013, feor08, feor;
    bool tarsasvall = false;
    Decimal hetiora;
    Date starterv, karkedvtol, karkedvig;
    bool gyedmv = false, gyesmv = false;
    Date gyedmvtol, gyedmvig, gyesmvtol, gyesmvig;
    int alkmvtip = 0;
};

// The payroll record of the month; `ho` 0 when the month has none (every value then 0).
struct Ber1408 {
    int ho = 0;
    std::string jelenlet;
    Decimal anyugjar, ovoe, szjacsok, astart0, astart1, astart2, khkedv, armkedv, rmkedv, szocado;
};

struct Jovedelemsor {
    std::string jc;  // pay-title code
    Decimal jov, bev, ktg;
    std::string ktgtip;
};

struct Kieso {
    std::string kod;
    Date tol, ig;  // an empty end: the period goes on
};

struct Egyszerusitett {
    int ossznap = 0;
    std::array<Decimal, 31> jov{}, belyeg{};
};

struct Bemenet1408 {
    int ev = 2014;
    int ho = 1;  // the declared month, `akthonapx`
    Date dattol, datig;  // `dattol08m`, `datig08m`
    Alkalmazott1408 alkalm;
    Ber1408 ber;
    std::array<Jovedelemsor, 12> jovsorok;
    std::map<std::string, std::string, std::less<>> jovtip08;  // pay-title code -> income row
    std::vector<Kieso> kiesok;                                  // the employee's, in table order
    std::optional<Egyszerusitett> alkmv;                        // the employee's month, when stored
    Szabaly1408 sz;
};

struct Uzenet1408 {
    shell::Ikon ikon = shell::Ikon::Informacio;
    std::string cim, szoveg;
};

struct Kimenet1408 {
    std::vector<Uzenet1408> uzenetek;
};

// The check before the fill: the legal-relationship serial empty or "000" refuses the fill.
std::optional<Uzenet1408> jogviszony_hiba(const Bemenet1408& be);

// The own steps of the fill, over the values the dictionary fill left.
Kimenet1408 kitolt1408(Mezok1408& m, const Bemenet1408& be);

// The declared period of an employee-month: from the later of the month's first day and the
// entry date, to the earlier of the month's last day and the exit date.
void idoszak1408(int ev, int ho, Date belepdat, Date kilepdat, Date& tol, Date& ig);

// The day as four digits, month then day ("0305").
std::string honapnap(int ho, int nap);

}  // namespace vexo::taxforms
