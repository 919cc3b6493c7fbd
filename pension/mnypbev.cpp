#include "pension/mnypbev.h"

#include "shell/hordozo.h"
#include "payrollcore/settings/core.h"
#include "pension/konyvek.h"
#include "pension/munkatabla.h"
#include "platform/core/letters.h"
#include "platform/table/structure.h"
#include "shell/adoszvizsg.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"

namespace vexo::pension {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;
using table::Cursor;

namespace {

Munkaltato munkalt_of(const UgyfelRekord& u, const Date& ma) {
    Munkaltato m;
    m.m_nev = u.szoveg("nev");
    m.m_ksh = u.szoveg("kshszam");
    m.m_bankszam = shell::csakszam(u.szoveg("bankszla"));
    m.m_adosz = shell::csakszam(u.szoveg("adoszam"));
    m.m_bej_ir = m.m_lev_ir = u.szoveg("irsz");
    m.m_bej_t = m.m_lev_t = u.szoveg("varos");
    m.m_bej_utca = m.m_lev_utca = u.szoveg("cim");
    m.m_kap_nev = u.szoveg("kapcsolat");
    m.m_kap_tel = m.m_asztel = u.szoveg("telefon");
    m.m_asz = u.szoveg("nev");
    m.m_aszasz = m.m_adosz;
    m.m_datum = ma;
    return m;
}

template <class T>
Status feltolt_tabla(Cursor& c, const std::vector<T>& sorok, const std::vector<Kapocs<T>>& k, const Valtozat& v) {
    c.set_filter({});
    VEXO_TRY(table::zap(c));
    for (const T& s : sorok) VEXO_TRY(c.append(ertekek(s, k, v)));
    return {};
}

// The cells whose leaving recomputes the fund's totals.
bool osszeg_cella(std::string_view m) {
    for (const char* c : {"a_j_alap", "a_tagdij_f", "a_munk_s", "a_munk_f", "a_mv_s", "a_mv_f", "e_j_alap", "e_tagdij_f",
                          "e_munk_f", "e_mv_f"})
        if (m == c) return true;
    return false;
}

}  // namespace

Result<std::unique_ptr<Mnypbev>> Mnypbev::nyit(const Valtozat& v, Kornyezet k) {
    std::unique_ptr<Mnypbev> m(new Mnypbev(v, std::move(k)));
    Kornyezet& e = m->k_;
    m->ev_ = e.g.ev;
    // The settings of the books' year, the table the year's settings form edits.
    const auto evi = payroll::year_tables(e.g.ev);
    auto nyj2 = beallitas(e.mappa, evi ? evi->berbeall : v.berbea, "nyj2", e.g.ev);
    if (!nyj2) return nyj2.error();
    m->nyj2_ = *nyj2;
    m->felugycim_ = conf_szoveg(e.mappa, "felugycim");
    auto kodok = kodtablak(e.mappa, e.g, v.jvk);
    if (!kodok) return kodok.error();
    m->jck_ = std::move(kodok->jck);
    m->jvk_ = std::move(kodok->jvk);
    auto u = ugyfel(e.mappa, e.g);
    if (!u) return u.error();
    auto alk = konyv_alkalmazottai(e.mappa, e.g);
    if (!alk) return alk.error();
    m->alk_ = std::move(*alk);
    for (size_t i = 0; i < m->alk_.size(); ++i) m->alk_hely_.emplace(m->alk_[i].sorsz, i);
    auto ber = konyv_tabla(e.mappa, e.g, "ber.dbf", table::OpenMode::ReadOnly);
    if (!ber) return ber.error();
    m->ber_ = std::move(*ber);

    // The work tables, each under a generated name in the data folder.
    const std::string mappa = e.mappa.string();
    auto temp = [&](std::optional<Cursor>& c, const std::vector<table::FieldDef>& f, int i, const char* alias) -> Status {
        auto t = table::create_temp(mappa, f);
        if (!t) return t.error();
        c = std::move(*t);
        e.g.tempf[size_t(i)] = fs::path(c->path()).stem().string();
        m->ws_.add(alias, *c);
        return {};
    };
    VEXO_TRY(temp(m->munkalt_, mezok(munkalt_kapcsok(), v), 0, "munkalt"));
    VEXO_TRY(temp(m->tag_, mezok(tag_kapcsok(), v), 1, "tag"));
    VEXO_TRY(temp(m->adatok_, mezok(adatok_kapcsok(), v), 2, "adatok"));
    VEXO_TRY(temp(m->nypenzt_, mezok(nypenzt_kapcsok(), v), 3, "nypenzt"));
    if (v.fajlkeszlet) {
        VEXO_TRY(temp(m->mnyossz_, mnyossz_mezok(), 4, "mnyossz"));
        VEXO_TRY(m->mnyossz_->append_blank());
    }
    m->b_.munkalt = munkalt_of(*u, e.ma);
    VEXO_TRY(feltolt_tabla(*m->tag_, tag_torzs(m->alk_), tag_kapcsok(), v));
    m->honap_be(1);
    return m;
}

Mnypbev::~Mnypbev() {
    for (auto& t : k_.g.tempf) t.clear();
}

void Mnypbev::honap_be(int honap) {
    honap_ = honap;
    std::unordered_map<std::string, PenztarAdat> reg;
    if (auto r = penztarak(k_.mappa)) reg = std::move(*r);
    else k_.p.message(Ikon::Hiba, "Hiba!", r.error().message);
    Munkaltato munkalt = b_.munkalt;
    b_ = feltolt(
        v_, ev_, honap, honap_berei(*ber_, honap),
        [this](int sorsz) -> const Alkalmazott* {
            auto i = alk_hely_.find(sorsz);
            return i == alk_hely_.end() ? nullptr : &alk_[i->second];
        },
        [&reg](std::string_view kod) -> std::optional<PenztarAdat> {
            auto i = reg.find(std::string(kod));
            if (i == reg.end()) return std::nullopt;
            return i->second;
        },
        nyj2_, std::move(munkalt));
    valaszt(b_.penztarak.empty() ? -1 : 0);
}

void Mnypbev::valaszt(int index) { akt_ = index >= 0 && size_t(index) < b_.penztarak.size() ? index : -1; }

Penztar* Mnypbev::penztar() { return akt_ < 0 ? nullptr : &b_.penztarak[size_t(akt_)]; }

std::vector<size_t> Mnypbev::tagok() const {
    if (akt_ < 0) return {};
    return tagjai(b_, b_.penztarak[size_t(akt_)].kod);
}

void Mnypbev::cella(size_t i, std::string_view mezo, const Value& v) {
    if (i >= b_.tagok.size()) return;
    Tag& t = b_.tagok[i];
    tag_beallit(t, mezo, v);
    if (mezo == "a_j_alap") alap_valtozott(t, nyj2_);
    else if (mezo == "a_munk_s") munk_szaz_valtozott(t);
    else if (mezo == "a_mv_s") mv_szaz_valtozott(t);
}

bool Mnypbev::cella_elhagy(size_t i, std::string_view mezo) {
    if (i >= b_.tagok.size()) return true;
    Tag& t = b_.tagok[i];
    if (osszeg_cella(mezo)) {
        if (Penztar* p = penztar()) gongyolit(b_, *p, v_);
        return true;
    }
    if (mezo == "a_taj") {
        if (shell::tajvizsg(t.a_taj)) return true;
        k_.p.message(Ikon::Figyelmeztetes, "ADATHIBA!", "Hibás tajszám!");
        t.a_taj.clear();
        return false;
    }
    auto kod = [&](std::string& cel, const std::vector<KodSor>& tabla, const std::optional<std::string>& ures,
                   const char* uzenet) {
        KodEredmeny e = kod_ellenoriz(tabla, cel, ures, v_.jogv_alap);
        cel = e.ertek;
        if (e.elfogadva) {
            if (!e.jelzes.empty() && k_.jelzes) k_.jelzes(e.jelzes);
            return true;
        }
        k_.p.message(Ikon::Figyelmeztetes, "Hiba!", uzenet);
        return false;
    };
    if (mezo == "a_forg_jc") {
        KodEredmeny e = kod_ellenoriz(jck_, t.a_forg_jc, std::string("00"), "00");
        t.a_forg_jc = e.ertek;
        if (e.elfogadva) {
            if (!e.jelzes.empty() && k_.jelzes) k_.jelzes(e.jelzes);
            return true;
        }
        k_.p.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező jogcímkód kód!");
        return false;
    }
    if (mezo == "a_jogcim") return kod(t.a_jogcim, jvk_, std::string(v_.jogv_alap), "Nem létező jogviszonykód kód!");
    if (mezo == "e_jogcim") return kod(t.e_jogcim, jvk_, std::nullopt, "Nem létező jogviszonykód kód!");
    return true;
}

void Mnypbev::penztar_mezo(std::string_view mezo, const Value& v) {
    Penztar* p = penztar();
    if (!p) return;
    Value val = v;
    if ((mezo == "bevtip" || mezo == "bevjell") && v.is_text()) val = Value(upper_case(v.text()));
    penztar_beallit(*p, mezo, val);
}

bool Mnypbev::penztar_elhagy(std::string_view mezo) {
    Penztar* p = penztar();
    if (!p) return true;
    std::optional<Elutasitas> e;
    std::string* cel = nullptr;
    if (mezo == "bevtip") {
        e = bevtip_ellenoriz(p->bevtip);
        cel = &p->bevtip;
    } else if (mezo == "bevjell") {
        e = bevjell_ellenoriz(p->bevjell, felugycim_);
        cel = &p->bevjell;
    } else if (mezo == "bevfaj") {
        e = bevfaj_ellenoriz(p->bevfaj, felugycim_);
        cel = &p->bevfaj;
    }
    if (!e) return true;
    k_.p.message(Ikon::Figyelmeztetes, e->cim, e->szoveg);
    *cel = e->ertek;
    return false;
}

void Mnypbev::munkalt_mezo(std::string_view mezo, const Value& v) { munkalt_beallit(b_.munkalt, mezo, v); }

void Mnypbev::uj_penztar() {
    const std::string kod = k_.valaszto ? trim(k_.valaszto("nypkiv")) : std::string();
    std::optional<PenztarAdat> adat;
    if (!kod.empty()) {
        auto reg = penztarak(k_.mappa);  // read again: the picker may have opened the register
        if (!reg) k_.p.message(Ikon::Hiba, "Hiba!", reg.error().message);
        else if (auto i = reg->find(kod); i != reg->end()) adat = i->second;
    }
    const size_t elotte = b_.penztarak.size();
    if (auto u = pension::uj_penztar(b_, v_, kod, idoszak(ev_, honap_), adat); u)
        k_.p.message(Ikon::Figyelmeztetes, u->cim, u->szoveg);
    if (b_.penztarak.size() > elotte) valaszt(int(b_.penztarak.size()) - 1);
}

void Mnypbev::torol_penztar() {
    if (akt_ < 0) return;
    pension::torol_penztar(b_, size_t(akt_));
    valaszt(b_.penztarak.empty() ? -1 : 0);
}

std::optional<size_t> Mnypbev::uj_tag() {
    Penztar* p = penztar();
    if (!p) return std::nullopt;
    return pension::uj_tag(b_, *p, v_);
}

void Mnypbev::torol_tag(size_t i) {
    Penztar* p = penztar();
    if (!p || i >= b_.tagok.size()) return;
    pension::torol_tag(b_, i, *p, v_);
}

Status Mnypbev::tablak_frissit() {
    std::vector<Munkaltato> m = {b_.munkalt};
    VEXO_TRY(feltolt_tabla(*munkalt_, m, munkalt_kapcsok(), v_));
    VEXO_TRY(feltolt_tabla(*adatok_, b_.tagok, adatok_kapcsok(), v_));
    VEXO_TRY(feltolt_tabla(*nypenzt_, b_.penztarak, nypenzt_kapcsok(), v_));
    VEXO_TRY(munkalt_->go_top());
    if (akt_ >= 0) VEXO_TRY(nypenzt_->go_to(uint32_t(akt_) + 1));
    const bool van = akt_ >= 0;
    const std::string kod = van ? trim(b_.penztarak[size_t(akt_)].kod) : std::string();
    // The member rows the layouts see: those of the current fund (none without one).
    adatok_->set_filter([van, kod](const table::Record& r) {
        auto v = r.get("a_nypkod");
        return van && v && v->is_text() && trim(v->text()) == kod;
    });
    return adatok_->go_top();
}

int Mnypbev::peldany(const char* cim) {
    if (!v_.peldany) return 1;
    const int v = k_.p.ask(Ikon::Kerdes, cim, "Két példányban nyomtassuk?", {"&Igen", "&Nem", "&Mégsem"}, 0, 2);
    return v == 0 ? 2 : v == 1 ? 1 : 0;
}

Status Mnypbev::nyomtat(const std::string& layout, Cursor& sorok) {
    if (!k_.nyomtato) return {};
    shell::ListVariables vars({});
    return k_.nyomtato(layout, sorok, vars, ws_.aliases());
}

void Mnypbev::tell(const Status& st) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) k_.p.message(Ikon::Hiba, "Hiba!", st.error().message);
}

