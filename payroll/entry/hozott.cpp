#include "payroll/entry/hozott.h"

#include <algorithm>

#include "payrollcore/settings/core.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::entry {

namespace {

constexpr const char* k12 = "999 999 999 999";
constexpr const char* k9 = "999 999 999";
constexpr const char* k8 = "99 999 999";
constexpr const char* kNap = "999";
constexpr const char* kHo = "99";

bool in(std::string_view f, std::initializer_list<std::string_view> l) {
    return std::find(l.begin(), l.end(), f) != l.end();
}

std::vector<Mezo> mezok_of(Generacio g) {
    const bool to06 = g == Generacio::G01 || g == Generacio::G04;
    std::vector<Mezo> m;
    if (to06)
        for (auto [f, c] : {std::pair{"ledolgnap", "Ledolgozott nap:"}, {"nemtnap", "Fizetett szab.:"},
                            {"fizunnepn", "Fizetett ünnep:"}, {"bszn", "Betegszabadság:"}, {"tappenzn", "Táppénz:"},
                            {"fiznszabn", "Fiz. nélküli szab.:"}, {"fizigtavn", "Fiz. igazolt táv.:"}})
            m.push_back({f, c, kNap});
    m.push_back({"alapber", "Rendszeres jövedelem:", k12});
    m.push_back({"fizunnep", "Fizetett szab. / Fizetett ünnep:", k12});
    m.push_back({"bsz", "Betegszabadság:", k12});
    m.push_back({"kiegfiz", "Egyéb kiegészítő jövedelem:", k12});
    m.push_back({"bruttober", "Bruttó bér:", k12, true});
    if (g == Generacio::G07 || g == Generacio::G10) {
        m.push_back({"nyatnvj",
                     g == Generacio::G07 ? "Nyugdíj, egyéb adót. nem vis. jár.:" : "Adóterhet nem viselő járandóság:", k12});
        m.push_back({"nyatnvjado", "Adóterhet nem vis. jár. adója:", k12});
    }
    if (g == Generacio::G07) m.push_back({"nyj25", "Családi pótlék 50%-a:", k12});
    if (g == Generacio::G10) {
        m.push_back({"ovadoalap", "Összevont adóalap:", k8, true});
        m.push_back({"adoakieg", "Adóalap kiegészítés (27%):", k8, true});
    }
    m.push_back({"szjaalap", "SZJA alap:", k12, true});
    m.push_back({"szja", "SZJA összege:", k12});
    if (to06) m.push_back({"nyj25", "- Nyugdíjjár. adókedvezm.:", k12});
    if (g == Generacio::G07) m.push_back({"mnyj25", "- Tagdíjkieg. adókedvezm.:", k12});
    m.push_back({"hozaji", "- Adójóváírás (hó/össz.):", kHo});
    m.push_back({"adojovo", "", k12});
    if (g == Generacio::G04 || g == Generacio::G07) {
        m.push_back({"hozkaji", "- Kieg. adójóv. (hó/össz.):", kHo});
        m.push_back({"kadojovo", "", k12});
    }
    m.push_back({"csalkedv", "- Családi kedvezmény:", k12});
    m.push_back({"szjacsok", "- Egyéb SZJA csökk. tételek:", k12});
    m.push_back({"fizszja", "Fizetendő SZJA:", k12, true});
    if (to06) {
        m.push_back({"nyugjar", "Nyugdíjjárulék:", k12, false, false, "nyj1"});
        m.push_back({"nyugjar2", "Magánnyugd.p. tagdíj:", k12, false, false, "nyj2"});
        m.push_back({"nyugjar3", "Egészségbizt. járulék:", k12, false, false, "nyj3"});
        m.push_back({"mvalljar", "Munkavállalói járulék:", k12, false, false, "mvj"});
        m.push_back({"nyugjarm", "Önkéntes nyugdíjp. bef.:", k12, false, false, "mnypszaz"});
        m.push_back({"elev", "Levonás / Letiltás:", k12});
        if (g == Generacio::G01) {
            m.push_back({"tb", tb_felirat(false), k9, false, false, "tbszaz"});
        } else {
            m.push_back({"tbnyj", "TB jár. (NyB):", k8, false, false, "tbnyb"});
            m.push_back({"tbeb", "TB jár. (EB):", k8, false, false, "tbeb"});
            m.push_back({"ebjar", "Baleseti jár.:", k8, false, false, "bj"});
        }
        m.push_back({"euhozz", g == Generacio::G01 ? "EÜ. hozzájárulás (nap/Ft):" : "EÜ. hozzájárulás:", k9});
        m.push_back({"madjar", "Munkaadói járulék:", k12, false, false, "madoi"});
        m.push_back({"összeslev", "Összes levonás:", k12, true});
        m.push_back({"kifiz", "Kifizetendő:", k9, true});
    }
    return m;
}

Decimal v(const Mezok& m, std::string_view f) {
    auto it = m.find(f);
    return it == m.end() ? Decimal(0) : it->second;
}

}  // namespace

