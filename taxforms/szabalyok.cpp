#include "taxforms/szabalyok.h"
#include "shell/cimsor.h"

#include <cstdio>

#include "platform/core/whole.h"
#include "shell/helpers.h"

namespace vexo::taxforms {

void kedvezmenysorok(const std::vector<Kedvezmeny>& honapok, KedvezmenySor (&sorok)[3]) {
    for (const Kedvezmeny& h : honapok) {
        std::string kod = shell::text::trim(h.kod);
        if (kod.empty() || kod == "00") continue;
        std::string tipus = kod + "-" + shell::text::trim(h.nev);
        auto same = [&](const KedvezmenySor& s) { return s.tipus.substr(0, 2) == kod; };
        KedvezmenySor* into = nullptr;
        for (int i = 0; i < 2 && !into; ++i) {
            if (sorok[i].tipus.empty()) {
                sorok[i].tipus = tipus;
                into = &sorok[i];
            } else if (same(sorok[i])) {
                into = &sorok[i];
            }
        }
        if (!into) {
            sorok[2].tipus = tipus;  // the last further type's name stands on the third line
            into = &sorok[2];
        }
        into->alap += h.alap;
        into->osszeg += h.osszeg;
    }
}

Ablak negyedev_ablak(Date kilepdat) {
    Date ref = kilepdat.add_months(-12);
    int y = ref.year(), q = (ref.month() - 1) / 3;
    Date kezdet = *Date::from_ymd(y, q * 3 + 1, 1);
    return Ablak{kezdet, kezdet.add_months(12).add_days(-1)};
}

Decimal honap_resze(std::string_view jelenlet, int ho, int ev) {
    int n = shell::honaphossz(ho, ev);
    if (n <= 0) return Decimal(0);
    int days = 0;
    for (int d = 0; d < n; ++d) {
        char c = d < int(jelenlet.size()) ? jelenlet[size_t(d)] : ' ';
        if (c != ' ' && c != 'K') ++days;
    }
    return (Decimal(days) / Decimal(n)).round(2);
}

std::string levonas_mondat(const Decimal& levo1, const Decimal& levsz1, const Decimal& levo2, const Decimal& levsz2) {
    if ((levo1 + levo2 + levsz1 + levsz2).is_zero()) return "A munkavállaló nettó bérét nem terheli levonás/letiltás.";
    std::vector<std::string> parts;
    if (!levo1.is_zero()) parts.push_back(int_text(levo1) + " Ft összegű");
    if (!levsz1.is_zero()) parts.push_back(int_text(levsz1) + "%-os");
    if (!levo2.is_zero()) parts.push_back(int_text(levo2) + " Ft összegű");
    if (!levsz2.is_zero()) parts.push_back(int_text(levsz2) + "%-os");
    std::string s = "A munkavállaló nettó bérét ";
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? " és " : "") + parts[i];
    return s + " levonás terheli.";
}

std::string penztar_sorok(std::string_view nev, std::string_view irsz, std::string_view varos, std::string_view cim,
                          std::string_view bankszla) {
    using shell::text::trim;
    return trim(nev) + "\r" + shell::cim_sor(irsz, varos, cim) + "\r" + trim(bankszla);
}

const std::vector<std::string>& tartozas_mezok() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        for (const char* stem : {"hsz", "hj", "ho", "hr", "hb"})
            for (int i = 1; i <= 6; ++i) out.push_back(stem + std::to_string(i));
        return out;
    }();
    return v;
}

std::string iskola_nev(std::string_view kod) {
    static const char* nevek[] = {"általános iskola 0-7. osztály", "általános iskola", "szakmunkásképző iskola",
                                  "szakiskola", "szakközépiskola", "technikum", "gimnázium",
                                  "középiskolát meghaladó szakképzettség", "főiskola", "egyetem"};
    std::string k = shell::text::trim(kod);
    if (k.size() != 1 || k[0] < '0' || k[0] > '9') return {};
    return nevek[k[0] - '0'];
}

std::string munkaido_hossz(const Decimal& hetiora) {
    if (hetiora.is_zero()) return {};
    return hetiora > Decimal(35) ? "teljes munkaidő" : "részmunkaidő";
}

const std::vector<std::string>& vege_urit() {
    static const std::vector<std::string> v = {"megnev", "nev",      "szulnev",   "neme",     "anyjaneve",
                                               "szulhely", "szulido", "allamp",    "iskvegz",  "szakkepz",
                                               "belepdat", "midohossz", "berfajta", "alapber", "hetiora"};
    return v;
}

std::string munigve_elrendezes(Date belepdat) {
    return belepdat.is_empty() || belepdat >= *Date::from_ymd(2020, 7, 1) ? "munigve_ujtbj" : "munigve";
}

std::optional<std::string> tavollet_ok(char kod) {
    switch (kod) {
        case 'N': return "fiz.n.szab.";
        case 'T': return "táppénz";
        case 'H': return "igazolatlan";
        default: return std::nullopt;
    }
}

Decimal rendszeres_jovedelem(const Decimal& anyugjar3p, const Decimal& anyugjar2, const Decimal& kiegfiz) {
    Decimal d = anyugjar3p + anyugjar2 - kiegfiz;
    return d.is_negative() ? Decimal(0) : d;
}

bool tbig_elozo_evi(int ev, Date kilepdat) {
    return ev == 2010 && !kilepdat.is_empty() && kilepdat >= *Date::from_ymd(2010, 1, 1) &&
           kilepdat <= *Date::from_ymd(2010, 1, 10);
}

bool tbig_2011_valtozat(int ev) { return ev >= 2011; }

const char* ber_tabla(int ev) { return ev < 2010 ? "BER.DBF" : ev < 2021 ? "BER10.DBF" : "BER21.DBF"; }

const char* elozo_ber_tabla(int ev, bool b2) {
    if (b2) return ev > 2021 ? "BER21.DBF" : "BER10.DBF";
    return ev <= 2010 ? "BER.DBF" : "BER10.DBF";
}

bool kiesoido_tablaban(int ev) { return ev >= 2009; }

std::string mezonev(int oszlop, int sor) {
    char b[8];
    std::snprintf(b, sizeof b, "f%02d%02d", oszlop, sor);
    return b;
}

}  // namespace vexo::taxforms
