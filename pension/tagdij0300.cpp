#include "pension/tagdij0300.h"

#include <algorithm>

#include "platform/core/letters.h"
#include "platform/table/structure.h"
#include "platform/years/evtabla.h"
#include "shell/adoszvizsg.h"
#include "shell/helpers.h"

namespace vexo::pension {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;

namespace {

const Valtozat0300 k2006{"20060300", false, true,  true, true, true, true, "nypjvk06.dbf", "21",
                         {"21", "26", "36", "38", "39"}, {}, "20060300"};
const Valtozat0300 k2005{"20050300", true, false, false, false, false, false, "nypjvk.dbf", "45",
                         {"45", "46", "47"}, {"00", "03", "12", "13"}, "20040300"};

std::string lista_szoveg(const std::vector<std::string>& l) {
    std::string s;
    for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i];
    return s;
}

bool benne(const std::vector<std::string>& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }

}  // namespace

const Valtozat0300& v20060300() { return k2006; }
const Valtozat0300& v20050300() { return k2005; }
const Valtozat0300& valtozat0300_of(int ev) {
    return years::legkozelebbi(ev).menu.nyp_egyeni == k2006.nev ? k2006 : k2005;
}

std::vector<int> honapjai(const Valtozat0300& v, int p) {
    if (!v.negyedeves) return {p};
    return {3 * p - 2, 3 * p - 1, 3 * p};
}

bool idoszakban(const Valtozat0300& v, int ev, int p, const Date& d) {
    if (d.is_empty() || d.year() != ev) return false;
    for (int h : honapjai(v, p))
        if (d.month() == h) return true;
    return false;
}

std::vector<table::FieldDef> tagdij0300_mezok(const Valtozat0300& v) {
    std::vector<table::FieldDef> f = {{"v_nev", 'C', 50},    {"v_taj", 'C', 11},     {"v_irsz", 'C', 4},
                                      {"v_cim", 'C', 50},    {"v_ksh", 'C', 17},     {"v_adoszam", 'C', 13},
                                      {"v_banksz", 'C', 26}, {"id_ev", 'C', 4},      {"id_n_ev", 'C', 2},
                                      {"id_tip", 'C', 1},    {"asz_nev", 'C', 50},   {"asz_tel", 'C', 20}};
    if (v.masodik_mezok) f.push_back({"v_aszasz", 'C', 13});
    f.insert(f.end(), {{"p_nev", 'C', 50},     {"p_kod", 'C', 4},      {"j_fkod", 'C', 2},     {"j_kezd1", 'D', 8},
                       {"j_veg1", 'D', 8},     {"j_kod1", 'C', 2},     {"j_kezd2", 'D', 8},    {"j_veg2", 'D', 8},
                       {"j_kod2", 'C', 2},     {"a_evaalap", 'N', 9},  {"a_vallkiv", 'N', 9},  {"a_atalap", 'N', 9},
                       {"a_jaralap", 'N', 9},  {"a_tagdij", 'N', 9},   {"a_kieg", 'N', 9}});
    if (v.masodik_mezok) f.push_back({"a_kieg_sz", 'N', 5, 3});
    f.insert(f.end(), {{"a_ossztagd", 'N', 9}, {"a_kespot", 'N', 9}, {"a_befiz", 'N', 9}, {"a_visszat", 'N', 9},
                       {"a_visszau", 'N', 9}});
    if (v.masodik_mezok) f.push_back({"a_ekho", 'L', 1});
    f.push_back({"datum", 'D', 8});
    return f;
}