std::string maszk_of(int digits) {
    std::string m;
    for (int i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) m += ' ';
        m += '9';
    }
    return m;
}

int jegyek_of(std::string_view maszk) { return int(std::count(maszk.begin(), maszk.end(), '9')); }

Lepesek HozottGeneracio::lepesek(std::string_view f) const {
    const bool to06 = g == Generacio::G01 || g == Generacio::G04;
    const Lepesek mind{true, true, true, to06};
    const Lepesek ado{false, false, true, to06};
    if (in(f, {"alapber", "fizunnep", "bsz", "kiegfiz"})) return mind;
    if (in(f, {"nyatnvj", "nyatnvjado"})) return to06 ? Lepesek{} : mind;
    if (f == "nyj25") return g == Generacio::G07 ? mind : (to06 ? ado : Lepesek{});
    if (in(f, {"szja", "adojovo", "csalkedv", "szjacsok"})) return ado;
    if (f == "kadojovo") return g == Generacio::G04 || g == Generacio::G07 ? ado : Lepesek{};
    if (f == "mnyj25") return g == Generacio::G07 ? ado : Lepesek{};
    if (in(f, {"nyugjar", "nyugjar2", "nyugjar3", "mvalljar", "nyugjarm", "elev", "madjar"})) return to06 ? ado : Lepesek{};
    if (f == "ebjar") return g == Generacio::G04 ? ado : Lepesek{};
    return {};
}

const HozottGeneracio& hozott_generacio(Generacio g) {
    static const HozottGeneracio gs[] = {{Generacio::G01, "berbhoz", mezok_of(Generacio::G01)},
                                         {Generacio::G04, "berbhoz04", mezok_of(Generacio::G04)},
                                         {Generacio::G07, "berbhoz07", mezok_of(Generacio::G07)},
                                         {Generacio::G10, "berbhoz10", mezok_of(Generacio::G10)}};
    return gs[int(g)];
}

const HozottGeneracio* hozott_generacio(int year) {
    // The generation whose form the year's row names for the pay brought forward.
    const std::string_view urlap = years::legkozelebbi(year).hozott;
    for (Generacio g : {Generacio::G01, Generacio::G04, Generacio::G07, Generacio::G10})
        if (hozott_generacio(g).nev == urlap) return &hozott_generacio(g);
    return nullptr;
}

std::optional<std::string> berbeall_tabla(int year) {
    const HozottGeneracio* g = hozott_generacio(year);
    if (!g || (g->g != Generacio::G01 && g->g != Generacio::G04)) return std::nullopt;
    return std::string(years::legkozelebbi(year).lista_beallitas);
}

std::string tb_felirat(bool baleseti) { return baleseti ? "Baleseti járulék:" : "TB járulék:"; }
std::string tb_arany(bool baleseti) { return baleseti ? "bj" : "tbszaz"; }

std::string hozott_cim(int mode) {
    if (mode == 2) return "Hozott béradatok módosítása";
    if (mode == 3) return "Hozott béradatok megtekintése";
    return "Hozott béradatok felvitele";
}

