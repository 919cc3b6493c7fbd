#include "taxforms/kitoltesek.h"

#include <optional>

#include "payrollcore/loader/loader.h"
#include "platform/table/fields.h"
#include "shell/elozoev.h"
#include "shell/helpers.h"
#include "taxforms/olvaso.h"
#include "taxforms/szabalyok.h"

namespace vexo::taxforms {

namespace {

using shell::Ikon;

table::Cursor* alkalm(KeziKitoltes& k) { return k.ws.cursor("alkalm"); }

// The current employee's number; null without one.
Value dolgozo(KeziKitoltes& k) {
    const table::Cursor* a = alkalm(k);
    return a && !a->eof() ? Value(Decimal(payroll::person_from(a).sorsz)) : Value();
}

// The employee's payroll records of the bookkeeping year in month order.
Result<Rekordok> honapjai(KeziKitoltes& k, std::vector<std::string> mezok) {
    table::Cursor* ber = k.ws.cursor("ber");
    if (!ber || alkalm(k) == nullptr || alkalm(k)->eof()) return Rekordok(std::move(mezok));
    mezok.push_back("ho");
    auto r = rekordok(*ber, "sorsz", dolgozo(k), std::move(mezok), ber->order());
    if (r) r->szam_szerint("ho");
    return r;
}

Decimal osszeg(const Rekordok& r, std::string_view mezo) {
    Decimal s(0);
    for (size_t i = 0; i < r.size(); ++i) s += szam(r.get(i, mezo));
    return s;
}

int honapja(const Rekordok& r, size_t i) { return int(szam(r.get(i, "ho")).truncate().to_int64().value_or(0)); }

// The first record of a register that matches the current employee on the fields given: its
// number. A field the register lacks is not compared, but the TAJ number always is.
Result<std::optional<Value>> megkeres(const table::Cursor& reg, table::Cursor* alk, const std::vector<std::string>& mezok) {
    if (!alk || alk->eof() || reg.field_index("tajszam") < 0) return std::optional<Value>();
    std::vector<std::string> used;
    for (const auto& m : mezok)
        if (reg.field_index(m) >= 0) used.push_back(m);
    const std::string taj = payroll::person_from(alk).tajszam;
    std::optional<Value> talalt;
    VEXO_TRY(rekordonkent(reg, [&](const table::Record& r, uint32_t) -> Status {
        if (talalt) return {};
        auto p = payroll::checked_person_from(r);
        if (!p) return p.error();
        if (p->tajszam != taj) return {};
        for (const auto& m : used) {
            auto v = r.get(m);
            if (!v) return v.error();
            if (!egyenlo(*v, mezoje(alk, m))) return {};
        }
        talalt = Value(Decimal(p->sorsz));
        return {};
    }));
    return talalt;
}

}  // namespace

// ---- social-security certificates -----------------------------------------------------------

Status tbig_kedvezmenyek(KeziKitoltes& k) {
    auto r = honapjai(k, {"szakedvkod", "szakedvnev", "armkedv", "rmkedv"});
    if (!r) return r.error();
    std::vector<Kedvezmeny> honapok;
    for (size_t i = 0; i < r->size(); ++i)
        honapok.push_back({szoveg(r->get(i, "szakedvkod")), szoveg(r->get(i, "szakedvnev")), szam(r->get(i, "armkedv")),
                           szam(r->get(i, "rmkedv"))});
    static const char* nevek[3][3] = {{"f018u", "f018au", "f018bu"}, {"f019u", "f019au", "f019bu"}, {"f020u", "f020au", "f020bu"}};
    KedvezmenySor sorok[3];
    for (int i = 0; i < 3; ++i)
        sorok[i] = {szoveg(k.mezo(nevek[i][0])), szam(k.mezo(nevek[i][1])), szam(k.mezo(nevek[i][2]))};
    kedvezmenysorok(honapok, sorok);
    for (int i = 0; i < 3; ++i) {
        VEXO_TRY(k.beir(nevek[i][0], Value(sorok[i].tipus)));
        VEXO_TRY(k.beir(nevek[i][1], Value(sorok[i].alap)));
        VEXO_TRY(k.beir(nevek[i][2], Value(sorok[i].osszeg)));
    }
    return {};
}

Status tbig_nyugdij2012(KeziKitoltes& k) {
    auto r = honapjai(k, {"anyugjar", "nyugjar"});
    if (!r) return r.error();
    VEXO_TRY(k.beir("f001a", Value(osszeg(*r, "anyugjar"))));
    return k.beir("f001b", Value(osszeg(*r, "nyugjar")));
}

Status tbig_nyugdij2010(KeziKitoltes& k) {
    auto r = honapjai(k, {"anyugjar", "nyugjar", "mnyugjar", "mnykod"});
    if (!r) return r.error();
    Decimal sor[2][3] = {};
    bool ev2010 = !tbig_2011_valtozat(k.g.ev);
    for (size_t i = 0; i < r->size(); ++i) {
        int line = 0;
        if (ev2010 && szoveg(r->get(i, "mnykod")) != "0000" && honapja(*r, i) < 10) line = 1;
        sor[line][0] += szam(r->get(i, "anyugjar"));
        sor[line][1] += szam(r->get(i, "nyugjar"));
        sor[line][2] += szam(r->get(i, "mnyugjar"));
    }
    static const char* nevek[2][3] = {{"f001a", "f001b", "f001c"}, {"f002a", "f002b", "f002c"}};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 3; ++c) VEXO_TRY(k.beir(nevek[l][c], Value(sor[l][c])));
    return {};
}

