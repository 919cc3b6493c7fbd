#include "vat/afaonyil.h"

#include <algorithm>
#include <array>

#include "shell/fields.h"
#include "platform/years/evtabla.h"
#include "shell/helpers.h"
#include "vat/afaszabaly.h"
#include "vat/afabevkeret.h"
#include "vat/osszesito.h"

namespace vexo::vat {

namespace fs = std::filesystem;
using cashbook::Bejegyzes;
using shell::Sorveg;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

// The first n characters (not bytes), trailing blanks dropped.
std::string elso(std::string_view s, size_t n) {
    std::u32string u = shell::text::to_u32(s);
    if (u.size() > n) u.resize(n);
    while (!u.empty() && u.back() == U' ') u.pop_back();
    return shell::text::to_utf8(u);
}

std::string yy_of(int ev) { return years::szoveg(ev).substr(2, 2); }

const std::array<OnyilRekord, 5> kRekordok = {{
    {"afaonyil12", OnyilForma::A60, OnyilMod::Sorok, "afaonyil10", "&Exp. ÁNYK-ba", ""},
    {"afaonyil10", OnyilForma::A60_10, OnyilMod::Sorok, "afaonyil10", "&Exp. ABEV-be", ""},
    {"afaonyil09", OnyilForma::A60_09, OnyilMod::NullaAfa, "afaonyil", "&Exp. ABEV-be", ""},
    {"afaonyil08", OnyilForma::A60_08, OnyilMod::NullaAfa, "afaonyil", "&Exp. ABEV-be",
     "08A60 exportálása az ABEV nyomtatványkitöltő programba"},
    {"afaonyil", OnyilForma::Regi, OnyilMod::Irany, "afaonyil", "&Exp. ABEV-be", "Exportálás az ABEV nyomtatványkitöltő programba"},
}};

// Sheet 01 of 10A60, 11A60, 09A60 and 08A60, and the one sheet of 0760 and 0761: the field
// codes of the country and of the EU VAT number on lines 1-24 follow no rule.
constexpr std::array<int, 24> kF01Orszag = {19, 32, 33, 34, 35, 36, 48, 47, 51, 50, 49, 54,
                                            53, 52, 84, 83, 82, 87, 86, 85, 90, 89, 88, 92};
constexpr std::array<int, 24> kF01Kadosz = {21, 37, 38, 39, 40, 41, 55, 56, 57, 58, 59, 60,
                                            61, 62, 80, 79, 78, 77, 81, 95, 94, 93, 98, 97};

SorKod harmas(int alap) { return {alap, alap + 1, alap + 2}; }

SorKod f01(int l, int osszeg_alap) {
    return {kF01Orszag[size_t(l - 1)], kF01Kadosz[size_t(l - 1)], osszeg_alap + l};
}

}  // namespace

// ---- Rule records ------------------------------------------------------------------------------

const OnyilRekord* onyil_rekord(std::string_view nev) {
    for (const OnyilRekord& r : kRekordok)
        if (nev == r.nev) return &r;
    return nullptr;
}

const OnyilRekord& onyil_rekord_ev(int ev) {
    const OnyilRekord* r = onyil_rekord(years::legkozelebbi(ev).afaosszesito);
    return r ? *r : kRekordok[4];
}

std::string onyil_kod(const OnyilRekord& r, int ev, int irany) {
    switch (r.forma) {
        case OnyilForma::A60: return yy_of(ev) + "A60";
        case OnyilForma::A60_10: return onyil_kod_1011(ev);
        case OnyilForma::A60_09: return "09A60";
        case OnyilForma::A60_08: return "08A60";
        case OnyilForma::Regi: return irany == 2 ? "0761" : "0760";
    }
    return {};
}

std::vector<std::string> onyil_fajtak(const OnyilRekord& r) {
    switch (r.mod) {
        case OnyilMod::Sorok:
            return {"Term&ékértékesítés", "Termék&beszerzés", "Szolgáltatásnyújtás", "Szolgáltatás igénybevétel"};
        case OnyilMod::NullaAfa: return {"Term&ékértékesítés", "Termék&beszerzés"};
        case OnyilMod::Irany: return {"Termékértékesítés (xx6&0)", "Termékbeszerzés (xx6&1)"};
    }
    return {};
}