Result<std::unique_ptr<Tagdij0300>> Tagdij0300::nyit(const Valtozat0300& v, Kornyezet k) {
    std::unique_ptr<Tagdij0300> m(new Tagdij0300(v, std::move(k)));
    Kornyezet& e = m->k_;
    m->ev_ = e.g.ev;
    auto u = ugyfel(e.mappa, e.g);
    if (!u) return u.error();
    m->ugyfel_ = std::move(*u);
    auto alk = konyv_alkalmazottai(e.mappa, e.g);
    if (!alk) return alk.error();
    m->alk_ = std::move(*alk);
    auto ber = konyv_tabla(e.mappa, e.g, "ber.dbf", table::OpenMode::ReadOnly);
    if (!ber) return ber.error();
    m->ber_ = berek_szemelyenkent(*ber);
    auto kodok = kodtablak(e.mappa, e.g, v.jvk);
    if (!kodok) return kodok.error();
    m->jck_ = std::move(kodok->jck);
    m->jvk_ = std::move(kodok->jvk);
    auto nyp = penztar_lista(e.mappa);
    if (!nyp) return nyp.error();
    m->nyp_ = std::move(*nyp);
    auto t = table::create_temp(e.mappa.string(), tagdij0300_mezok(v));
    if (!t) return t.error();
    m->munkalt_ = std::move(*t);
    e.g.tempf[0] = fs::path(m->munkalt_->path()).stem().string();
    VEXO_TRY(m->munkalt_->append_blank());

    // The person: by the client's TAJ number where the return looks for it, else the first.
    int hol = m->alk_.empty() ? -1 : 0;
    if (v.taj_kereses && !m->alk_.empty()) {
        const std::string taj = shell::csakszam(m->ugyfel_.szoveg("tajszam"));
        hol = -1;
        for (size_t i = 0; i < m->alk_.size() && hol < 0; ++i)
            if (shell::csakszam(m->alk_[i].tajszam).rfind(taj, 0) == 0) hol = int(i);
        if (hol < 0) {
            hol = 0;
            e.p.message(Ikon::Informacio, "Magánnyugdíjpénztári bevallás",
                        "A TAJ-szám alapján nem találtam az egyéni vállalkozót az Alkalmazott törzsben!");
        }
    }
    m->szemely_ = hol;
    m->idoszak_ = 1;
    const UgyfelRekord& c = m->ugyfel_;
    (void)m->set("id_ev", Value(e.g.kev));
    (void)m->set("id_n_ev", Value(shell::strzero(Decimal(1), 2)));
    (void)m->set("id_tip", Value("T"));
    if (v.ugyfelbol) {
        (void)m->set("v_nev", Value(c.szoveg("nev")));
        (void)m->set("v_taj", Value(c.szoveg("tajszam")));
        (void)m->set("v_irsz", Value(c.szoveg("irsz")));
        (void)m->set("v_cim", Value(trim(c.szoveg("varos") + " " + c.szoveg("cim"))));
        (void)m->set("asz_nev", Value(c.szoveg("nev")));
    }
    (void)m->set("v_adoszam", Value(v.adoszam_szamjegy ? shell::csakszam(c.szoveg("adoszam")) : c.szoveg("adoszam")));
    (void)m->set("v_banksz", Value(c.szoveg("bankszla")));
    (void)m->set("asz_tel", Value(c.szoveg("telefon")));
    if (v.masodik_mezok) (void)m->set("v_aszasz", Value(shell::csakszam(c.szoveg("adoszam"))));
    m->szemely_adatai(!v.ugyfelbol);
    (void)m->set("datum", Value(e.ma));
    m->feltolt();
    return m;
}

Tagdij0300::~Tagdij0300() { k_.g.tempf[0].clear(); }

Value Tagdij0300::get(std::string_view mezo) const {
    auto v = munkalt_->get(mezo);
    return v ? *v : Value();
}

std::string Tagdij0300::szoveg(std::string_view mezo) const {
    Value v = get(mezo);
    return v.is_text() ? trim(v.text()) : std::string();
}

Status Tagdij0300::set(std::string_view mezo, Value v) { return munkalt_->set(mezo, std::move(v)); }

// The person's fund and relationship data (and, where the return takes them from the person,
// the proprietor's name, TAJ number and address and the data supplier's name).
void Tagdij0300::szemely_adatai(bool szemelyes) {
    if (szemely_ < 0) return;
    const Alkalmazott& a = alk_[size_t(szemely_)];
    if (szemelyes) {
        (void)set("v_nev", Value(a.nev));
        (void)set("v_taj", Value(a.tajszam));
        (void)set("v_irsz", Value(a.irszam));
        (void)set("v_cim", Value(trim(a.varos + " " + a.cim)));
        (void)set("asz_nev", Value(a.nev));
    }
    (void)set("p_nev", Value(a.mnynev));
    (void)set("p_kod", Value(a.mnykod));
    penztar_keres();
    (void)set("j_fkod", Value(a.nypjc));
    (void)set("j_kezd1", Value(a.nypbelep));
    (void)set("j_kod1", Value(v_.negyedeves ? a.nypjv : a.nypjv06));
    if (idoszakban(v_, ev_, idoszak_, a.belepdat)) (void)set("j_kezd1", Value(a.belepdat));
    (void)set("j_veg1", Value(idoszakban(v_, ev_, idoszak_, a.kilepdat) ? a.kilepdat : Date()));
}

void Tagdij0300::szemely_be(int index) {
    if (index < 0 || size_t(index) >= alk_.size()) return;
    szemely_ = index;
    szemely_adatai(!v_.ugyfelbol);
    feltolt();
}

void Tagdij0300::idoszak_be(int p) {
    idoszak_ = p;
    if (szemely_ >= 0) {
        const Alkalmazott& a = alk_[size_t(szemely_)];
        (void)set("j_kezd1", Value(idoszakban(v_, ev_, p, a.belepdat) ? a.belepdat : Date()));
        (void)set("j_veg1", Value(idoszakban(v_, ev_, p, a.kilepdat) ? a.kilepdat : Date()));
    }
    (void)set("id_n_ev", Value(shell::strzero(Decimal(p), 2)));
    feltolt();
}

