#pragma once
// The year table: one record per bookkeeping year the program serves, naming what each subsystem
// takes for that year (the payroll generation, the month form, the register, the pay brought
// forward, the declaration, the certificate and data sheet, the list layouts, the menu gates).
// Every per-year choice between these reads its year's record here instead of a list of years
// of its own; a rule that differs inside one of them stays where it is computed. Forms are named
// as the form registry knows them; a name the program does not register is a form not in this
// version (`nem_elerheto`). The table sits below the shell and the payroll core, which both read
// it, and knows nothing of either.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vexo::years {

// The payroll generation a year computes with (its module in payrollcore/computation).
enum class Generacio : uint8_t {
    Nincs,  // no payroll in this version
    G2001,  // the one-page form of the years to 2001
    G2001_2003,
    G2004_2005,
    G2004_2006,  // 2006
    G2007,
    G2008,
    G2009,
    G2010,
    G2011,
    G2012,
    G2013_2014,
};

// The menu bars enabled only in some years (the bar is disabled in a year whose record lacks it).
enum Kapu : uint32_t {
    AfaSorok = 1u << 0,          // "ÁFA bevallás sorai"
    Ptgszlah = 1u << 1,          // "PTGSZLAH"
    Kata40 = 1u << 2,            // "Kata partnerek összesítője (40% adó)"
    Egyszerusitett = 1u << 3,    // "Egyszerűsített (alkalmi) munkavállalók"
    CegautoExport = 1u << 4,     // "Cégautó adatok exportálása xx01 nyomtatványba"
    CegautoBeallitas = 1u << 5,  // "Cégautó beállítások"
    Reprezentacio = 1u << 6,     // "Reprezentáció"
    Juttatasok = 1u << 7,        // "Béren kívüli juttatások listája", "Átutalás lista"
    SzepKartya = 1u << 8,        // "SZÉP kártya átutalás lista"
    Szabadsag = 1u << 9,         // "Szabadságnyilvántartás"
    MagannyBevallas = 1u << 10,  // "Magánnyugdíjpénztári bevallás"
    Nyenyi = 1u << 11,           // "NYENYI adatszolgáltatás"
    Koronavirus = 1u << 12,      // "Koronavírus kedvezmények csoportos beállítása"
    Szocadokedv = 1u << 13,      // "Szociális hozzájárulási adó és szakképzési kedvezmények"
    JogcimCsere = 1u << 14,      // "Jogcím csere"
};

// The layouts of the payroll lists and summaries (data/reports/, without extension).
struct ListaNyomtatvanyok {
    std::string_view karton{};        // the payroll card printed over the payroll records ("" from 2013)
    std::string_view kartonsablon{};  // the card's template from 2013 ("" before)
    std::string_view felbi{};         // the summaries' template
    std::string_view bertik{};        // the payslips
    std::string_view berlist{};       // the monthly list
};

// The forms the menu's yearly payroll bars open.
struct MenuUrlapok {
    std::string_view beradatok{};        // "Béradatok"
    std::string_view cegtelefon{};       // "Cégtelefon magáncélú használata"
    std::string_view reprezentacio{};    // "Reprezentáció"
    std::string_view jogcimek{};         // "Jogcímek"
    std::string_view egysz_adatok{};     // "Adatok rögzítése" of simplified employment
    std::string_view egysz_eves{};       // "Éves összesítő" of simplified employment
    std::string_view cegauto_szamf{};    // "Cégautó járulékok számfejtése"
    std::string_view cegauto_lista{};    // "Cégautó járulékok havi lista"
    std::string_view cegauto_export{};   // "Cégautó adatok exportálása xx01 nyomtatványba" ("" none)
    std::string_view nyp_alkalmazott{};  // "Alkalmazottaknak (0100, 0110)"
    std::string_view nyp_egyeni{};       // "Egyéni vállalkozóknak (0300)"
    std::string_view nyenyi{};           // "NYENYI adatszolgáltatás"
    std::string_view berossz_idoszak{};  // "Bérösszesítő adott időszakra"
    std::string_view berossz_havi{};     // "Bérösszesítő havi bontásban"
};

