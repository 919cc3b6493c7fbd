#include "taxforms/m30export.h"

#include <algorithm>

#include "shell/cimbontas.h"
#include "shell/helpers.h"
#include "taxforms/export.h"

namespace vexo::taxforms {

namespace {

using shell::text::trim;

std::string szo(const std::string& s, int n) { return shell::szokereso(s, n); }

// The second and third words of a name joined by one blank; the blank stays when there is no
// third word.
std::string szavak23(const std::string& s) { return szo(s, 2) + " " + szo(s, 3); }

std::string info(const M30Ceg& ceg, const char* tipus, const std::string& nev) {
    return trim(ceg.nev) + " " + trim(ceg.adoazon) + " - " + tipus + " - " + trim(nev);
}

std::string evho(Date d) { return d.dtos().substr(0, 6); }

// The sheet 01 codes of the k-th dependant.
struct EltKodok {
    const char *fajta, *adoazon, *nev, *szulhely, *szulido;
    int honap1;   // January's code
    int jogcim4;  // legal title "4"'s code; "5" to "7" follow it
};
constexpr EltKodok kElt[4] = {{"52977", "49460", "49461", "52975[1]", "52976[1]", 49469, 49481},
                              {"52980", "49630", "49631", "52978[1]", "52979[1]", 49638, 49650},
                              {"52983", "49657", "49658", "52981[1]", "52982[1]", 49665, 49677},
                              {"52986", "52939", "52940", "52984[1]", "52985[1]", 52941, 52953}};

// Sheets A, B and C, the separately taxed incomes: code and certificate field, in file order.
struct Sor {
    const char* kod;
    const char* mezo;
};
constexpr Sor kLapokABC[] = {
    {"280", "f001d"},    {"52805", "f001e"},  {"282", "f002b"},    {"283", "f002c"},    {"52806", "f002e"},
    {"27467", "f003b"},  {"27468", "f003c"},  {"52816", "f003e"},  {"292", "f004d"},    {"52807", "f004e"},
    {"296", "f005d"},    {"52808", "f005e"},  {"298", "f006b"},    {"299", "f006c"},    {"52809", "f006e"},
    {"312", "f011b"},    {"313", "f011c"},    {"52810", "f011e"},  {"30362", "f011bi"}, {"30363", "f011ci"},
    {"52791", "f011bj"}, {"52792", "f011cj"}, {"52818", "f011ej"}, {"52794", "f011bk"}, {"52795", "f011ck"},
    {"52819", "f011ek"}, {"52797", "f011bl"}, {"52798", "f011cl"}, {"52820", "f011el"}, {"52800", "f011bm"},
    {"52801", "f011cm"}, {"52821", "f011em"}, {"27310", "f016b"},  {"27311", "f016c"},  {"336", "f017b"},
    {"337", "f017c"},    {"52814", "f017e"},  {"340", "f018b"},    {"341", "f018c"},    {"52817", "f018e"},
    {"53182", "f121b"},  {"52777", "f413c"},  {"52781", "f413b"},  {"52785", "f413d"},  {"408", "f041b"},
    {"417", "f103a"},    {"416", "f103b"},    {"27348", "f197b"},  {"27329", "f55d"}};
constexpr Sor kKulonAdozo[] = {{"25619", "f148a"}, {"25623", "f153a"}, {"25624", "f153c"}, {"25625", "f160a"},
                               {"25636", "f159a"}, {"25643", "f163a"}, {"25644", "f163c"}};

}  // namespace

std::vector<bool> m30_honapok(const std::string& kev, Date tol, Date ig) {
    const std::string eleje = tol.is_empty() ? kev + "01" : evho(tol);
    const std::string vege = ig.is_empty() ? kev + "12" : evho(ig);
    std::vector<bool> v(12, false);
    for (int i = 1; i <= 12; ++i) {
        const std::string ym = kev + (i < 10 ? "0" : "") + std::to_string(i);
        v[size_t(i - 1)] = ym >= eleje && ym <= vege;
    }
    return v;
}

std::string m30_fajlnev(const std::string& aktazon, const std::string& tipus, const std::string& nev) {
    std::string f = shell::impfajlnev({aktazon, tipus, nev}, "imp");
    return f.substr(0, f.size() - 4);
}

bool szja_figyelmeztet(const std::string& alkmin) {
    const std::string k = trim(alkmin);
    for (const char* v : {"21", "22", "26", "36", "38", "40"})
        if (k == v) return true;
    return false;
}

shell::ImpFajl m30_fajl(const std::vector<Mezo>& mezok, const table::Cursor& rekord, const M30Ceg& ceg,
                        const M30Szemely& a) {
    shell::ImpFajl f("21M30", 300);
    f.d_lapok_szama(0);
    f.info(info(ceg, "21M30", a.nev));
    (void)egylapos(f, mezok, rekord, Nulla::Ures);
    f.szoveg("23601", a.nev_t);
    f.szoveg("1782", a.nev_v);
    f.szoveg("23603", a.nev_k);
    f.szoveg("1783", szo(a.lanynev, 1));
    f.nyers("19271", szavak23(a.lanynev));
    auto szoveg = [&](const char* mezo) {
        auto v = rekord.get(mezo);
        return v && v->is_text() ? trim(v->text()) : std::string();
    };
    f.szoveg("1789", szoveg("fdvaros") + " " + szoveg("fdcim"));
    return f;
}

Szja2153 szja2153(const M30Lap& lap, const M30Szemely& a, const M30Ceg& ceg, const std::vector<M30Eltartott>& eltartottak,
                  const M30Osszegek& ossz, const std::string& kev, Date ma, const std::string& utcalista) {
    Szja2153 out;
    shell::ImpFajl& f = out.f;
    f.d_lapok_szama(0);
    f.info(info(ceg, "21SZJA", a.nev));
    // The title sheet.
    f.szoveg("22906", "X");
    f.azonosito("23599", a.adoazon);
    f.szoveg("23601", a.nev_t);
    f.szoveg("23602", a.nev_v);
    f.szoveg("23603", a.nev_k);
    f.szoveg("23604", a.neme);
    f.szoveg("23605", szo(a.lanynev, 1));
    f.nyers("23606", szavak23(a.lanynev));
    f.datum("23607", a.szulido);
    f.szoveg("23608", a.szulhely);
    f.szoveg("23609", a.anyjaneve);
    f.azonosito("23610", a.telefon);
    f.szoveg("23613", a.irszam);
    f.szoveg("23614", a.varos);
    // The certificate's address in its parts; a failed split leaves its parts empty.
    const shell::CimReszek r = shell::CimBontas(lap.fdirsz, lap.fdvaros, lap.fdcim, utcalista).reszek;
    const std::string* reszek[] = {&r.nev, &r.jelleg, &r.hazszam, &r.epulet, &r.lepcsohaz, &r.emelet, &r.ajto};
    for (int i = 0; i < 7; ++i) f.szoveg(std::to_string(23615 + i), *reszek[i]);
    // The bank account, or the postal address when the employee has none.
    const std::string szamla = shell::csakszam(a.bszlasz);
    if (szamla.empty()) {
        f.szoveg("26805", a.irszam);
        f.szoveg("26806", a.varos);
        f.szoveg("26807", a.cim);
    } else {
        f.szoveg("26802", szamla.substr(0, 8));
        f.szoveg("26803", szamla.size() > 8 ? szamla.substr(8, 24) : std::string());
    }
    f.szoveg("23694", a.varos);
    f.datum("23695", ma);
    // Sheets A, B and C, the separately taxed incomes and the health contribution.
    for (const Sor& s : kLapokABC) f.osszeg(s.kod, lap.m(s.mezo));
    f.osszeg("27330", ossz.ovoe.abs());
    f.osszeg("27331", lap.m("f653d"));
    for (const Sor& s : kKulonAdozo) f.osszeg(s.kod, lap.m(s.mezo));
    f.szoveg("25642", lap.f163);
    f.osszeg("52339", ossz.oehoa);
    f.osszeg("21671", ossz.oeho);
    // Sheet 01: the first four dependants.
    if (!eltartottak.empty()) {
        out.uzenetek.push_back({"Eltartottak", kSzjaEltartottak});
        if (eltartottak.size() > 4) out.uzenetek.push_back({"Eltartottak", kSzjaNegynelTobb});
        const std::vector<bool> honapok = m30_honapok(kev, a.belepdat, a.kilepdat);
        for (size_t k = 0; k < std::min<size_t>(4, eltartottak.size()); ++k) {
            const M30Eltartott& e = eltartottak[k];
            const EltKodok& c = kElt[k];
            f.szoveg(c.fajta, e.kedvtip);
            f.azonosito(c.adoazon, e.eadoazon);
            f.szoveg(c.nev, e.nev);
            if (!e.kedvtip.empty() && e.kedvtip[0] == '2') {
                f.szoveg(c.szulhely, e.szulhely);
                f.datum(c.szulido, e.szulido);
                continue;
            }
            for (int i = 0; i < 12; ++i)
                if (honapok[size_t(i)]) f.szoveg(std::to_string(c.honap1 + i), e.eltmin);
            const std::string jc = trim(e.jogjc);
            if (jc.size() == 1 && jc[0] >= '4' && jc[0] <= '7') f.szoveg(std::to_string(c.jogcim4 + (jc[0] - '4')), "X");
        }
        f.azonosito("52828", a.cskadoazon);
        f.szoveg("52829", a.csknev);
    }
    // Sheet 02: the first married couples' allowance.
    if (!a.ehkedvtol.is_empty() && !a.ehkedvig.is_empty()) {
        const std::vector<bool> honapok = m30_honapok(kev, a.ehkedvtol, a.ehkedvig);
        if (std::any_of(honapok.begin(), honapok.end(), [](bool b) { return b; })) {
            out.uzenetek.push_back({"Első házasok kedvezménye", kSzjaElsoHazasok});
            const char* jel = a.ehkedvkod == 0 ? "2" : a.ehkedvkod == 1 ? "1" : a.ehkedvkod == 2 ? "3" : nullptr;
            for (int i = 1; i <= 12; ++i) {
                const std::string kod = std::to_string(52906 + i);
                if (!honapok[size_t(i - 1)]) f.szoveg(kod, "0");
                else if (jel) f.szoveg(kod, jel);
            }
            f.azonosito("52896", a.ehadoazon);
            f.szoveg("52897", a.ehnev);
        }
    }
    return out;
}

}  // namespace vexo::taxforms