bool Mnypbev::van_penztar() {
    if (akt_ >= 0) return true;
    k_.p.message(Ikon::Figyelmeztetes, kMnypbevCim, kNincsPenztar);
    return false;
}

void Mnypbev::nyomtat_fo() {
    if (!van_penztar()) return;
    const int db = peldany("Nyomtatás");
    if (db == 0) return;
    Status st = tablak_frissit();
    const std::string kod = trim(b_.penztarak[size_t(akt_)].kod);
    nypenzt_->set_filter([kod](const table::Record& r) {
        auto v = r.get("kod");
        return v && v->is_text() && trim(v->text()) == kod;
    });
    for (int i = 0; st.ok() && i < db; ++i) st = nyomtat(v_.lap0100, *nypenzt_);
    nypenzt_->set_filter({});
    tell(st);
}

bool Mnypbev::nyomtat_betet() {
    if (!van_penztar()) return true;
    Penztar* p = penztar();
    if (auto u = betetlap_elokeszit(b_, *p, v_)) {
        k_.p.message(Ikon::Figyelmeztetes, u->cim, u->szoveg);
        return false;
    }
    const int db = peldany("Nyomtatás");
    Status st = tablak_frissit();
    for (int i = 0; st.ok() && i < db; ++i) st = nyomtat(v_.lap0110, *adatok_);
    ures_taj_torol(b_, p->kod);
    tell(st);
    return true;
}

