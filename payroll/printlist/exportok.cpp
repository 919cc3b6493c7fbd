// The print list's import files for the form program, from plain values.
#include "payroll/printlist/exportok.h"

#include <algorithm>

#include "payrollcore/loader/loader.h"
#include "payroll/tabla.h"
#include "platform/core/whole.h"
#include "platform/years/evtabla.h"
#include "shell/helpers.h"

namespace vexo::payroll::printlist {

namespace {

using shell::ImpFajl;
using shell::text::trim;

// A field that some years keep as text and others as a number: the text trimmed, a number whole.
std::string szam_vagy_szoveg(const table::Record& r, std::string_view f) {
    const Value v = field_of(r, f);
    if (v.is_text()) return trim(v.text());
    if (v.is_numeric() && v.as_decimal().is_valid()) return v.as_decimal().round(0).to_string(0);
    return {};
}

// The first n characters of a text.
std::string eleje(std::string_view s, size_t n) {
    std::u32string u = shell::text::to_u32(s);
    if (u.size() > n) u.resize(n);
    return shell::text::to_utf8(u);
}

std::string szo(std::string_view s, int n) { return shell::szokereso(s, n); }

// Words 2 and 3 joined by one blank, as written (a missing third word leaves the blank).
std::string masodik_harmadik(std::string_view s) { return szo(s, 2) + " " + szo(s, 3); }

// A date, eight blanks when there is none.
void datum8(ImpFajl& f, std::string_view mezo, Date d) { f.nyers(mezo, d.dtos()); }

std::string ertek(int n) { return std::to_string(n); }
std::string in(bool b) { return b ? "I" : "N"; }

// "001" gives 1, an empty serial 0.
int sorszam(std::string_view s) {
    int n = 0;
    for (char c : trim(s)) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string lap1(const char* mezo) { return shell::lapmezo(mezo, 1); }

}  // namespace

Dolgozo dolgozo(const table::Record& r) {
    Dolgozo d;
    static_cast<Person&>(d) = person_from(r);
    d.cim_tarolt = text_of(r, "cim");
    d.jogvssz = table::trimmed_of(r, "jogvssz");
    d.hetiora = szam_vagy_szoveg(r, "hetiora");
    d.feor = szam_vagy_szoveg(r, "feor");
    d.feor08 = szam_vagy_szoveg(r, "feor08");
    d.bjvkod = szam_vagy_szoveg(r, "bjvkod");
    d.nykod2013 = szam_vagy_szoveg(r, "nykod2013");
    d.masikvasz = table::trimmed_of(r, "masikvasz");
    d.tarsasvall = bool_of(r, "tarsasvall");
    d.gminjara = bool_of(r, "gminjara");
    d.cskosszeg = number_of(r, "cskosszeg");
    d.rbkedvtol = date_of(r, "rbkedvtol");
    d.gyed = {bool_of(r, "gyedmv"), date_of(r, "gyedmvtol"), date_of(r, "gyedmvig")};
    d.gyes = {bool_of(r, "gyesmv"), date_of(r, "gyesmvtol"), date_of(r, "gyesmvig")};
    d.ofdij = {bool_of(r, "ofdijmv"), date_of(r, "ofdijmvtol"), date_of(r, "ofdijmvig")};
    return d;
}

shell::NyAdatok ny_adatok(const Ugyfel& u) { return u; }

// ---- suspension slots ------------------------------------------------------------------------------

const std::array<Slot, 14> kMentesSlotok = {{
    {"10050", "10051", "10052"},
    {"10054", "10055", "10056"},
    {"10058", "10059", "10060"},
    {"10062", "10063", "10064"},
    {"10066", "10067", "10068"},
    {"10070", "10071", "10072"},
    {"10074", "10075", "10076"},
    {"10078", "10079", "10080"},
    {"10082", "10083", "10084"},
    {"10086", "10087", "10088"},
    {"14405", "14406", "14407"},
    {"14408", "14409", "14410"},
    {"14397", "14398", "14399"},
    {"14400", "14401", "14402"},
}};

int mentesido09(ImpFajl& f, const std::vector<KiesoIdoszak>& idoszakok, int ho, int ev) {
    std::vector<KiesoIdoszak> sorban = idoszakok;
    std::stable_sort(sorban.begin(), sorban.end(),
                     [](const KiesoIdoszak& a, const KiesoIdoszak& b) { return trim(a.kod) < trim(b.kod); });
    const bool teljes = years::legkozelebbi(ev).mentesido_teljes_datum;
    auto nap = [teljes](Date d) { return teljes ? d.dtos() : d.dtos().substr(4); };
    int db = 0;
    for (const KiesoIdoszak& p : sorban) {
        const auto h = honapra(p, ev, ho);
        if (!h) continue;
        if (++db > int(kMentesSlotok.size())) continue;
        const Slot& s = kMentesSlotok[size_t(db - 1)];
        f.szoveg(lap1(s[0]), trim(h->kod));
        f.szoveg(lap1(s[1]), nap(h->tol));
        f.szoveg(lap1(s[2]), nap(h->ig));
    }
    for (size_t i = size_t(std::min<int>(db, int(kMentesSlotok.size()))); i < kMentesSlotok.size(); ++i)
        for (const char* m : kMentesSlotok[i]) f.szoveg(lap1(m), "");
    return db;
}

// ---- 22T1041 -------------------------------------------------------------------------------------------

shell::ImpFajl t1041(const Ugyfel& u, const std::vector<Dolgozo>& dolgozok, const T1041Valasztas& v, Date ma) {
    const int n = int(dolgozok.size());
    ImpFajl f("22T1041", 22 + 45 * n);
    // One sheet kind declared though two sheet lines follow, as the form program takes it.
    f.d_lapok_szama(1);
    f.d_lap(1, "13.Pótlap", n);
    f.d_lap(2, "13-01.Pótlap", n);
    f.info(shell::impinfo(u.nev, {"22T1041", ma.to_string()}));

    f.szoveg("3434", "1");
    f.azonosito("3066", u.adoszam);
    f.azonosito("1901", u.adoazon);
    f.szoveg("1904", u.nev);
    f.szoveg("3319", u.irsz);
    f.szoveg("3320", u.varos);
    f.szoveg("3321", u.cim_ktnev);
    f.szoveg("3322", u.ktjelleg.value_or(""));
    // Cut after trimming; what the cut leaves is written as it stands.
    f.nyers("3323", eleje(u.cim_hsz, 6));
    f.nyers("3324", eleje(u.cim_ep, 3));
    f.nyers("3325", eleje(u.cim_lh, 3));
    f.nyers("3326", eleje(u.cim_em + " " + u.cim_ajto, 3));
    f.szoveg("3068", u.varos);
    f.datum("3069", ma);
    f.szoveg("3454", u.kapcsolat);
    f.azonosito("1913", u.telefon);
    f.szoveg("3647", u.email);

    const bool kezdet = v.uvagyv == 1;
    for (int k = 1; k <= n; ++k) {
        const Dolgozo& d = dolgozok[size_t(k - 1)];
        auto m = [k](const char* kod) { return shell::lapmezo(kod, k); };
        f.szoveg(m("3154"), ertek(k));
        f.azonosito(m("3155"), d.adoazon);
        f.azonosito(m("3257"), d.tajszam);
        f.szoveg(m("3170"), d.nev_v);
        f.szoveg(m("3258"), szo(d.nev_k, 1));
        f.szoveg(m("3261"), szo(d.nev_k, 2));
        f.szoveg(m("3262"), szo(d.lanynev, 1));
        f.szoveg(m("3263"), szo(d.lanynev, 2));
        f.szoveg(m("3264"), szo(d.lanynev, 3));
        f.szoveg(m("3268"), szo(d.anyjaneve, 1));
        f.szoveg(m("3269"), szo(d.anyjaneve, 2));
        f.szoveg(m("3270"), szo(d.anyjaneve, 3));
        f.szoveg(m("3171"), d.szulhely);
        f.szoveg(m("3158"), "Magyarország");
        datum8(f, m("3157"), d.szulido);
        f.szoveg(m("3271"), d.allampk2);
        if (kezdet) {
            f.szoveg(m("3202"), "U");
            f.datum(m("3292"), d.belepdat);
            f.szoveg(m("3298"), d.bjvkod);
            f.szoveg(m("3300"), d.feor08);
            f.szoveg(m("3302"), d.hetiora);
        } else {
            f.szoveg(m("3202"), "V");
            f.datum(m("3291"), d.belepdat);
            f.datum(m("3296"), d.kilepdat);
            f.szoveg(m("3297"), d.bjvkod);
            f.szoveg(m("3301"), d.hetiora);
            f.szoveg(m("3438"), d.feor08);
            if (v.feoratad) f.szoveg(m("3299"), d.feor);
            f.datum(m("3312"), d.kilepdat);
        }
    }
    return f;
}

// ---- 10M29 ----------------------------------------------------------------------------------------------

NevReszek utolso_szo(std::string_view nev) {
    const std::string t = trim(nev);
    const size_t b = t.rfind(' ');
    if (b == std::string::npos) return {"", t};
    return {trim(t.substr(0, b)), trim(t.substr(b + 1))};
}

M29Ber m29_ber(const Osszeg& o, const Honapszam& h) {
    M29Ber b;
    struct M {
        const char* nev;
        Decimal M29Ber::*mezo;
    };
    static const M mezok[] = {
        {"bruttober", &M29Ber::bruttober}, {"oa1", &M29Ber::oa1},       {"oa2", &M29Ber::oa2},
        {"oado1", &M29Ber::oado1},         {"oado2", &M29Ber::oado2},   {"oado3", &M29Ber::oado3},
        {"oea1", &M29Ber::oea1},           {"oea2", &M29Ber::oea2},     {"oeado1", &M29Ber::oeado1},
        {"oeado2", &M29Ber::oeado2},       {"ovoe", &M29Ber::ovoe},     {"fizszja", &M29Ber::fizszja},
        {"szjacsok", &M29Ber::szjacsok},
    };
    for (const M& m : mezok)
        if (const int i = ber1_mezo(m.nev); i >= 0) b.*m.mezo = o[size_t(i)];
    b.honapok = h.honapok;
    b.fizetett = h.fizetett;
    b.ho0 = h.ho0;
    b.hozaji = h.hozaji;
    return b;
}

Decimal m29_csaladi(const Dolgozo& d) { return d.cskosszeg * Decimal(12); }

int m29_adojovairas(const Dolgozo& d, const M29Ber& b) {
    if (d.tarsasvall) return 0;
    const int hozott = int(vexo::int_of(b.hozaji));
    return b.fizetett + (b.ho0 ? hozott : 0);
}

shell::ImpFajl m29(const Ugyfel& u, const Dolgozo& d, const M29Ber& b) {
    ImpFajl f("10M29", 120);
    f.d_lapok_szama(0);
    f.info(d.nev + " - 10M29");

    f.szoveg("15075", std::to_string(d.sorsz));
    f.szoveg("14610", "E");
    f.szoveg("14490", u.nev);
    f.szoveg("15073", u.irsz);
    f.szoveg("15074", eleje(u.varos + " " + u.cim, 40));
    f.azonosito("14482", u.adoszam);
    f.szoveg("14487", d.nev_t);
    f.szoveg("14488", d.nev_v);
    f.szoveg("14489", d.nev_k);
    f.azonosito("14484", d.adoazon);
    datum8(f, "14657", d.szulido);
    f.szoveg("14655", d.szulhely);
    f.szoveg("14500", d.irszam);
    f.szoveg("14501", d.varos);
    f.nyers("14502", eleje(d.cim_tarolt, 25));
    f.szoveg("14661", d.allampkod);
    f.szoveg("14607", d.neme == 0 ? "" : ertek(d.neme));
    const NevReszek anyja = utolso_szo(d.anyjaneve), szuletesi = utolso_szo(d.lanynev);
    f.szoveg("14651", anyja.eleje);
    f.szoveg("14654", anyja.utolso);
    f.szoveg("14649", szuletesi.eleje);
    f.szoveg("14650", szuletesi.utolso);
    f.szoveg("14659", d.mnykod == "0000" ? "" : d.mnykod);
    f.szoveg("14614", b.ho0 ? "1" : "0");
    const bool tag = d.tarsasvall || d.alkmin == "41" || d.alkmin == "24";
    f.osszeg(tag ? "21658" : "21660", b.bruttober, true);
    f.osszeg("14804", Decimal(std::min(m29_adojovairas(d, b), 12)));
    f.osszeg("21577", b.oa1);
    f.osszeg("21573", b.oa2);
    f.osszeg("21588", b.fizszja);
    f.osszeg("21591", b.oado1 + b.oado2 + b.oado3 - b.ovoe);
    f.osszeg("21639", b.oea1 + b.oea2);
    f.osszeg("21638", b.oeado1 + b.oeado2);
    f.osszeg("21589", b.ovoe);
    f.osszeg("21616", b.szjacsok);
    f.osszeg("21618", m29_csaladi(d));
    return f;
}

// ---- BEVTERVK -----------------------------------------------------------------------------------------

shell::ImpFajl bevtervk(const Dolgozo& d, Date ma) {
    ImpFajl f("BEVTERVK", 25);
    f.info(d.nev + " - BEVTERVK - " + ma.to_string());
    f.azonosito("23599", d.adoazon);
    f.szoveg("23601", d.nev_t);
    f.szoveg("23602", d.nev_v);
    f.szoveg("23603", d.nev_k);
    f.szoveg("23605", szo(d.lanynev, 1));
    f.nyers("23606", masodik_harmadik(d.lanynev));
    datum8(f, "23607", d.szulido);
    f.szoveg("23694", d.varos);
    f.datum("23695", ma);
    return f;
}

// ---- 1858, 1958, 2058 --------------------------------------------------------------------------------

namespace {

Date nap(int ev, int ho, int d) {
    d = std::clamp(d, 1, shell::honaphossz(ho, ev));
    return Date::from_ymd(ev, ho, d).value_or(Date());
}

}  // namespace

// One record per form year: where the three differ.
const HaviEv k1858_ev{.kod = "1858", .evas_jelolo = true, .szakedvkod = "04", .szakedv_kieg = true};
const HaviEv k1958_ev{.kod = "1958", .evas_jelolo = true, .szakedvkod = "22"};
const HaviEv k2058_ev{.kod = "2058",
                      .jovedelmek = true,
                      .korona = true,
                      .lap03 = true,
                      .negygyko = true,
                      .adojov_sorok = true,
                      .nyj25_nulla = true,
                      .szakedvkod = "22",
                      .harmadik = true};

HaviBer havi_ber(const table::Record& r) {
    HaviBer b;
    struct M {
        const char* nev;
        Decimal HaviBer::*mezo;
    };
    static const M mezok[] = {
        {"atbnyj", &HaviBer::atbnyj},         {"tbnyj", &HaviBer::tbnyj},           {"tbnyjkk", &HaviBer::tbnyjkk},
        {"armkedv", &HaviBer::armkedv},       {"rmkedv", &HaviBer::rmkedv},         {"ovadoalap", &HaviBer::ovadoalap},
        {"csalkedvny", &HaviBer::csalkedvny}, {"fizszja", &HaviBer::fizszja},       {"nyj25", &HaviBer::nyj25},
        {"anyugjar3", &HaviBer::anyugjar3},   {"amnyugjar3", &HaviBer::amnyugjar3}, {"mnyugjar3", &HaviBer::mnyugjar3},
        {"amnyugj3p", &HaviBer::amnyugj3p},   {"mnyugjar3p", &HaviBer::mnyugjar3p}, {"emepjar", &HaviBer::emepjar},
        {"anyugjar", &HaviBer::anyugjar},     {"amnyugjar", &HaviBer::amnyugjar},   {"mnyugjar", &HaviBer::mnyugjar},
        {"anyugjar2", &HaviBer::anyugjar2},   {"amnyugjar2", &HaviBer::amnyugjar2}, {"mnyugjar2", &HaviBer::mnyugjar2},
        {"negygyko", &HaviBer::negygyko},
    };
    for (const M& m : mezok) b.*m.mezo = number_of(r, m.nev);
    b.szakedvkod = table::trimmed_of(r, "szakedvkod");
    b.adojov = bool_of(r, "adojov");
    return b;
}

HaviJov havi_jov(const table::Record& r) {
    return {number_of(r, "nyugjar3kk"), number_of(r, "nyugjar3pk"), number_of(r, "emepjarkk"), number_of(r, "nyugjarkk")};
}

Date havi_kezdet(int ev, int ho, Date belepdat) {
    if (belepdat.is_empty()) return nap(ev, ho, 1);
    const Date elso = nap(ev, ho, 1);
    return nap(ev, ho, std::max(elso, belepdat).day());
}

Date havi_vege(int ev, int ho, Date kilepdat) {
    const Date utolso = nap(ev, ho, shell::honaphossz(ho, ev));
    if (kilepdat.is_empty()) return utolso;
    return nap(ev, ho, std::min(utolso, kilepdat).day());
}

bool adoazon_egyezik(std::string_view dolgozo, std::string_view ugyfel) {
    const std::string d = trim(dolgozo), u = trim(ugyfel);
    return d.compare(0, u.size(), u) == 0;
}

shell::ImpFajl havibev(const HaviEv& e, const HaviAdatok& a) {
    const Ugyfel& u = a.u;
    const Dolgozo& d = a.d;
    const HaviBer& b = a.b;
    // The relief parts count only where the form has them.
    const HaviJov j = e.jovedelmek ? a.j : HaviJov{};
    const Decimal tbnyjkk = e.jovedelmek ? b.tbnyjkk : Decimal(0);
    const Date kezdet = havi_kezdet(a.ev, a.ho, d.belepdat), vege = havi_vege(a.ev, a.ho, d.kilepdat);
    const Decimal csaladi = b.mnyugjar3 + b.mnyugjar3p + b.mnyugjar;
    const bool no = d.neme > 1;
    const std::string jogv = ertek(sorszam(d.jogvssz));
    const Date rb = d.rbkedvtol.is_empty() ? kezdet : std::max(kezdet, d.rbkedvtol);

    ImpFajl f(e.kod, 165);
    // Sheets 01 and 02 declared in every month, also when the file carries sheet 03.
    f.d_lapok_szama(2);
    f.d_lap(1, e.kod + "-01-01", 1);
    f.d_lap(2, e.kod + "-02", 1);
    f.info(shell::impinfo(u.nev, {e.kod, shell::honap(a.ho)}));

    // Cover sheet.
    f.azonosito("23299", u.adoszam);
    f.azonosito("23314", u.adoazon);
    f.szoveg("23326", u.nev_t);
    f.szoveg("23302", u.nev_v);
    f.szoveg("23328", u.nev_k);
    f.szoveg("21279", ertek(d.neme));
    f.azonosito("23853", u.telefon);
    f.szoveg("23313", u.kapcsolat);
    f.szoveg("8131", d.allampk2);
    f.szoveg("24026", szo(d.lanynev, 1));
    f.nyers("24027", masodik_harmadik(d.lanynev));
    f.szoveg("24029", szo(d.anyjaneve, 1));
    f.nyers("24030", masodik_harmadik(d.anyjaneve));
    f.szoveg("24031", d.szulhely);
    datum8(f, "14361", d.szulido);
    f.szoveg("23303", u.irsz);
    f.szoveg("23304", u.varos);
    f.szoveg("23305", u.cim_ktnev);
    f.szoveg("23306", u.ktjelleg.value_or(""));
    f.szoveg("23307", u.cim_hsz);
    f.szoveg("23308", u.cim_ep);
    f.szoveg("23309", u.cim_lh);
    f.szoveg("23310", u.cim_em);
    f.szoveg("23311", u.cim_ajto);
    f.datum("23335", kezdet);
    f.datum("23336", vege);
    if (e.evas_jelolo && u.evas && (d.alkmin == "26" || d.alkmin == "36"))
        f.szoveg("12673", "X");
    else
        f.szoveg("14417", "X");
    f.szoveg("23339", "H");
    f.azonosito("12634", d.tajszam);
    if (e.korona && !trim(u.koronaktip).empty() && b.adojov)
        if (auto betu = returns::koronabetu(u.koronaktip)) f.szoveg("26375", std::string(1, *betu));

    // NY sheet.
    if (e.korona && !u.szakkalany) f.szoveg("26344", "X");
    if (!d.masikvasz.empty()) {
        f.szoveg("23708", "X");
        f.azonosito("23711", d.masikvasz);
    }

    auto nulla = [&f](const char* m, const Decimal& n) { f.osszeg(lap1(m), n, true); };
    auto osszeg = [&f](const char* m, const Decimal& n) { f.osszeg(lap1(m), n); };
    auto sz = [&f](const char* m, std::string_view v) { f.szoveg(lap1(m), v); };
    auto dt = [&f](const char* m, Date v) { f.datum(lap1(m), v); };
    const bool szakedv = b.szakedvkod == e.szakedvkod;
    // The lines sheets 03 and 01 both begin with, each sheet under codes of its own: the period,
    // the tick `jelolo`, the ticks and codes of the employee, the contributions, the relief.
    struct Eleje {
        const char *tol, *ig, *jelolo, *negygyko, *gminjara, *nykod, *alkmin, *jogv, *atbnyj, *tbnyj, *armkedv,
            *rmkedv, *rbtol, *rbig;
    };
    auto eleje = [&](const Eleje& k, bool jelolo, bool negygyko) {
        dt(k.tol, kezdet);
        dt(k.ig, vege);
        sz(k.jelolo, in(jelolo));
        if (negygyko) sz(k.negygyko, in(!b.negygyko.is_zero()));
        sz(k.gminjara, in(d.gminjara));
        sz(k.nykod, d.nykod2013);
        sz(k.alkmin, d.alkmin);
        sz(k.jogv, jogv);
        osszeg(k.atbnyj, b.atbnyj);
        osszeg(k.tbnyj, b.tbnyj + tbnyjkk);
        if (szakedv) {
            osszeg(k.armkedv, b.armkedv);
            osszeg(k.rmkedv, b.rmkedv);
            dt(k.rbtol, rb);
            dt(k.rbig, vege);
        }
    };

    if (e.lap03 && a.ho >= 7) {
        // Sheet 03.
        eleje({"26384", "26385", "26398", "26399", "26397", "26383", "26378", "26380", "26401", "26400", "26402",
               "26403", "26405", "26406"},
              !(b.mnyugjar2 + b.mnyugjar).is_zero(), no);
        if (!b.mnyugjar2.is_zero()) {
            osszeg("26411", b.ovadoalap);
            nulla("26418", b.nyj25);
            osszeg("26410", b.csalkedvny);
            if (!b.ovadoalap.is_zero()) nulla("26419", b.fizszja);
        }
        osszeg("26413", b.anyugjar2);
        osszeg("26414", b.amnyugjar2);
        osszeg("26415", b.mnyugjar2);
    } else {
        // Sheet 01.
        const bool van_csaladi = !csaladi.is_zero();
        eleje({"26098", "26099", "26279", "26360", "24150", "26074", "14394", "14419", "23718", "8314", "26047",
               "26048", "26050", "26051"},
              van_csaladi, e.negygyko && no);
        if (szakedv && e.szakedv_kieg) {
            f.szoveg("26055", "X");
            f.osszeg("26056", b.rmkedv);
        }
        if (van_csaladi) {
            osszeg("26144", b.ovadoalap);
            if (e.nyj25_nulla)
                nulla("26341", b.nyj25);
            else
                osszeg("26341", b.nyj25);
            osszeg("26143", b.csalkedvny);
            if (!b.ovadoalap.is_zero()) nulla("26345", b.fizszja);
        }
        osszeg("26146", b.anyugjar3);
        osszeg("26147", b.amnyugjar3 + j.nyugjar3kk);
        const bool termeszetbeni = !b.anyugjar3.is_zero() && van_csaladi;
        if (termeszetbeni) {
            nulla("26148", b.mnyugjar3);
            if (e.adojov_sorok && b.adojov) osszeg("26374", b.mnyugjar3);
        }
        if (e.adojov_sorok && b.adojov) osszeg("26373", b.amnyugjar3);
        osszeg("26151", b.amnyugj3p + j.nyugjar3pk);
        if (termeszetbeni) nulla("26150", b.mnyugjar3p);
        osszeg("8317", b.emepjar + j.emepjarkk);
        osszeg("13866", b.anyugjar);
        osszeg("8961", b.amnyugjar + j.nyugjarkk);
        if (!b.anyugjar.is_zero() && van_csaladi) nulla("8962", b.mnyugjar);
    }

    // Sheet 02: the suspension slots, then the benefit periods that touch the insured period.
    const int kiesok = mentesido09(f, a.kiesok, a.ho, a.ev);
    bool ellatas = false;
    auto idoszak = [&](const Dolgozo::Ellatas& el, const char* tol_mezo, const char* ig_mezo) {
        if (!el.be) return;
        const Date tol = el.tol.is_empty() ? kezdet : std::max(kezdet, el.tol);
        const Date ig = el.ig.is_empty() ? vege : std::min(vege, el.ig);
        if (tol > vege || ig < kezdet) return;
        dt(tol_mezo, tol);
        dt(ig_mezo, ig);
        ellatas = true;
    };
    idoszak(d.gyed, "26308", "26310");
    idoszak(d.gyes, "26309", "26311");
    if (e.harmadik) idoszak(d.ofdij, "26362", "26363");
    if (kiesok != 0 || ellatas) {
        dt("14395", kezdet);
        dt("14396", vege);
        sz("26076", d.nykod2013);
        sz("10115", d.alkmin);
        sz("14420", jogv);
    }
    return f;
}

// ---- 20T1011 ----------------------------------------------------------------------------------------

std::optional<KiesoIdoszak> utolso_szabadsag(const std::vector<KiesoIdoszak>& idoszakok) {
    if (idoszakok.empty() || trim(idoszakok.back().kod) != "71") return std::nullopt;
    return idoszakok.back();
}

std::string t1011_cim(std::string_view kev) {
    return std::string(kev.size() >= 4 ? kev.substr(2, 2) : kev) + "T1011";
}

shell::ImpFajl t1011(const T1011Adatok& a, Date ma) {
    const Dolgozo& d = a.d;
    ImpFajl f("20T1011", 100);
    f.info(d.nev + " - 20T1011");
    f.szoveg("491", "1");
    f.azonosito("139", d.adoazon);
    f.szoveg("492", "2");
    f.azonosito("663", d.tajszam);
    f.szoveg("681", d.nev_t);
    f.szoveg("682", d.nev_v + " " + d.nev_k);
    f.szoveg("689", d.lanynev);
    f.szoveg("692", d.anyjaneve);
    f.szoveg("609", d.szulhely);
    datum8(f, "665", d.szulido);
    f.szoveg("9", d.irszam);
    f.szoveg("44", d.varos);
    f.szoveg("46", a.cim.nev);
    f.szoveg("47", a.cim.jelleg);
    f.szoveg("48", a.cim.hazszam);
    f.szoveg("49", a.cim.epulet);
    f.szoveg("50", a.cim.lepcsohaz);
    f.szoveg("52", a.cim.emelet);  // the floor before the door
    f.szoveg("51", a.cim.ajto);
    f.szoveg("523", d.allampk2);
    f.szoveg("680", "X");
    f.azonosito("676", d.telefon);
    f.szoveg("54", d.varos);
    datum8(f, "55", ma);
    f.szoveg("664", d.nev);
    if (a.kezdet) {
        f.szoveg("533", "1");
        if (a.szabadsag) {
            datum8(f, "666", a.szabadsag->tol);
            datum8(f, "667", a.szabadsag->tol);
            datum8(f, "23539", a.szabadsag->ig);
        }
        f.szoveg("686", "X");
        f.szoveg("561", a.ceg_nev);
        f.azonosito("562", a.ceg_adoszam);
    } else {
        f.szoveg("533", "2");
        if (a.szabadsag) {
            datum8(f, "670", a.szabadsag->ig);
            f.szoveg("586", "1");
        }
    }
    return f;
}

}  // namespace vexo::payroll::printlist
