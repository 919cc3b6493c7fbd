// The record forms of the yearly data supplies of 2004 and 2005.
#include "payrollcore/loader/loader.h"
#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "taxforms/ber0405urlap.h"

#include <cstdio>
#include <map>
#include <set>

#include "shell/helpers.h"
#include "taxforms/adatszolg.h"
#include "taxforms/ber0405szabaly.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

using adatszolg::Bevallas;
using adatszolg::Rekord;

namespace {

// ---- the record as values --------------------------------------------------------------------

Rekord beolvas(const KeziKitoltes& k) {
    Rekord r;
    if (!k.sorok) return r;
    for (const Mezo& m : *k.sorok) r[shell::text::lower_ascii(m.field_name)] = k.mezo(m.field_name);
    return r;
}

// Writes back the fields a rule changed.
Status kiir(KeziKitoltes& k, const Rekord& elotte, const Rekord& utana) {
    for (const auto& [n, v] : utana) {
        auto it = elotte.find(n);
        if (it != elotte.end() && egyenlo(it->second, v) && it->second.type() == v.type()) continue;
        VEXO_TRY(k.beir(n, v));
    }
    return {};
}

int ev_of(const KeziKitoltes& k) { return ev0405_of(k.g.ev); }

Value alkalm(const KeziKitoltes& k, const char* mezo) { return mezoje(k.ws.cursor("alkalm"), mezo); }
payroll::Person szemely(const KeziKitoltes& k) { return payroll::person_from(k.ws.cursor("alkalm")); }

// The employee's attendance strings in month order.
Result<std::vector<Jelenlet>> jelenletek(const KeziKitoltes& k) {
    std::vector<Jelenlet> v;
    table::Cursor* ber = k.ws.cursor("ber");
    if (!ber) return v;
    auto r = rekordok(*ber, "sorsz", Value(Decimal(szemely(k).sorsz)), {"ho", "jelenlet"});
    if (!r) return Error(r.error().kind, "Sérült tábla: ber.dbf\n" + r.error().message);
    for (size_t i = 0; i < r->size(); ++i) {
        v.push_back({int(vexo::int_of(szam(r->get(i, "ho")))), table::text_of(r->get(i, "jelenlet"))});
    }
    return v;
}

std::string ketjegy(int i) {
    char b[4];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

// Periods into rows 1 to 10 of `f50xx` from row 1 on, month and day.
void idoszakok_be(Rekord& r, const Idoszakok& i) {
    for (size_t s = 0; s < i.sorok.size() && s < 10; ++s) {
        const std::string t = "f50" + ketjegy(int(s) + 1);
        if (r.count(t + "a")) r[t + "a"] = Value(honapnap(i.sorok[s].first));
        if (r.count(t + "b")) r[t + "b"] = Value(honapnap(i.sorok[s].second));
    }
}

// ---- the forms' own steps ------------------------------------------------------------------------

Status k30_kezi(KeziKitoltes& k) {
    const Rekord elotte = beolvas(k);
    Rekord r = elotte;
    const payroll::Person p = szemely(k);
    k30_feltolt_utan(ev_of(k), r, table::bool_of(alkalm(k, "tarsasvall")), p.belepdat, p.kilepdat);
    return kiir(k, elotte, r);
}

// What the K32 and K78 steps start from: the record, the part of the year the employee was
// employed and his attendance strings.
struct Idoszakos {
    int ev = 2005;
    Rekord elotte, r;
    std::pair<Date, Date> idoszak;
    std::vector<Jelenlet> honapok;
};
Result<Idoszakos> idoszakos(const KeziKitoltes& k) {
    Idoszakos i;
    i.ev = ev_of(k);
    i.elotte = beolvas(k);
    i.r = i.elotte;
    const payroll::Person p = szemely(k);
    i.idoszak = ev_idoszaka(i.ev, p.belepdat, p.kilepdat);
    auto j = jelenletek(k);
    if (!j) return j.error();
    i.honapok = std::move(*j);
    return i;
}
// The periods found into rows 1 to 10; an eleventh period told (the title is the K32 form's).
void idoszakok_ir(KeziKitoltes& k, Rekord& r, const Idoszakok& p) {
    if (p.tul_sok) k.prompter.message(shell::Ikon::Informacio, "K32", kTulSokIdoszak);
    idoszakok_be(r, p);
}

Status k32_kezi(KeziKitoltes& k) {
    auto i = idoszakos(k);
    if (!i) return i.error();
    Rekord& r = i->r;
    r["f2001a"] = Value(i->idoszak.first);
    r["f2001b"] = Value(i->idoszak.second);
    idoszakok_ir(k, r, mentesido(i->ev, i->honapok));
    if (urlapok0405(i->ev).k32_nyugdij_plafon) {
        table::Cursor* b1 = k.ws.cursor("ber1");
        r["f1002a"] =
            Value(nyugdij_plafon2005(i->idoszak, szam(mezoje(b1, "tappenzn")), szam(mezoje(b1, "fiznszabn"))));
    }
    return kiir(k, i->elotte, r);
}

Status k78_kezi(KeziKitoltes& k) {
    auto i = idoszakos(k);
    if (!i) return i.error();
    Rekord& r = i->r;
    r["f5001a"] = Value(honapnap(i->idoszak.first));
    r["f5001b"] = Value(honapnap(i->idoszak.second));
    const Idoszakok p = k78_idoszakok(i->ev, i->honapok);
    idoszakok_ir(k, r, p);
    r["f2006f"] = Value(Decimal(p.napok));
    return kiir(k, i->elotte, r);
}

// K30 on leaving a field: the difference columns of rows 2, 3 and 6, each quarter's advance not
// deducted, and the totals of the separately taxed rows.
Status k30_valtozott(KeziKitoltes& k, std::string_view mezo) {
    const int ev = ev_of(k);
    const std::string m = shell::text::lower_ascii(std::string(mezo));
    const Rekord elotte = beolvas(k);
    Rekord r = elotte;
    auto d = [&](const std::string& b, const std::string& c, const std::string& cel) {
        if (r.count(cel)) r[cel] = Value(kulonbseg(szam(r[b]), szam(r[c])));
    };
    for (const char* sor : {"f002", "f003", "f006"})
        if (m == std::string(sor) + "b" || m == std::string(sor) + "c") d(std::string(sor) + "b", std::string(sor) + "c", std::string(sor) + "d");
    for (char q : {'a', 'b', 'c', 'd'})
        if (m == std::string("f033") + q || m == std::string("f034") + q)
            d(std::string("f033") + q, std::string("f034") + q, std::string("f035") + q);
    static const std::set<std::string> gepelt04 = {"f016b", "f017b", "f018b", "f019b", "f020b", "f020c", "f020d",
                                                    "f025b", "f025c", "f025d", "f026b", "f026c", "f026d", "f021b",
                                                    "f021c", "f022b", "f023b", "f024a", "f024b", "f027b", "f028b",
                                                    "f028c"};
    bool osszesit = false;
    if (urlapok0405(ev).k30_gepelt_listaval) osszesit = gepelt04.count(m) > 0;
    else if (m.size() == 5 && m[0] == 'f' && m != "f028a") {
        const int n = std::atoi(m.substr(1, 3).c_str());
        osszesit = n >= 16 && n <= 28;
    }
    if (osszesit) szamol29(ev, r);
    return kiir(k, elotte, r);
}

std::optional<std::string> ellenoriz_jelleg(std::string_view mezo, const Value& v) {
    if (shell::text::lower_ascii(std::string(mezo)) != "fjelleg") return std::nullopt;
    return jelleg_hiba(table::text_of(v));
}

std::optional<std::string> ellenoriz_k32(std::string_view mezo, const Value& v) {
    static const std::set<std::string> kodok = {"f2001c", "f2002c", "f2003c", "f3001c", "f3002c", "f4001c", "f4002c"};
    const std::string m = shell::text::lower_ascii(std::string(mezo));
    if (kodok.count(m)) return tagsag_hiba(table::text_of(v));
    return ellenoriz_jelleg(mezo, v);
}

// ---- the screens, from the fields of the files' record kinds ---------------------------------------

std::set<std::string> mezok_of(int ev, Bevallas b) {
    std::set<std::string> s;
    for (const adatszolg::Fajlfajta& f : adatszolg::fajlkeszlet(ev, b)) {
        const std::vector<std::string> tovek = f.sorok.empty() ? std::vector<std::string>{""} : f.sorok;
        for (const std::string& t : tovek)
            for (const adatszolg::Mezo& m : f.rekord.mezok)
                if (!m.nev.empty()) s.insert(m.nev[0] == '#' ? t + m.nev.substr(1) : m.nev);
    }
    return s;
}

std::string fnev(int n, const std::string& betu) {
    char b[16];
    std::snprintf(b, sizeof b, "f%03d%s", n, betu.c_str());
    return b;
}

// A row of columns: its caption, then each column's field or an empty cell.
Sor oszlopsor(const std::string& felirat, const std::vector<std::string>& mezok, const std::set<std::string>& van) {
    Sor s{t(felirat)};
    for (const std::string& n : mezok) s.push_back(van.count(n) ? taxforms::m(n) : t(""));
    return s;
}

Kepernyo k30_kepernyo(int ev) {
    const std::set<std::string> van = [&] {
        auto s = mezok_of(ev, Bevallas::K30);
        for (const char* n : {"fmnev", "fmirsz", "fmcim", "fsorszam", "fszuldat"}) s.insert(n);
        return s;
    }();
    const std::string e = std::to_string(ev);
    const Urlapok0405& u = urlapok0405(ev);
    auto sorcimke = [&](int n) { return std::to_string(u.k30_sorok_eggyel_lejjebb && n >= 25 ? n - 1 : n) + "."; };
    auto sorok = [&](std::vector<Sor>& v, int tol, int ig, const std::vector<std::string>& betuk) {
        for (int n = tol; n <= ig; ++n) {
            std::vector<std::string> mz;
            bool barmi = false;
            for (const std::string& b : betuk) {
                mz.push_back(fnev(n, b));
                barmi = barmi || van.count(mz.back());
            }
            if (barmi) v.push_back(oszlopsor(sorcimke(n), mz, van));
        }
    };
    Lap p1{e + "K30", {}, "", "fmnev"};
    auto& a = p1.sorok;
    a.push_back({t("A munkáltató neve:"), m("fmnev")});
    a.push_back({t("címe:"), m("fmirsz"), m("fmcim")});
    a.push_back({t("adóazonosító száma:"), m("fmadoszam")});
    a.push_back({t("A kifizető jogelődjének adószáma:"), m("femadoszam")});
    a.push_back({t(u.k30_nev_felirat), m("fdnev")});
    a.push_back({t(u.k30_adoazon_felirat), m("fdadoazon")});
    a.push_back({t("állampolgársága:"), m("fdallamp"), rejtett("fszuldat")});
    a.push_back({t("Az adatszolgáltatás jellege"), m("fjelleg"), t("Sorszám"), m("fsorszam")});
    a.push_back({fejlec("AZ ÖSSZEVONT ADÓALAPBA TARTOZÓ JÖVEDELMEK")});
    a.push_back({szakasz()});
    a.push_back({t(""), t("a"), t("Bevétel"), t("Elszámolható költség"), t("Adóelőleg alapja")});
    a.push_back({fejlec("Nem önálló tevékenység címén juttatott jövedelmek")});
    sorok(a, 1, 7, {"a", "b", "c", "d"});
    a.push_back({fejlec("Önálló tevékenység címén juttatott jövedelmek")});
    sorok(a, 8, 9, {"a", "b", "c", "d"});
    a.push_back({fejlec("Egyéb jövedelmek")});
    sorok(a, 10, 15, {"a", "b", "c", "d"});

    Lap p2{e + "K30-A", {}, "", "f016b"};
    auto& b = p2.sorok;
    b.push_back({fejlec("KÜLÖN ADÓZÓ JÖVEDELMEK (KIFIZETÉSEK)")});
    b.push_back({szakasz()});
    b.push_back({t(""), t("a"), t("Kifizetés bruttó összege"), t("Az adó alapja"), t("A levont adó")});
    sorok(b, 16, 30, {"a", "b", "c", "d"});
    b.push_back({fejlec(e + ". ÉVBEN RÉSZBEN LEVONT ADÓELŐLEG")});
    b.push_back({t(""), t("I. negyedév"), t("II. negyedév"), t("III. negyedév"), t("IV. negyedév")});
    sorok(b, 31, 35, {"a", "b", "c", "d"});

    Lap p3{e + "K30-B", {}, "", "f036b"};
    auto& c = p3.sorok;
    c.push_back({fejlec("EGYÉB ADATOK")});
    sorok(c, 36, 50, {"b"});
    c.push_back({fejlec(std::string(u.k30_honapok_sora) + " A munkabérre jogosító hónapok (-tól, -ig)")});
    for (char x = 'a'; x <= 'l'; ++x)
        c.push_back({t(std::string(1, x) + "."), m(std::string("f051") + x + "1"), m(std::string("f051") + x + "2")});
    return {{p1, p2, p3}};
}

Kepernyo k32_kepernyo(int ev) {
    const Urlapok0405& u = urlapok0405(ev);
    Lap l{"", {}, "", "fmadoszam"};
    auto& s = l.sorok;
    s.push_back({t("Munkáltató adóaz. száma:"), m("fmadoszam"), t("Az adatszolgáltatás jellege:"), m("fjelleg"),
                 t("Sorszám"), m("fsorszam")});
    s.push_back({t("A dolgozó neve:"), m("fdnev"), t("adóazonosító jele:"), m("fdadoszam")});
    if (u.k32_utlevel) s.push_back({t("Útlevélszám:"), m("fdutlevel")});
    s.push_back({t("A kifizető jogelődjének adószáma:"), m("femadoszam")});
    s.push_back({fejlec("I.")});
    s.push_back({t("1. A járulékköt. jöv. teljes összege"), m("f1001a")});
    s.push_back({t("2. Fiz. nyugdíjjár. éves felső határa:"), m("f1002a")});
    const std::vector<std::string> betuk = u.k32_i_oszlop
                                               ? std::vector<std::string>{"a", "b", "c", "d", "e", "i", "f", "g", "h"}
                                               : std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"};
    auto fej = [&](const std::vector<std::string>& b) {
        Sor f{t("")};
        const char* cimkek = "abcdefghi";
        for (size_t i = 0; i < b.size(); ++i) f.push_back(t(std::string("(") + cimkek[i] + ")"));
        return f;
    };
    auto szakaszsorok = [&](const char* cim, const char* tove, int db, const std::vector<std::string>& b) {
        s.push_back({fejlec(cim)});
        s.push_back({szakasz()});
        s.push_back(fej(b));
        for (int i = 1; i <= db; ++i) {
            Sor r{t(std::to_string(i) + ".")};
            for (const std::string& x : b) r.push_back(m(tove + ketjegy(i) + x));
            s.push_back(r);
        }
    };
    szakaszsorok("II. Biztosításban töltött idő", "f20", 3, betuk);
    szakaszsorok("III. A tárgyévtől eltérő, de tárgyévre jár.alap képző bizt. jogv. időtartama", "f30", 2, betuk);
    szakaszsorok("IV. GYES, GYED, GYET, ápolási díjmunkanélküli ellátás folyósítás időtartama", "f40", 2,
                 {"a", "b", "c", "d", "e", "h"});
    s.push_back({fejlec("V. A járulékfizetési kötelezettség alól mentes időtartamok")});
    s.push_back({szakasz()});
    for (int i = 1; i <= 10; ++i)
        s.push_back({t(std::to_string(i) + "."), m("f50" + ketjegy(i) + "a"), m("f50" + ketjegy(i) + "b")});
    return {{l}};
}

Kepernyo k78_kepernyo() {
    Lap l{"", {}, "", "fmadoszam"};
    auto& s = l.sorok;
    s.push_back({fejlec("I. A társas vállalkozó azonosító adatai")});
    s.push_back({t("Az adatszolgáltató adószáma:"), m("fmadoszam"), t("Lapszám:"), m("fsorszam")});
    s.push_back({t("A társas vállalkozó neve:"), m("fdnev"), t("adóazonosító jele:"), m("fdadoszam"),
                 rejtett("fdszulnev")});
    s.push_back({t("Az adatszolgáltatás jellege:"), m("fjelleg")});
    s.push_back({t("Az adatszolg. jogelődjének adószáma:"), m("femadoszam")});
    s.push_back({fejlec("II. A társas vállalkozó vállalkozó járulékának adatai")});
    s.push_back({t("1. A vállalkozó járulék alapja:"), m("f2001f")});
    s.push_back({t("2. A megfizetett vállalkozó járulék összege az I. negyedévre:"), m("f2002f")});
    s.push_back({t("3. A levont vállalkozói járulék összege:"), m("f2003f")});
    s.push_back({t("4. A befizetett vállalkozó járulék teljes összege:"), m("f2004f")});
    s.push_back({t("5. A 4. sor összegéből az I. blokk szerint érintett társas vállalkozóra vonatkozó összeg:"),
                 m("f2005f")});
    s.push_back({t("6. A 7. sorból számított naptári napok összes száma:"), m("f2006f")});
    s.push_back({fejlec("7. A járulékfizetés időtartama (-tól-ig)")});
    s.push_back({szakasz()});
    for (int i = 1; i <= 10; ++i)
        s.push_back({t(std::to_string(i) + "."), m("f50" + ketjegy(i) + "a"), m("f50" + ketjegy(i) + "b")});
    return {{l}};
}

IgazolasLeiras alap(std::string nev, std::string tipus, std::string felirat, std::string alias,
                    std::vector<std::string> elrendezesek) {
    IgazolasLeiras l;
    l.nev = std::move(nev);
    l.tipus = std::move(tipus);
    l.felirat = [felirat](const shell::Globals&) { return felirat; };
    l.elrendezesek = std::move(elrendezesek);
    l.elrendezes = [first = l.elrendezesek.front()](const KeziKitoltes&) { return first; };
    l.kotes.szam_kattintas = true;
    l.rekordtabla = std::move(alias);
    return l;
}

// Every record form, described once.
const IgazolasLeirasok& mind() {
    static const IgazolasLeirasok v = [] {
        IgazolasLeirasok v;
        for (int ev : {2004, 2005}) {
            const std::string e = std::to_string(ev);
            IgazolasLeiras k30 = alap(e + "k30", e + "K30", "K30/" + e, "k302004", {e + "k30", e + "k30a", e + "k30b"});
            k30.kepernyo = k30_kepernyo(ev);
            k30.kotes.oldalon = true;
            k30.felkover_ful = true;
            k30.kezi = k30_kezi;
            k30.valtozott = k30_valtozott;
            k30.ellenoriz = ellenoriz_jelleg;
            k30.abev = IgazolasLeiras::Export{"_k30_", e + "K30", urlapok0405(ev).k30_sorok, {}, " - " + e + "K30 - "};
            v.emplace(k30.nev, std::move(k30));

            IgazolasLeiras k32 = alap(e + "k32", e + "K32", "K32/" + e, "k322004", {e + "k32"});
            k32.kepernyo = k32_kepernyo(ev);
            k32.kezi = k32_kezi;
            k32.ellenoriz = ellenoriz_k32;
            k32.elso_mezo = "fmadoszam";
            k32.abev = IgazolasLeiras::Export{
                "_k32_", e + "K32", urlapok0405(ev).k32_sorok,
                {e + "K32-A", e + "K32-B", e + "K32-C", e + "K32-D"}, " - " + e + "K32 - "};
            v.emplace(k32.nev, std::move(k32));
        }
        IgazolasLeiras k78 = alap("2005k78", "2005K78", "2005K78", "k782005", {"2005k78"});
        k78.kepernyo = k78_kepernyo();
        k78.kezi = k78_kezi;
        k78.ellenoriz = ellenoriz_jelleg;
        k78.elso_mezo = "fmadoszam";
        k78.abev = IgazolasLeiras::Export{"_k78_", "2005K78", 37, {"2005K78-A"}, " - 2005K78 - "};
        v.emplace(k78.nev, std::move(k78));
        return v;
    }();
    return v;
}

}  // namespace

const IgazolasLeiras* ber0405_urlap(std::string_view nev) { return leirasa(mind(), nev); }

std::vector<std::string> ber0405_urlap_nevek() {
    std::vector<std::string> v;
    for (const auto& [n, l] : mind()) v.push_back(n);
    return v;
}

void register_0405_urlapok(shell::FormRegistry& registry) {
    for (const std::string& nev : ber0405_urlap_nevek())
        registry.add_in_workspace(nev, [nev](shell::Workspace* caller, const std::vector<Value>&) {
            return igazolas_futtat(*ber0405_urlap(nev), caller);
        });
}

}  // namespace vexo::taxforms