void Tagdij0300::feltolt() {
    Decimal vallkiv, tagdij, kieg, szaz;
    bool elso = true;
    if (szemely_ >= 0) {
        const auto hon = honapjai(v_, idoszak_);
        auto it = ber_.find(alk_[size_t(szemely_)].sorsz);
        if (it != ber_.end())
            for (const BerSor& b : it->second) {
                if (std::find(hon.begin(), hon.end(), b.ho) == hon.end()) continue;
                if (v_.negyedeves) {
                    vallkiv += b.bruttober;
                    tagdij += b.nyugjar2;
                } else {
                    vallkiv += b.anyugjar2 + b.amnyugjar2;
                    tagdij += b.nyugjar2 + b.mnyugjar2;
                }
                kieg += b.mvkiego;
                if (elso) szaz = b.mvkiegsz;
                elso = false;
            }
    }
    (void)set("a_evaalap", Value(Decimal(0)));
    (void)set("a_vallkiv", Value(vallkiv));
    (void)set("a_atalap", Value(Decimal(0)));
    (void)set("a_jaralap", Value(vallkiv));
    (void)set("a_tagdij", Value(tagdij));
    (void)set("a_kieg", Value(kieg));
    if (v_.masodik_mezok) (void)set("a_kieg_sz", Value(szaz));
    (void)set("a_ossztagd", Value(tagdij + kieg));
    (void)set("a_kespot", Value(Decimal(0)));
    (void)set("a_befiz", Value(tagdij + kieg));
    (void)set("a_visszat", Value(Decimal(0)));
    (void)set("a_visszau", Value(Decimal(0)));
}

void Tagdij0300::penztar_keres() {
    const std::string kod = szoveg("p_kod");
    if (kod.empty()) {
        (void)set("p_nev", Value(std::string()));
        return;
    }
    for (const KodSor& s : nyp_)
        if (s.kod.rfind(kod, 0) == 0) {
            (void)set("p_nev", Value(s.megnev));
            return;
        }
}

void Tagdij0300::valasztott(std::string_view mezo, const std::string& kod) {
    (void)set(mezo, Value(trim(kod)));
    if (mezo == "p_kod") penztar_keres();
}

bool Tagdij0300::elhagy(std::string_view mezo) {
    if (mezo == "id_tip") {
        const std::string t = upper_case(szoveg("id_tip"));
        (void)set("id_tip", Value(t));
        if (auto e = bevtip_ellenoriz(t)) {
            k_.p.message(Ikon::Figyelmeztetes, e->cim, e->szoveg);
            (void)set("id_tip", Value(e->ertek));
            return false;
        }
        return true;
    }
    auto kod = [&](const std::vector<KodSor>& tabla, const std::optional<std::string>& ures, const std::string& csere,
                   const char* uzenet) {
        KodEredmeny e = kod_ellenoriz(tabla, szoveg(mezo), ures, csere);
        (void)set(mezo, Value(e.ertek));
        if (e.elfogadva) {
            if (!e.jelzes.empty() && k_.jelzes) k_.jelzes(e.jelzes);
            return true;
        }
        k_.p.message(Ikon::Figyelmeztetes, "Hiba!", uzenet);
        return false;
    };
    if (mezo == "j_fkod") return kod(jck_, std::string("00"), "00", "Nem létező jogcímkód kód!");
    if (mezo == "j_kod1" || mezo == "j_kod2") return kod(jvk_, std::nullopt, v_.csere, "Nem létező jogviszonykód!");
    return true;
}

std::optional<std::string> Tagdij0300::nyomtat() {
    auto folytat = [&](const std::string& szoveg) {
        return k_.p.question(Ikon::Figyelmeztetes, "ADATHIBA!", szoveg, false);
    };
    if (!shell::tajvizsg(szoveg("v_taj")) && !folytat("Hibás tajszám! Folytassuk?")) return std::string("v_taj");
    if (!v_.forg.empty() && !benne(v_.forg, szoveg("j_fkod")) &&
        !folytat("A forgalomkód ebben a bevallásban csak " + lista_szoveg(v_.forg) + " lehet! Folytassuk?"))
        return std::string("j_fkod");
    for (const char* m : {"j_kod1", "j_kod2"}) {
        const std::string k = szoveg(m);
        if (!k.empty() && !benne(v_.jogv, k) &&
            !folytat("A jogcímkód ebben a bevallásban csak " + lista_szoveg(v_.jogv) + " lehet! Folytassuk?"))
            return std::string(m);
    }
    int db = 1;
    if (v_.peldany && k_.p.question(Ikon::Kerdes, "Nyomtatás", "Két példányban nyomtassuk?", true)) db = 2;
    Status st;
    shell::ListVariables vars({});
    for (int i = 0; st.ok() && i < db && k_.nyomtato; ++i) st = k_.nyomtato(v_.lap, *munkalt_, vars, {});
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) k_.p.message(Ikon::Hiba, "Hiba!", st.error().message);
    return std::nullopt;
}

}  // namespace vexo::pension
