/*
 * Holds the employee register's rules as plain functions over values: leave days, discount
 * deadlines, the per-year settings, the checks run at save, the FEOR conversion and the list and
 * CSV rules. A year reaches its settings through evmodul, which looks up the form name in the
 * years table and then asks the register list for that form's Evmodul. mentesi_ellenorzesek turns
 * such an Evmodul into an ordered list of checks, and ellenoriz walks that list over the entered
 * data, putting questions through a callback and applying corrections. The year settings are built
 * on first use and then shared by reference.
 */
#include "payrollcore/employees/alkszabaly.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>

#include "platform/core/csv.h"
#include "platform/core/whole.h"
#include "platform/years/evtabla.h"
#include "shell/adoszvizsg.h"
#include "shell/helpers.h"

namespace vexo::payroll::alk {

namespace {

using shell::text::trim;

// The dereference relies on ev being a year from_ymd accepts; jan1 and dec31 do no check of their
// own.
Date jan1(int ev) { return *Date::from_ymd(ev, 1, 1); }
Date dec31(int ev) { return *Date::from_ymd(ev, 12, 31); }

// Age counts by calendar year, not by birthday: someone born on 31 December 1990 is 24 through the
// whole of 2014.
int kor_az_evben(int ev, Date szulido) { return ev - szulido.year(); }

// The days by age pro-rated to the days worked in the year; an exit before the entry works no day.
int aranyosit(int ev, int napok, Date belepdat, Date kilepdat) {
    // Both ends are cut to the year ev, an empty exit meaning its last day and an empty entry its
    // first. An entry on 1 July 2014 with no exit gives 184 days, so 22 leave days become 22 * 184
    // / 365 = 11.09, rounded to 11.
    Date vege = kilepdat.is_empty() ? dec31(ev) : std::min(kilepdat, dec31(ev));
    Date eleje = belepdat.is_empty() ? jan1(ev) : std::max(belepdat, jan1(ev));
    // Both end days count, hence the + 1; the subtraction runs in 64 bits and the floor at 0 keeps
    // reversed dates from giving negative leave.
    int64_t dolgozott = std::max<int64_t>(0, int64_t(vege.julian()) - eleje.julian() + 1);
    return int(aranyos(napok, dolgozott, ev_napjai(ev)));
}

bool resze(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// The tests run upwards, so each needs only its upper bound and their order matters: 24 gives 20
// days, 25 gives 21, and 45 or more gives 30. Under 18 is the exception at the start, with 25
// days.
int kor_szerinti_szabadsag(int kor) {
    if (kor < 18) return 25;
    if (kor <= 24) return 20;
    if (kor <= 27) return 21;
    if (kor <= 30) return 22;
    if (kor <= 32) return 23;
    if (kor <= 34) return 24;
    if (kor <= 36) return 25;
    if (kor <= 38) return 26;
    if (kor <= 40) return 27;
    if (kor <= 42) return 28;
    if (kor <= 44) return 29;
    return 30;
}

int ev_napjai(int ev) { return Date::is_leap(ev) ? 366 : 365; }

// Computes a * b / c in integers, rounding halves away from zero, so no floating-point error can
// shift a day. With a = 5, b = 1, c = 2 it is (10 + 2) / 4 = 3, and a = -5 gives -3. c must be
// positive, since it is the divisor and also supplies the half.
int64_t aranyos(int64_t a, int64_t b, int64_t c) {
    int64_t p = a * b;
    int64_t q = (2 * (p < 0 ? -p : p) + c) / (2 * c);
    return p < 0 ? -q : q;
}

SzabadsagEredmeny alapszabadsag(int ev, Date szulido, Date belepdat, Date kilepdat) {
    // The birth date is tested first, so when both dates are missing the caller hears of the birth
    // date. The 0 that comes with a missing date is a filler, not a result.
    if (szulido.is_empty()) return {Hiany::Szulido, 0};
    if (belepdat.is_empty()) return {Hiany::Belepes, 0};
    int napok = kor_szerinti_szabadsag(kor_az_evben(ev, szulido));
    // The days are pro-rated only when the entry or the exit falls in ev; otherwise the age's full
    // entitlement stands.
    if (belepdat.year() == ev || (!kilepdat.is_empty() && kilepdat.year() == ev))
        napok = aranyosit(ev, napok, belepdat, kilepdat);
    return {Hiany::Nincs, napok};
}

// Gives no value when there is nothing to propose: no exit in ev, alkmin 60, or no birth date. A
// missing entry date does not prevent a proposal, because aranyosit then counts from 1 January.
std::optional<int> kilepesi_javaslat(int ev, std::string_view alkmin, Date szulido, Date belepdat, Date kilepdat) {
    if (kilepdat.is_empty() || kilepdat.year() != ev || trim(alkmin) == "60" || szulido.is_empty())
        return std::nullopt;
    // An exit before the entry is nothing to pro-rate: the save refuses the pair.
    if (!belepdat.is_empty() && kilepdat < belepdat) return std::nullopt;
    return aranyosit(ev, kor_szerinti_szabadsag(kor_az_evben(ev, szulido)), belepdat, kilepdat);
}

SzabadsagEredmeny betegszabadsag(int ev, Date belepdat, int maxbsz) {
    if (belepdat.is_empty()) return {Hiany::Belepes, 0};
    if (belepdat.year() != ev) return {Hiany::Nincs, 15};
    // Counts from the entry to 31 December, both included. With maxbsz 15 and an entry on 1 July
    // 2014, 15 * 184 / 365 = 7.56, rounded to 8.
    int64_t napok = int64_t(dec31(ev).julian()) - belepdat.julian() + 1;
    return {Hiany::Nincs, int(aranyos(maxbsz, napok, ev_napjai(ev)))};
}

// Characters 2 to 6 of the trimmed identifier are read as a count of days from 1 January 1867:
// 00031 gives 1 February 1867. The first character and those after the sixth are not looked at, so
// the check of the whole identifier is left to the caller.
std::optional<Date> szuletes_adoazonbol(std::string_view adoazon) {
    std::string a = trim(adoazon);
    if (a.size() < 6) return std::nullopt;
    int n = 0;
    for (size_t i = 1; i <= 5; ++i) {
        // The cast to unsigned char is needed because isdigit is undefined for negative char
        // values, which accented letters can have.
        if (!std::isdigit(static_cast<unsigned char>(a[i]))) return std::nullopt;
        n = n * 10 + (a[i] - '0');
    }
    return Date::from_ymd(1867, 1, 1)->add_days(n);
}

// The outer trim removes the leading space left by an empty title. An empty family name between
// two filled parts still leaves two spaces.
std::string nev_osszeallit(std::string_view titulus, std::string_view vezeteknev, std::string_view keresztnev) {
    return trim(trim(titulus) + " " + trim(vezeteknev) + " " + trim(keresztnev));
}

// Joins the filled parts, each with its own suffix: Fő, utca, house number 5 and floor 2 give "Fő
// utca 5. 2. em.". Empty parts drop out together with their suffix.
std::string egybecim(const MunkahelyCim& c, bool lepesenkent) {
    std::string s = trim(c.kozterulet) + " " + trim(c.jelleg);
    const std::pair<const std::string*, const char*> reszek[] = {
        {&c.hsz, "."}, {&c.ep, ". ép."}, {&c.lh, ". lh."}, {&c.em, ". em."}, {&c.ajto, ". ajtó"}};
    for (auto& [resz, utotag] : reszek) {
        std::string r = trim(*resz);
        if (r.empty()) continue;
        // Trimming before each part matters when the street or its type is empty. With Fő, no type
        // and number 5, the untrimmed form has two spaces before the 5 and this one has one.
        // Nothing is trimmed after the last part.
        if (lepesenkent) s = trim(s);
        s += " " + r + utotag;
    }
    return s;
}

// Pads a number to three digits: 7 gives 007, while an empty entry or 0 gives 001. Text holding
// anything but digits, and numbers above 999 such as 1000, come back as typed apart from the trim.
std::string jogviszony_sorszam(std::string_view beirt) {
    std::string t = trim(beirt);
    if (t.empty()) return "001";
    if (!std::all_of(t.begin(), t.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
        return t;
    // At most nine digits are converted, which fits a 32-bit long, so stol cannot throw on a long
    // entry; the digit test above guarantees there is something to convert.
    long n = std::stol(t.substr(0, 9));
    if (n == 0) n = 1;
    if (n > 999) return t;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03ld", n);
    return buf;
}

// Types without a case of their own, 5 among them, keep the present code, so the caller can assign
// the result without testing it.
std::string jovtip_alkmin(int jovtip, std::string_view jelenlegi) {
    switch (jovtip) {
        case 1:
        case 2: return "20";
        case 3: return "30";
        case 4: return "41";
        case 6: return "46";
        case 7: return "60";
        case 8: return "21";
        default: return std::string(jelenlegi);
    }
}

// eltszama only picks the amount and akteltsz multiplies it. With eltszama 3 and akteltsz 2 the
// ceiling is 2 * 206250 = 412500; with eltszama 2 and akteltsz 2 it is 2 * 62500 = 125000.
int64_t csalad_plafon(int eltszama, int akteltsz) { return int64_t(akteltsz) * (eltszama > 2 ? 206250 : 62500); }

// ---- START deadlines ----

Date evfordulo(Date d, int ev) {
    int y = d.year() + ev, m = d.month(), nap = d.day();
    // 29 February moves to 1 March in a common year, so the day before it, which the deadlines
    // use, is 28 February. The clamp below would give 28 February here and make the deadline a day
    // shorter.
    if (m == 2 && nap == 29 && !Date::is_leap(y)) return *Date::from_ymd(y, 3, 1);
    return *Date::from_ymd(y, m, std::min(nap, Date::days_in_month(y, m)));
}

// A missing end date yields no deadlines. The Bonusz card needs only that end date, so it is
// settled before the begin date is tested. Otherwise the two deadlines are the last days of the
// first and second year, neither later than vege: a begin on 1 March 2013 gives 28 February 2014
// and 28 February 2015.
std::optional<Hataridok> start_hataridok(Kartya kartya, bool felsofoku, Date kezdet, Date vege) {
    if (vege.is_empty()) return std::nullopt;
    if (kartya == Kartya::Bonusz) return Hataridok{vege, vege};
    if (kezdet.is_empty()) return std::nullopt;
    Hataridok h;
    h.elso = std::min(vege, evfordulo(kezdet, 1).add_days(-1));
    h.masodik = std::min(vege, evfordulo(kezdet, 2).add_days(-1));
    // With felsofoku the Start card's first period is nine months instead of a year; the second
    // deadline stays as computed above.
    if (kartya == Kartya::Start && felsofoku) {
        int nap = kezdet.day(), ho = kezdet.month(), ev = kezdet.year();
        // A May begin lands in February, and its day is capped at 28 even when that February has
        // 29 days. So the later clamp by days_in_month cannot replace this line.
        if (ho == 5 && nap > 28) nap = 28;
        if ((ho == 7 || ho == 12) && nap == 31) nap = 30;
        // January to March stay in the same year and later months go into the next. A begin on 10
        // February 2014 targets 10 November 2014 and ends on 9 November; one on 15 May 2013
        // targets 15 February 2014 and ends on the 14th.
        int cel_ho = ho <= 3 ? ho + 9 : ho - 3;
        int cel_ev = ho <= 3 ? ev : ev + 1;
        nap = std::min(nap, Date::days_in_month(cel_ev, cel_ho));
        h.elso = std::min(vege, Date::from_ymd(cel_ev, cel_ho, nap)->add_days(-1));
    }
    return h;
}

// ---- the years ----

const Evmodul& evmodul_2014() {
    // The lambda runs once, on the first call, and C++ guards that initialisation against
    // concurrent callers. The reference stays valid for the rest of the program, so callers may
    // keep it. The other year functions with a static local work the same way.
    static const Evmodul e = [] {
        Evmodul m;
        m.ev = 2014;
        m.urlap = "alkalmbe14";
        m.berbea = "berbea14.dbf";
        m.szakedv = "szakedv14.dbf";
        m.szfejtmodok = {{"Havibér normál munkarend", 1},
                         {"Havibér egyenlőtlen munkarend (munkaidőkeret)", 2},
                         {"Órabér", 3}};
        // Discount codes for which save check 5 does not demand a period. The message below lists
        // the codes that do need one, so the two must change together.
        m.idoszak_nelkul = {"00", "02", "03", "04", "05", "08", "12", "13"};
        m.idoszak_uzenet = "A kedvezmény időtartamát kötelező megadni a következő kedvezmények esetén: 01, 06, 07, 09, 10, 11, 14!";
        return m;
    }();
    return e;
}

// 2020: the register of the books the yearly income certificate serves, as 2014's works, over the
// pay titles of 2019 on and the payroll settings of the year. The year has no allowance-type table
// of its own shipped, so the discount type offers none.
const Evmodul& evmodul_2020() {
    static const Evmodul e = [] {
        // Starts from a full copy of 2014, so a change made there reaches 2020 too unless one of
        // the lines below overrides it.
        Evmodul m = evmodul_2014();
        m.ev = 2020;
        m.urlap = "alkalmbe20";
        m.berbea = "berbea20.dbf";
        m.szakedv.clear();
        m.jogcim = "jogcim4.dbf";
        return m;
    }();
    return e;
}

const Evmodul& evmodul_2013() {
    static const Evmodul e = [] {
        Evmodul m;
        m.ev = 2013;
        m.urlap = "alkalmbe13";
        m.berbea = "berbea13.dbf";
        m.szakedv = "szakedv13.dbf";
        m.tavdijkorr = false;
        m.orak = false;
        // Besides showing in the settings, this flag picks the branch of the save checks that
        // counts szadokedv as a discount of its own.
        m.szadokedv = true;
        m.csaljkedv = m.gyed_gyes = m.szk10kieg = m.jarnelkul = false;
        m.szfejtmodok = {{"Havibér normál munkarend", 1},
                         {"Havibér egyenlőtlen munkaidőbeosztás 174-es osztó", 2},
                         {"Havibér egyenlőtlen munkaidőbeosztás egyedi osztó", 4},
                         {"Órabér", 3}};
        // Code 13 is not in this list, unlike 2014's, so in 2013 it needs both period dates.
        m.idoszak_nelkul = {"00", "02", "03", "04", "05", "08", "12"};
        m.idoszak_uzenet = "A kedvezmény időtartamát kötelező megadni a következő kedvezmények esetén: 01, 06, 07, 09, 10, 11, 13!";
        return m;
    }();
    return e;
}

// ---- the save checks ----

namespace {

// The four cards count as one discount however many are ticked; the sums in the checks below
// depend on this 0 or 1.
int start_csoport(const MentesiAdatok& a) { return a.startkar || a.startkarp || a.startkare || a.startkarb ? 1 : 0; }

const char* kTarsas = "Ha a társas vállalkozás tagja/egyéni vállalkozó opció bejelölésre került, nem vehető igénybe kedvezmény!";
const char* kStart =
    "A Start kedvezmény, a tartós munkanélküliek kedvezménye, a részmunkaidősek kedvezménye, valamint a "
    "rehabilitációs kártya kedvezménye más kedvezménnyel nem vonható össze";
const char* kTovabbi =
    "A további szociális hozzájárulási adó kedvezmények csak önállóan vehetőek igénybe, más kedvezménnyel nem "
    "vonhatóak össze!";

// Builds a check with a fixed text and no correction. doboz is left at the type's default; callers
// that want a question or a correction set those fields on the returned value before adding it to
// their list. A lap of -1 is passed where a check names no tab.
MentesiEllenorzes figyel(std::string nev, std::function<bool(const MentesiAdatok&)> hibas, std::string szoveg, int lap,
                         std::string fokusz = {}) {
    MentesiEllenorzes e;
    e.nev = std::move(nev);
    e.hibas = std::move(hibas);
    // The text is captured by value because the check outlives this call.
    e.uzenet = [szoveg](const MentesiAdatok&) { return szoveg; };
    e.cim = "Adathiba";
    e.lap = lap;
    e.fokusz = std::move(fokusz);
    return e;
}

}  // namespace

// An empty date is accepted as it is. A refused date comes with the value to put in its place:
// another year gives an empty date, while a wrong day gives the first of the same month, so 17 May
// becomes 1 May.
DatumDontes atlepes_datum(int ev, Date d) {
    if (d.is_empty()) return {true, d, {}};
    if (d.year() != ev) return {false, Date(), "Csak " + std::to_string(ev) + "-es dátum adható meg!"};
    if (d.day() != 1) return {false, *Date::from_ymd(d.year(), d.month(), 1), "Csak a hónap első napja adható meg!"};
    return {true, d, {}};
}

// 2010 to 2012: the register titled as in those years, no payroll-method box, no absence-fee
// rows, leave in days only; the pay titles of `jogcim.dbf`.
namespace {
// Common base of every register before 2013. The callers overwrite single fields afterwards, so a
// value changed here reaches all the years that do not set their own.
Evmodul regi(int ev, const char* urlap, const char* berbea) {
    Evmodul m;
    m.ev = ev;
    m.urlap = urlap;
    m.berbea = berbea;
    m.tavdijkorr = false;
    m.orak = false;
    m.csaljkedv = m.gyed_gyes = m.szk10kieg = m.jarnelkul = false;
    m.ablakcim = "Alkalmazott törzs kezelése";
    m.jogcim = "jogcim.dbf";
    m.jovt = "1108jovt.dbf";
    m.jovt_mezo = "ovassz11";
    m.jovt_felirat = "Jöv.tip. (1208):";
    m.jovt_alap = "360";
    // Selects regi_ellenorzesek at save, but only for registers whose gen is Uj, because
    // mentesi_ellenorzesek tests gen first.
    m.regi_mentes = true;
    m.cim_lepesenkent = true;
    m.kod_elotag = true;
    m.nykod_mezo = "nykod2012";
    m.nyugdij_lista = {
        {"0", "0 - nem részesül nyugellátásban"},
        {"1", "1 - korhatár előtti ellátásban részesül (2008. előtt megállapított)"},
        {"2", "2 - korhatár előtti ellátásban részesül (2007. után megállapított)"},
        {"3", "3 - szolgálati járandóságban részesül - 2007.12.31 utáni időponttól)"},
        {"4", "4 - rehabilitációs járadékban részesül"},
        {"5", "5 - komplex felülvizsgálat előtti rehabilitációs ellátásban részesül (2011.12.31-én nem töltötte be az 57.)"},
        {"6", "6 - komplex felülvizsgálat előtti rehabilitációs ellátásban részesül"},
        {"7", "7 - rokkantsági ellátásban részesül (2011.12.31-éig betöltötte 57. életévét"},
        {"8", "8 - rokkantsági ellátásban részesül (új, komplex utáni)"},
        {"9", "9 - rehabilitációs ellátásban részesül (új, komplex utáni)"},
        {"10", "10 - korhatárbetöltött öregségi nyugdíjas"}};
    m.reszesul_lista = {{"0", "0 - nem részesül a lenti ellátásokban"},
                        {"1", "1 - korhatár előtti ellátásban részesül"},
                        {"2", "2 - szolgálati járandóságban részesül"},
                        {"3", "3 - balettművészeti életjáradékban"},
                        {"4", "4 - átmeneti bányászjáradékban"},
                        {"5", "5 - rokkantsági ellátásban"},
                        {"6", "6 - rehabilitációs ellátásban/rehabilitációs járadékban"},
                        {"7", "7 - a nők kedvezményes öregségi nyugdíjában"},
                        {"8", "8 - bányászok egészségkárosodási járulékában"}};
    m.szja_opciok = {"Normál SZJA számítás", "Nyilatkozat alapján nem számol adóalap kiegészítést",
                     "Nyilatkozat alapján teljes jövedelemre adóalap kiegészítés", "Nem számol SZJA-t",
                     "Nyil. alapján adóalap kieg. a kifizetésből az alábbi összegre"};
    // A position in szja_opciok counted from 1: the fourth entry is the one without SZJA. It must
    // move whenever the list is reordered, and the functions that replace the list set it again.
    m.szja_nincs = 4;
    m.fixaakieg = true;
    m.onallo_jovt = "365";
    m.jarkedv_felirat = "&Álláskereső személy fogl. kedvezménye";
    // Pairs of employment code and income code, read by minoseg_jovt.
    m.minoseg_jovt = {{"20", "360"}, {"41", "365"}, {"46", "999"}, {"30", "363"}};
    m.jogv_nincs = {"jovtip"};  // the income type stands in its own code box
    m.jogv_feliratok = {{"alapber", "Alapbér:"}, {"alkmin", "Alkalmazás min.:"}, {"otjc1", "Önálló tev. jöv. jogcíme:"}};
    return m;
}
// Before 2012: three-letter nationality codes, FEOR-93 kept beside FEOR-08.
void elotte_2012(Evmodul& m) {
    m.allampolg = "allampolg.dbf";
    m.allamp_mezo = "allampkod";
    m.allamp_maszk = "!!!";
    m.allamp_alap = "HUN";
    m.feor93 = true;
    m.nykod_mezo = "nyugdijkod";
    m.nyugdij_lista = {{"0", "0 - nem nyugdíjas"},
                       {"1", "1 - öregségi nyugdíjas 2008.01.01 előtt megállapított"},
                       {"2", "2 - öregségi nyugdíjas - 2007. dec. 31. után megállapított"},
                       {"3", "3 - szolgálati nyugdíjas - 2007. dec. 31. után megállapított"},
                       {"4", "4 - rehabilitációs járadékos"},
                       {"5", "5 - rokkantsági (baleseti rokk.) nyugdíjas"},
                       {"6", "6 - egészségkárosodott személy szoc. járadékban részesülő"},
                       {"7", "7 - korhatárt betöltött öregségi nyugdíjas"}};
    m.reszesul_lista.clear();
    m.vegzett_lap = kKedv;
    m.szja_opciok = {"Normál SZJA számítás (16%)", "Nem számol SZJA-t (0%)"};
    m.szja_nincs = 2;
    m.fixaakieg = false;
    m.adojov = true;
    m.start_felirat = "Sta&rt program";
    m.bonusz = false;
    m.start_felirat_extra = {"0 %-os járulékkedvezmény határideje:", "10 %-os járulékkedvezmény határideje:"};
    m.start_felirat_egyeb = {"10 %-os járulékkedvezmény határideje:", "20 %-os járulékkedvezmény határideje:"};
    // Copies the texts set in the two assignments above, so it has to follow them. Replacing
    // start_felirat_egyeb later would not change these pairs.
    m.kartya_feliratok = {{m.start_felirat_egyeb[0], m.start_felirat_egyeb[1]},
                          {m.start_felirat_egyeb[0], m.start_felirat_egyeb[1]},
                          {m.start_felirat_extra[0], m.start_felirat_extra[1]}};
    m.jarkedv_felirat = "&Tartós munkanélküli járulékkedvezménye";
    m.jarkedv_megjegyzes = m.jarkedv_belepes = true;
}
}  // namespace

const Evmodul& evmodul_2012() {
    static const Evmodul e = [] {
        Evmodul m = regi(2012, "alkalmbe12", "berbea12.dbf");
        // kedvezmeny_db turns on the counting of discounts at save and drops the older check of
        // the Start card against jarkedv. uj_kedvezmenyek adds the date checks of the three newer
        // discounts.
        m.kedvezmeny_db = m.otjc_mentes = m.uj_kedvezmenyek = true;
        m.szadokedv = true;
        // A tick words the plain card's and BÓNUSZ's first deadline as a contribution discount.
        m.kartya_feliratok = {{"17 %-os járulékkedvezmény határideje:", "7 %-os adókedvezmény határideje:"},
                              {"17 %-os adókedvezmény határideje:", "7 %-os adókedvezmény határideje:"},
                              {"27 %-os adókedvezmény határideje:", "17 %-os adókedvezmény határideje:"},
                              {"27 %-os járulékkedvezmény határideje:", ""}};
        return m;
    }();
    return e;
}

const Evmodul& evmodul_2011() {
    static const Evmodul e = [] {
        Evmodul m = regi(2011, "alkalmbe11", "berbea11.dbf");
        // The assignments below must stay after this call; the list of discount fields and labels
        // would otherwise fall back to the shared values.
        elotte_2012(m);
        m.jovt_felirat = "Jöv.tip. (1108):";
        m.otjc_mentes = true;
        m.nyptbatlep = true;
        m.jogv_nincs = {"jovtip", "minjara", "gminjara"};
        m.csakjar_tipp = false;
        return m;
    }();
    return e;
}

const Evmodul& evmodul_2010() {
    static const Evmodul e = [] {
        Evmodul m = regi(2010, "alkalmbe10", "berbea10.dbf");
        elotte_2012(m);
        m.nyomtatas = "alkalm";
        m.jovt = "xx08jovt.dbf";
        m.jovt_mezo = "ovassz";
        m.jovt_felirat = "1008 sor:";
        m.jovt_alap = "361";
        m.szjamod_alap = 2;
        m.szukitesek = {{"Minden alkalmazott", 1},
                        {"Alkalmi munkavállalókon kívül minden alkalmazott", 2},
                        {"60 - Egyszerűsített foglalkoztatott", 4},
                        {"96 - Alkalmi munkavállaló", 5}};
        m.kilepett_jelolo = false;
        m.szja_opciok = {"Göngyölítéses (az előző hónapok kifizetéseit és levonásait figyelembe véve)",
                         "Általános módszer szerint (havi bér 12-szeresére számított adó 1/12-ed része)",
                         "SZJA számítás az alacsonyabb 17%-os kulcs alapján (ha eléri a határt a juttatott jövedelem, 32%)",
                         "SZJA számítás a magasabb 32% kulcs alapján", "Nem számol SZJA-t (0%)"};
        // The fifth entry of the list above, counted from 1, replacing the 2 set by elotte_2012.
        m.szja_nincs = 5;
        m.atnjar = true;
        m.cskedvkod = false;
        // With these amounts csalad_plafon gives 3 * 4000 = 12000 for three dependants and 0 for
        // one or two.
        m.csal_tobb = 4000;
        m.csal_legfeljebb2 = 0;
        m.cskosszeg_maszk = "999 999";
        m.onallo_jovt = "368";
        m.onallo_mindig = true;
        m.ktg_tetelek = {"Nem tett nyilatkozatot", "10%-os költséghányad figyelembe vétele",
                         "Nyilatkozat szerinti összeg figyelembe vétele"};
        m.minoseg_jovt = {{"20", "361"}, {"41", "368"}, {"46", "374"}, {"30", "365"}};
        // An income code already standing at 365 is left alone when the employment code is 41;
        // minoseg_jovt would otherwise turn it into 368.
        m.megtartott_jovt = "365";
        m.jogv_nincs = {"jovtip", "csakjar", "gminjara", "otjc1", "otjm1"};
        m.minjara_mindenkinek = true;
        m.kartya_belepes = true;
        m.diplomas = false;
        m.megsem_elsore = true;
        return m;
    }();
    return e;
}

int64_t csalad_plafon(const Evmodul& ev, int eltszama, int akteltsz) {
    return int64_t(akteltsz) * (eltszama > 2 ? ev.csal_tobb : ev.csal_legfeljebb2);
}

// An empty result means the income code should stay as it is, either because the employment code
// has no pair or because the present code is the one to keep. In 2010, code 41 yields 368, but
// nothing when 365 already stands there; in 2012 it yields 365.
std::optional<std::string> minoseg_jovt(const Evmodul& ev, std::string_view alkmin, std::string_view jelenlegi) {
    const std::string k = trim(alkmin);
    for (auto& [minoseg, jovt] : ev.minoseg_jovt) {
        if (minoseg != k) continue;
        if (k == "41" && !ev.megtartott_jovt.empty() && trim(jelenlegi) == ev.megtartott_jovt) return std::nullopt;
        return jovt;
    }
    return std::nullopt;
}


// ---- the registers up to 2009 ----

namespace {
const std::vector<std::string> kLapok09 = {"Szem. adatok &1.", "Szem. adatok &2.", "&Cím", "&Nyugdíjpénztár",
                                           "&Letiltás", "K&ifizetés", "S&ZJA", "Ke&dv.járulékok", ""};
// Base of the registers up to 2009. berbea is passed empty, so each caller has to set it. The
// clearing below undoes values that regi has filled, hence its place after the two calls.
Evmodul ev09_alap(int ev, const char* urlap) {
    // The tables and codes of the years before 2012, without the declaration's income row.
    Evmodul m = regi(ev, urlap, "");
    elotte_2012(m);
    m.nyomtatas = "alkalm";
    m.jovt_mezo.clear();
    m.kilepett_jelolo = false;
    m.szukitesek.clear();
    m.lapok = kLapok09;
    return m;
}
Evmodul ev0708(int ev) {
    Evmodul m = ev09_alap(ev, "alkalmbe07");
    m.gen = Generacio::G2007;
    // Keeps the year's text from the third character on, so a four-digit 2007 names berbea07.dbf.
    m.berbea = "berbea" + years::szoveg(ev).substr(2) + ".dbf";
    const bool y07 = ev == 2007;
    m.alkmin_tabla = y07 ? "alkmin.dbf" : "alkmin08.dbf";
    m.nev_egyben = true;
    m.nyugdijas = y07;
    m.nyugdijkod = !y07;
    m.kadojov = y07;
    m.tavol_lap = true;
    m.tavol_felirat = y07 ? "0708" : "0808";
    // Fills the empty last place in the copy of kLapok09, giving &0708 or &0808. It needs
    // tavol_felirat, so it follows that assignment.
    m.lapok.back() = "&" + m.tavol_felirat;
    return m;
}
}  // namespace

const Evmodul& evmodul_2009() {
    static const Evmodul e = [] {
        Evmodul m = ev09_alap(2009, "alkalmbe09");
        m.gen = Generacio::G2009;
        m.berbea = "berbea09.dbf";
        m.szjavi = true;
        return m;
    }();
    return e;
}

const Evmodul& evmodul_2008() {
    static const Evmodul e = ev0708(2008);
    return e;
}

const Evmodul& evmodul_2007() {
    static const Evmodul e = ev0708(2007);
    return e;
}

// Every year other than 2007 gets the 2008 settings.
const Evmodul& evmodul_0708(int ev) { return ev == evmodul_2007().ev ? evmodul_2007() : evmodul_2008(); }

const Evmodul& evmodul_2006(int ev) {
    // One entry is built per year asked for and kept. References into a std::map survive later
    // insertions, so a returned one stays valid after the lock is released, and the entries are
    // not changed once stored.
    static std::map<int, Evmodul> evek;
    static std::mutex zar;
    std::lock_guard<std::mutex> l(zar);
    auto it = evek.find(ev);
    if (it != evek.end()) return it->second;
    Evmodul m = ev09_alap(ev, "alkalmbe");
    m.gen = Generacio::G2006;
    m.berbea = "berbea06.dbf";  // every year it serves
    m.alkmin_tabla = "alkmin.dbf";
    // 2005 and earlier share one set of pension-fund table, field and default code; later years
    // use the other.
    const bool ev05 = ev <= 2005;
    m.torles_0608 = !ev05;
    m.nypjvk_tabla = ev05 ? "nypjvk.dbf" : "nypjvk06.dbf";
    m.nypjv_mezo = ev05 ? "nypjv" : "nypjv06";
    m.nypjv_alap = ev05 ? "11" : "20";
    m.nev_egyben = true;
    m.masolhato = false;
    m.torles = TorlesMod::BerTilt;
    m.nyugdijkod = false;
    m.kadojov = true;
    m.feor93 = true;
    m.lapok = {"Szem. adatok &1.", "Szem. adatok &2.", "&Cím", "&Nyugdíjpénztár", "&Levonás/Letiltás",
               "K&ifizetés", "S&ZJA", "Start &program"};
    return evek.emplace(ev, std::move(m)).first->second;
}

// Derives a year's settings from the year before: everything is copied, then the year, the form
// name and those tables that followed the years table are replaced.
Evmodul evmodul_utana(const Evmodul& elozo, const years::Ev& elozo_sor, const years::Ev& sor) {
    Evmodul m = elozo;
    m.ev = sor.ev;
    m.urlap = std::string(sor.torzs);
    auto sajat = [](std::string& tabla, std::string_view elozo_neve, std::string_view neve, std::string_view kit = "") {
        // A table is renamed only if it still has the name the previous year's row gives it, so
        // one that a register sets for itself is kept. An empty earlier name is skipped, since it
        // would match a table deliberately left empty.
        if (!elozo_neve.empty() && tabla == std::string(elozo_neve) + std::string(kit)) tabla = std::string(neve) + std::string(kit);
    };
    // The years table holds this name without its extension, so .dbf is added both when comparing
    // and when writing.
    sajat(m.berbea, elozo_sor.lista_beallitas, sor.lista_beallitas, ".dbf");
    sajat(m.jogcim, elozo_sor.jogcim_tabla, sor.jogcim_tabla);
    sajat(m.allampolg, elozo_sor.allampolgarsag, sor.allampolgarsag);
    sajat(m.jovt, elozo_sor.jovedelemsorok, sor.jovedelemsorok);
    sajat(m.alkmin_tabla, elozo_sor.alkmin_tabla, sor.alkmin_tabla);
    sajat(m.nypjvk_tabla, elozo_sor.nypjvk_tabla, sor.nypjvk_tabla);
    return m;
}

// The list is built once and never changes afterwards, so spans of it and pointers into it stay
// valid. It starts with the registers written out by hand, then gains one for each year that can
// follow the year before.
std::span<const Regiszter> regiszterek() {
    static const std::vector<Regiszter> r = [] {
        std::vector<Regiszter> v = {
            {"alkalmbe20", [](int) -> const Evmodul& { return evmodul_2020(); }},
            {"alkalmbe14", [](int) -> const Evmodul& { return evmodul_2014(); }},
            {"alkalmbe13", [](int) -> const Evmodul& { return evmodul_2013(); }},
            {"alkalmbe12", [](int) -> const Evmodul& { return evmodul_2012(); }},
            {"alkalmbe11", [](int) -> const Evmodul& { return evmodul_2011(); }},
            {"alkalmbe10", [](int) -> const Evmodul& { return evmodul_2010(); }},
            {"alkalmbe09", [](int) -> const Evmodul& { return evmodul_2009(); }},
            {"alkalmbe07", evmodul_0708},
            {"alkalmbe", [](int ev) -> const Evmodul& {
                 // This form serves several years. A year is passed on only if the years table
                 // assigns it this form; any other gets the 2006 settings.
                 const years::Ev* e = years::ev(ev);
                 return evmodul_2006(e && e->torzs == "alkalmbe" ? ev : 2006);
             }},
        };
        // The registers of the years that take the year before's.
        static std::deque<Evmodul> utana;
        auto keres = [&](std::string_view urlap) {
            return std::find_if(v.begin(), v.end(), [&](const Regiszter& x) { return x.urlap == urlap; });
        };
        for (const years::Ev& e : years::tabla()) {
            const years::Ev* elozo = years::ev(e.ev - 1);
            // Skips years without a form, forms already listed, years with no predecessor in the
            // table, and years whose generation differs from the year before, as their settings
            // cannot be carried over.
            if (e.torzs.empty() || keres(e.torzs) != v.end() || !elozo || e.generacio == years::Generacio::Nincs ||
                e.generacio != elozo->generacio)
                continue;
            // v grows during this loop, so a derived year can itself be the base of the next one,
            // provided the table lists the earlier year first.
            const auto r = keres(elozo->torzs);
            if (r == v.end()) continue;
            const Evmodul* m = &utana.emplace_back(evmodul_utana(r->modul(elozo->ev), *elozo, e));
            // Captures the pointer by value and ignores the year asked for, because the form
            // belongs to this one year. The push may reallocate v and invalidate r, which is not
            // used after it.
            v.push_back({e.torzs, [m](int) -> const Evmodul& { return *m; }});
        }
        return v;
    }();
    return r;
}

const Regiszter* regiszter(std::string_view urlap) {
    for (const Regiszter& r : regiszterek())
        if (r.urlap == urlap) return &r;
    return nullptr;
}

// Goes from the year to its form name and from there to the register. Null comes back both for a
// year missing from the table and for a form with no register, so callers must test it.
const Evmodul* evmodul(int ev) {
    const years::Ev* e = years::ev(ev);
    const Regiszter* r = e ? regiszter(e->torzs) : nullptr;
    return r ? &r->modul(ev) : nullptr;
}

// Like alapszabadsag, but an exit plays no part: only an entry in ev shortens the days.
SzabadsagEredmeny alapszabadsag_belepesbol(int ev, Date szulido, Date belepdat) {
    if (szulido.is_empty()) return {Hiany::Szulido, 0};
    if (belepdat.is_empty()) return {Hiany::Belepes, 0};
    int napok = kor_szerinti_szabadsag(kor_az_evben(ev, szulido));
    if (belepdat.year() == ev)
        napok = int(aranyos(napok, int64_t(dec31(ev).julian()) - belepdat.julian() + 1, ev_napjai(ev)));
    return {Hiany::Nincs, napok};
}

std::optional<int> kilepesi_javaslat_09(int ev, Date szulido, Date belepdat, Date kilepdat) {
    if (kilepdat.is_empty() || kilepdat.year() != ev) return std::nullopt;
    // Without a birth date the year itself stands in as the age, which falls in the last bracket
    // and gives 30 days.
    const int kor = szulido.is_empty() ? ev : kor_az_evben(ev, szulido);
    const Date eleje = belepdat.is_empty() ? jan1(ev) : std::max(belepdat, jan1(ev));
    // The exit needs no cut at 31 December, since its year was tested above. An exit on 31 January
    // 2009 after an entry in an earlier year gives 31 days; at age 30 that is 22 * 31 / 365 =
    // 1.87, so 2.
    const int64_t napok = int64_t(kilepdat.julian()) - eleje.julian() + 1;
    // An exit before the entry has no days to pro-rate: nothing is offered (the days would be
    // negative).
    if (napok <= 0) return std::nullopt;
    return int(aranyos(kor_szerinti_szabadsag(kor), napok, ev_napjai(ev)));
}

Date jarkedv_vege(Date belepdat) { return belepdat.is_empty() ? Date() : belepdat.add_days(365); }

// The amount is proportional to the weekly hours measured against 40: 20 hours give half of the
// full-time base before int_of makes an integer of it.
int64_t jarkedv_alap(const Decimal& minimalber, int hetiora) {
    return vexo::int_of(minimalber * Decimal::from_parts(13, 1) * Decimal(hetiora) / Decimal(40));
}

// An entry from 1 October 2005 on is itself the begin. An earlier one moves nine months ahead,
// with the day cut to the length of the target month: 31 May 2005 becomes month 14, so February
// 2006, and the 28th.
Date startkez_javaslat(Date belepdat) {
    if (belepdat.is_empty()) return Date();
    if (belepdat >= *Date::from_ymd(2005, 10, 1)) return belepdat;
    int y = belepdat.year(), m = belepdat.month() + 9;
    if (m > 12) {
        m -= 12;
        ++y;
    }
    return *Date::from_ymd(y, m, std::min(belepdat.day(), Date::days_in_month(y, m)));
}

// A missing date yields a default Hataridok rather than an empty optional, unlike start_hataridok.
Hataridok start_hataridok_belepesbol(Date belepdat, Date vege) {
    if (belepdat.is_empty() || vege.is_empty()) return {};
    return {std::min(vege, evfordulo(belepdat, 1).add_days(-1)), std::min(vege, evfordulo(belepdat, 2).add_days(-1))};
}

// Accepts any beginning of a code and takes the first row that fits, so the order of sorok decides
// between several. With rows 10 and 11, typing 1 shows the text of 10. The value returned is what
// was typed, not the completed code. An unmatched entry returns false with the default, an empty
// one true with the default.
KodDontes alapkod(const std::vector<KodSor>& sorok, std::string_view beirt, std::string_view alap) {
    const std::string b = trim(beirt);
    if (b.empty()) return {true, std::string(alap), {}};
    for (const KodSor& s : sorok) {
        const std::string k = trim(s.kod);
        if (k.compare(0, b.size(), b) == 0) return {true, std::string(beirt), k + " - " + trim(s.megnev)};
    }
    return {false, std::string(alap), {}};
}

namespace {

// Values no month can be computed from, told before they are written, each in its box (Yes
// keeps what was typed), and an exit before the entry.
void ertek_ellenorzesek(std::vector<MentesiEllenorzes>& v) {
    // Builds a question that a Yes lets pass, with a text computed from the data so that it can
    // show the wrong value. The pointers in nev and mezo are copied into the check.
    auto kerdez = [&v](const char* nev, std::function<bool(const MentesiAdatok&)> hibas,
                      std::function<std::string(const MentesiAdatok&)> szoveg, const char* mezo) {
        MentesiEllenorzes e;
        e.nev = nev;
        e.hibas = std::move(hibas);
        e.uzenet = std::move(szoveg);
        e.doboz = Doboz::IgenNemFigyelmeztet;
        e.cim = "ADATHIBA!";
        e.lap = kJogviszony;
        e.fokusz = mezo;
        v.push_back(std::move(e));
    };
    kerdez("alapber", [](auto& a) { return a.alapber.is_negative(); },
           [](auto& a) { return "Az alapbér negatív (" + a.alapber.to_string() + " Ft)! Folytassam a mentést?"; }, "alapber");
    kerdez("hetiora", [](auto& a) { return a.hetiora < 0; },
           [](auto& a) { return "A heti óraszám negatív (" + std::to_string(a.hetiora) + ")! Folytassam a mentést?"; },
           "hetiora");
    // Exactly the maximum passes. This cannot fire together with the negative check above, so the
    // user gets one question about the weekly hours.
    kerdez("hetiora48", [](auto& a) { return a.hetiora > kHetiMunkaidoMax; },
           [](auto& a) {
               return "A heti óraszám (" + std::to_string(a.hetiora) +
                      ") több, mint a Munka törvénykönyve szerinti legfeljebb " + std::to_string(kHetiMunkaidoMax) +
                      " óra! Folytassam a mentést?";
           },
           "hetiora");
    kerdez("napiora", [](auto& a) { return a.napiora < 0; },
           [](auto& a) { return "A napi óraszám negatív (" + std::to_string(a.napiora) + ")! Folytassam a mentést?"; },
           "napiora");
    // An exit before the entry would give a negative part of the year to every pro-rated value.
    v.push_back(figyel(
        "kilepes",
        [](auto& a) { return !a.kilepdat.is_empty() && !a.belepdat.is_empty() && a.kilepdat < a.belepdat; },
        "A kilépés dátuma nem lehet korábbi, mint a belépés dátuma!", kJogviszony, "kilepdat"));
}

// The long-term unemployed allowance: its end date and base given, the end not past the exit
// (corrected to the exit before the save stops).
void jarkedv_ellenorzesek(std::vector<MentesiEllenorzes>& v, int lap, std::array<const char*, 3> nevek) {
    v.push_back(figyel(nevek[0], [](auto& a) { return a.jarkedv && a.jarkedvdat.is_empty(); },
                       "Töltse ki a járulékkedvezményhez tartozó dátumot!", lap, "jarkedvdat"));
    v.push_back(figyel(nevek[1], [](auto& a) { return a.jarkedv && a.jarkedvo == 0; },
                       "Adja meg a járulékkedvezmény mértékét!", lap, "jarkedvo"));
    auto vege = figyel(
        nevek[2], [](auto& a) { return a.jarkedv && !a.kilepdat.is_empty() && a.jarkedvdat > a.kilepdat; },
        "A járulékkedvezmény határideje nem lehet későbbi, mint a kilépés dátuma!", lap, "jarkedvdat");
    // Runs after the message and does not let the save go on: ellenoriz still returns this check's
    // index, and the next attempt finds the corrected date.
    vege.javitas = [](MentesiAdatok& a) { a.jarkedvdat = a.kilepdat; };
    v.push_back(vege);
}

// The plain Start card: its dates given and in order, its begin not before the entry, its deadlines
// not past the exit (both corrected before the save stops).
void start_ellenorzesek(std::vector<MentesiEllenorzes>& v) {
    v.push_back(figyel(
        "10",
        [](auto& a) {
            return a.startkar && (a.starterv.is_empty() || a.start1kat.is_empty() || a.start2kat.is_empty());
        },
        "Töltse ki a START programhoz tartozó dátumokat! Amennyiben a 25%-os kedvezményre már nem lesz jogosult, "
        "mindkét dátumhoz ugyanazt az értéket írja!",
        kKedv, "startkez"));
    // Equal dates pass, which the text of check 10 relies on when it tells the user to enter the
    // same value twice.
    v.push_back(figyel("11", [](auto& a) { return a.startkar && a.start1kat > a.start2kat; },
                       "A 25%-os kedvezmény lejárata nem lehet korábbi a 15%-os kedvezmény lejáratánál!", kKedv,
                       "startkez"));
    auto c12 = figyel("12", [](auto& a) { return a.startkar && a.startkez < a.belepdat; },
                      "A Start program kedvezmény igénybevételének kezdete nem lehet korábbi, mint a belépés dátuma!",
                      kKedv, "startkez");
    c12.javitas = [](MentesiAdatok& a) { a.startkez = a.belepdat; };
    v.push_back(c12);
    auto c13 = figyel(
        "13",
        [](auto& a) {
            return a.startkar && !a.kilepdat.is_empty() && (a.start1kat > a.kilepdat || a.start2kat > a.kilepdat);
        },
        "A Start program járulékkedvezményeinek határideje nem lehet későbbi, mint a kilépés dátuma!", kKedv,
        "start1kat");
    c13.javitas = [](MentesiAdatok& a) {
        // Each deadline is cut on its own, so one that is already before the exit stays. With an
        // exit on 30 June, deadlines of 31 May and 31 December become 31 May and 30 June.
        a.start1kat = std::min(a.start1kat, a.kilepdat);
        a.start2kat = std::min(a.start2kat, a.kilepdat);
    };
    v.push_back(c13);
}

// The social-security number, the tax identifier and the birth date it gives, on the tab
// `lap`, the checks named by `nevek`. `ures_kerdes`: an empty tax identifier is asked about as
// a wrong one is (from 2010: no return can be made without it); `osszevet`: the birth date is
// compared with the one the identifier gives.
void azonosito_ellenorzesek(std::vector<MentesiEllenorzes>& v, int lap, std::array<const char*, 4> nevek,
                            bool ures_kerdes = true, bool osszevet = true) {
    auto taj = figyel(nevek[0], [](auto& a) { return !shell::tajvizsg(a.tajszam); },
                      "Hibás tajszám! Folytassam a mentést?", lap, "tajszam");
    taj.doboz = Doboz::IgenNemFigyelmeztet;
    taj.cim = "ADATHIBA!";
    v.push_back(taj);
    // The text given here is replaced by the uzenet below, which words an empty identifier
    // differently from a wrong one.
    auto ado = figyel(nevek[1],
                      [ures_kerdes](auto& a) {
                          return (ures_kerdes && trim(a.adoazon).empty()) || !shell::adoszvizsg(a.adoazon);
                      },
                      "Hibás adóazonosító! Folytassam a mentést?", lap, "adoazon");
    ado.uzenet = [](const MentesiAdatok& a) {
        return std::string(trim(a.adoazon).empty() ? "Nem adott meg adóazonosítót! Folytassam a mentést?"
                                                   : "Hibás adóazonosító! Folytassam a mentést?");
    };
    ado.doboz = Doboz::IgenNemFigyelmeztet;
    ado.cim = "ADATHIBA!";
    v.push_back(ado);
    MentesiEllenorzes ajanlat;
    ajanlat.nev = nevek[2];
    // Fires only when the birth date is empty and the identifier passes its check and yields a
    // date. The comparison further down needs a filled birth date, so after an accepted offer it
    // finds two equal dates.
    ajanlat.hibas = [](auto& a) {
        return !trim(a.adoazon).empty() && shell::adoszvizsg(a.adoazon) && a.szulido.is_empty() &&
               szuletes_adoazonbol(a.adoazon).has_value();
    };
    ajanlat.uzenet = [](auto&) { return std::string("Kitöltsem a születési időt az adóazonosító alapján?"); };
    ajanlat.doboz = Doboz::Ajanlat;
    ajanlat.cim = "Születési idő";
    // Dereferences without a test, because hibas has already required a value and ellenoriz
    // applies a correction only after hibas was true.
    ajanlat.javitas = [](MentesiAdatok& a) { a.szulido = *szuletes_adoazonbol(a.adoazon); };
    v.push_back(ajanlat);
    // Without the comparison the fourth name in nevek goes unused.
    if (!osszevet) return;
    MentesiEllenorzes szul;
    szul.nev = nevek[3];
    szul.hibas = [](auto& a) {
        auto d = szuletes_adoazonbol(a.adoazon);
        // An identifier too short or with letters in the date part gives no d and raises no
        // question here; the check of the identifier itself deals with it.
        return !trim(a.adoazon).empty() && !a.szulido.is_empty() && d && *d != a.szulido;
    };
    szul.uzenet = [](auto& a) {
        return "Az adóazonosítóból számított születési idő (" + szuletes_adoazonbol(a.adoazon)->to_string() +
               ") nem egyezik meg a megadott születési dátummal! Folytassam a mentést?";
    };
    szul.doboz = Doboz::IgenNemKerdes;
    szul.cim = "Születési idő";
    szul.lap = lap;
    szul.fokusz = "szulido";
    v.push_back(szul);
}

// 2010 to 2012, in their order: the discount kinds (2012), the name, Start with the job-seeker
// discount (before 2012), the self-employment pay title, the dates of each discount (a date
// past the exit corrected before the save stops), then the identifiers.
std::vector<MentesiEllenorzes> regi_ellenorzesek(const Evmodul& ev) {
    std::vector<MentesiEllenorzes> v;
    if (ev.kedvezmeny_db) {
        // Adds the bool fields as 0 or 1. The rehabilitation card counts only when tarsasvall is
        // off, so that card alone does not trigger check 1.
        auto db = [](const MentesiAdatok& a) {
            return start_csoport(a) + a.jarkedv + a.szadokedv + a.reszmkedv + (a.rehabkar && !a.tarsasvall) +
                   a.karrierhid;
        };
        auto kizaro = [](const MentesiAdatok& a) { return a.startkar || a.jarkedv || a.reszmkedv || a.rehabkar; };
        v.push_back(figyel("1", [db](auto& a) { return db(a) > 0 && a.tarsasvall; }, kTarsas, -1));
        // Two discounts are refused when at least one of them is in kizaro. The other Start cards
        // are not in it, so startkarp with karrierhid passes.
        v.push_back(figyel("2", [db, kizaro](auto& a) { return db(a) > 1 && kizaro(a); }, kStart, -1));
        // Reached by three discounts with none in kizaro, such as startkarp, szadokedv and
        // karrierhid, since check 2 stops the others first.
        v.push_back(figyel("3", [db](auto& a) { return db(a) > 2; },
                           "Egyszerre legfeljebb két féle kedvezmény vehető igénybe!", kKedv));
    }
    v.push_back(figyel("7", [](auto& a) { return a.nev.empty(); }, "Nem adott meg nevet!", kSzem1, "nev_v"));
    if (!ev.kedvezmeny_db)
        v.push_back(figyel("8", [](auto& a) { return a.startkar && a.jarkedv; },
                           "Kétféle kedvezmény nem érvényesíthető!", kKedv, "startkar"));
    if (ev.otjc_mentes)
        v.push_back(figyel("9", [](auto& a) { return trim(a.ovassz11) == "365" && trim(a.otjc1).empty(); },
                           "Önálló tevékenységből származó bevétel esetén ki kell tölteni a jogcímet!", kJogviszony,
                           "otjc1"));
    jarkedv_ellenorzesek(v, kKedv, {"jar_a", "jar_b", "jar_c"});
    start_ellenorzesek(v);
    if (ev.uj_kedvezmenyek) {
        v.push_back(figyel("14", [](auto& a) { return a.karrierhid && (a.karkedvtol.is_empty() || a.karkedvig.is_empty()); },
                           "Töltse ki a Karrierhíd programhoz tartozó dátumokat!", kKedv, "karkedvtol"));
        v.push_back(figyel("reszm", [](auto& a) { return a.reszmkedv && (a.rmkedvtol.is_empty() || a.rmkedvig.is_empty()); },
                           "Töltse ki a részmunkaidős foglalkoztatás kedvezményéhez tartozó dátumokat!", kKedv,
                           "rmkedvtol"));
        v.push_back(figyel("rehab", [](auto& a) { return a.rehabkar && (a.rbkedvtol.is_empty() || a.rbkedvig.is_empty()); },
                           "Töltse ki a Rehabilitációs kártya kedvezményéhez tartozó dátumokat!", kKedv, "rbkedvtol"));
    }
    // These come before the identifier checks, so negative pay or hours are asked about first. The
    // order of the list is the order in which the user meets the messages.
    ertek_ellenorzesek(v);
    azonosito_ellenorzesek(v, kSzem1, {"15", "16", "ajanlat", "17"});
    return v;
}

// Up to 2009, in their order: the name; the two allowances, the long-term unemployed
// allowance's date, base and end (not up to 2006); the Start card's four checks; the social
// security number, the tax identifier with the birth date it offers, and (not up to 2006) the
// birth date against it. An empty tax identifier or TAJ number passes.
std::vector<MentesiEllenorzes> ellenorzesek_09(const Evmodul& ev) {
    std::vector<MentesiEllenorzes> v;
    const bool regi = ev.gen == Generacio::G2006;
    v.push_back(figyel("1", [](auto& a) { return trim(a.nev).empty(); }, "Nem adott meg nevet!", rSzem1,
                       ev.nev_egyben ? "nev" : "nev_v"));
    if (!regi) {
        v.push_back(figyel("2", [](auto& a) { return a.startkar && a.jarkedv; },
                           "Kétféle kedvezmény nem érvényesíthető!", rKedv, "startkar"));
        jarkedv_ellenorzesek(v, rKedv, {"3", "4", "5"});
    }
    const size_t s = v.size();
    start_ellenorzesek(v);
    // start_ellenorzesek serves the later registers too and names its checks 10 to 13 on the tab
    // kKedv. Here its four checks become 6 to 9 on rKedv; a fifth one would take the name 10,
    // which the identifier checks below use.
    for (size_t i = s; i < v.size(); ++i) {
        v[i].nev = std::to_string(6 + (i - s));
        v[i].lap = rKedv;
    }
    azonosito_ellenorzesek(v, rSzem2, {"10", "11", "12", "13"}, false, !regi);
    return v;
}

}  // namespace

std::vector<MentesiEllenorzes> mentesi_ellenorzesek(const Evmodul& ev) {
    // This test must come before regi_mentes: the registers up to 2009 are built from regi and
    // carry that flag as well.
    if (ev.gen != Generacio::Uj) return ellenorzesek_09(ev);
    if (ev.regi_mentes) return regi_ellenorzesek(ev);
    std::vector<MentesiEllenorzes> v;
    if (!ev.szadokedv) {
        // Reaches 2 at most, a card of the Start group together with karrierhid, which is why
        // check 2 compares with exactly 2.
        auto db = [](const MentesiAdatok& a) { return start_csoport(a) + (a.karrierhid ? 1 : 0); };
        v.push_back(figyel("1", [db](auto& a) { return db(a) > 0 && a.tarsasvall; }, kTarsas, kKedv));
        v.push_back(figyel("2", [db](auto& a) { return db(a) == 2 && a.startkar; }, kStart, -1));
        v.push_back(figyel("3", [db](auto& a) { return db(a) > 0 && a.szakedvtip != "00"; }, kTovabbi, kKedv));
    } else {
        auto db = [](const MentesiAdatok& a) {
            return start_csoport(a) + (a.szadokedv ? 1 : 0) + (a.karrierhid ? 1 : 0);
        };
        v.push_back(figyel("1", [db](auto& a) { return db(a) > 0 && a.tarsasvall; }, kTarsas, kKedv));
        // Two discounts are refused only when startkar is one of them; szadokedv with karrierhid
        // passes here and is left to check 3, which allows two.
        v.push_back(figyel("2", [db](auto& a) { return db(a) > 1 && a.startkar; }, kStart, -1));
        v.push_back(figyel("3", [db](auto& a) { return db(a) > 2; },
                           "Egyszerre legfeljebb két féle kedvezmény vehető igénybe!", kKedv));
        v.push_back(figyel("3b", [db](auto& a) { return db(a) > 0 && a.szakedvtip != "00"; }, kTovabbi, kKedv));
    }
    v.push_back(figyel(
        "4", [](auto& a) { return a.szakedvtip != "00" && a.szakedvtip != "04" && a.tarsasvall; },
        "Ha a társas vállalkozás tagja/egyéni vállalkozó opció bejelölésre került, csak a 04 - Társas vállalkozást "
        "megillető adókedvezmény vehető igénybe!",
        kKedv));
    // A copy for the lambda below, so the finished list does not depend on ev staying alive.
    auto nelkul = ev.idoszak_nelkul;
    v.push_back(figyel(
        "5",
        [nelkul](auto& a) {
            // A code outside the list needs both ends of its period; one empty date is enough to
            // stop the save.
            return !resze(nelkul, a.szakedvtip) && (a.m13kedvtol.is_empty() || a.m13kedvig.is_empty());
        },
        ev.idoszak_uzenet, kKedv, "m13kedvig"));
    v.push_back(figyel("6", [](auto& a) { return a.jovtip == 1 && a.hetiora == 0; },
                       "Munkaviszony esetén kötelező megadni a heti óraszámot!", kJogviszony));
    ertek_ellenorzesek(v);
    v.push_back(figyel("7", [](auto& a) { return a.nev.empty(); }, "Nem adott meg nevet!", kSzem1, "nev_v"));
    v.push_back(figyel("8", [](auto& a) { return a.startkar && a.jarkedv; }, "Kétféle kedvezmény nem érvényesíthető!",
                       kKedv, "startkar"));
    v.push_back(figyel("9", [](auto& a) { return a.jovtip == 4 && a.otjc1.empty(); },
                       "Önálló tevékenységből származó bevétel esetén ki kell tölteni a jogcímet!", kJogviszony, "otjc1"));
    start_ellenorzesek(v);
    v.push_back(figyel("14", [](auto& a) { return a.karrierhid && (a.karkedvtol.is_empty() || a.karkedvig.is_empty()); },
                       "Töltse ki a Karrierhíd programhoz tartozó dátumokat!", kKedv, "karkedvtol"));
    azonosito_ellenorzesek(v, kSzem1, {"15", "16", "ajanlat", "17"});
    return v;
}

// Runs the checks in order over data that may change on the way, so a later check sees earlier
// corrections. Returns the index of the check that stops the save, or nothing when the save may go
// ahead. valasz is called for every check that fires, and only for those.
std::optional<size_t> ellenoriz(const std::vector<MentesiEllenorzes>& lista, MentesiAdatok& a,
                                const std::function<bool(const MentesiEllenorzes&, const std::string&)>& valasz) {
    for (size_t i = 0; i < lista.size(); ++i) {
        const MentesiEllenorzes& e = lista[i];
        if (!e.hibas(a)) continue;
        const std::string szoveg = e.uzenet(a);
        const bool igen = valasz(e, szoveg);
        switch (e.doboz) {
            case Doboz::Figyelmeztetes:
                // The answer is ignored here: the correction is applied and the save stops all the
                // same, so the user can see the new value before saving again.
                if (e.javitas) e.javitas(a);
                return i;
            case Doboz::IgenNemFigyelmeztet:
            case Doboz::IgenNemKerdes:
                if (!igen) return i;
                break;
            case Doboz::Ajanlat:
                // An offer never stops the save; No just leaves the data as it was.
                if (igen && e.javitas) e.javitas(a);
                break;
        }
    }
    return std::nullopt;
}

// ---- the FEOR conversion ----

bool feor_kulcs_van(const std::vector<FeorPar>& kulcs) {
    for (const FeorPar& p : kulcs)
        if (!trim(p.feor).empty() && !trim(p.feor08).empty()) return true;
    return false;
}

// Collects every row with this FEOR-93 code that has a FEOR-08 pair; the number of rows decides
// between the cases in feor_eset. The pointers point into kulcs, which must stay alive and
// unchanged while they are used.
std::vector<const FeorPar*> feor_jeloltek(const std::vector<FeorPar>& kulcs, std::string_view feor93) {
    std::vector<const FeorPar*> v;
    const std::string k = trim(feor93);
    if (k.empty()) return v;
    for (const FeorPar& p : kulcs)
        if (trim(p.feor) == k && !trim(p.feor08).empty()) v.push_back(&p);
    return v;
}

namespace {

// The first row whose code in `mezo` is `kod` (trimmed, compared whole).
const FeorPar* elso_sor(const std::vector<FeorPar>& kulcs, std::string_view kod, std::string FeorPar::*mezo) {
    const std::string k = trim(kod);
    if (k.empty()) return nullptr;
    for (const FeorPar& p : kulcs)
        if (trim(p.*mezo) == k) return &p;
    return nullptr;
}

}  // namespace

const FeorPar* feor93_sora(const std::vector<FeorPar>& kulcs, std::string_view feor93) {
    return elso_sor(kulcs, feor93, &FeorPar::feor);
}

const FeorPar* feor08_sora(const std::vector<FeorPar>& kulcs, std::string_view feor08) {
    return elso_sor(kulcs, feor08, &FeorPar::feor08);
}

std::string feor_par_nelkul(const FeorPar& sor) {
    return "A(z) " + trim(sor.feor) + " - " + trim(sor.munkakor) +
           " FEOR-93 kódnak a KSH fordítókulcsa nem ad FEOR-08 párt. Válassza ki a FEOR-08 kódot a listából!";
}

// The order sets the priority: a filled FEOR-08 wins over everything, so it is never converted
// again, and an empty FEOR-93 is told apart from a code the key does not have. jeloltek is the
// number of rows feor_jeloltek found; only exactly one gives Egy.
FeorEset feor_eset(std::string_view feor93, std::string_view feor08, size_t jeloltek) {
    if (!trim(feor08).empty()) return FeorEset::Kitoltve;
    if (trim(feor93).empty()) return FeorEset::Ures;
    if (jeloltek == 0) return FeorEset::NincsKulcs;
    return jeloltek > 1 ? FeorEset::Tobb : FeorEset::Egy;
}

std::vector<std::string> feor_uzenetek(const FeorOsszesites& o) {
    std::vector<std::string> v;
    auto n = [](int x) { return std::to_string(x); };
    if (o.kitoltve > 0)
        v.push_back("A FEOR-08 " + n(o.kitoltve) + " alkalmazottnál már ki lett töltve, ezeknél konvertálás nem történt!");
    if (o.ures > 0)
        v.push_back("A FEOR-93 " + n(o.ures) + " alkalmazottnál nincs kitöltve, ezeknél konvertálás nem történt!");
    if (o.tobb > 0)
        v.push_back("A konvertálás során " + n(o.tobb) +
                    " esetben több kódra konvertálható a FEOR-93, ezeknél konvertálás nem történt, a FEOR-08-at "
                    "egyedileg kell konvertálni!");
    if (o.nincs_kulcs > 0)
        v.push_back("A FEOR-93 kódhoz " + n(o.nincs_kulcs) +
                    " esetben nem található fordítókulcs, ezeknél konvertálás nem történt, a FEOR-08-at egyedileg "
                    "kell konvertálni!");
    // Names the employees that were skipped because someone else was editing them, with their
    // number in brackets, so they can be converted later.
    if (!o.foglalt.empty()) {
        std::string s = "Más felhasználó éppen módosítja, ezért kimaradt (" + n(int(o.foglalt.size())) + "): ";
        for (size_t i = 0; i < o.foglalt.size(); ++i) s += (i ? ", " : "") + o.foglalt[i];
        v.push_back(s);
    }
    // Added in every case, even with 0 converted, so the list of messages is never empty.
    v.push_back("A konvertálás " + n(o.kesz) + " alkalmazottnál elvégezve!");
    return v;
}

// ---- list filter, multi-select, CSV ----

bool lathato(const Szuro& sz, const ListaSor& e, Date ma) {
    // Former employees stay in the list for 40 days after their exit. On 10 June the limit is 1
    // May: an exit on 1 May still shows, one on 30 April is hidden.
    if (sz.kilepettek_elrejtese && !e.kilepdat.is_empty() && e.kilepdat < ma.add_days(-40)) return false;
    const std::string alkmin = trim(e.alkmin);
    const bool egysz = alkmin == "60" || alkmin == "96";
    // 2 hides codes 60 and 96, 3 shows only those two, 4 only 60 and 5 only 96; any other value
    // narrows nothing.
    if (sz.szukites == 2 && egysz) return false;
    if (sz.szukites == 3 && !egysz) return false;
    if (sz.szukites == 4 && alkmin != "60") return false;
    if (sz.szukites == 5 && alkmin != "96") return false;
    const std::string t = trim(sz.torzsszam);
    // Matches anywhere in the staff number, so 12 finds 0123 as well as 1200.
    if (!t.empty() && e.torzsszam.find(t) == std::string::npos) return false;
    return true;
}

// Decides a row's tick from the switches alone, without regard to its earlier state. An empty
// filter matches everyone, and the two switches can only take a tick away.
bool jelolt(const Kapcsolok& k, const ListaSor& e, Date ma) {
    const std::string t = trim(k.torzsszam);
    bool on = t.empty() || e.torzsszam.find(t) != std::string::npos;
    // An exit today already counts, with no 40 days of grace as in lathato, so a row can be
    // visible in the list and still not be ticked.
    if (on && k.kilepettek_kihagyasa && !e.kilepdat.is_empty() && e.kilepdat <= ma) on = false;
    // Only code 60 is left out here; 96, which lathato groups with it, keeps its tick.
    if (on && k.egyszerusitett_kihagyasa && trim(e.alkmin) == "60") on = false;
    return on;
}

std::string csv_sor(const CsvAdat& a) {
    // formula_guarded is applied after the trim, so it sees the first character that will really
    // stand in the cell.
    auto t = [](const std::string& s) { return formula_guarded(trim(s)); };
    // Nothing is quoted, so a semicolon or line break inside a field would shift the columns.
    // csv_hiba has to be asked first. The row comes without a line end, which the caller adds.
    return t(a.torzsszam) + ";" + t(a.nev) + ";" + t(a.beosztas) + ";" + shell::csakszam(a.adoazon) + ";" +
           shell::estr(Decimal(a.napiora)) + ";" + t(a.ceg_adoszam) + ";" + t(a.ceg_nev) + ";" + a.belepdat.to_string();
}

// Stops at the first offending field and names the employee, not the field. No value means csv_sor
// can write the row with its columns intact.
std::optional<std::string> csv_hiba(const CsvAdat& a) {
    for (const std::string* s : {&a.torzsszam, &a.nev, &a.beosztas, &a.ceg_adoszam, &a.ceg_nev})
        if (s->find_first_of(";\r\n") != std::string::npos)
            return "A(z) " + trim(a.nev) +
                   " alkalmazott adatai között pontosvessző vagy sortörés szerepel, ezért nem exportálható! "
                   "Javítsa az adatot, és ismételje meg az exportálást.";
    return std::nullopt;
}

// The date is written without separators and with leading zeros, so the files of one aktazon sort
// by day: 5 March 2014 ends in _alkalmazottak_export_20140305.csv. A second export on the same day
// gets the same name.
std::string csv_fajlnev(std::string_view aktazon, Date ma) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", ma.year(), ma.month(), ma.day());
    return trim(aktazon) + "_alkalmazottak_export_" + stamp + ".csv";
}

}  // namespace vexo::payroll::alk
