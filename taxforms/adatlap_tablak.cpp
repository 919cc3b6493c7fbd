// The annual data sheets over the print list's tables: what a fill reads of the books, the sheet's
// values read from and written back into the form record, and the sheets' descriptions.
//
// Read once per form: the pay titles (`jogcim`, in the order of its `jckod` tag when it has one:
// the first title of a code counts) into a map, and the look-ups of the payroll, the income lines
// and the brought-in sheets by employee (their `sorsz` / `sorszam` tag, or an index of the key
// made at the first look-up). Read at each fill: the employee on which `alkalm` stands, his
// payroll months, the summary, his income lines (when the year distributes them) and his
// brought-in sheet (the first record of his, found once per fill).
#include <optional>

#include "payrollcore/loader/line_fields.h"
#include "payrollcore/loader/loader.h"
#include "payrollcore/loader/osszesito.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "taxforms/adatlap_kepernyok.h"
#include "taxforms/adatlapok.h"
#include "taxforms/kitoltes.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace {

using payroll::printlist::Kulcsos;

struct Allapot : KeziAllapot {
    std::optional<Kulcsos> ber, berjov, hozott;
    std::optional<payroll::IncomeLineFields> jovmezok;
    Jogcimek jogcimek;
    bool van_jogcim = false;
    Mezok08 hozott_lap;
    AdatlapAdatok adatok;
};

Result<Allapot*> allapot(KeziKitoltes& k, const EvesAdatlap& ev) {
    if (k.allapot) return static_cast<Allapot*>(k.allapot.get());
    auto a = std::make_unique<Allapot>();
    if (table::Cursor* ber = k.ws.cursor("ber")) {
        auto b = Kulcsos::nyit(*ber, "sorsz");
        if (!b) return b.error();
        a->ber.emplace(std::move(*b));
    }
    if (ev.elosztas != Elosztas::Nincs) {
        if (table::Cursor* jv = k.ws.cursor("berjov")) {
            auto j = Kulcsos::nyit(*jv, "sorsz");
            if (!j) return j.error();
            a->jovmezok.emplace(j->cursor().schema());
            a->berjov.emplace(std::move(*j));
        }
        if (table::Cursor* jc = k.ws.cursor("jogcim")) {
            auto c = jc->again();
            if (!c) return c.error();
            (void)c->set_order("jckod");  // without the tag, in record order
            const int kod = c->field_index("jckod"), tipus = c->field_index("jovtip08");
            VEXO_TRY(c->go_top());
            while (!c->eof()) {
                const table::Record r = c->record();
                a->jogcimek.emplace(szoveg(table::field_of(r, kod)), szoveg(table::field_of(r, tipus)));
                VEXO_TRY(c->skip());
            }
            a->van_jogcim = true;
        }
    }
    if (ev.forrasvalasztas)
        if (table::Cursor* h = k.ws.cursor("hozadatlap")) {
            auto c = Kulcsos::nyit(*h, "sorszam");
            if (!c) return c.error();
            a->hozott.emplace(std::move(*c));
        }
    Allapot* p = a.get();
    k.allapot = std::move(a);
    return p;
}

Status beolvas(KeziKitoltes& k, const EvesAdatlap& ev, Allapot& s) {
    AdatlapAdatok& a = s.adatok;
    a = AdatlapAdatok{};
    a.forras = k.forras;
    const table::Cursor* alkalm = k.ws.cursor("alkalm");
    const payroll::Person szemely = payroll::person_from(alkalm);
    const int64_t sorsz = szemely.sorsz;
    a.alkmin = szemely.alkmin;
    a.ovassz11 = szoveg(mezoje(alkalm, "ovassz11"));
    a.tarsasvall = table::bool_of(mezoje(alkalm, "tarsasvall"));
    a.vtszja = szam(mezoje(alkalm, "vtszja"));
    const table::Cursor* ber1 = k.ws.cursor("ber1");
    a.ovoe = szam(mezoje(ber1, "ovoe"));
    a.szjavi09 = szam(mezoje(ber1, "szjavi09"));
    a.nyj25 = szam(mezoje(ber1, "nyj25"));

    if (s.ber) {
        auto recs = s.ber->rekordok(sorsz);
        if (!recs) return recs.error();
        table::Cursor& c = s.ber->cursor();
        const int ho = c.field_index("ho"), brutto = c.field_index("bruttober"), hozaji = c.field_index("hozaji");
        for (uint32_t rn : *recs) {
            VEXO_TRY(c.go_to(rn));
            if (c.eof() || c.deleted()) continue;
            const table::Record r = c.record();
            const Decimal h = szam(table::field_of(r, ho));
            if (h.is_zero()) {
                if (!a.ho0) a.hozaji = szam(table::field_of(r, hozaji));  // the first month-0 record
                a.ho0 = true;
            } else if (h.sign() > 0 && szam(table::field_of(r, brutto)).sign() > 0) {
                ++a.fizetett_honapok;
            }
        }
    }
    const bool sajat = sajat_adatok(k.forras);
    if (s.berjov && sajat && a.alkmin != "46") {
        auto recs = s.berjov->rekordok(sorsz);
        if (!recs) return recs.error();
        table::Cursor& c = s.berjov->cursor();
        const payroll::IncomeLineFields& f = *s.jovmezok;
        for (uint32_t rn : *recs) {
            VEXO_TRY(c.go_to(rn));
            if (c.eof() || c.deleted()) continue;
            const table::Record r = c.record();
            Jovedelemrekord j;
            for (size_t i = 0; i < 12; ++i) {
                j.jc[i] = szoveg(table::field_of(r, f.jc[i]));
                j.jov[i] = szam(table::field_of(r, f.jov[i]));
                if (i < 10) j.jovtip[i] = szoveg(table::field_of(r, f.jovtip[i]));
            }
            for (size_t i = 0; i < 2; ++i) {
                j.ktgtip[i] = szoveg(table::field_of(r, f.ktgtip[i]));
                j.bev[i] = szam(table::field_of(r, f.bev[i]));
                j.ktg[i] = szam(table::field_of(r, f.ktg[i]));
            }
            a.jovedelmek.push_back(std::move(j));
        }
    }
    if (s.van_jogcim) a.jogcimek = &s.jogcimek;

    // The brought-in sheet: the employee's first record.
    if (s.hozott && (k.forras == 1 || k.forras == 2)) {
        auto recs = s.hozott->rekordok(sorsz);
        if (!recs) return recs.error();
        table::Cursor& c = s.hozott->cursor();
        s.hozott_lap = Mezok08{};
        for (uint32_t rn : *recs) {
            VEXO_TRY(c.go_to(rn));
            if (c.eof() || c.deleted()) continue;
            const table::Record r = c.record();
            for (const Mezo& m : *k.sorok)
                if (!m.field_name.empty() && tetelmezo(m.field_name))
                    s.hozott_lap.set(m.field_name, table::field_of(r, c.field_index(m.field_name)));
            a.hozott = &s.hozott_lap;
            break;
        }
    }
    return {};
}