// ---- Summing -----------------------------------------------------------------------------------

OnyilSzamolo::OnyilSzamolo(OnyilMod mod, std::map<int64_t, OnyilPartner> partnerek, std::map<std::string, OnyilRovat> rovatok,
                           bool bevet)
    : mod_(mod), partnerek_(std::move(partnerek)), rovatok_(std::move(rovatok)), bevet_(bevet) {}

bool OnyilSzamolo::valaszt(const Bejegyzes& b, const Date& tol, const Date& ig) const {
    // An entry without a VAT due date lies in no period, even when a bound is left empty.
    if (b.afaesed.is_empty() || b.afaesed < tol || b.afaesed > ig || b.cegkod == 0) return false;
    if (mod_ == OnyilMod::NullaAfa && !b.afaossz.is_zero()) return false;
    if (mod_ == OnyilMod::Irany && b.bevet != bevet_) return false;
    return true;
}

void OnyilSzamolo::add(const OnyilPartner& p, int fajta, const Decimal& netto) {
    // Rows are keyed by EU VAT number, not by partner: the first partner names the row.
    std::string kadosz = elso(p.kadoszam, 15);
    auto [it, uj] = index_.try_emplace({fajta, kadosz}, sorok_.size());
    if (uj) sorok_.push_back(OnyilSor{elso(p.orszkod, 2), kadosz, elso(p.partnev, 30), 0, Decimal(), fajta});
    OnyilSor& s = sorok_[it->second];
    s.osszeg = s.osszeg + netto;
    ++s.tsz;
}

void OnyilSzamolo::hozzaad(const Bejegyzes& b) {
    auto p = partnerek_.find(b.cegkod);
    if (p == partnerek_.end() || !p->second.onyil) return;
    if (mod_ != OnyilMod::Sorok) {
        add(p->second, mod_ == OnyilMod::NullaAfa ? (b.bevet ? 1 : 2) : 0, b.nettossz);
        return;
    }
    for (const cashbook::Sor& s : b.sorok) {
        std::string kod = trim(s.rovat);
        if (kod.empty()) continue;
        auto r = rovatok_.find(kod);
        if (r == rovatok_.end()) continue;
        // The goods flag is tested first: a code with both flags counts as goods.
        int fajta = r->second.kozterm ? (b.bevet ? 1 : 2) : r->second.kozszolg ? (b.bevet ? 3 : 4) : 0;
        if (fajta) add(p->second, fajta, s.netto);
    }
}

std::vector<OnyilSor> OnyilSzamolo::sorok() const {
    std::vector<OnyilSor> r = sorok_;
    if (mod_ == OnyilMod::Sorok)
        std::stable_sort(r.begin(), r.end(), [](const OnyilSor& a, const OnyilSor& b) {
            return a.fajta != b.fajta ? a.fajta < b.fajta : a.kadosz < b.kadosz;
        });
    return r;
}

Result<std::map<int64_t, OnyilPartner>> onyil_partnerek(const std::string& hovap) {
    std::map<int64_t, OnyilPartner> out;
    auto c = Cursor::open(hovap, OpenMode::Shared);
    if (!c) return Error(c.error().kind, "A partnertörzs nem nyitható meg: " + c.error().message, c.error().sys_errno);
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        auto a = c->get("partazon");
        if (a && a->is_numeric())
            if (auto kod = a->as_decimal().round(0).to_int64(); kod && !out.count(*kod))
                out.emplace(*kod, OnyilPartner{shell::field_bool(*c, "onyil"), trim(shell::field_text(*c, "kadoszam")),
                                               trim(shell::field_text(*c, "orszkod")), trim(shell::field_text(*c, "partnev"))});
        VEXO_TRY(c->skip());
    }
    return out;
}

