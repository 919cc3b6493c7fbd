#pragma once
// The rules of the company-car months, pure: values in, values out, no table read.
//
//   - which month a car's next computation is, and when the month register allows one;
//   - which computation serves a month: to January 2009 the income tax by value band and age with
//     its contributions (`caberb06`), February 2009 to 2011 the tax by cylinder capacity
//     (`caberb09`), from 2012 the tax by power band and environmental class (`caberb12`);
//   - each computation as a module of ordered steps; a box the user types in reruns only the
//     steps after it (the table `lepesek`: box -> first step).
//
// The rates come as data (Adatok): the band tables of the data folder and the rule figures of
// `berszabaly`; a table without rows is named by the form that reads it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::benefits::cars {

// A car of the register as the month forms read it.
struct Auto {
    std::string rendszam;  // trimmed
    std::string nev;       // trimmed
    Date beszdat, eladdat;
    Decimal beszertek;
    int motorterf = 0;
    int teljesitm = 0;
    int kornyvo = 0;
    bool gjadolev = false;
    Decimal gjadoh;
};

// The monthly share of the yearly vehicle tax: gjado / 12 to whole forints, halves away from zero.
Decimal gjadoh_of(const Decimal& gjado);

// The environmental class groups of the register, value 1 to 4.
const std::vector<std::string>& kornyvo_nevek();
// The computation's class text: "I. 0-4. osztály" ... "Nincs megadva!".
std::string osztaly_szoveg(int kornyvo);

// ---- the month register ----

// The first month of a car that has none yet: the month of the first day after its purchase
// month when that day falls in the year, else January. nullopt without a purchase date.
std::optional<int> elso_ho(const Auto& a, int ev);

// Whether "Számfejtés" may compute a further month after `utolso` (0: none yet).
bool szamfejtheto(const Auto& a, int ev, int utolso);

// The computation form of a month: "caberb12", "caberb09" or "caberb06".
std::string szamito_urlap(int ev, int ho);

// The car month register's and monthly list's forms of a year: from 2010, the years wholly under
// the company-car tax, the register and list of 2010 (`caberbev10`, `caberlist10`); in 2009, the
// tax from February, the old register with a list and card of its own and "Adó(SZJA)" over the
// tax column; before it the old ones.
struct CaUrlapok {
    bool uj = false;                   // wholly under the company-car tax: the forms of 2010
    const char* lista = "caberlist";   // the monthly list's layout
    const char* karton = "caberkart";  // the car card's layout
    const char* szja_felirat = "SZJA"; // the tax column of the old register's months
};
const CaUrlapok& ca_urlapok(int ev);

// What the import file of the quarterly return from 2012 (`1201`) writes by year: the seat's
// address twice (to 2020), the return's kind in 13144 ("E" from 2016, "X" before) and the
// quarterly frequency with the quarter (to 2014).
// The car register's deduction of the vehicle tax (`gjadolev`): shown and changed from 2009.
bool gjado_levonas(int ev);

struct Ca1201Fajl {
    bool szekhely = true;
    const char* fajta = "X";
    bool gyakorisag = true;
};
Ca1201Fajl ca1201_fajl(int ev);

// ---- the computations ----

struct CaHonap {
    Decimal alap, szja, eho, madoijar, osszeslev, cado9, cadocs9;
};

struct CadoSav {  // a row of cado2012.dbf / cado2022.dbf
    int kwtol = 0, kwig = 0;
    Decimal ko1, ko2, ko3;
};
struct SzjaSav {  // a row of caszja06.dbf
    Decimal tol, ig, kat1, kat2;
};

// What the computations read besides the car.
struct Adatok {
    std::vector<CadoSav> cado;     // the rate table of the month (cado2012 or cado2022)
    std::vector<SzjaSav> caszja;   // caszja06.dbf
    Decimal caehoszaz, camadjszaz; // berbea06.dbf
    // February 2009 to 2011 (berszabaly CADO09KIS, CADO09NAGY, CADO09CM): the tax up to and above
    // the cylinder capacity limit.
    Decimal ado09_kicsi, ado09_nagy, terf09;
    // Whether the deduction is held within the month's tax (the mend of a payable below 0).
    bool levonas_korlat = true;
};

// The rate table a month from 2012 reads: "cado2022.dbf" from July 2022, else "cado2012.dbf".
std::string cado_tabla(int ev, int ho);

// A computation: its steps in order; the boxes the user may type in, each with the first step
// that follows it.
struct Modul {
    std::string urlap;
    // A new month before its steps (the value base of the car's purchase value).
    std::function<void(const Auto&, CaHonap&)> kezdet;
    using Lepes = std::function<void(const Auto&, const Adatok&, int ev, int ho, CaHonap&)>;
    std::vector<Lepes> lepesek;
    std::vector<std::pair<std::string, size_t>> mezok;  // box -> the step that follows it
    std::vector<std::string> irt;  // the fields a month of this computation writes
};
const Modul& modul(std::string_view urlap);

// A new month: every step.
void szamol(const Modul& m, const Auto& a, const Adatok& d, int ev, int ho, CaHonap& h);
// A box typed in: its value kept, the later steps rerun.
void beirva(const Modul& m, std::string_view mezo, const Decimal& ertek, const Auto& a, const Adatok& d, int ev,
            int ho, CaHonap& h);
// The field's value in the month; set_mezo writes one (false for a field of no computation).
Decimal mezo_erteke(const CaHonap& h, std::string_view mezo);
bool set_mezo(CaHonap& h, std::string_view mezo, const Decimal& v);

}  // namespace vexo::benefits::cars
