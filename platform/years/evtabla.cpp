#include "platform/years/evtabla.h"

#include <algorithm>
#include <array>

namespace vexo::years {

namespace {

using G = Generacio;

// The records, each year taken from the year before with what it changes. A year's own forms of
// the menu start empty each year; the year of the payroll rules is the year's own from 2002, 2001
// before it, and none where the year has no payroll.
constexpr auto kTabla = [] {
    std::array<Ev, 2022 - 1990 + 1> t{};
    Ev e{1990, G::G2001, 0, "berb2001", "alkalmbe", "berbhoz", "berbeall", "berstat", "", "", "2005tbig", "adatlap06",
         {"berkart2", "", "berfelbi", "bertiket", "berlist2"},
         {"berbev01", "telberbev", "repiberbev12", "berjogc", "alkmv09", "alkmveveso", "caberbev", "caberlist", "",
          "mnypbev", "20050300", "nyenyi04", "berfelli", "berfel12"},
         CegautoBeallitas | MagannyBevallas, {}};
    size_t n = 0;
    // Writes the years before `y` as the record stands; what follows changes `y`.
    auto tol = [&](int y) {
        while (e.ev < y) {
            e.berev = e.generacio == G::Nincs ? 0 : std::max(e.ev, 2001);
            t[n++] = e;
            ++e.ev;
            e.menu_urlapok = {};
        }
    };

    tol(2000);
    e.kapuk |= AfaSorok;

    tol(2002);
    e.generacio = G::G2001_2003;
    e.berb = "berb2002";

    tol(2004);
    e.generacio = G::G2004_2005;
    e.berb = "berb2004";
    e.hozott = "berbhoz04";
    e.berbea = "berbea04";
    e.nyomtatvanyok = {"berkart04", "", "berfelbi04", "bertik04", "berlist04"};
    e.kapuk |= Juttatasok | Nyenyi;
    e.menu_urlapok = {"beraszol", "a2004m"};

    tol(2005);
    e.menu_urlapok = {"beraszol2005", "a2005m", "astv2005", "2005k81"};

    tol(2006);
    e.generacio = G::G2004_2006;
    e.berb = "berb2006";
    e.berbea = "berbea06";
    e.nyomtatvanyok = {"berkart06", "", "berfelbi06", "bertik06", "berlist06"};
    e.menu.nyp_alkalmazott = "mnypbev06";
    e.menu.nyp_egyeni = "20060300";
    e.menu_urlapok = {"2006k81", "06t1031"};

    tol(2007);
    e.generacio = G::G2007;
    e.berb = "berb2007";
    e.torzs = "alkalmbe07";
    e.hozott = "berbhoz07";
    e.berbea = "berbea07";
    e.igazolas = "2007tbig";
    e.kapuk &= ~MagannyBevallas;

    tol(2008);
    e.generacio = G::G2008;
    e.berb = "berb2008";
    e.bevallas = "0808m";
    e.igazolas = "2008tbig";

    tol(2009);
    e.generacio = G::G2009;
    e.berb = "berb2009";
    e.torzs = "alkalmbe09";
    e.berbea = "berbea09";
    e.bevallas = "0908m";
    e.lista = "beraszol0908";
    e.igazolas = "2009tbig";
    e.nyomtatvanyok.karton = "berkart09";
    e.nyomtatvanyok.felbi = "berfelbi09";
    e.menu.beradatok = "berbev09";
    e.menu.cegauto_export = "0901";
    e.menu.nyenyi = "nyenyi09";
    e.kapuk |= Egyszerusitett | CegautoExport | Szabadsag;

    tol(2010);
    e.generacio = G::G2010;
    e.berb = "berb2010";
    e.torzs = "alkalmbe10";
    e.hozott = "berbhoz10";
    e.berbea = "berbea10";
    e.berstat = "berstat10";
    e.bevallas = "1008m";
    e.lista = "beraszol1008";
    e.igazolas = "2010tbig";
    e.adatlap = "adatlap10";
    e.nyomtatvanyok = {"berkart10", "", "berfelbi10", "bertik10", "berlist10"};
    e.menu.cegtelefon = "telberbev10";
    e.menu.cegauto_szamf = "caberbev10";
    e.menu.cegauto_lista = "caberlist10";
    e.menu.cegauto_export = "1001";
    e.kapuk &= ~CegautoBeallitas;

    tol(2011);
    e.generacio = G::G2011;
    e.berb = "berb2011";
    e.torzs = "alkalmbe11";
    e.hozott = "berbhoz11";
    e.berbea = "berbea11";
    e.bevallas = "1108m";
    e.lista = "beraszol1108";
    e.nyomtatvanyok.felbi = "berfelbi11";
    e.nyomtatvanyok.bertik = "bertik11";
    e.menu.cegtelefon = "telberbev11";
    e.menu.cegauto_export = "1101";

    tol(2012);
    e.generacio = G::G2012;
    e.berb = "berb2012";
    e.torzs = "alkalmbe12";
    e.hozott = "berbhoz12";
    e.berbea = "berbea12";
    e.bevallas = "1208m";
    e.lista = "beraszol1208";
    e.igazolas = "2012tbig";
    e.adatlap = "adatlap12";
    e.nyomtatvanyok = {"berkart12", "", "berfelbi12", "bertik12", "berlist12"};
    e.menu.cegauto_export = "1201";
    e.kapuk |= Reprezentacio;

    tol(2013);
    e.generacio = G::G2013_2014;
    e.berb = "berb2013";
    e.torzs = "alkalmbe13";
    e.hozott = "berbhoz13";
    e.bevallas = "1308m";
    e.lista = "beraszol1308";
    e.igazolas = "2013tbig";
    e.adatlap = "adatlap13";
    e.nyomtatvanyok = {"", "berkart13", "berfelbi13", "bertik13", "berlist13"};
    e.menu.jogcimek = "berjogc2";
    e.menu.berossz_idoszak = "berfelli_2";
    e.menu.berossz_havi = "berfel12_2";

    tol(2014);
    e.berb = "berb2014";
    e.torzs = "alkalmbe14";
    e.hozott = "berbhoz14";
    e.bevallas = "1408m";
    e.lista = "beraszol1408";
    e.igazolas = "2014tbig";
    e.adatlap = "adatlap14";
    e.nyomtatvanyok.felbi = "berfelbi14";
    e.nyomtatvanyok.bertik = "bertik14";

    tol(2015);
    e.generacio = G::Nincs;
    e.berb = "berb2015";
    e.torzs = "alkalmbe15";
    e.hozott = "berbhoz15";
    e.bevallas = "";
    e.lista = "beraszol1508";
    e.adatlap = "adatlap15";
    e.nyomtatvanyok.bertik = "bertik15";
    e.nyomtatvanyok.berlist = "berlist15";
    e.kapuk = (e.kapuk & ~AfaSorok) | Ptgszlah;

    tol(2016);
    e.berb = "berb2016";
    e.torzs = "alkalmbe16";
    e.hozott = "berbhoz16";
    e.lista = "beraszol1608";
    e.adatlap = "adatlap16";
    e.nyomtatvanyok.kartonsablon = "berkart16";
    e.nyomtatvanyok.felbi = "berfelbi16";
    e.nyomtatvanyok.berlist = "berlist16";

    tol(2017);
    e.berb = "berb2017";
    e.torzs = "alkalmbe17";
    e.hozott = "berbhoz17";
    e.lista = "beraszol1708";
    e.igazolas = "2017tbig";
    e.adatlap = "adatlap17";
    e.nyomtatvanyok.kartonsablon = "berkart17";
    e.nyomtatvanyok.felbi = "berfelbi17";
    e.nyomtatvanyok.bertik = "bertik17";
    e.menu.jogcimek = "berjogc3";

    tol(2018);
    e.berb = "berb2018";
    e.torzs = "alkalmbe18";
    e.hozott = "berbhoz18";
    e.lista = "beraszol1808";
    e.igazolas = "2018tbig";
    e.adatlap = "adatlap18";
    e.nyomtatvanyok.kartonsablon = "berkart18";
    e.nyomtatvanyok.felbi = "berfelbi18";
    e.kapuk |= SzepKartya;

    tol(2019);
    e.berb = "berb2019";
    e.torzs = "alkalmbe19";
    e.hozott = "berbhoz19";
    e.lista = "beraszol1908";
    e.igazolas = "2019tbig";
    e.adatlap = "adatlap19";
    e.nyomtatvanyok = {"", "berkart19", "berfelbi19", "bertik19", "berlist19"};
    e.menu.jogcimek = "berjogc4";
    e.menu.egysz_eves = "alkmveveso19";

    tol(2020);
    e.berb = "berb2020";
    e.torzs = "alkalmbe20";
    e.hozott = "berbhoz20";
    e.berbea = "berbea20";
    e.berstat = "berstat20";
    e.lista = "beraszol2008";
    e.igazolas = "2020tbig";
    e.adatlap = "adatlap20";
    e.nyomtatvanyok = {"", "berkart20", "berfelbi20", "bertik20", "berlist20"};
    e.kapuk |= Koronavirus;

    tol(2021);
    e.berb = "berb2021";
    e.torzs = "alkalmbe21";
    e.hozott = "berbhoz21";
    e.lista = "beraszol2108";
    e.nyomtatvanyok = {"", "berkart21", "berfelbi21", "bertik21", "berlist21"};
    e.menu.beradatok = "berbev21";
    e.menu.cegtelefon = "telberbev21";
    e.menu.reprezentacio = "repiberbev21";
    e.menu.egysz_adatok = "alkmv21";
    e.kapuk |= Kata40 | Szocadokedv | JogcimCsere;

    tol(2022);
    e.berb = "berb2022";
    e.torzs = "alkalmbe22";
    e.hozott = "berbhoz22";
    e.lista = "beraszol2208";
    e.nyomtatvanyok.felbi = "berfelbi22";
    e.nyomtatvanyok.bertik = "bertik22";
    e.nyomtatvanyok.berlist = "berlist22";
    e.kapuk &= ~(Ptgszlah | Koronavirus | Szocadokedv);

    tol(2023);
    if (n != t.size()) throw "one record a year";
    return t;
}();

// The forms a row, a year's dispatch or a menu bar names that this version does not have, by
// what they are (README's "What it does not do" gives them with their years).
constexpr NemElerheto kNemElerheto[] = {
    {"berb2015", "the month forms"},
    {"berb2016", "the month forms"},
    {"berb2017", "the month forms"},
    {"berb2018", "the month forms"},
    {"berb2019", "the month forms"},
    {"berb2020", "the month forms"},
    {"berb2020_2", "the month forms"},
    {"berb2021", "the month forms"},
    {"berb2022", "the month forms"},
    {"berbhoz15", "the pay brought forward"},
    {"berbhoz16", "the pay brought forward"},
    {"berbhoz17", "the pay brought forward"},
    {"berbhoz18", "the pay brought forward"},
    {"berbhoz19", "the pay brought forward"},
    {"berbhoz20", "the pay brought forward"},
    {"berbhoz21", "the pay brought forward"},
    {"berbhoz22", "the pay brought forward"},
    {"alkalmbe15", "the employee registers"},
    {"alkalmbe16", "the employee registers"},
    {"alkalmbe17", "the employee registers"},
    {"alkalmbe18", "the employee registers"},
    {"alkalmbe19", "the employee registers"},
    {"alkalmbe21", "the employee registers"},
    {"alkalmbe22", "the employee registers"},
    {"berbea20", "the payroll settings"},
    {"beraszol1508", "the monthly declarations' lists"},
    {"beraszol1508ost", "the monthly declarations' lists"},
    {"beraszol1608", "the monthly declarations' lists"},
    {"beraszol1608ost", "the monthly declarations' lists"},
    {"beraszol1708", "the monthly declarations' lists"},
    {"beraszol1708ost", "the monthly declarations' lists"},
    {"beraszol1808", "the monthly declarations' lists"},
    {"beraszol1808ost", "the monthly declarations' lists"},
    {"beraszol1908", "the monthly declarations' lists"},
    {"beraszol1908ost", "the monthly declarations' lists"},
    {"beraszol2008", "the monthly declarations' lists"},
    {"beraszol2008ost", "the monthly declarations' lists"},
    {"beraszol2108", "the monthly declarations' lists"},
    {"beraszol2108ost", "the monthly declarations' lists"},
    {"beraszol2208", "the monthly declarations' lists"},
    {"beraszol2208ost", "the monthly declarations' lists"},
    {"2017tbig", "the social-security certificates"},
    {"2018tbig", "the social-security certificates"},
    {"2019tbig", "the social-security certificates"},
    {"2020tbig", "the social-security certificates"},
    {"adatlap15", "the annual data sheets"},
    {"adatlap16", "the annual data sheets"},
    {"adatlap17", "the annual data sheets"},
    {"adatlap18", "the annual data sheets"},
    {"adatlap19", "the annual data sheets"},
    {"adatlap20", "the annual data sheets"},
    {"2020igaz", "the certificate of the \"igazolap\" choice"},
    {"ekhoigaz", "the forms of the \"ekhoigazol\" and \"ksh1405\" choices"},
    {"ksh1405", "the forms of the \"ekhoigazol\" and \"ksh1405\" choices"},
    {"afabeva15", "the VAT returns"},
    {"afabeva16", "the VAT returns"},
    {"afabeva17", "the VAT returns"},
    {"afabeva18", "the VAT returns"},
    {"afabeva19", "the VAT returns"},
    {"afabeva20", "the VAT returns"},
    {"afabeva21", "the VAT returns"},
    {"afabeva22", "the VAT returns"},
    {"osaletolt", "the online invoices' download"},
    {"ptgszlahe", "PTGSZLAH"},
    {"partnerokata40", "the summary of the KATA partners (40% tax)"},
    {"berjogcimossz", "the pay-title summaries"},
    {"berjogcimreszl", "the pay-title summaries"},
    {"berutlistszk", "the SZÉP card transfer list"},
    {"berbev21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"alkmv21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"telberbev21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"repiberbev21", "the payroll entry, simplified employment's data, company phones and representation"},
    {"alkmvbev15", "simplified employment's day entry"},
    {"alkmveveso19", "simplified employment's yearly summary"},
    {"berszocadokedv", "the social contribution tax allowances and the pay-title swap"},
    {"berjccsere", "the social contribution tax allowances and the pay-title swap"},
};

}  // namespace

bool Ev::menu_urlapja(std::string_view nev) const {
    return !nev.empty() && std::find(menu_urlapok.begin(), menu_urlapok.end(), nev) != menu_urlapok.end();
}

std::span<const Ev> tabla() { return kTabla; }

const Ev* ev(int year) {
    const int i = year - kTabla[0].ev;
    if (i < 0 || size_t(i) >= std::size(kTabla)) return nullptr;
    return &kTabla[i];
}

namespace {

// The year of "2011" (blanks around it allowed); 0 for anything that is not four digits.
int evszam(std::string_view kev) {
    while (!kev.empty() && kev.front() == ' ') kev.remove_prefix(1);
    while (!kev.empty() && kev.back() == ' ') kev.remove_suffix(1);
    if (kev.size() != 4) return 0;
    int y = 0;
    for (char c : kev) {
        if (c < '0' || c > '9') return 0;
        y = y * 10 + (c - '0');
    }
    return y;
}

}  // namespace

const Ev* ev(std::string_view kev) { return ev(evszam(kev)); }

const Ev& legkozelebbi(int y) {
    if (y > utolso_ev()) return kTabla[std::size(kTabla) - 1];
    const Ev* e = ev(y);
    return e ? *e : kTabla[0];
}

const Ev& legkozelebbi(std::string_view kev) { return legkozelebbi(evszam(kev)); }

int utolso_ev() { return kTabla[std::size(kTabla) - 1].ev; }

std::span<const NemElerheto> nem_elerheto() { return kNemElerheto; }

bool nem_elerheto(std::string_view urlap) {
    return std::any_of(std::begin(kNemElerheto), std::end(kNemElerheto),
                       [&](const NemElerheto& n) { return n.urlap == urlap; });
}

}  // namespace vexo::years