Result<std::map<std::string, OnyilRovat>> onyil_rovatok(const std::string& path) {
    std::map<std::string, OnyilRovat> out;
    auto c = Cursor::open(path, OpenMode::Shared);
    if (!c) return Error(c.error().kind, "A rovatszámok nem nyithatók meg: " + c.error().message, c.error().sys_errno);
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        out.try_emplace(trim(shell::field_text(*c, "rovatszam")),
                        OnyilRovat{shell::field_bool(*c, "kozterm"), shell::field_bool(*c, "kozszolg")});
        VEXO_TRY(c->skip());
    }
    return out;
}

// ---- The result table --------------------------------------------------------------------------

std::vector<table::FieldDef> onyil_mezok(OnyilMod mod) {
    std::vector<table::FieldDef> m = {{"okod", 'C', 2},  {"kadosz", 'C', 15}, {"nev", 'C', 30},
                                      {"tsz", 'N', 8},   {"osszeg", 'N', 12}};
    if (mod == OnyilMod::Sorok) m.push_back({"beszerz", 'N', 1});
    if (mod == OnyilMod::NullaAfa) m.push_back({"beszerz", 'L', 1});
    return m;
}

Status onyil_tablaba(Cursor& c, OnyilMod mod, const std::vector<OnyilSor>& sorok) {
    for (const OnyilSor& s : sorok) {
        table::FieldValues v = {{"okod", s.okod}, {"kadosz", s.kadosz}, {"nev", s.nev}, {"tsz", Value(s.tsz)}, {"osszeg", s.osszeg}};
        if (mod == OnyilMod::Sorok) v.push_back({"beszerz", Value(s.fajta)});
        if (mod == OnyilMod::NullaAfa) v.push_back({"beszerz", Value(s.fajta == 2)});
        if (Status st = c.append(v); !st.ok())
            return Error(st.error().kind, "A(z) " + s.kadosz + " közösségi adószám sora nem írható: " + st.error().message);
    }
    return c.go_top();
}

Result<std::vector<OnyilSor>> onyil_tablabol(const Cursor& forras, OnyilMod mod) {
    auto c = forras.again();
    if (!c) return c.error();
    VEXO_TRY(c->set_order(""));
    std::vector<OnyilSor> out;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        OnyilSor s{trim(shell::field_text(*c, "okod")), trim(shell::field_text(*c, "kadosz")), shell::field_text(*c, "nev")};
        auto t = c->get("tsz");
        auto o = c->get("osszeg");
        if (t && t->is_numeric()) s.tsz = t->as_decimal().to_int64().value_or(0);
        if (o && o->is_numeric()) s.osszeg = o->as_decimal();
        if (mod == OnyilMod::Sorok) s.fajta = shell::field_int(*c, "beszerz");
        if (mod == OnyilMod::NullaAfa) s.fajta = shell::field_bool(*c, "beszerz") ? 2 : 1;
        out.push_back(std::move(s));
        VEXO_TRY(c->skip());
    }
    return out;
}

void onyil_szur(Cursor& c, OnyilMod mod, int fajta) {
    if (mod == OnyilMod::Irany || fajta == 0) {
        c.set_filter({});
        return;
    }
    c.set_filter([mod, fajta](const table::Record& r) {
        auto v = r.get("beszerz");
        if (!v.ok()) return false;
        if (mod == OnyilMod::NullaAfa) return v->type() == ValueType::Logical && v->logical() == (fajta == 2);
        return v->is_numeric() && v->as_decimal() == Decimal(fajta);
    });
}

// ---- Sheet codes -------------------------------------------------------------------------------

SorKod a60_kod(int fajta, int l) {
    static constexpr std::array<std::pair<int, int>, 4> alap = {{{1713, 12}, {2059, 12}, {2380, 9}, {2629, 9}}};
    auto [a, lepes] = alap[size_t(fajta - 1)];
    return harmas(a + lepes * (l - 1));
}

SorKod a60_10_kod(int fajta, int l) {
    switch (fajta) {
        case 1: return f01(l, 377);
        case 2: return harmas(9168 + 5 * (l - 1));
        case 3: return harmas((l <= 12 ? 9494 : 9493) + 11 * (l - 1));
        default: return harmas((l <= 12 ? 10080 : 10079) + 8 * (l - 1));
    }
}