// The sheet's values from the form record.
Mezok08 ertekek(const KeziKitoltes& k) {
    Mezok08 e;
    for (const Mezo& m : *k.sorok)
        if (!m.field_name.empty()) e.set(m.field_name, k.mezo(m.field_name));
    return e;
}

// The values back into the form record at once; fields that cannot hold their value are named in
// one notice (the others are written).
Status visszair(KeziKitoltes& k, const Mezok08& e) {
    table::FieldValues fv;
    for (const Mezo& m : *k.sorok) {
        if (m.field_name.empty() || k.adatlap.field_index(m.field_name) < 0) continue;
        const Value* v = e.ertek(m.field_name);
        if (!v) continue;
        fv.emplace_back(m.field_name, v->is_null() ? ures_ertek(m.field_type) : *v);
    }
    if (k.adatlap.replace(fv).ok()) return {};
    std::vector<std::string> hibas;
    for (auto& [nev, v] : fv)
        if (!k.adatlap.set(nev, v).ok()) {
            hibas.push_back(nev);
            VEXO_TRY(k.adatlap.set(nev, ures_ertek(char(k.adatlap.schema().field(k.adatlap.field_index(nev)).type))));
        }
    if (!hibas.empty()) k.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kitoltes_hiba(hibas));
    return {};
}

Status elotte(KeziKitoltes& k, const EvesAdatlap& ev) {
    auto s = allapot(k, ev);
    if (!s) return s.error();
    VEXO_TRY(beolvas(k, ev, **s));
    Mezok08 e = ertekek(k);
    adatlap_elotte(ev, *k.sorok, (*s)->adatok, e);
    return visszair(k, e);
}

Status utana(KeziKitoltes& k, const EvesAdatlap& ev) {
    auto s = allapot(k, ev);
    if (!s) return s.error();
    Mezok08 e = ertekek(k);
    const bool uzenet = adatlap_utana(ev, *k.sorok, (*s)->adatok, e);
    VEXO_TRY(visszair(k, e));
    if (uzenet) k.prompter.message(shell::Ikon::Informacio, kOsztalekCim, kOsztalekUzenet);
    return {};
}

}  // namespace

IgazolasLeiras adatlap_leiras(const EvesAdatlap& ev) {
    IgazolasLeiras l;
    l.nev = ev.nev;
    l.tipus = ev.tipus;
    l.felirat = [](const shell::Globals& g) { return "Adatlap " + g.kev; };
    l.elrendezes = [first = ev.elrendezesek.front()](const KeziKitoltes&) { return first; };
    l.elrendezesek = ev.elrendezesek;
    l.kepernyo = adatlap_kepernyo(ev.ev, AdatlapFajta::Eves);
    l.kotes.oldalon = true;
    l.kotes.maszk = Maszk::NemFFELJEGY;
    l.kotes.nullazas = Nullazas::Mindig;
    l.kotes.szam_kattintas = true;
    // Fields without a rule keep their values (the user's entries, and on the later sheets the
    // line fields just reset or distributed).
    l.kitoltes.csak_szabalyos = true;
    l.felkover_ful = true;
    l.max_szelesseg = 760;
    if (ev.elosztas != Elosztas::Nincs)
        l.sajat_tablak.push_back({"jogcim", "jogcim2.dbf", false,
                                  "A jövedelemsorok jogcímei nélkül az adatlap a jövedelemsorokat nem veszi át."});
    if (ev.forrasvalasztas) {
        l.sajat_tablak.push_back({"hozadatlap", "adatlap.dbf", true,
                                  "A korábbi munkáltató adatai nélkül az adatlap a saját adatokkal készül."});
        l.forrasok = {kForrasok[0], kForrasok[1], kForrasok[2]};
        l.nyomtatas_elott = [](KeziKitoltes& k) {
            if (k.forras == 1) return true;
            return k.prompter.question(shell::Ikon::Figyelmeztetes, kAdatlapCim, kNemOsszesitett, true);
        };
    }
    l.szabalyokkal = [](const KeziKitoltes& k) { return sajat_adatok(k.forras); };
    l.elotte = [&ev](KeziKitoltes& k) { return elotte(k, ev); };
    l.kezi = [&ev](KeziKitoltes& k) { return utana(k, ev); };
    return l;
}

}  // namespace vexo::taxforms