struct Ev {
    int ev = 0;
    Generacio generacio = Generacio::Nincs;
    // The year whose payroll rules, month profile and pages the books take: its own, 2001 for
    // the years before; 0 where there is no payroll.
    int berev = 0;
    std::string_view berb{};      // the month form ("berb2002" serves 2002 and 2003)
    std::string_view torzs{};     // the employee register and its module
    std::string_view hozott{};    // the pay brought forward
    std::string_view berbea{};    // the payroll settings form
    std::string_view berstat{};   // the employees' statuses form
    std::string_view bevallas{};  // the monthly declaration's member form ("1108m"; "" none)
    std::string_view lista{};     // the monthly declaration's list under "xx08" ("" none)
    std::string_view igazolas{};  // the social-security certificate ("tbigazol")
    std::string_view adatlap{};   // the annual data sheet
    ListaNyomtatvanyok nyomtatvanyok{};
    MenuUrlapok menu{};
    uint32_t kapuk = 0;  // Kapu
    // The forms of the menu that serve this year only (the yearly data supplies of 2004-2006).
    std::array<std::string_view, 4> menu_urlapok{};

    // The payroll's code tables and yearly tables: the suspension codes, the pay titles, the
    // pension funds' legal-relationship codes (a table of the company-year folder), the qualities
    // of employment, the income-tax brackets (to 2010; 2009's second half has its own), the family
    // allowances (to 2019; one table serves 2012-2015) and the stamp bands of casual work (2009,
    // 2010); "" none.
    std::string_view kiesokodok{};  // the suspension codes' table ("kieso09", "kieso15" from 2015)
    std::string_view jogcim_tabla{};      // "jogcim.dbf", "jogcim2.dbf" from 2013 ... "jogcim4.dbf" from 2019
    std::string_view nypjvk_tabla{};      // "nypjvk.dbf", "nypjvk06.dbf" in 2006, "nypjvk08.dbf" from 2007
    std::string_view alkmin_tabla{};      // "alkmin.dbf", "alkmin08.dbf" from 2008
    std::string_view szjasav_tabla{};     // "szjas01" to 2001, then the year's own ("szjas10")
    std::string_view szjasav2_tabla{};    // "szjas0907" in 2009
    std::string_view csaladi_tabla{};     // "csalk01" to 2001, then the year's own, "csalk12" 2012-2015
    std::string_view belyegsav_tabla{};   // "alkmv09" in 2009 and 2010
    // The pay-title masters' tax captions: the 16 % tax with 10 % EHO (2012), the tax at 15 %
    // (from 2016).
    bool jogcim_eho10 = false;
    bool jogcim_szja15 = false;

    bool enged(Kapu k) const { return (kapuk & k) != 0; }
    bool menu_urlapja(std::string_view nev) const;
};

// Every record, the earliest first, one per year.
std::span<const Ev> tabla();
// The year's record; nullptr for a year the table does not hold.
const Ev* ev(int ev);
const Ev* ev(std::string_view kev);  // "2011", blanks around allowed
// The record whose rules a year outside the table follows: the first for the years before it,
// the last for those after (so the menu's gates hold for every year); the year's own otherwise.
const Ev& legkozelebbi(int ev);
const Ev& legkozelebbi(std::string_view kev);
// The last year the payroll menus serve.
int utolso_ev();

// A form a year's record or a year's dispatch names that this version does not have, with the
// years in which it is named: README's "What it does not do" lists them, and the menu test
// checks that every name is either registered or here.
struct NemElerheto {
    std::string_view urlap;
    std::string_view mi;  // what it is, as README names it
};
std::span<const NemElerheto> nem_elerheto();
bool nem_elerheto(std::string_view urlap);

}  // namespace vexo::years