SorKod a60_08_kod(int fajta, int l) {
    if (fajta == 1) return f01(l, 377);
    int a = 765 + 8 * (l - 1);
    return {a, a + 1, l <= 9 ? a + 2 : 403 + (l - 10)};
}

SorKod regi_kod(int irany, int l) { return f01(l, irany == 2 ? 393 : 377); }

SorKod onyil_sorkod(const OnyilRekord& r, int fajta, int l) {
    switch (r.forma) {
        case OnyilForma::A60: return a60_kod(fajta, l);
        case OnyilForma::A60_10:
        case OnyilForma::A60_09: return a60_10_kod(fajta, l);
        case OnyilForma::A60_08: return a60_08_kod(fajta, l);
        case OnyilForma::Regi: return regi_kod(fajta, l);
    }
    return {};
}

// ---- The client block --------------------------------------------------------------------------

std::string onyil_aktazon(const fs::path& adatmappa) {
    auto c = Cursor::open((adatmappa / "conf.dbf").string(), OpenMode::Shared);
    if (!c || !c->go_top().ok() || c->eof()) return {};
    return trim(shell::field_text(*c, "aktazon"));
}

Result<OnyilUgyfel> onyil_ugyfel(const fs::path& adatmappa, std::string_view aktazon) {
    // The VAT return's client block; a client the table lacks is named, never written empty.
    auto a = afabev_ugyfel(adatmappa, aktazon);
    if (!a) return a.error();
    const cashbook::KataUgyfel& k = a->alap;
    // The parts of a private person's name are written only by these sheets.
    return OnyilUgyfel{k.nev,       trim(a->nev_t), trim(a->nev_v), trim(a->nev_k), a->kadoszam, k.adoazon,
                       k.irsz,      k.varos,        k.cim_ktnev,    k.ktjelleg,     k.cim_hsz,   k.cim_ep,
                       k.cim_lh,    k.cim_em,       k.cim_ajto,     k.telefon,      k.kapcsolat};
}

// ---- The import file ---------------------------------------------------------------------------

