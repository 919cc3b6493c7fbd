#include "payroll/entry/szabaly.h"
#include "platform/years/evtabla.h"
#include "shell/cimsor.h"

#include "shell/helpers.h"

namespace vexo::payroll::entry {

namespace {

using shell::text::trim;

bool casual(const Alkalmazott& a) { return trim(a.alkmin) == "60"; }

}  // namespace

const Valtozat& berbev09() {
    static const Valtozat v{"berbev09"};
    return v;
}

const Valtozat& berbev01() {
    static const Valtozat v{"berbev01", false, false, false, false, false, false};
    return v;
}

const Valtozat& valtozat_of(int year) {
    return years::legkozelebbi(year).menu.beradatok == berbev01().nev ? berbev01() : berbev09();
}

bool listazva(const years::Ev& ev, const Szuro& s, const Alkalmazott& a, Date ma) {
    const std::string alkmin = trim(a.alkmin);
    if (!s.egyszerusitett && (alkmin == "96" || alkmin == "60")) {
        // The casual workers of simplified employment stay listed where the year says so.
        const bool stays = ev.alkalmi_listazva && alkmin == "60" && a.alkmvtip == 6;
        if (!stays) return false;
    }
    if (!s.kilepettek && !a.kilepdat.is_empty() && a.kilepdat < ma.add_days(-40)) return false;
    const std::string t = trim(s.torzsszam);
    if (!t.empty() && a.torzsszam.find(t) == std::string::npos) return false;
    return true;
}

Allapot frissites(int year, bool ures, const Alkalmazott& a, const std::vector<Honap>& honapok) {
    Allapot s;
    if (ures) return s;
    s.szamfejtes = s.nyomtatvanyok = s.kieso = true;
    const bool van = !honapok.empty();
    s.modositas = s.torles = van;
    s.hozott = !van;
    if (van) {
        const Honap& last = honapok.back();
        if (last.ho != 0 || trim(last.honev) == "Hozott bér") s.hozott = false;
        s.maxho = last.ho;
    }
    const bool done = s.maxho == 12 ||
                      (!a.kilepdat.is_empty() && a.kilepdat.year() == year && a.kilepdat.month() == s.maxho) ||
                      (!a.kilepdat.is_empty() && a.kilepdat.year() < year);
    if (done) s.szamfejtes = s.hozott = false;
    return s;
}

int kovetkezo_honap(int year, const Alkalmazott& a, const std::vector<Honap>& honapok) {
    int last = 0;
    for (const Honap& h : honapok)
        if (h.ho >= 1 && h.ho <= 12 && h.ho > last) last = h.ho;
    if (last > 0) return last + 1;
    return !a.belepdat.is_empty() && a.belepdat.year() == year ? a.belepdat.month() : 1;
}

std::optional<std::string> szamfejtes_tiltas(const years::Ev& ev, const Alkalmazott& a, int honapx) {
    const int tol = ev.alkalmi_tiltas_tol;
    if (tol == 1 && casual(a))
        return std::string(
            "Az alkalmi munkavállalókat a Béradatok => Egyszerűsített foglalkoztatás menüágon kell rögzíteni!");
    if (tol > 1 && honapx >= tol && casual(a) && a.alkmvtip == 6)
        return std::string("Augusztus 1-től az alkalmi munkavállalókat is a Béradatok => Egyszerűsített "
                           "foglalkoztatás menüágon kell rögzíteni!");
    return std::nullopt;
}

bool torles_tiltott(int kivalasztott, int maxho) { return kivalasztott != maxho && maxho > 1; }

bool tavdij_torol(const years::Ev& ev, int month, int sorok) {
    return ev.tavdij_korrekcio && month >= 1 && month <= 12 && sorok == 18;
}

std::string szamfejto(const years::Ev& e, int month, const Alkalmazott& a) {
    // A leaver of 1 to 10 January (the year's own January form) and the second half of the year.
    if (!e.kilepok_urlap.empty() && month == 1 && !a.kilepdat.is_empty() &&
        a.kilepdat >= *Date::from_ymd(e.ev, 1, 1) && a.kilepdat <= *Date::from_ymd(e.ev, 1, 10))
        return std::string(e.kilepok_urlap);
    if (!e.masodik_felev_urlap.empty() && month >= 7 && !a.regitbj) return std::string(e.masodik_felev_urlap);
    return std::string(e.berb);
}

std::string szamfejto(int year, int month, const Alkalmazott& a) { return szamfejto(years::legkozelebbi(year), month, a); }

std::string hozott_urlap(const years::Ev& ev) { return std::string(ev.hozott); }

std::string torzs_urlap(const years::Ev& ev) { return std::string(ev.torzs); }

std::string torzs_urlap(int year) { return torzs_urlap(years::legkozelebbi(year)); }

Urlap szamfejtes(const years::Ev& ev, const Alkalmazott& a, int honapx) { return {szamfejto(ev, honapx, a), 1}; }

Urlap hozott_ber(const years::Ev& ev) { return {hozott_urlap(ev), 1}; }

Urlap modositas(const years::Ev& ev, const Alkalmazott& a, int ho, int maxho, bool f8) {
    const bool valtoztat = (f8 && ev.f8_minden_honap) || (ho == 0 ? maxho == 0 : ho == maxho);
    const int mod = valtoztat ? 2 : 3;
    if (ho == 0) return {hozott_urlap(ev), mod};
    return {szamfejto(ev, ho, a), mod};
}

std::string reszletek(const Alkalmazott& a, bool keresesbol) {
    std::string s;
    if (!keresesbol) s += "Szül.név: \t" + trim(a.lanynev) + "\n";
    s += "Született: \t" + trim(a.szulhely) + ", " + a.szulido.to_string() + "\n";
    s += "Anyja n.:\t" + trim(a.anyjaneve) + "\n";
    s += "Adóazon.: \t" + a.adoazon + "\n";
    s += "TAJ: \t\t" + a.tajszam + "\n";
    s += "Cím: \t\t" + shell::cim_sor(a.irszam, a.varos, a.cim);
    return s;
}

}  // namespace vexo::payroll::entry