void Mnypbev::forg_lista() {
    if (!van_penztar()) return;
    Penztar* p = penztar();
    Status st = tablak_frissit();
    if (st.ok()) st = nyomtat("mnypforg", *adatok_);
    ures_taj_torol(b_, p->kod);
    tell(st);
}

void Mnypbev::egyedi(shell::FileDialog& fajlok, shell::Adathordozo& hordozo, const std::vector<fs::path>& helyek) {
    if (!v_.fajlkeszlet || !van_penztar()) return;
    // The employer still in the client table: one another user deleted meanwhile is named.
    if (auto u = ugyfel(k_.mappa, k_.g); !u) return k_.p.message(Ikon::Hiba, kBevallasCim, u.error().message);
    const Beadas be = beadas(b_, size_t(akt_));
    auto hely = shell::hely_valaszt({kBevallasCim, "Az adatszolgáltatást floppyra szeretné elkészíteni? Ha a NEM-et választja, a "
                                            "megjelenő listából válassza ki az adatszolgáltatás könyvtárát!"},
                             k_.p, fajlok, hordozo, helyek);
    if (!hely) return;
    if (Status st = egyedi_ir(be, *hely); !st.ok()) {
        if (st.error().kind == ErrorKind::Conflict) k_.p.message(Ikon::Hiba, "HIBA", st.error().message);
        else k_.p.message(Ikon::Hiba, kBevallasCim, st.error().message);
        return;
    }
    const std::vector<std::string> lap = osszesito_lap(be, 1);
    Status st = tablak_frissit();
    if (st.ok()) st = osszesito_ir(ws_, lap);
    const int db = st.ok() ? peldany("Nyomtatás") : 0;
    for (int i = 0; st.ok() && i < db; ++i) st = nyomtat("mnyossz", *mnyossz_);
    tell(st);
    k_.p.message(Ikon::Informacio, kBevallasCim, kesz_uzenet(be, *hely, false));
}