namespace {

// The seat or mailing address from its first code: postcode and town end CR, the rest CR LF.
void cim(shell::ImpFajl& f, int elso_kod, const OnyilUgyfel& u) {
    const std::string ertek[9] = {u.irsz, u.varos, u.cim_ktnev, u.ktjelleg, u.cim_hsz, u.cim_ep, u.cim_lh, u.cim_em, u.cim_ajto};
    for (int i = 0; i < 9; ++i) {
        f.sorveg(i < 2 ? Sorveg::Cr : Sorveg::CrLf);
        f.szoveg(std::to_string(elso_kod + i), ertek[i]);
    }
}

// 1084 ... 20 of 10A60 and 09A60.
void fo_10(shell::ImpFajl& f, const OnyilUgyfel& u, const Date& tol, const Date& ig) {
    f.sorveg(Sorveg::Cr);
    f.azonosito("1084", u.kadoszam);
    f.azonosito("1082", u.adoazon);
    f.szoveg("7635", u.nev);
    f.szoveg("9048", u.irsz);
    f.szoveg("9049", u.varos);
    f.sorveg(Sorveg::CrLf);
    const std::string ertek[7] = {u.cim_ktnev, u.ktjelleg, u.cim_hsz, u.cim_ep, u.cim_lh, u.cim_em, u.cim_ajto};
    for (int i = 0; i < 7; ++i) f.szoveg(std::to_string(9050 + i), ertek[i]);
    f.azonosito("1097", u.telefon);
    f.szoveg("1098", u.kapcsolat);
    f.datum("17", tol);
    f.datum("20", ig);
}

// Place and date of signing.
void alairas(shell::ImpFajl& f, const OnyilUgyfel& u, const Date& ma) {
    f.sorveg(Sorveg::Cr);
    f.szoveg("23", u.varos);
    f.sorveg(Sorveg::CrLf);
    f.datum("24", ma);
}

// The main sheet of <yy>A60 and 11A60.
void fo_a60(shell::ImpFajl& f, int ev, const OnyilUgyfel& u, const Date& tol, const Date& ig) {
    f.sorveg(Sorveg::Cr);
    f.azonosito("23805", u.kadoszam);
    f.azonosito("23806", u.adoazon);
    f.sorveg(Sorveg::CrLf);
    // A private person's name in its three parts.
    if (u.nev_v.empty() && u.nev_k.empty()) {
        f.szoveg("23815", u.nev);
    } else {
        f.szoveg("23811", u.nev_t);
        f.szoveg("23812", u.nev_v);
        f.szoveg("23813", u.nev_k);
    }
    if (onyil_cimek(ev)) {
        cim(f, 23818, u);
        cim(f, 23829, u);
    }
    f.sorveg(Sorveg::CrLf);
    f.azonosito("23839", u.telefon);
    f.szoveg("23838", u.kapcsolat);
    f.datum("23335", tol);
    f.datum("23336", ig);
}

// 5 ... 24 of 08A60 and 0760 (`kodok` the codes of postcode ... contact), 0761.
void fo_regi(shell::ImpFajl& f, const std::array<int, 11>& kodok, const OnyilUgyfel& u, const Date& tol, const Date& ig,
             const Date& ma) {
    f.sorveg(Sorveg::Cr);
    f.azonosito("5", u.kadoszam);
    f.szoveg("6", u.nev);
    const std::string ertek[9] = {u.irsz, u.varos, u.cim_ktnev, u.ktjelleg, u.cim_hsz, u.cim_ep, u.cim_lh, u.cim_em, u.cim_ajto};
    for (int i = 0; i < 9; ++i) {
        f.sorveg(i < 2 ? Sorveg::Cr : Sorveg::CrLf);
        f.szoveg(std::to_string(kodok[size_t(i)]), ertek[i]);
    }
    f.azonosito(std::to_string(kodok[9]), u.telefon);
    f.szoveg(std::to_string(kodok[10]), u.kapcsolat);
    f.datum("17", tol);
    f.datum("20", ig);
    alairas(f, u, ma);
}

}  // namespace