// ---- unemployment-benefit certificate ----------------------------------------------------------

Status igazolap10(KeziKitoltes& k) {
    Date kilep = payroll::person_from(alkalm(k)).kilepdat;
    if (kilep.is_empty()) return {};
    Ablak a = negyedev_ablak(kilep);
    VEXO_TRY(k.beir("negyedevk", Value(a.kezdet)));
    const int konyv_ev = k.g.ev;
    Decimal alap(0), honapok(0);
    auto add = [&](const Rekordok& r, int tol, int ig, int ev, const char* a1, const char* a2) {
        for (size_t i = 0; i < r.size(); ++i) {
            int ho = honapja(r, i);
            if (ho < 1 || ho < tol || ho > ig) continue;
            Decimal b = szam(r.get(i, a1)) + szam(r.get(i, a2));
            alap += b;
            if (!b.is_zero()) honapok += honap_resze(szoveg(r.get(i, "jelenlet")), ho, ev);
        }
    };
    for (int ev = a.kezdet.year(); ev <= a.veg.year(); ++ev) {
        int tol = ev == a.kezdet.year() ? a.kezdet.month() : 1;
        int ig = ev == a.veg.year() ? a.veg.month() : 12;
        if (ev == konyv_ev) {
            auto r = honapjai(k, {"jelenlet", "aemepjar", "anyugjar2"});
            if (!r) return r.error();
            add(*r, tol, ig, ev, "aemepjar", "anyugjar2");
            continue;
        }
        // The months of another year come from that year's books, closed again at the end of the step.
        auto konyv = shell::ElozoEv::evre(k.adatmappa, k.ugyfel(), ev);
        const char* ber_fajl = ber_tabla(ev);
        const bool regi = std::string_view(ber_fajl) == "BER.DBF";  // the payroll record of the years to 2009
        auto alk = konyv.tabla("ALKALM.DBF");
        auto ber = konyv.tabla(ber_fajl);
        if (!alk || !ber) continue;
        std::vector<std::string> egyezes = {"jogvssz"};
        if (!regi) egyezes.push_back("alkmin");
        auto sorsz = megkeres(*alk, alkalm(k), egyezes);
        if (!sorsz) return sorsz.error();
        if (!*sorsz) continue;
        const char* a1 = regi ? "anyugjar3" : "aemepjar";
        const char* a2 = regi ? "amnyugjar3" : "anyugjar2";
        auto r = rekordok(*ber, "sorsz", **sorsz, {"ho", "jelenlet", a1, a2});
        if (!r) return r.error();
        add(*r, tol, ig, ev, a1, a2);
    }
    VEXO_TRY(k.beir("amepjar", Value(alap)));
    return k.beir("amephonap", Value(honapok));
}

// ---- employer's certificates ----------------------------------------------------------------------

