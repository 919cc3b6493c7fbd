// The declarations of payments to primary producers, 2009 to 2014.
#include "taxforms/ostermelo.h"

#include <set>
#include <utility>

#include "platform/core/letters.h"
#include "shell/helpers.h"

namespace vexo::taxforms {

namespace {

using shell::text::trim;

// A value copied into a narrower column is cut to the column's width (in characters).
std::string vag(std::string_view s, size_t n) {
    std::u32string u = shell::text::to_u32(s);
    if (u.size() > n) u.resize(n);
    return shell::text::to_utf8(u);
}

std::vector<std::string> sorozat(const std::string& elo, int tol, int ig) {
    std::vector<std::string> v;
    for (int i = tol; i <= ig; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", i);
        v.push_back(elo + b);
    }
    return v;
}

std::vector<OstEv> evek_listaja() {
    return [] {
        std::vector<OstEv> e;
        e.push_back({2009, "0908M", 50, sorozat("0908-", 9, 14), 3, false, true, "2", true, true, OstSorok::Ev2009});
        e.push_back({2010, "1008M", 600,
                     {"1008-09", "1008-10-01", "1008-10-02", "1008-11", "1008-12", "1008-13", "1008-14", "1008-15"}, 3,
                     true, true, "2", true, true, OstSorok::Ev2010});
        e.push_back({2011, "1108M", 600, sorozat("1108-", 9, 15), 3, true, true, "2", true, true, OstSorok::Ev2011});
        // The years from 2012 alike; a right click exports a spreadsheet in 2014.
        for (const auto& [ev, tablazat] : {std::pair{2012, false}, std::pair{2013, false}, std::pair{2014, true}}) {
            const std::string yy = std::to_string(ev % 100);
            e.push_back({ev, yy + "08M", 50, sorozat(yy + "08-", 8, 13), 2, true, false, "1", false, false,
                         OstSorok::Ev2012, tablazat});
        }
        return e;
    }();
}

std::string nagybetu(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// A name split at its last blank: the part before (empty without a blank) and the part after
// (the whole name without a blank).
std::pair<std::string, std::string> utolso_szokoz(std::string_view nev) {
    const std::string t = trim(nev);
    const auto at = t.rfind(' ');
    if (at == std::string::npos) return {"", t};
    return {trim(t.substr(0, at)), trim(t.substr(at))};
}

}  // namespace

const std::vector<OstEv>& ost_evek() {
    static const std::vector<OstEv> v = evek_listaja();
    return v;
}

const OstEv* ost_ev(int ev) {
    for (const OstEv& e : ost_evek())
        if (e.ev == ev) return &e;
    return nullptr;
}

std::string ost_elmarad_uzenet(const OstEv& e) {
    return "Ebben a mezőben csak " + e.elmarad + " lehet, vagy üresen maradhat!";
}

std::vector<OstSor> ost_feltolt(const OstEv& e, int ho, const std::vector<cashbook::Bejegyzes>& tetelek,
                                const std::map<int, OstPartner>& partnerek, const OstKulcs& kulcs) {
    std::vector<OstSor> sorok;
    const Date tol = Date::from_ymd(e.ev, ho, 1).value_or(Date());
    const Date ig = Date::from_ymd(e.ev, ho, Date::days_in_month(e.ev, ho)).value_or(Date());
    for (const cashbook::Bejegyzes& b : tetelek) {
        if (b.cegkod == 0 || b.datum < tol || b.datum > ig) continue;
        Decimal s7, s8;
        for (const cashbook::Sor& s : b.sorok) {
            if (s.afakod == 7) s7 += s.brutto();
            if (s.afakod == 8) s8 += s.brutto();
        }
        if ((s7 + s8).is_zero()) continue;
        OstSor* sor = nullptr;
        for (OstSor& s : sorok)
            if (s.partkod == b.cegkod) {
                sor = &s;
                break;
            }
        if (!sor) {
            OstSor uj;
            auto p = partnerek.find(int(b.cegkod));
            if (p != partnerek.end()) {
                const OstPartner& q = p->second;
                uj.adoazon = vag(trim(q.adoazon), 10);
                uj.neme = q.neme;
                uj.allamp = vag(trim(q.allamp), size_t(e.allamp_hossz));
                uj.ostigszam = vag(trim(q.ostigszam), 7);
                uj.csalgszam = vag(trim(q.csalgszam), 10);
                uj.ostregszam = vag(trim(q.ostregszam), 10);
                uj.nev = vag(trim(q.partnev), 40);
                uj.nevt = vag(trim(q.nev_t), 8);
                uj.nevv = vag(trim(q.nev_v), 40);
                uj.nevk = vag(trim(q.nev_k), 40);
                uj.szulnev = vag(trim(q.szulnev), 40);
                uj.anyjaneve = vag(trim(q.anyjaneve), 40);
                uj.szulido = q.szulido;
                uj.szulhely = vag(trim(q.szulhely), 30);
                uj.tajszam = vag(trim(q.tajszam), 9);
                uj.partkod = q.partazon;
                uj.atalany = e.atalany && q.ostatalany;
                const bool szam = !uj.ostigszam.empty() || !uj.csalgszam.empty() || !uj.ostregszam.empty();
                uj.elmarad = e.elmarad_ha_szam ? (szam ? e.elmarad : "") : e.elmarad;
            } else {
                // A code without a partner record: a row of its own, named by the entry.
                uj.nev = vag(trim(b.cegnev), 40);
            }
            sorok.push_back(std::move(uj));
            sor = &sorok.back();
        }
        if (e.ket_kulcs) {
            sor->alap4 += s7;
            sor->alap12 += s8;
        } else {
            sor->alap4 += s7 + s8;
        }
    }
    std::vector<OstSor> v;
    for (OstSor& s : sorok) {
        if ((s.alap4 + s.alap12).is_zero()) continue;
        if (e.ket_kulcs && s.elmarad.empty()) {
            s.ado4 = (s.alap4 * kulcs.ado4 / Decimal(100)).round(0);
            s.ado12 = (s.alap12 * kulcs.ado12 / Decimal(100)).round(0);
        }
        v.push_back(std::move(s));
    }
    return v;
}

shell::ImpFajl ost_fajl(const OstEv& e, const OstSor& s, const OstUgyfel& u, int ho) {
    shell::ImpFajl f(e.urlap, e.sorok_szama);
    f.d_lapok_szama(int(e.lapok.size()));
    for (size_t i = 0; i < e.lapok.size(); ++i) f.d_lap(int(i + 1), e.lapok[i], 1);
    std::string nev;
    for (const std::string& r : {trim(s.nevt), trim(s.nevv), trim(s.nevk)})
        if (!r.empty()) nev += (nev.empty() ? "" : " ") + r;
    f.info(shell::impinfo(trim(u.nev), {nev + "(" + trim(s.adoazon) + ")", shell::honap(ho)}));
    const bool ceg = trim(u.nev_t).empty() && trim(u.nev_v).empty() && trim(u.nev_k).empty();
    f.azonosito("13841", u.adoszam);
    f.azonosito("13842", u.adoazon);
    f.szoveg("13843", ceg ? u.nev : "");
    f.szoveg("17428", u.nev_t);
    f.szoveg("17429", u.nev_v);
    f.szoveg("17430", u.nev_k);
    f.azonosito("13844", s.adoazon);
    f.osszeg("13845", Decimal(s.neme));
    f.szoveg("13846", nagybetu(trim(s.allamp)));
    f.azonosito("13848", s.ostigszam);
    f.azonosito("13849", s.csalgszam);
    if (e.regszam) f.azonosito("13850", s.ostregszam);
    f.szoveg("6275", s.nevt);
    f.szoveg("14807", s.nevv);
    f.szoveg("14808", s.nevk);
    const auto szul = utolso_szokoz(s.szulnev), anyja = utolso_szokoz(s.anyjaneve);
    f.szoveg("17052", szul.first);
    f.szoveg("17053", szul.second);
    f.szoveg("17054", anyja.first);
    f.szoveg("17055", anyja.second);
    f.szoveg("13854", s.szulhely);
    f.datum("13855", s.szulido);
    f.azonosito("16672", s.tajszam);
    f.datum("16697", Date::from_ymd(e.ev, ho, 1).value_or(Date()));
    f.datum("16698", Date::from_ymd(e.ev, ho, Date::days_in_month(e.ev, ho)).value_or(Date()));
    const Decimal ado = s.ado4 + s.ado12;
    switch (e.sorok) {
        case OstSorok::Ev2012:
            f.osszeg("23790", s.alap4 + s.alap12);
            f.szoveg("23791", s.elmarad);
            break;
        case OstSorok::Ev2009:
            f.osszeg("12456", s.alap4);
            f.osszeg("12457", s.ado4);
            f.osszeg("12458", s.alap12);
            f.osszeg("12459", s.ado12);
            f.szoveg("12461", s.elmarad);
            f.szoveg("12460", s.elmarad);
            f.osszeg("12262", ado);
            f.osszeg("12263", ado);
            break;
        case OstSorok::Ev2010:
        case OstSorok::Ev2011:
            if (s.atalany) {
                f.osszeg("12456", s.alap4);
                f.osszeg("12457", s.alap12);
            } else {
                f.osszeg("12458", s.alap4 + s.alap12);
            }
            f.osszeg("12459", ado);
            f.szoveg("12461", s.elmarad);
            if (e.sorok == OstSorok::Ev2010) {
                f.szoveg("12460", s.elmarad);
                f.osszeg("12262", ado);
                f.osszeg("12263", ado);
            } else {
                f.osszeg("22830", ado);
                f.osszeg("22831", ado);
            }
            break;
    }
    return f;
}

std::vector<std::string> ost_fajlnevek(const OstEv& e, const std::vector<OstSor>& sorok, const std::string& azonosito) {
    std::vector<std::string> v;
    std::set<std::string> volt;  // the names taken, in capitals: the folder may not tell the cases apart
    for (size_t i = 0; i < sorok.size(); ++i) {
        std::string n = shell::impfajlnev({azonosito, e.urlap, sorok[i].nev, sorok[i].adoazon}, "imp");
        // A taken name gets the row's number; when that one is taken too, a further count.
        for (int k = 1; !volt.insert(upper_case(n)).second; ++k) {
            const std::string szam = std::to_string(i + 1) + (k > 1 ? "_" + std::to_string(k) : "");
            n = shell::impfajlnev({azonosito, e.urlap, sorok[i].nev, sorok[i].adoazon, szam}, "imp");
        }
        v.push_back(n);
    }
    return v;
}

}  // namespace vexo::taxforms