shell::ImpFajl onyil_fajl(const OnyilRekord& r, int ev, int irany, const OnyilUgyfel& u,
                          const std::vector<OnyilSor>& sorok, const Date& tol, const Date& ig, const Date& ma) {
    const std::string kod = onyil_kod(r, ev, irany);
    const int n = int(sorok.size());
    int alap = 0, lapok = 0;
    switch (r.forma) {
        case OnyilForma::A60: alap = 110, lapok = 4; break;
        case OnyilForma::A60_10: alap = kod == "10A60" ? 100 : 110, lapok = 4; break;
        case OnyilForma::A60_09: alap = 40, lapok = 2; break;
        case OnyilForma::A60_08: alap = 23, lapok = 2; break;
        case OnyilForma::Regi: alap = 22, lapok = 1; break;
    }
    shell::ImpFajl f(kod, alap + 3 * n);
    f.fejlec_sorveg(Sorveg::Cr);
    f.d_lapok_szama(lapok);
    // The kinds' rows apart, each in table order; a kind without rows still has one page.
    std::vector<std::vector<const OnyilSor*>> fajtak(size_t(lapok) + 1);
    for (const OnyilSor& s : sorok) {
        size_t k = r.mod == OnyilMod::Irany ? 1 : size_t(s.fajta);
        if (k >= 1 && k < fajtak.size()) fajtak[k].push_back(&s);
    }
    for (int k = 1; k <= lapok; ++k) {
        std::string lap = r.forma == OnyilForma::Regi ? "01" : kod + "-0" + std::to_string(k);
        f.d_lap(k, lap, shell::lapszam(int(fajtak[size_t(k)].size()), 24));
    }
    const std::string nev = trim(u.nev);
    switch (r.forma) {
        case OnyilForma::A60:
        case OnyilForma::A60_10:
        case OnyilForma::A60_09: f.info(shell::impinfo(nev, {kod + "-as bevallás"})); break;
        case OnyilForma::A60_08: f.info(nev + " - 08A60-as bevallás"); break;
        case OnyilForma::Regi: f.info(nev + (irany == 2 ? " - 61-es bevallás" : " - 60-as bevallás")); break;
    }

    switch (r.forma) {
        case OnyilForma::A60: fo_a60(f, ev, u, tol, ig); break;
        case OnyilForma::A60_10:
            if (kod == "10A60") fo_10(f, u, tol, ig);
            else fo_a60(f, ev, u, tol, ig);
            break;
        case OnyilForma::A60_09:
            fo_10(f, u, tol, ig);
            alairas(f, u, ma);
            break;
        case OnyilForma::A60_08: fo_regi(f, {311, 312, 313, 314, 315, 316, 317, 318, 319, 458, 12}, u, tol, ig, ma); break;
        case OnyilForma::Regi:
            if (irany == 2) fo_regi(f, {7, 8, 310, 311, 312, 313, 314, 315, 316, 318, 317}, u, tol, ig, ma);
            else fo_regi(f, {311, 312, 313, 314, 315, 316, 317, 318, 319, 458, 12}, u, tol, ig, ma);
            break;
    }

    f.sorveg(Sorveg::CrLf);
    for (int k = 1; k <= lapok; ++k) {
        int j = 0;
        for (const OnyilSor* s : fajtak[size_t(k)]) {
            shell::LapHely h = shell::laphely(++j, 24);
            SorKod c = onyil_sorkod(r, r.forma == OnyilForma::Regi ? irany : k, h.pozicio);
            f.szoveg(shell::lapmezo(std::to_string(c.orszag), h.oldal), s->okod);
            f.szoveg(shell::lapmezo(std::to_string(c.kadosz), h.oldal), s->kadosz);
            // In thousands, halves away from zero; a result of 0 is an empty value.
            f.osszeg(shell::lapmezo(std::to_string(c.osszeg), h.oldal), (s->osszeg / Decimal(1000)).round(0));
        }
    }
    return f;
}

std::string onyil_fajlnev(const OnyilRekord& r, int ev, int irany, std::string_view aktazon, const Date& ma) {
    std::string kod = r.forma == OnyilForma::Regi ? (irany == 2 ? "ossznyil61" : "ossznyil60") : onyil_kod(r, ev, irany);
    return trim(aktazon) + "_" + kod + "_" + ma.dtos();
}

// ---- The export --------------------------------------------------------------------------------

namespace {

Status mutat(const Error& e, shell::Prompter& p) {
    p.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
    return e;
}

constexpr const char* kKesz = "Exportálás a megadott fájlba megtörtént!";
constexpr const char* kAbevKerdes = "Kívánja az elkészült importfájlt automatikusan betölteni az ABEV programba?\n\n";
constexpr const char* kAbevCim = "Importálás az ABEV-be";
constexpr const char* kAnykKerdes = "Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK programba?\n\n";
constexpr const char* kAnykCim = "Importálás ÁNYK-ba";

// The single-import list beside the file, its path's case kept, in the encoding the form
// program reads file names in: Windows-1250 on Windows (ABEV2006 only runs there), UTF-8
// elsewhere, where only ÁNYK receives it. A failure is shown.
Result<std::string> lista(const std::string& imp, const OnyilKornyezet& k) {
    CodePage cp = k.abev.platform == shell::Platform::Windows ? CodePage::Cp1250 : CodePage::Utf8;
    auto l = shell::abev2006lista_ment(imp, cp);
    if (!l) (void)mutat(l.error(), *k.prompter);
    return l;
}

Status abev2006(const std::string& list, const OnyilKornyezet& k) {
    auto parancs = shell::abev2006_parancs(k.abev, list);
    if (!parancs) return mutat(parancs.error(), *k.prompter);
    if (Status st = shell::indit(*parancs); !st.ok()) return mutat(st.error(), *k.prompter);
    return {};
}

}  // namespace