Status munkaltatoi_penztarak(KeziKitoltes& k) {
    table::Cursor* alk = alkalm(k);
    table::Cursor* nyp = k.ws.cursor("nyp");
    auto penztar = [&](const std::string& kod, const char* mezo) -> Status {
        if (!nyp) return {};
        auto r = rekordok(*nyp, "sorsz", Value(kod), {"nev", "irsz", "varos", "cim", "bankszla2"});
        if (!r) return r.error();
        if (r->empty()) return {};  // a fund the master lacks: the box keeps its value
        return k.beir(mezo, Value(penztar_sorok(szoveg(r->get(0, "nev")), szoveg(r->get(0, "irsz")),
                                                szoveg(r->get(0, "varos")), szoveg(r->get(0, "cim")),
                                                szoveg(r->get(0, "bankszla2")))));
    };
    std::string mny = payroll::person_from(alk).mnykod;
    if (mny.empty() || mny == "0000" || !datum(mezoje(alk, "nyptbatlep")).is_empty())
        VEXO_TRY(k.beir("nytpnev", Value(kNemMagan)));
    else
        VEXO_TRY(penztar(mny, "nytpnev"));
    std::string onk = szoveg(mezoje(alk, "onkmnykod"));
    if (onk.empty()) return k.beir("onytpnev", Value(kNemOnkentes));
    return penztar(onk, "onytpnev");
}

Status munkaltatoi_igazolas2(KeziKitoltes& k) {
    table::Cursor* alk = alkalm(k);
    VEXO_TRY(k.beir("levonas", Value(levonas_mondat(szam(mezoje(alk, "levo1")), szam(mezoje(alk, "levsz1")),
                                                    szam(mezoje(alk, "levo2")), szam(mezoje(alk, "levsz2"))))));
    auto r = honapjai(k, {"kifiz"});
    if (!r) return r.error();
    int sor = 1;
    for (int ho = 12; ho >= 1 && sor <= 3; --ho)
        for (size_t i = 0; i < r->size(); ++i)
            if (honapja(*r, i) == ho) {
                VEXO_TRY(k.beir("datum" + std::to_string(sor), Value(k.g.kev + ". " + shell::honap(ho))));
                VEXO_TRY(k.beir("ber" + std::to_string(sor), Value(szam(r->get(i, "kifiz")))));
                ++sor;
                break;
            }
    return {};
}

// ---- employment-registration data sheet ----------------------------------------------------------

Status emmabe_iskola(KeziKitoltes& k) { return k.beir("isknev", Value(iskola_nev(szoveg(k.mezo("iskvegz"))))); }

Status emmabe_vege(KeziKitoltes& k) {
    for (const std::string& f : vege_urit()) {
        int col = k.adatlap.field_index(f);
        if (col < 0) continue;
        char type = k.adatlap.schema().field(col).type;
        VEXO_TRY(k.beir(f, type == 'N' ? Value(Decimal(0)) : type == 'D' ? Value(Date()) : Value(std::string())));
    }
    return emmabe_iskola(k);
}

// ---- health-insurance income certificates -----------------------------------------------------------

namespace {

// The rows of the exempt periods and of the non-regular incomes, counted over one fill.
struct Rovatok {
    KeziKitoltes& k;
    int idoszak = 0;  // rublika
    int jovedelem = 0;  // rublikanrj

    // One more row of a section; false (after the notice) when it would be the thirteenth or later.
    bool kovetkezo(int& szamlalo, const char* uzenet) {
        if (++szamlalo <= 12) return true;
        k.prompter.message(Ikon::Informacio, kJovedelemigazolas, uzenet);
        return false;
    }

    // The suspension periods in the order given, with their reasons from the code table.
    Status idoszakok(const Rekordok& r) {
        table::Cursor* kieso = k.ws.cursor("kieso");
        for (size_t i = 0; i < r.size(); ++i) {
            if (!kovetkezo(idoszak, kTobbMint12Idoszak)) return {};
            VEXO_TRY(k.beir(mezonev(3, idoszak), Value(datum(r.get(i, "kiesdtol")))));
            VEXO_TRY(k.beir(mezonev(4, idoszak), Value(datum(r.get(i, "kiesdig")))));
            if (!kieso) continue;
            auto nev = rekordok(*kieso, "kod", Value(szoveg(r.get(i, "kiesokod"))), {"megnev"});
            if (!nev) return nev.error();
            if (!nev->empty()) VEXO_TRY(k.beir(mezonev(5, idoszak), Value(szoveg(nev->get(0, "megnev")))));
        }
        return {};
    }

