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
#include <string>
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
    // The VAT list's tables (the recapitulative statement's record is `afaosszesito`).
    std::string_view afa_rovat_oszlop{};  // the column of `rovatok` giving a code's return row ("afabev12")
    std::string_view afa_sortabla{};      // the return's rows table of the data folder ("afab2015.dbf")
    // The forms the payroll print list's choices open ("" none: the choice tells it has none).
    std::string_view igazolap{};    // "igazolap": "2005igaz", "2010igaz", "2020igaz"
    std::string_view oepb{};        // "oepb": "oepb1", "oepb2"
    std::string_view kulonadoig{};  // "kulonadoig": to 2009
    std::string_view m30{};         // "m30": in 2020
    bool tbig_csoportos = false;    // the certificate ("tbigazol") made for several employees at once

    // The tables and forms that change with the year outside the payroll's month forms.
    std::string_view bertabla{};    // the payroll records' table ("ber", "ber10" from 2010, "ber21" from 2021)
    std::string_view kiesokodok{};  // the suspension codes' table ("kieso09", "kieso15" from 2015)
    // The payroll settings record the payroll lists' layouts read (`berbeall`), the one the
    // summary for a period reads and the one the monthly summary and the card read.
    std::string_view lista_beallitas{};
    std::string_view idoszak_beallitas{};
    std::string_view osszesito_beallitas{};
    bool uj_osszesito = false;        // the summaries from 2013 (generated rows, monthly evaluation)
    bool karton_ho0 = false;          // the payroll card prints month 0 (the cards before 2012)
    bool berjegyzek_szocado = false;  // the payslips with the social contribution tax (from 2012)
    std::string_view afabevallas{};   // "ÁFA bevallás"
    std::string_view afaosszesito{};  // "Összesítő jelentés"
    std::string_view partnerossz{};   // the partners' summary ("partnerossz22" in 2022 alone)
    std::string_view afakulcsok{};    // the VAT rates' table ("afak.dbf", "afak04.dbf", "afak21.dbf")
    std::string_view jovedelemsorok{};  // the income rows of "xx08" ("xx08jovt.dbf", "1108jovt.dbf", "1308jovt.dbf")
    std::string_view allampolgarsag{};  // the citizenships' table ("allampolg.dbf", "allamp2.dbf" from 2012)
    bool idonyilvantartas = false;  // the time-tracking link of a client who has it (from 2013)
    bool berlista_honappal = false;  // "Bérlisták" asks the month and the contributions' payment first (2009)
    std::string_view halasztas_mezo{};  // the settings' field of the payment delay ("abnap", "abnap08" from 2008)
    // Simplified employment: the day sheet of the years from 2015 ("" before: by the month), the
    // certificate, whether the casual workers join the monthly declaration (from 2009).
    std::string_view egysz_napbev{};
    std::string_view egysz_igazolas{};
    bool egysz_bevallasban = false;
    // The payroll entry screen: the casual workers of simplified employment (type 6) still listed
    // (to 2010); the month from which a casual worker is not computed there (1 the whole year,
    // 2011-2020; 8 from August, those of type 6, 2010; 0 never); a deleted month clears its
    // absence-fee correction row (from 2014); the month form of the January leavers (2010) and of
    // the second half of the year (2020); every month open to change after F8 (2020); the
    // staff-number filter (from 2013); the private fund switch (2010).
    bool alkalmi_listazva = false;
    int alkalmi_tiltas_tol = 0;
    bool tavdij_korrekcio = false;
    std::string_view kilepok_urlap{};
    std::string_view masodik_felev_urlap{};
    bool f8_minden_honap = false;
    bool torzsszam_szuro = false;
    bool nyp_valtas = false;
    // The payroll settings and the employees' statuses: the health-service contribution as
    // amounts a day and a month with the early-retirement contribution, the supplementary credit
    // closed (from 2008); the social contribution tax in place of the TB contribution (from 2012);
    // the percentage EHO gone and the social contribution tax shown without its rate (from 2019);
    // the tax credit's flag (to 2012); KATA (from 2013) and its raised rate (from 2017); a day
    // coded 'T' counted as sick pay (to 2008).
    bool eu_szolg_napi = false;
    bool szocho = false;
    bool eho_szazalek_nelkul = false;
    bool adojovairas = false;
    bool kata = false;
    bool kata_emelt = false;
    bool t_betegszabadsag = false;
    // The statuses form of the year reads the payroll settings of the year held to the years
    // from `berstat_ev_tol` to `berstat_ev_ig` (0: no bound): "berstat" those to 2009,
    // "berstat10" those of 2010-2019, "berstat20" the year's own.
    int berstat_ev_tol = 0;
    int berstat_ev_ig = 0;
    // The payroll summaries: the month from which simplified employment is counted (13 never,
    // before 2010; 4 in 2010; 1 from 2011); the coronavirus rows of March to June cleared (2020);
    // SZKJ merged by quarter in the yearly summaries (2009-2019) and by half-year in the others
    // (2009-2011); KIVA merged by quarter (from 2017); the KIVA return of the summary (2019-2022);
    // the 1212 export of the training contribution (2012); the payroll list's custom titles (from
    // 2014).
    int egysz_osszesito_tol = 13;
    bool korona_sorok_nullazva = false;
    bool szkj_negyedev = false;
    bool szkj_felev = false;
    bool kiva_negyedev = false;
    bool kiva_bevallas = false;
    bool szakkepzes_1212 = false;
    bool berlista_egyedi_cim = false;
    // The print list: the KSH 1405 data supply (2020); the certificate's group print asks about
    // the social contribution tax (from 2020); the exemption periods of the 09 export with their
    // full dates (from 2010, before as month and day).
    bool ksh1405 = false;
    bool tbigazol_szocado_kerdes = false;
    bool mentesido_teljes_datum = false;
    // The company-year builder fills the fields the year's tables gained (2021).
    bool bovito_kiegeszites = false;

    // The payroll's code tables and yearly tables (the suspension codes are `kiesokodok`): the pay titles, the
    // pension funds' legal-relationship codes (a table of the company-year folder), the qualities
    // of employment, the income-tax brackets (to 2010; 2009's second half has its own), the family
    // allowances (to 2019; one table serves 2012-2015) and the stamp bands of casual work (2009,
    // 2010); "" none.
    std::string_view jogcim_tabla{};      // "jogcim.dbf", "jogcim2.dbf" from 2013 ... "jogcim4.dbf" from 2019
    std::string_view nypjvk_tabla{};      // "nypjvk.dbf", "nypjvk06.dbf" in 2006, "nypjvk08.dbf" from 2007
    std::string_view alkmin_tabla{};      // "alkmin.dbf", "alkmin08.dbf" from 2008
    std::string_view szjasav_tabla{};     // "szjas01" to 2001, then the year's own ("szjas10")
    std::string_view szjasav2_tabla{};    // "szjas0907" in 2009
    std::string_view csaladi_tabla{};     // "csalk01" to 2001, then the year's own, "csalk12" 2012-2015
    std::string_view belyegsav_tabla{};   // "alkmv09" in 2009 and 2010
    // The pay-title masters' tax boxes: the 25 % tax alone (to 2010; from 2011 the 16 % tax, and
    // in 2012 the 16 % tax with 10 % EHO beside the one with 27 %), the tax at 15 % (from 2016).
    bool jogcim_szja25 = false;
    bool jogcim_eho10 = false;
    bool jogcim_szja15 = false;

    bool enged(Kapu k) const { return (kapuk & k) != 0; }
    bool menu_urlapja(std::string_view nev) const;
};

// Every record, the earliest first, one per year.
std::span<const Ev> tabla();
// The year's record; nullptr for a year the table does not hold.
const Ev* ev(int ev);
// The record whose rules a year outside the table follows: the first for the years before it,
// the last for those after, less what the last year alone has (its `menu_urlapok`, its
// `partnerossz`), so the menu's gates hold for every year; the year's own otherwise.
const Ev& legkozelebbi(int ev);
// The year a text names: four digits, blanks around allowed ("2011"); 0 for any other text. The
// year is read from a text only where it comes in as one (a company-year folder's name, an older
// program's tables); everywhere else it travels as a number or as its record.
int evszam(std::string_view szoveg);
// The year's four digits ("2011", "0000" for 0), for folder names and messages.
std::string szoveg(int ev);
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