Status onyil_export(const OnyilRekord& r, int ev, int irany, const OnyilUgyfel& u,
                    const std::vector<OnyilSor>& sorok, const Date& tol, const Date& ig, const OnyilKornyezet& k) {
    shell::Prompter& p = *k.prompter;
    auto valasztott = k.fajl->save("File neve:", onyil_fajlnev(r, ev, irany, k.aktazon, k.ma), "imp");
    if (!valasztott) return Error(ErrorKind::Cancelled, "");
    const std::string fajl = trim(*valasztott);
    if (Status st = onyil_fajl(r, ev, irany, u, sorok, tol, ig, k.ma).ment(fajl); !st.ok()) return mutat(st.error(), p);

    const std::string kod = onyil_kod(r, ev, irany);
    switch (r.forma) {
        case OnyilForma::A60:
            if (p.question(shell::Ikon::Kerdes, kAnykCim, std::string(kKesz) + " " + kAnykKerdes, true))
                return shell::abevexport(fajl, false, true, k.abev, p);
            return {};
        case OnyilForma::A60_10:
        case OnyilForma::A60_09: {
            p.message(shell::Ikon::Informacio, "Export", kKesz);
            bool anyk = kod == "11A60";
            if (!p.question(shell::Ikon::Kerdes, anyk ? kAnykCim : kAbevCim, anyk ? kAnykKerdes : kAbevKerdes, true)) return {};
            return shell::abevexport_listaval(fajl, false, k.abev, p);
        }
        case OnyilForma::A60_08: {
            p.message(shell::Ikon::Informacio, "Export", kKesz);
            if (!p.question(shell::Ikon::Kerdes, kAbevCim, kAbevKerdes, true)) return {};
            // Both programs take the list: ABEV2006 with -i@, ÁNYK as the file to import.
            return shell::abevexport_listaval(fajl, true, k.abev, p);
        }
        case OnyilForma::Regi: {
            p.message(shell::Ikon::Informacio, "Export", kKesz);
            // Only ABEV2006 reads these forms: without it the export ends here.
            if (!shell::abev2006_elerheto(k.abev)) return {};
            if (!p.question(shell::Ikon::Kerdes, kAbevCim, kAbevKerdes, true)) return {};
            auto l = lista(fajl, k);
            if (!l) return l.error();
            return abev2006(*l, k);
        }
    }
    return {};
}

}  // namespace vexo::vat