Result<Beadas> beadas_munkaterbol(const shell::Workspace& ws) {
    Cursor* nypenzt = ws.cursor("nypenzt");
    Cursor* munkalt = ws.cursor("munkalt");
    Cursor* adatok = ws.cursor("adatok");
    if (!nypenzt || !munkalt || !adatok || nypenzt->eof() || nypenzt->bof())
        return Error(ErrorKind::NotFound, "A bevallásban nincs kiválasztott pénztár.");
    Beadas b;
    b.p = olvas(nypenzt->record(), nypenzt_kapcsok());
    const uint32_t hol = munkalt->recno();
    VEXO_TRY(munkalt->go_top());
    if (!munkalt->eof()) b.m = olvas(munkalt->record(), munkalt_kapcsok());
    if (hol) (void)munkalt->go_to(hol);
    const std::string kod = trim(b.p.kod);
    const uint32_t ahol = adatok->recno();
    VEXO_TRY(adatok->go_top());
    while (!adatok->eof()) {
        Tag t = olvas(adatok->record(), adatok_kapcsok());
        if (trim(t.a_nypkod) == kod) b.tagok.push_back(std::move(t));
        VEXO_TRY(adatok->skip());
    }
    if (ahol) (void)adatok->go_to(ahol);
    return b;
}

Status osszesito_ir(const shell::Workspace& ws, const std::vector<std::string>& lap) {
    Cursor* m = ws.cursor("mnyossz");
    if (!m) return Error(ErrorKind::NotFound, "Hiányzik az összesítőlap munkatáblája (mnyossz).");
    VEXO_TRY(m->go_top());
    if (m->eof()) VEXO_TRY(m->append_blank());
    table::FieldValues v;
    for (size_t i = 0; i < lap.size() && i < 27; ++i) v.emplace_back("m" + shell::strzero(Decimal(int(i) + 1), 2), Value(lap[i]));
    return m->replace(v);
}

}  // namespace vexo::pension
