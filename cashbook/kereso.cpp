#include "cashbook/kereso.h"

#include <array>
#include <cctype>

#include "cashbook/konyv.h"
#include "cashbook/mezoindex.h"
#include "cashbook/tetel.h"
#include "platform/core/letters.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

namespace {

int betuk(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

struct Mezok {
    int szoveg, bizszam, cegnev, gyujto, nettossz, afaossz, bruttossz;
    std::array<int, kSorok> rovat, netto, afa;
};

Result<Mezok> mezok(const shell::Kodlista& nezet) {
    Mezok m;
    const table::Schema& s = nezet.cursor().schema();
    auto egy = [&](std::string_view nev, int& hova) { return mezo_index(s, nev, hova); };
    VEXO_TRY(egy("szoveg", m.szoveg));
    VEXO_TRY(egy("bizszam", m.bizszam));
    VEXO_TRY(egy("cegnev", m.cegnev));
    VEXO_TRY(egy("gyujto", m.gyujto));
    VEXO_TRY(egy("nettossz", m.nettossz));
    VEXO_TRY(egy("afaossz", m.afaossz));
    VEXO_TRY(egy("bruttossz", m.bruttossz));
    for (int i = 0; i < kSorok; ++i) {
        VEXO_TRY(egy(sormezo("rovat", i + 1), m.rovat[size_t(i)]));
        VEXO_TRY(egy(sormezo("netto", i + 1), m.netto[size_t(i)]));
        VEXO_TRY(egy(sormezo("afa", i + 1), m.afa[size_t(i)]));
    }
    return m;
}

std::optional<Talalat> szoveg_egyezik(const std::string& mezo, const std::string& t, const Keresett& k) {
    std::string f = k.kisnagy ? mezo : upper_case(mezo);
    std::string s = k.kisnagy ? t : upper_case(t);
    if (k.eleje) {
        if (!f.starts_with(s)) return std::nullopt;
        return Talalat{-1, {}, 0, betuk(t)};
    }
    if (s.empty()) return std::nullopt;
    size_t at = f.find(s);
    if (at == std::string::npos) return std::nullopt;
    return Talalat{-1, {}, betuk(std::string_view(f).substr(0, at)), betuk(t)};
}

std::optional<Talalat> egyezik(const shell::Kodlista& n, int sor, const Mezok& m, const Keresett& k,
                               const std::string& t, const Decimal& szam) {
    switch (k.miben) {
        case Miben::Szoveg:
            return szoveg_egyezik(table::text_of(n.mezo(sor, m.szoveg)), t, k);
        case Miben::Bizonylatszam:
            return szoveg_egyezik(table::text_of(n.mezo(sor, m.bizszam)), t, k);
        case Miben::PartnerNeve:
            if (auto r = szoveg_egyezik(table::text_of(n.mezo(sor, m.cegnev)), t, k)) return Talalat{-1, {}, -1, 0};
            return std::nullopt;
        case Miben::Rovatszam:
            if (table::trimmed_of(n.mezo(sor, m.rovat[0])).starts_with(t)) return Talalat{-1, "1. rovatszám"};
            if (table::text_of(n.mezo(sor, m.rovat[1])).starts_with(k.ertek)) return Talalat{-1, "2. rovatszám"};
            return std::nullopt;
        case Miben::Gyujto:
            if (table::trimmed_of(n.mezo(sor, m.gyujto)).starts_with(t)) return Talalat{};
            return std::nullopt;
        case Miben::Netto:
        case Miben::Afa:
        case Miben::Brutto: {
            const char* nev = k.miben == Miben::Netto ? "nettó" : k.miben == Miben::Afa ? "ÁFA" : "bruttó";
            for (int i = 0; i < kSorok; ++i) {
                Decimal netto = table::decimal_of(n.mezo(sor, m.netto[size_t(i)]));
                Decimal afa = table::decimal_of(n.mezo(sor, m.afa[size_t(i)]));
                Decimal v = k.miben == Miben::Netto ? netto : k.miben == Miben::Afa ? afa : netto + afa;
                if (v == szam) return Talalat{-1, std::to_string(i + 1) + ". rovatszám - " + nev};
            }
            int ossz = k.miben == Miben::Netto ? m.nettossz : k.miben == Miben::Afa ? m.afaossz : m.bruttossz;
            if (table::decimal_of(n.mezo(sor, ossz)) == szam)
                return Talalat{-1, k.miben == Miben::Netto ? "Nettó összesen"
                                   : k.miben == Miben::Afa ? "ÁFA összesen"
                                                           : "Bruttó összesen"};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

Decimal szamertek(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::string szam;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) szam += s[i++];
    bool jegy = false, pont = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            szam += c;
            jegy = true;
        } else if ((c == '.' || c == ',') && !pont) {
            szam += '.';
            pont = true;
        } else {
            break;
        }
    }
    if (!jegy) return Decimal(0);
    if (szam.back() == '.') szam.pop_back();
    auto d = Decimal::parse(szam);
    return d ? *d : Decimal(0);
}

Result<std::optional<Talalat>> keres(shell::Kodlista& nezet, int aktualis, const Keresett& k, bool tovabb) {
    if (nezet.ures()) return std::optional<Talalat>();
    auto m = mezok(nezet);
    if (!m) return m.error();
    int tol = 0;
    if (aktualis >= 0) tol = nezet.recno(aktualis) == 1 && !tovabb ? aktualis : aktualis + 1;
    std::string t = shell::text::trim(k.ertek);
    Decimal szam = szamertek(k.ertek);
    for (int sor = tol;; ++sor) {
        // A view read in parts is read on as the search walks it.
        if (sor >= nezet.sorok()) VEXO_TRY(nezet.tovabb(sor));
        if (sor >= nezet.sorok()) break;
        if (auto r = egyezik(nezet, sor, *m, k, t, szam)) {
            r->sor = sor;
            return std::optional<Talalat>(*r);
        }
    }
    return std::optional<Talalat>();
}

}  // namespace vexo::cashbook
