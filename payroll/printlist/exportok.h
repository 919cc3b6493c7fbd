#pragma once
// The import files the print list writes for the tax authority's form program, as pure builders:
// plain values in (the client, the employee, the payroll month, the periods, today), an ImpFajl
// out. The forms' header lines and field codes are constant data here, each once, in the order
// the form program reads them. Asking, writing and handing over are the runners' (exportfuttat.h).
//
//   22T1041    insurance registration of the ticked employees (start or end records)
//   10M29      yearly pay and tax data of one employee
//   NY         the client's identification data (the menu's writer, with the list's differences)
//   BEVTERVK   an employee's request for a draft tax return
//   1858 1958 2058   the private person's monthly return, one builder over three year records
//   20T1011    the start or end report of an unpaid leave
//   mentesido09      the fourteen suspension slots of the monthly returns' sheet 02

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/codes/kiesoido.h"
#include "payrollcore/computation/person.h"
#include "payrollcore/employees/alknykij.h"
#include "payrollcore/osszesit/osszesit.h"
#include "payroll/returns/bevallas.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/table/record.h"
#include "shell/cimbontas.h"
#include "shell/impfajl.h"
#include "shell/nyexport.h"

namespace vexo::payroll::printlist {

using returns::Ugyfel;

// The employee record as the exports read it. Texts are trimmed, except `cim_tarolt` (the
// address line as stored, blank-padded to its width); a field the year's table lacks reads empty,
// 0 or false.
struct Dolgozo : Person {
    std::string cim_tarolt;  // the address as stored
    std::string jogvssz, hetiora, feor, feor08, bjvkod, nykod2013, masikvasz;
    bool tarsasvall = false, gminjara = false;
    Decimal cskosszeg;
    Date rbkedvtol;
    // A benefit period during work: its flag and days (an empty day leaves that end open).
    struct Ellatas {
        bool be = false;
        Date tol, ig;
    };
    Ellatas gyed, gyes, ofdij;
};
Dolgozo dolgozo(const table::Record& r);

// The client's data for the NY form.
shell::NyAdatok ny_adatok(const Ugyfel& u);

// ---- suspension slots ------------------------------------------------------------------------------

// The form program's fields of the fourteen slots: code, first and last day in the month.
using Slot = std::array<const char*, 3>;
extern const std::array<Slot, 14> kMentesSlotok;

// Appends the 42 lines of the slots (each "code[1]=value") for month `ho` of the books `kev`:
// the employee's periods (given in record order) that touch the month, in code order and, within
// a code, in the order recorded, each cut to the month; then the empty slots. Gives the number of
// periods that touch the month; the fifteenth and later are counted but not written. A date is
// yyyymmdd from the books of 2010, its mmdd before.
int mentesido09(shell::ImpFajl& f, const std::vector<KiesoIdoszak>& idoszakok, int ho, int ev);

// ---- 22T1041 -------------------------------------------------------------------------------------------

// The ticked employees in name order; the record kind and the old-FEOR tick of the multi-select.
shell::ImpFajl t1041(const Ugyfel& u, const std::vector<Dolgozo>& dolgozok, const T1041Valasztas& v, Date ma);

// ---- 10M29 ----------------------------------------------------------------------------------------------

// What the file takes of the employee's payroll year: the summary of every month (month 0 too) and
// what the same pass counts.
struct M29Ber {
    Decimal bruttober, oa1, oa2, oado1, oado2, oado3, oea1, oea2, oeado1, oeado2, ovoe, fizszja, szjacsok;
    int honapok = 0;   // records of months 1 to 12
    int fizetett = 0;  // of them with gross pay above 0
    bool ho0 = false;  // a record of month 0 (pay brought in)
    Decimal hozaji;    // its months of tax credit
};
// From the summary of every month and what its pass counted.
M29Ber m29_ber(const Osszeg& o, const Honapszam& h);
// The family allowance the file reports: the monthly amount times 12.
Decimal m29_csaladi(const Dolgozo& d);
// The tax-credit months: 0 for a company member, else the paid months and the brought-in ones.
int m29_adojovairas(const Dolgozo& d, const M29Ber& b);
shell::ImpFajl m29(const Ugyfel& u, const Dolgozo& d, const M29Ber& b);

// A name split at its last blank: the part before it and the last word. A name without a blank
// is all last word.
struct NevReszek {
    std::string eleje, utolso;
};
NevReszek utolso_szo(std::string_view nev);

// ---- BEVTERVK -----------------------------------------------------------------------------------------

shell::ImpFajl bevtervk(const Dolgozo& d, Date ma);

// ---- 1858, 1958, 2058 --------------------------------------------------------------------------------

// Where the form years differ, one member per difference.
struct HaviEv {
    std::string kod;              // the form code ("2058"): $ny_azon, sheets, info, the file's name
    bool jovedelmek = false;      // the income lines' relief parts are read and added
    bool evas_jelolo = false;     // after 23336: 12673=X for an EVA client's status 26 or 36, else 14417=X
    bool korona = false;          // 26375 (the relief letter) and 26344 (NY sheet)
    bool lap03 = false;           // months 7 to 12 on sheet 03
    bool negygyko = false;        // 26360 for a woman
    bool adojov_sorok = false;    // 26373, 26374
    bool nyj25_nulla = false;     // 26341 "0" for 0 (else empty)
    std::string szakedvkod;       // the allowance type of lines 26047 to 26051
    bool szakedv_kieg = false;    // after 26051: 26055=X and 26056 without a page index
    bool harmadik = false;        // the third benefit period on sheet 02
};
extern const HaviEv k1858_ev, k1958_ev, k2058_ev;

// The payroll record of the month as the returns read it.
struct HaviBer {
    Decimal atbnyj, tbnyj, tbnyjkk, armkedv, rmkedv, ovadoalap, csalkedvny, fizszja, nyj25;
    Decimal anyugjar3, amnyugjar3, mnyugjar3, amnyugj3p, mnyugjar3p, emepjar, anyugjar, amnyugjar, mnyugjar;
    Decimal anyugjar2, amnyugjar2, mnyugjar2, negygyko;
    std::string szakedvkod;
    bool adojov = false;
};
HaviBer havi_ber(const table::Record& r);
// The relief parts of the month's income lines (0 without a record).
struct HaviJov {
    Decimal nyugjar3kk, nyugjar3pk, emepjarkk, nyugjarkk;
};
HaviJov havi_jov(const table::Record& r);

struct HaviAdatok {
    int ev = 0, ho = 0;  // the books' year and the chosen month
    Ugyfel u;
    Dolgozo d;
    HaviBer b;
    HaviJov j;
    std::vector<KiesoIdoszak> kiesok;  // the employee's periods in record order
};
// The insured period of the month: day 1, or the entry's day when the month's first is earlier;
// the month's last day, or the exit's when that is earlier. The day stays inside the month.
Date havi_kezdet(int ev, int ho, Date belepdat);
Date havi_vege(int ev, int ho, Date kilepdat);
// The tax identifiers agree: the employee's begins with the client's (an empty one agrees).
bool adoazon_egyezik(std::string_view dolgozo, std::string_view ugyfel);
shell::ImpFajl havibev(const HaviEv& e, const HaviAdatok& a);

// ---- 20T1011 ----------------------------------------------------------------------------------------

// The extra street types the report's address split knows beside the street-type table.
inline constexpr std::string_view kT1011Jellegek = "u;ut;krt;ltp;lakótelep;sgt;stny;köz";
// The period recorded last when it is an unpaid leave (code 71); nothing otherwise.
std::optional<KiesoIdoszak> utolso_szabadsag(const std::vector<KiesoIdoszak>& idoszakok_rogzites_szerint);
// The title of the start-or-end question: the books' year's last two digits and "T1011".
std::string t1011_cim(std::string_view kev);

struct T1011Adatok {
    Dolgozo d;
    std::string ceg_nev, ceg_adoszam;        // the client
    shell::CimReszek cim;                    // the split address line
    std::optional<KiesoIdoszak> szabadsag;   // utolso_szabadsag()
    bool kezdet = true;                      // a start report (else the end)
};
shell::ImpFajl t1011(const T1011Adatok& a, Date ma);

}  // namespace vexo::payroll::printlist