    // The runs of sick pay, unpaid leave and unjustified absence in the attendance strings of
    // the years before 2009: a run of one code over consecutive days is one period.
    Status jelenletbol(const Rekordok& r, int ev) {
        Date utolso;
        char utolso_kod = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            int ho = honapja(r, i);
            if (ho < 1 || ho > 12) continue;
            std::string j = table::text_of(r.get(i, "jelenlet"));
            int n = shell::honaphossz(ho, ev);
            for (int d = 1; d <= 31 && d <= int(j.size()); ++d) {
                char c = j[size_t(d - 1)];
                auto ok = tavollet_ok(c);
                if (!ok || d > n) continue;  // a day past the month's end is no day
                Date nap = *Date::from_ymd(ev, ho, d);
                if (!utolso.is_empty() && utolso.add_days(1) == nap && utolso_kod == c) {
                    VEXO_TRY(k.beir(mezonev(4, idoszak), Value(nap)));
                } else {
                    if (!kovetkezo(idoszak, kTobbMint12Idoszak)) return {};
                    VEXO_TRY(k.beir(mezonev(3, idoszak), Value(nap)));
                    VEXO_TRY(k.beir(mezonev(4, idoszak), Value(nap)));
                    VEXO_TRY(k.beir(mezonev(5, idoszak), Value(*ok)));
                }
                utolso = nap;
                utolso_kod = c;
            }
        }
        return {};
    }

    // The non-regular income lines ("NJ", not zero) of the months 1-12 of a year.
    Status nemrendszeres(const Rekordok& r, int ev) {
        Decimal total = szam(k.mezo("fonemrend"));
        for (size_t i = 0; i < r.size(); ++i) {
            int ho = honapja(r, i);
            if (ho < 1 || ho > 12) continue;
            for (int l = 1; l <= 10; ++l) {
                char n[3];
                std::snprintf(n, sizeof n, "%02d", l);
                Decimal jov = szam(r.get(i, std::string("jov") + n));
                if (jov.is_zero() || szoveg(r.get(i, std::string("jovtip") + n)) != "NJ") continue;
                if (!kovetkezo(jovedelem, kTobbMint12Jovedelem)) {
                    VEXO_TRY(k.beir("fonemrend", Value(total)));
                    return {};
                }
                Date elso = *Date::from_ymd(ev, ho, 1);
                Date vege = *Date::from_ymd(ev, ho, shell::honaphossz(ho, ev));
                VEXO_TRY(k.beir(mezonev(7, jovedelem), Value(elso)));
                VEXO_TRY(k.beir(mezonev(8, jovedelem), Value(vege)));
                VEXO_TRY(k.beir(mezonev(6, jovedelem), Value(vege)));
                VEXO_TRY(k.beir(mezonev(9, jovedelem), Value(szoveg(r.get(i, std::string("jcn") + n)))));
                VEXO_TRY(k.beir(mezonev(10, jovedelem), Value(jov)));
                total += jov;
            }
        }
        return k.beir("fonemrend", Value(total));
    }
};

std::vector<std::string> jovedelem_mezok() {
    std::vector<std::string> v = {"ho"};
    for (int l = 1; l <= 10; ++l) {
        char n[3];
        std::snprintf(n, sizeof n, "%02d", l);
        for (const char* stem : {"jov", "jovtip", "jcn"}) v.push_back(std::string(stem) + n);
    }
    return v;
}

const std::vector<std::string> kIdoszakMezok = {"kiesdtol", "kiesdig", "kiesokod"};

// A monthly amount of a payroll record: B1 takes the cash health-insurance base with the part
// the employer paid; B2 the regular income.
using HaviOsszeg = Decimal (*)(const Rekordok&, size_t);
Decimal b1_osszeg(const Rekordok& r, size_t i) { return szam(r.get(i, "anyugjar3p")) + szam(r.get(i, "amnyugj3p")); }
Decimal b2_osszeg(const Rekordok& r, size_t i) {
    return rendszeres_jovedelem(szam(r.get(i, "anyugjar3p")), szam(r.get(i, "anyugjar2")), szam(r.get(i, "kiegfiz")));
}

Status havi(KeziKitoltes& k, const Rekordok& r, int oszlop, HaviOsszeg f) {
    for (size_t i = 0; i < r.size(); ++i) {
        int ho = honapja(r, i);
        if (ho >= 1 && ho <= 12) VEXO_TRY(k.beir(mezonev(oszlop, ho), Value(f(r, i))));
    }
    return {};
}

