// The print list's exports for the form program, over the open list.
#include "payroll/printlist/exportfuttat.h"

#include <QString>
#include <filesystem>
#include <set>

#include "payroll/printlist/bernyomt.h"
#include "payroll/printlist/exportok.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/abevexport.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/nyexport.h"

namespace vexo::payroll::printlist {

namespace {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;

// The print list's NY: the tax identifier, the name parts always, the street types always.
constexpr shell::NyValtozat kNyLista{30, true, true, true};

// The current client's identifier: the program's in this run, else the one `conf` keeps.
std::string aktazon(Bernyomt& l) { return shell::ugyfel_azonosito(l.ws()); }

// The client record with its street type, read through a cursor of its own.
std::optional<Ugyfel> ugyfel(Bernyomt& l) {
    auto u = returns::ugyfel(l.env().mappa, aktazon(l));
    if (!u) {
        l.hiba(u.error());
        return std::nullopt;
    }
    return *u;
}

// The employee on whom the list stands.
Dolgozo listaban(Bernyomt& l) { return dolgozo(l.alkalm().record()); }

// The save dialog with the name offered from its parts; nothing on a cancel.
std::optional<std::string> fajl_kerdes(Bernyomt& l, std::initializer_list<std::string_view> reszek) {
    shell::FileDialog* d = l.env().fajl.get();
    if (!d) return std::nullopt;
    std::string nev = shell::impfajlnev(reszek, "imp");
    nev.resize(nev.size() - 4);
    auto p = d->save("File neve:", nev, "imp");
    if (!p || trim(*p).empty()) return std::nullopt;
    return trim(*p);
}

// The file written whole; a failure is told, naming the file.
bool ment(Bernyomt& l, const shell::ImpFajl& f, const std::string& path) {
    if (auto st = f.ment(path); !st.ok()) {
        l.hiba(st.error());
        return false;
    }
    return true;
}

void atad(Bernyomt& l, const std::string& fajl, const char* cim = kAtadasCim, const char* kerdes = kAtadasKerdes) {
    if (!l.prompter().question(Ikon::Kerdes, cim, kerdes, true)) return;
    (void)shell::abevexport(fajl, false, true, shell::abevbeallitas(l.env().mappa), l.prompter());
}

// The employee's absence periods in the order they were recorded.
Result<std::vector<KiesoIdoszak>> kiesok(Bernyomt& l, int64_t sorsz) {
    std::vector<KiesoIdoszak> out;
    table::Cursor* t = l.ws().cursor("kiesoido");
    if (!t) return out;
    auto k = Kulcsos::nyit(*t, "azonosito");
    if (!k) return k.error();
    auto rekordok = k->rekordok(sorsz);
    if (!rekordok) return rekordok.error();
    for (uint32_t rn : *rekordok) {
        VEXO_TRY(k->cursor().go_to(rn));
        if (k->cursor().eof() || k->cursor().deleted()) continue;
        const table::Record r = k->cursor().record();
        out.push_back({table::trimmed_of(r, "kiesokod"), date_of(r, "kiesdtol"), date_of(r, "kiesdig")});
    }
    return out;
}

// The first record of the employee's month in a table keyed by `sorsz`; nothing when he has none.
Result<std::optional<table::Record>> honap_rekord(Kulcsos& k, int64_t sorsz, int ho) {
    auto rekordok = k.rekordok(sorsz);
    if (!rekordok) return rekordok.error();
    for (uint32_t rn : *rekordok) {
        VEXO_TRY(k.cursor().go_to(rn));
        if (k.cursor().eof() || k.cursor().deleted()) continue;
        const table::Record r = k.cursor().record();
        if (int_of(r, "ho") == ho) return std::optional<table::Record>(r);
    }
    return std::optional<table::Record>();
}

// The ticked employees of the rows, in name order, read through a cursor of their own; one that
// another user deleted meanwhile is left out.
Result<std::vector<Dolgozo>> jeloltek(Bernyomt& l, const std::vector<AlkSor>& sorok) {
    std::vector<Dolgozo> out;
    auto c = l.alkalm().again();
    if (!c) return c.error();
    for (const AlkSor& s : sorok) {
        if (!l.env().kijeloles.jelolt(s.sorsz)) continue;
        VEXO_TRY(c->go_to(s.recno));
        if (c->eof() || c->deleted()) continue;
        out.push_back(dolgozo(c->record()));
    }
    return out;
}

void nincs_kijelolve(Bernyomt& l) { l.prompter().message(Ikon::Figyelmeztetes, "Hiba", kNincsKijelolve); }

// ---- 22T1041 ----

void k10t1041(Bernyomt& l) {
    auto u = ugyfel(l);
    if (!u) return;
    auto sorok = alk_sorok(l.alkalm());
    if (!sorok) return l.hiba(sorok.error());
    T1041Valasztas v;
    if (l.env().alknykij41) l.env().alknykij41(*sorok, l.env().kijeloles, l.g(), v);
    auto d = jeloltek(l, *sorok);
    if (!d) return l.hiba(d.error());
    if (d->empty()) return nincs_kijelolve(l);
    const Date ma = l.env().ma;
    auto p = fajl_kerdes(l, {aktazon(l), "22T1041", ma.dtos()});
    if (!p || !ment(l, t1041(*u, *d, v, ma), *p)) return;
    atad(l, *p);
}

// ---- 10M29 ----

Result<M29Ber> m29_adatok(Bernyomt& l, int64_t sorsz) {
    Honapszam h;
    auto o = l.osszesito().osszegez(Osszesites::Mind, sorsz, &h);
    if (!o) return o.error();
    return m29_ber(*o, h);
}

void csaladi_figyelmeztetes(Bernyomt& l, const Dolgozo& d) {
    if (m29_csaladi(d) > Decimal(0)) l.prompter().message(Ikon::Figyelmeztetes, kCsaladiCim, kCsaladiFigyelmeztetes);
}

void m29_egy(Bernyomt& l) {
    auto u = ugyfel(l);
    if (!u) return;
    const Dolgozo d = listaban(l);
    auto p = fajl_kerdes(l, {aktazon(l), "10M29", d.nev});
    if (!p) return;
    auto b = m29_adatok(l, d.sorsz);
    if (!b) return l.hiba(b.error());
    csaladi_figyelmeztetes(l, d);
    if (!ment(l, m29(*u, d, *b), *p)) return;
    l.prompter().message(Ikon::Informacio, "Export", kM29Kesz);
    if (!l.prompter().question(Ikon::Kerdes, kAtadasCim, kAtadasKerdes, true)) return;
    auto lista = shell::abev2006lista_ment(*p, shell::abevlista_kodlap());
    if (!lista) return l.hiba(lista.error());
    (void)shell::abevexport(*lista, false, true, shell::abevbeallitas(l.env().mappa), l.prompter());
}

void m29_csoport(Bernyomt& l) {
    auto u = ugyfel(l);
    if (!u) return;
    shell::FileDialog* dlg = l.env().fajl.get();
    const auto valasztott = dlg ? dlg->folder("Mappa kiválasztása") : std::nullopt;
    if (!valasztott || trim(*valasztott).empty()) return;
    const fs::path mappa(trim(*valasztott));
    const std::string azon = aktazon(l);
    const std::string lista = (mappa / shell::impfajlnev({azon, "10M29"}, "txt")).string();

    auto sorok = alk_sorok(l.alkalm());
    if (!sorok) return l.hiba(sorok.error());
    const bool tovabb = !l.env().alknykij || l.env().alknykij(*sorok, l.env().kijeloles, l.g());
    auto d = jeloltek(l, *sorok);
    if (!d) return l.hiba(d.error());
    if (d->empty()) {
        nincs_kijelolve(l);
        // After "Tovább" the list is left empty, as the form program's batch expects it; a cancel
        // leaves nothing.
        if (tovabb)
            if (auto st = shell::abevlista_ment(lista, {}); !st.ok()) l.hiba(st.error());
        return;
    }

    // Every file and the list go in place together, once all are written: a run that fails
    // on the way leaves the folder as it was.
    shell::ImpKeszlet keszlet;
    std::set<QString> nevek;  // the names given, case folded: one name, one file
    for (const Dolgozo& e : *d) {
        auto b = m29_adatok(l, e.sorsz);
        if (!b) return l.hiba(b.error());
        if (b->honapok == 0) continue;
        csaladi_figyelmeztetes(l, e);
        std::string nev = shell::impfajlnev({azon, "10M29", e.nev}, "imp");
        for (std::string toldas; !nevek.insert(QString::fromStdString(nev).toCaseFolded()).second;) {
            // Two employees of one name: the second is told apart by his key.
            toldas += "_" + std::to_string(e.sorsz);
            nev = shell::impfajlnev({azon, "10M29", e.nev + toldas}, "imp");
        }
        const std::string path = (mappa / nev).string();
        if (auto st = keszlet.hozzaad(path, m29(*u, e, *b)); !st.ok()) return l.hiba(st.error());
    }
    const std::vector<std::string> fajlok = keszlet.fajlok();
    if (auto st = keszlet.ment(lista); !st.ok()) return l.hiba(st.error());
    if (fajlok.empty()) return l.prompter().message(Ikon::Informacio, "Export", kM29Nincs);
    l.prompter().message(Ikon::Informacio, "Export",
                         "Exportálás a megadott könyvtárba (" + mappa.string() + ") megtörtént (" +
                             std::to_string(fajlok.size()) +
                             " fájl)! Minden alkalmazott külön fájlba került, melyek neve tartalmazza az ÜGYFÉL "
                             "AZONOSÍTÓJÁT és az ALKALMAZOTT NEVÉT!");
    atad(l, lista, "Importálás az ABEV-be",
         "Kívánja az elkészült importfájlokat automatikusan betölteni az ÁNYK programba?\n\n");
}

// ---- NY, BEVTERVK ----

void ny(Bernyomt& l) {
    auto u = ugyfel(l);
    if (!u) return;
    auto p = fajl_kerdes(l, {aktazon(l), "NY", l.g().kev});
    if (!p || !ment(l, shell::ny_fajl(ny_adatok(*u), kNyLista), *p)) return;
    atad(l, *p);
}

void bevtervkerelem(Bernyomt& l) {
    const Dolgozo d = listaban(l);
    auto p = fajl_kerdes(l, {d.nev, "BEVTERV_KERELEM", l.g().kev});
    if (!p || !ment(l, bevtervk(d, l.env().ma), *p)) return;
    atad(l, *p);
}

// ---- 1858, 1958, 2058 ----

void havi(Bernyomt& l, const HaviEv& e) {
    auto u = ugyfel(l);
    if (!u) return;
    HaviAdatok a;
    a.u = *u;
    a.d = listaban(l);
    if (!adoazon_egyezik(a.d.adoazon, a.u.adoazon) &&
        !l.prompter().question(Ikon::Figyelmeztetes, "Figyelmeztetés!", kAdoazonKerdes, false))
        return;
    int honapatad = 1;
    const int ho = l.env().honapbeker ? l.env().honapbeker(honapatad) : 0;
    if (ho < 1 || ho > 12) return;
    auto ber = honap_rekord(l.osszesito().ber_kulcs(), a.d.sorsz, ho);
    if (!ber) return l.hiba(ber.error());
    if (!*ber) return l.prompter().message(Ikon::Figyelmeztetes, "HIBA!", kNincsSzamfejtve);
    a.b = havi_ber(**ber);
    if (e.jovedelmek)
        if (table::Cursor* t = l.ws().cursor("berjov")) {
            auto k = Kulcsos::nyit(*t, "sorsz");
            if (!k) return l.hiba(k.error());
            auto j = honap_rekord(*k, a.d.sorsz, ho);
            if (!j) return l.hiba(j.error());
            if (*j) a.j = havi_jov(**j);
        }
    auto p = kiesok(l, a.d.sorsz);
    if (!p) return l.hiba(p.error());
    a.kiesok = std::move(*p);
    auto fajl = fajl_kerdes(l, {aktazon(l), e.kod, a.d.nev, shell::honap(ho)});
    if (!fajl) return;
    a.ev = l.g().ev;
    a.ho = ho;
    if (!ment(l, havibev(e, a), *fajl)) return;
    atad(l, *fajl);
}

// ---- 20T1011 ----

void k1011(Bernyomt& l) {
    auto u = ugyfel(l);
    if (!u) return;
    T1011Adatok a;
    a.d = listaban(l);
    a.ceg_nev = u->nev;
    a.ceg_adoszam = u->adoszam;
    auto p = kiesok(l, a.d.sorsz);
    if (!p) return l.hiba(p.error());
    a.szabadsag = utolso_szabadsag(*p);
    if (!a.szabadsag) l.prompter().message(Ikon::Figyelmeztetes, "Kieső idő", kNemSzabadsag);
    const int valasz = l.prompter().ask(Ikon::Figyelmeztetes, t1011_cim(l.g().kev), kT1011Kerdes,
                                        {"&Igen", "&Nem", "&Mégsem"}, 0, 2);
    if (valasz != 0 && valasz != 1) return;
    a.kezdet = valasz == 0;
    auto fajl = fajl_kerdes(l, {"20T1011", a.d.nev});
    if (!fajl) return;
    const std::string lista = shell::CimBontasInit(kT1011Jellegek, l.env().mappa);
    a.cim = shell::CimBontas(a.d.irszam, a.d.varos, a.d.cim, lista).reszek;
    if (!ment(l, t1011(a, l.env().ma), *fajl)) return;
    atad(l, *fajl);
}

}  // namespace

void register_exportok(Muveletek& m) {
    const std::pair<const char*, Muvelet> exportok[] = {
        {"k10t1041", k10t1041},
        {"m29", m29_egy},
        {"m29csop", m29_csoport},
        {"ny", ny},
        {"bevtervkerelem", bevtervkerelem},
        {"k1858", [](Bernyomt& l) { havi(l, k1858_ev); }},
        {"k1958", [](Bernyomt& l) { havi(l, k1958_ev); }},
        {"k2058", [](Bernyomt& l) { havi(l, k2058_ev); }},
        {"k1011", k1011},
    };
    // An operation another library has registered already keeps its place.
    for (const auto& [nev, f] : exportok)
        if (!m.muvelet(nev)) m.add(nev, f);
}

}  // namespace vexo::payroll::printlist