void hozott_szamol(const HozottGeneracio& g, Mezok& m, std::string_view mezo, const Decimal& adoakieg) {
    const Lepesek l = g.lepesek(mezo);
    if (l.brutto) m["bruttober"] = v(m, "alapber") + v(m, "fizunnep") + v(m, "bsz") + v(m, "kiegfiz");
    if (l.alap) {
        if (g.g == Generacio::G10) {
            m["ovadoalap"] = v(m, "bruttober");
            m["adoakieg"] = szazalek(v(m, "ovadoalap"), adoakieg);
            m["szjaalap"] = v(m, "ovadoalap") + v(m, "adoakieg");
        } else {
            m["szjaalap"] = v(m, "bruttober");
        }
    }
    if (l.ado) {
        Decimal credits = v(m, "adojovo") + v(m, "csalkedv") + v(m, "szjacsok");
        if (g.g == Generacio::G01 || g.g == Generacio::G04) credits += v(m, "nyj25");
        if (g.g == Generacio::G04 || g.g == Generacio::G07) credits += v(m, "kadojovo");
        if (g.g == Generacio::G07) credits += v(m, "mnyj25");
        m["fizszja"] = v(m, "szja") - credits;
    }
    if (l.netto) {
        m["kifiz"] = v(m, "bruttober") - v(m, "nyugjar") - v(m, "nyugjar2") - v(m, "nyugjar3") - v(m, "nyugjarm") -
                     v(m, "mvalljar") - v(m, "fizszja") - v(m, "elev");
        m["összeslev"] = v(m, "bruttober") - v(m, "kifiz");
    }
}

// ---- the legacy hand entry ----

const std::vector<Mezo>& regi_mezok() {
    static const std::vector<Mezo> m = {
        {"ledolgnap", "Ledolgozott/nem termelő nap:", "99"},
        {"nemtnap", "", "99"},
        {"alapber", "Alapbér (rendszeres jöv.):", k12},
        {"fizunnep", "Fizetett ünnep:", k12},
        {"kiegfiz", "Egyéb kiegészítő jövedelem:", k12},
        {"bruttober", "Bruttó bér:", k12, true},
        {"szjacsok", "SZJA csökkentő tételek:", k12},
        {"szjaalap", "SZJA alap:", k12, true},
        {"szja", "SZJA összege:", k12},
        {"nyugjar", "Nyugdíjjárulék 2%, 6%:", k12},
        {"nyugjar2", "", k12},
        {"nyugjar3", "Egészségbizt. járulék 3%:", k12},
        {"mvalljar", "Munkavállalói járulék:", k12},
        {"tb", "Bef. TB jár. 33%, EÜ hozzájár.:", k9},
        {"euhozz", "", k9},
        {"összeslev", "Összes levonás:", k12, true},
        {"kifiz", "Kifizetendő:", k9, true},
    };
    return m;
}

void regi_szamol(Mezok& m, std::string_view f, const RegiKulcsok& k) {
    const bool gross = in(f, {"alapber", "fizunnep", "kiegfiz"});
    if (gross) m["bruttober"] = v(m, "alapber") + v(m, "fizunnep") + v(m, "kiegfiz");
    const bool base = gross || f == "szjacsok";
    if (base) {
        const Decimal b = v(m, "bruttober");
        m["szjaalap"] = b - v(m, "szjacsok");
        m["nyugjar"] = szazalek(b, k.nyj);
        m["nyugjar2"] = szazalek(b, k.nyj2);
        m["nyugjar3"] = szazalek(b, k.nyj3);
        m["tb"] = szazalek(b, k.tb);
        m["mvalljar"] = szazalek(b, k.mvj);
    }
    if (base || in(f, {"szja", "nyugjar", "nyugjar2", "nyugjar3", "mvalljar", "tb", "euhozz"})) {
        m["összeslev"] = v(m, "szja") + v(m, "nyugjar") + v(m, "nyugjar2") + v(m, "nyugjar3") + v(m, "mvalljar");
        m["kifiz"] = v(m, "bruttober") - v(m, "összeslev");
    }
}

}  // namespace vexo::payroll::entry