// The B1 and B2 fills: which tables and fields each takes.
struct Valtozat {
    bool b2;
    std::vector<std::string> ber_mezok;
    HaviOsszeg osszeg;
};

Status oepb(KeziKitoltes& k, const Valtozat& v) {
    Rovatok rov{k};
    const int ev = k.g.ev;
    std::vector<std::string> ber_mezok = v.ber_mezok;
    if (!v.b2) ber_mezok.push_back("jelenlet");
    // The previous year, when all its tables are there.
    {
        shell::ElozoEv elozo(k.adatmappa, k.ugyfel(), ev);
        std::string ber_fajl = elozo_ber_tabla(ev, v.b2);
        std::vector<std::string> fajlok = {ber_fajl, "ALKALM.DBF", "KIESOIDO.DBF"};
        if (v.b2) fajlok.push_back("BERJOV.DBF");
        bool mind = true;
        for (const auto& f : fajlok) mind = mind && elozo.van(f);
        if (mind) {
            auto berold = elozo.tabla(ber_fajl);
            auto alkold = elozo.tabla("ALKALM.DBF");
            auto kiesoold = elozo.tabla("KIESOIDO.DBF");
            std::optional<table::Cursor> berjovold;
            if (v.b2) berjovold = elozo.tabla("BERJOV.DBF");
            if (berold && alkold && kiesoold && (!v.b2 || berjovold)) {
                std::vector<std::string> egyezes = {"jogvssz"};
                if (v.b2) egyezes.insert(egyezes.end(), {"alkmin", "belepdat"});
                auto sorsz = megkeres(*alkold, alkalm(k), egyezes);
                if (!sorsz) return sorsz.error();
                if (*sorsz) {
                    std::vector<std::string> mezok = ber_mezok;
                    mezok.push_back("ho");
                    auto r = rekordok(*berold, "sorsz", **sorsz, mezok);
                    if (!r) return r.error();
                    VEXO_TRY(havi(k, *r, 1, v.osszeg));
                    if (v.b2 || kiesoido_tablaban(ev - 1)) {
                        auto p = rekordok(*kiesoold, "azonosito", **sorsz, kIdoszakMezok);
                        if (!p) return p.error();
                        VEXO_TRY(rov.idoszakok(*p));
                    } else {
                        VEXO_TRY(rov.jelenletbol(*r, elozo.ev()));
                    }
                    if (v.b2) {
                        auto j = rekordok(*berjovold, "sorsz", **sorsz, jovedelem_mezok());
                        if (!j) return j.error();
                        VEXO_TRY(rov.nemrendszeres(*j, elozo.ev()));
                    }
                }
            }
        }
    }
    // The bookkeeping year.
    auto r = honapjai(k, ber_mezok);
    if (!r) return r.error();
    VEXO_TRY(havi(k, *r, 2, v.osszeg));
    if (v.b2 || kiesoido_tablaban(ev)) {
        if (table::Cursor* kiesoido = k.ws.cursor("kiesoido")) {
            auto p = rekordok(*kiesoido, "azonosito", dolgozo(k), kIdoszakMezok, kiesoido->order());
            if (!p) return p.error();
            VEXO_TRY(rov.idoszakok(*p));
        }
    } else {
        VEXO_TRY(rov.jelenletbol(*r, ev));
    }
    if (v.b2)
        if (table::Cursor* berjov = k.ws.cursor("berjov")) {
            auto j = rekordok(*berjov, "sorsz", dolgozo(k), jovedelem_mezok(), berjov->order());
            if (!j) return j.error();
            VEXO_TRY(rov.nemrendszeres(*j, ev));
        }
    return {};
}

}  // namespace

Status oepb1(KeziKitoltes& k) { return oepb(k, {false, {"anyugjar3p", "amnyugj3p"}, b1_osszeg}); }

Status oepb2(KeziKitoltes& k) { return oepb(k, {true, {"anyugjar3p", "anyugjar2", "kiegfiz"}, b2_osszeg}); }

// ---- special-tax advance certificate ----------------------------------------------------------

Status kulonadoig(KeziKitoltes& k) {
    auto r = honapjai(k, {"akulonado", "kulonado"});
    if (!r) return r.error();
    VEXO_TRY(k.beir("kaossz", Value(osszeg(*r, "akulonado"))));
    return k.beir("kadoossz", Value(osszeg(*r, "kulonado")));
}

}  // namespace vexo::taxforms
