#include "assets/ecs.h"

#include <algorithm>

#include "platform/core/whole.h"

namespace vexo::assets {

namespace {


// The year of a date; 0 for the empty date, which lies before every year.
int ev_of(Date d) { return d.is_empty() ? 0 : d.year(); }

}  // namespace

Date ev_vege(int ev) { return Date::from_ymd(ev, 12, 31).value_or(Date()); }

Date evekkel(Date d, int evek) {
    if (d.is_empty()) return {};
    int y, m, n;
    d.ymd(y, m, n);
    const int ev = y + evek;
    if (ev < 1 || ev > 9999) return {};
    if (m == 2 && n == 29 && !Date::is_leap(ev)) return Date::from_ymd(ev, 3, 1).value_or(Date());
    return Date::from_ymd(ev, m, n).value_or(Date());
}

Terv terv_kulcsbol(int tipus, const Decimal& lekulcs, Date uzembedat) {
    Terv t;
    if (tipus == kKisErteku) {
        t.teljes = true;
        t.nullaradat = uzembedat;
        t.utelszdat = uzembedat;
        return t;
    }
    t.lekulcs = lekulcs;
    if (lekulcs.is_zero()) return t;
    const Decimal q = Decimal(100) / lekulcs;
    t.leido = q.round(2);
    const Decimal w = q.truncate(0);
    const Decimal f = (q - w).round(2);
    const Date vege = evekkel(uzembedat, int(whole_of(w)));
    if (vege.is_empty()) return t;
    t.nullaradat = vege.add_days(-1).add_days(int32_t(whole_of((Decimal(365) * f).round(0))));
    return t;
}

Terv terv_idobol(int tipus, const Decimal& leido, Date uzembedat) {
    if (tipus == kKisErteku) return terv_kulcsbol(tipus, Decimal(0), uzembedat);
    Terv t;
    t.leido = leido;
    if (leido.is_zero()) return t;
    t.lekulcs = (Decimal(100) / leido).round(2);
    const Date vege = evekkel(uzembedat, int(whole_of(leido.round(0))));
    if (!vege.is_empty()) t.nullaradat = vege.add_days(-1);
    return t;
}

std::optional<std::string> terv_hiba(const Terv& p, int tipus, Date uzembedat) {
    if (tipus == kKisErteku || p.lekulcs.is_zero() || uzembedat.is_empty()) return std::nullopt;
    if (p.nullaradat.is_empty()) return "a leírás várható vége a 9999. év utánra esne";
    if (p.nullaradat < uzembedat)
        return "a hasznos élettartam egész évekre kerekítve 0, így a leírás várható vége az üzembe helyezés elé esne";
    return std::nullopt;
}

Idoszak idoszaki_ecs(const Eszkoz& e, const Sor* utolso, Date T) {
    Idoszak p;
    p.kezdet = utolso ? kesobbi(utolso->datum, e.uzembedat) : e.uzembedat;
    if (e.nullaradat.is_empty() || T.is_empty() || p.kezdet.is_empty()) return p;
    p.elso = utolso && !utolso->ecs.is_zero() ? p.kezdet.add_days(1) : p.kezdet;
    p.hatralevo = int64_t(e.nullaradat.julian()) - p.elso.julian() + 1;
    p.napok = int64_t(T.julian()) - p.elso.julian() + 1;
    if (p.napok <= 0 || p.hatralevo <= 0) return p;
    p.terhel = true;
    // net / R * K, with the division last: the same value as the unrounded daily amount
    // multiplied by K, and exact before the one rounding.
    p.osszeg = (e.netto * Decimal(static_cast<long long>(p.napok)) / Decimal(static_cast<long long>(p.hatralevo))).round(0);
    return p;
}

void sorrendbe(std::vector<Sor>& sorok) {
    std::stable_sort(sorok.begin(), sorok.end(), [](const Sor& a, const Sor& b) {
        if (a.datum != b.datum) return a.datum < b.datum;
        const uint32_t ra = a.recno ? a.recno : UINT32_MAX, rb = b.recno ? b.recno : UINT32_MAX;
        return ra < rb;
    });
}

void gongyolit(Eszkoz& e, std::vector<Sor>& sorok, int ev) {
    Decimal g, eddig, iden;
    for (Sor& s : sorok) {
        g += s.brutto;
        if (ev_of(s.datum) < ev) eddig += s.ecs;
        else iden += s.ecs;
        s.obrutto = g;
        s.oecs = eddig + iden;
        s.netto = g - eddig - iden;
    }
    e.brutto = g;
    e.eddigelsz = eddig;
    e.idenelsz = iden;
    e.netto = g - eddig - iden;
    e.utelszdat = !sorok.empty() && e.netto.is_zero() ? sorok.back().datum : Date();
}

Datell datell(Date D, const Eszkoz& e, const Sor* utolso, int ev, bool negyedik, const Decimal& brutto_valtozas) {
    Datell r;
    auto hiba = [&](const char* uzenet, Date javitott) {
        r.rendben = false;
        r.uzenet = uzenet;
        r.cim = kDatumCim;
        r.javitott = javitott;
        return r;
    };
    if (utolso && D < utolso->datum) return hiba(kIdorendHiba, utolso->datum);
    if (ev_of(D) > ev) return hiba(kKesobbiEvHiba, ev_vege(ev));
    Date M = e.nullaradat;
    if (!e.utelszdat.is_empty() && !M.is_empty() && e.utelszdat < M) M = e.utelszdat;
    if (M < D || M.is_empty()) return hiba(kNullaraHiba, M);
    if (negyedik && !brutto_valtozas.is_zero()) {
        r.uzenet = kLeirasVegeFigyelmeztetes;
        r.cim = kFigyelmeztetesCim;
    }
    return r;
}

Futas futas(const Eszkoz& e, const Sor* utolso, int ev) {
    Futas f;
    if (e.tipus == kKisErteku || e.lekulcs.is_zero()) return f;
    f.figyelembe = true;
    if (e.nullaradat.is_empty()) return f;
    const Date T = korabbi(ev_vege(ev), e.nullaradat);
    const Idoszak p = idoszaki_ecs(e, utolso, T);
    if (!p.terhel) return f;
    f.terhelt = true;
    f.datum = T;
    f.osszeg = p.osszeg;
    return f;
}

bool visszavonando(const Eszkoz& e, const Sor* utolso, int ev) {
    if (!visszavonas_gorget(e) || !utolso || e.nullaradat.is_empty()) return false;
    const Date T = korabbi(ev_vege(ev), e.nullaradat);
    return ev_of(T) == ev && !utolso->ecs.is_zero() && kesobbi(utolso->datum, e.uzembedat) == T;
}

bool evlistaban(const Sor& s, int ev, bool visszavonas_utan) {
    return ev_of(s.datum) == ev && !s.ecs.is_zero() && (visszavonas_utan || s.ecs != s.brutto);
}

}  // namespace vexo::assets