namespace vexo::vat {

// ---- Printing --------------------------------------------------------------------------------

std::string onyil_lapmegnev(int ev, int fajta) {
    static const char* cimek[4] = {"Közösségi termékértékesítések részletezése", "Közösségi termékbeszerzések részletezése",
                                   "Közösségi szolgáltatásnyújtások részletezése",
                                   "Közösségi szolgáltatás igénybevételek részletezése"};
    if (fajta < 1 || fajta > 4) return {};
    return yy_of(ev) + "A60-0" + std::to_string(fajta) + " " + cimek[fajta - 1];
}

std::string onyil_cim(const OnyilRekord& r, int ev, int fajta) {
    if (r.forma == OnyilForma::Regi) return yy_of(ev) + (fajta == 2 ? "61" : "60") + " ÖSSZESÍTŐ NYILATKOZAT";
    return yy_of(ev) + "A60 ÖSSZESÍTŐ NYILATKOZAT";
}

std::string onyil_alcim(const OnyilRekord& r, int ev, int fajta) {
    if (r.forma == OnyilForma::Regi)
        return fajta == 2 ? "Az EU területéről történő közösségi termékbeszerzésekről"
                          : "Az EU területén belül történő közösségi termékértékesítésekről";
    return onyil_kod(r, ev) + (fajta == 2 ? "-02 Közösségi termékbeszerzések részletezése"
                                           : "-01 Közösségi termékértékesítések részletezése");
}

// ---- The statement of a form -----------------------------------------------------------------

Result<Afaonyil> Afaonyil::nyit(const OnyilRekord& r, int ev, std::string hova, std::string hovas, std::string hovap,
                                std::string rovatok) {
    Afaonyil a;
    a.r_ = &r;
    a.ev_ = ev;
    a.hova_ = std::move(hova);
    a.hovas_ = std::move(hovas);
    a.hovap_ = std::move(hovap);
    a.rovatok_ = std::move(rovatok);
    auto m = shell::Munkatabla::letrehoz(onyil_mezok(r.mod), {{"kadosz", "kadosz"}});
    if (!m) return m.error();
    a.munka_.emplace(std::move(*m));
    return a;
}

Status Afaonyil::valaszt(int fajta) {
    bool uj_irany = r_->mod == OnyilMod::Irany && fajta != fajta_;
    fajta_ = fajta;
    if (uj_irany) VEXO_TRY(munka_->urit());
    onyil_szur(munka(), r_->mod, fajta_);
    return munka().go_top();
}

Status Afaonyil::futtat(const Date& tol, const Date& ig, const cashbook::Haladas& halad) {
    onyil_szur(munka(), r_->mod, 0);
    VEXO_TRY(munka_->urit());
    auto partnerek = onyil_partnerek(hovap_);
    if (!partnerek) return partnerek.error();
    std::map<std::string, OnyilRovat> rovatok;
    if (r_->mod == OnyilMod::Sorok) {
        auto r = onyil_rovatok(rovatok_);
        if (!r) return r.error();
        rovatok = std::move(*r);
    }
    OnyilSzamolo sz(r_->mod, std::move(*partnerek), std::move(rovatok), fajta_ != 2);
    VEXO_TRY(cashbook::konyv_es_szamlak(
        hova_, hovas_,
        [&](const Bejegyzes& b) {
            if (sz.valaszt(b, tol, ig)) sz.hozzaad(b);
            return Status{};
        },
        halad, cashbook::KonyvOlvaso::kSzovegek));
    VEXO_TRY(onyil_tablaba(munka(), r_->mod, sz.sorok()));
    onyil_szur(munka(), r_->mod, fajta_);
    return munka().go_top();
}

Status Afaonyil::exportal(const fs::path& adatmappa, const Date& tol, const Date& ig, const OnyilKornyezet& k) {
    auto sorok = this->sorok();
    if (!sorok) return mutat(sorok.error(), *k.prompter);
    auto u = onyil_ugyfel(adatmappa, k.aktazon);
    if (!u) return mutat(u.error(), *k.prompter);
    return onyil_export(*r_, ev_, fajta_, *u, *sorok, tol, ig, k);
}

Result<shell::Munkatabla> Afaonyil::nyomtatasi_masolat() {
    if (r_->mod != OnyilMod::Sorok) {
        auto m = shell::Munkatabla::letrehoz(onyil_mezok(r_->mod));
        if (!m) return m.error();
        auto s = onyil_tablabol(munka(), r_->mod);
        if (!s) return s.error();
        std::vector<OnyilSor> shown;
        for (const OnyilSor& x : *s)
            if (r_->mod == OnyilMod::Irany || x.fajta == fajta_) shown.push_back(x);
        VEXO_TRY(onyil_tablaba(m->cursor(), r_->mod, shown));
        return m;
    }
    auto mezok = onyil_mezok(r_->mod);
    mezok.push_back({"lapmegnev", 'C', 80});
    auto m = shell::Munkatabla::letrehoz(mezok);
    if (!m) return m.error();
    auto s = onyil_tablabol(munka(), r_->mod);
    if (!s) return s.error();
    VEXO_TRY(onyil_tablaba(m->cursor(), r_->mod, *s));
    VEXO_TRY(m->cursor().go_top());
    while (!m->cursor().eof()) {
        VEXO_TRY(m->cursor().set("lapmegnev", onyil_lapmegnev(ev_, shell::field_int(m->cursor(), "beszerz"))));
        VEXO_TRY(m->cursor().skip());
    }
    VEXO_TRY(m->cursor().go_top());
    return m;
}

std::vector<std::pair<std::string, Value>> Afaonyil::nyomtatasi_valtozok() const {
    return {{"idoszak2", onyil_cim(*r_, ev_, fajta_)}, {"idoszak3", onyil_alcim(*r_, ev_, fajta_)}};
}

}  // namespace vexo::vat
