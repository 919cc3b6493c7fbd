#include "taxforms/m30.h"

#include <algorithm>

#include "payrollcore/loader/line_fields.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "shell/cimbontas.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "shell/nyexport.h"
#include "taxforms/export.h"
#include "taxforms/igazolas.h"
#include "taxforms/olvaso.h"
#include "taxforms/urlaprekord.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;
using payroll::printlist::Kulcsos;
using payroll::printlist::Osszesites;
using payroll::printlist::Osszesito;
using shell::text::trim;

namespace {

KotesMod kotes_mod() {
    KotesMod k;
    k.oldalon = true;
    k.nullazas = Nullazas::Mindig;
    k.szam_kattintas = true;
    return k;
}

// A table of the books or of the data folder the form reads, when it is there.
Result<std::optional<table::Cursor>> ha_van(const fs::path& p) {
    if (!exists_nocase(p.string())) return std::optional<table::Cursor>();
    auto c = table::Cursor::open(resolve_nocase(p.string()), table::OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A(z) " + p.filename().string() + " tábla nem nyitható meg: " + c.error().message);
    return std::optional<table::Cursor>(std::move(*c));
}

// The field indices of a table's columns by name; -1 for a column the table lacks.
struct Oszlopok {
    std::vector<int> i;
    Oszlopok(const table::Cursor& c, std::initializer_list<const char*> nevek) {
        for (const char* n : nevek) i.push_back(c.field_index(n));
    }
};

}  // namespace

std::string m30_hianyzo_jogcimek(const std::vector<std::string>& kodok, bool ures_tabla) {
    std::string s = ures_tabla ? std::string("A jogcim4.dbf jogcímtábla üres") : std::string("A jogcim4.dbf jogcímtáblában nincs meg a(z) ");
    if (!ures_tabla)
        for (size_t i = 0; i < kodok.size(); ++i) s += (i ? ", " : "") + kodok[i];
    if (!ures_tabla) s += " jogcím";
    return s + ", ezért a jövedelemsorok nem könyvelhetők a nyomtatványra: a jövedelem sorai hiányosak. Vegye fel a "
               "jogcímeket az Alkalmazottak => Jogcímek menüpontban, majd nyomja meg a „Feltölt” gombot!";
}

M30::M30(shell::Workspace& hivo, Kornyezet env) : hivo_(hivo), ws_(&hivo), env_(std::move(env)) {}

M30::~M30() {
    kitolto_.reset();
    osszesito_.reset();
    jov_.reset();
    adatlap_.reset();
    if (rekord_) rekord_->close();  // the record's file goes with its last cursor
    if (!tempf2_.empty() && env_.g.tempf[1] == tempf2_) env_.g.tempf[1].clear();
}

Result<std::unique_ptr<M30>> M30::nyit(shell::Workspace& hivo, Kornyezet env) {
    std::unique_ptr<M30> f(new M30(hivo, std::move(env)));
    VEXO_TRY(f->megnyit());
    return f;
}

Status M30::megnyit() {
    table::Cursor* alkalm = hivo_.cursor("alkalm");
    table::Cursor* ber = hivo_.cursor("ber");
    table::Cursor* ber1 = hivo_.cursor("ber1");
    if (!alkalm || alkalm->eof() || !ber || !ber1) return Error(ErrorKind::NotFound, kM30NincsAlkalm);

    auto dictionary = bevstr_megnyit(env_.mappa);
    if (!dictionary) return dictionary.error();
    auto rows = taxforms::mezok(*dictionary, kTipus, Egyezes::Elotag);
    if (!rows) return rows.error();
    if (rows->empty())
        return Error(ErrorKind::NotFound,
                     std::string("A bevstr.dbf táblában nincsenek meg a(z) ") + kTipus + " nyomtatvány mezői.");
    mezok_ = std::move(*rows);
    ws_.own("bevstr", std::move(*dictionary));
    auto record = egyrekordos(env_.mappa, mezok_, tempf2_);
    if (!record) return record.error();
    env_.g.tempf[1] = tempf2_;
    rekord_ = &ws_.own(kAlias, std::move(*record));
    // The fill writes the record many times over; it is this opening's own, so its changes wait
    // in the buffer and go to the file once at the end of each step.
    VEXO_TRY(rekord_->set_buffering(table::Buffering::RowOptimistic));
    ws_.select(kAlias);
    for (const Mezo& m : mezok_) {
        const int col = rekord_->field_index(m.field_name);
        if (col < 0) continue;
        if (m.szam()) szam_oszlopok_.emplace_back(col, shell::text::lower_ascii(m.field_name));
    }
    fkmszj_ = rekord_->field_index("fkmszj");

    // The form's own tables: the brought-in data sheets and the dependants of the books, the pay
    // titles of the data folder.
    const fs::path konyvek = env_.mappa / env_.g.ktar;
    auto a = ha_van(konyvek / "adatlap.dbf");
    if (!a) return a.error();
    if (*a) {
        table::Cursor& c = ws_.own("adatlap", std::move(**a));
        auto k = Kulcsos::nyit(c, "sorszam");
        if (k) adatlap_.emplace(std::move(*k));
    }
    auto e = ha_van(konyvek / "eltartott.dbf");
    if (!e) return e.error();
    if (*e) ws_.own("eltartott", std::move(**e));
    auto j = ha_van(env_.mappa / "jogcim4.dbf");
    if (!j) return j.error();
    jogcim_hianyzik_ = !*j;
    if (*j) {
        table::Cursor& c = ws_.own("jogcim", std::move(**j));
        const int kod = c.field_index("jckod"), tip = c.field_index("jovtip08");
        VEXO_TRY(c.go_top());
        while (!c.eof()) {
            const table::Record r = c.record();
            if (kod >= 0 && tip >= 0)
                jovtipusok_.emplace(table::trimmed_of(r, kod), table::trimmed_of(r, tip));  // the first of a code
            VEXO_TRY(c.skip());
        }
    }

    table::Cursor* berjov = hivo_.cursor("berjov");
    auto o = Osszesito::nyit(env_.g.ev, *ber, berjov, *ber1);
    if (!o) return o.error();
    osszesito_ = std::move(*o);
    if (berjov) {
        auto k = Kulcsos::nyit(*berjov, "sorsz");
        if (!k) return k.error();
        jov_.emplace(std::move(*k));
    }

    KitoltesMod mod;
    mod.csak_szabalyos = true;
    mod.halmoz = true;
    kitolto_ = std::make_unique<Kitolto>(mezok_, *rekord_, ws_.scope(), mod);
    VEXO_TRY(nullak(*rekord_, kotesi_terv(), kotes_mod()));
    return rekord_->write_back();
}

std::vector<Kotes> M30::kotesi_terv() const { return taxforms::kotesi_terv(mezok_, kotes_mod()); }

std::string M30::szoveg(std::string_view mezo) const { return taxforms::szoveg(mezoje(rekord_, mezo)); }

M30Mezok M30::olvas() const {
    M30Mezok m;
    for (const auto& [col, nev] : szam_oszlopok_) {
        auto v = rekord_->get(col);
        m.n[nev] = v ? szam(*v) : Decimal(0);
    }
    if (fkmszj_ >= 0) m.fkmszj = szoveg("fkmszj");
    return m;
}

Status M30::ir(const M30Mezok& m) {
    for (const auto& [col, nev] : szam_oszlopok_)
        if (Status st = rekord_->set(col, Value(m(nev))); !st.ok())
            return Error(st.error().kind, "A(z) " + nev + " mező nem írható: " + st.error().message);
    if (fkmszj_ >= 0) VEXO_TRY(rekord_->set(fkmszj_, Value(m.fkmszj)));
    return {};
}

Status M30::hiba(const Error& e) {
    env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
    return e;
}

Result<bool> M30::jvkivalaszt() {
    table::Cursor& alkalm = *hivo_.cursor("alkalm");
    const payroll::Person aktualis = payroll::person_from(alkalm.record());
    const int64_t sorsz = aktualis.sorsz;
    jvtomb_ = {sorsz};
    auto valasztas = [&] {
        std::string f;
        for (int64_t s : jvtomb_) f += (f.empty() ? "sorsz = " : " OR sorsz = ") + std::to_string(s);
        hivo_.set_variable("jvdarab", Value(Decimal(int64_t(jvtomb_.size()))));
        hivo_.set_variable("jvfeltetel", Value(f));
    };
    valasztas();
    if (env_.g.bercsopnyom) return true;
    // An employee without a tax identifier is nobody's other relationship.
    const std::string adoazon = aktualis.adoazon;
    if (adoazon.empty()) return true;
    auto sorok = payroll::alk_sorok(alkalm,
                                    [&](const table::Record& r) { return payroll::person_from(r).adoazon == adoazon; });
    if (!sorok) return sorok.error();
    if (sorok->size() < 2) return true;
    if (!env_.prompter.question(shell::Ikon::Kerdes, "Jogviszonyok összevonása", kM30Osszevonas, true)) return true;
    payroll::Kijeloles kij;
    kij.jelol(sorsz, true);
    if (!env_.jogviszonykiv || !env_.jogviszonykiv(*sorok, kij)) {
        jvtomb_.clear();
        hivo_.set_variable("megsem", Value(true));
        hivo_.set_variable("jvdarab", Value(Decimal(0)));
        return false;
    }
    jvtomb_.clear();
    for (const auto& s : *sorok)
        if (kij.jelolt(s.sorsz) && jvtomb_.size() < kJvTomb &&
            std::find(jvtomb_.begin(), jvtomb_.end(), s.sorsz) == jvtomb_.end())
            jvtomb_.push_back(s.sorsz);
    valasztas();
    return true;
}

namespace {

// The key's live records through its look-up, in order, each handed to `f` until it returns false.
template <class F>
Status rekordjai(Kulcsos& k, int64_t kulcs, F&& f) {
    table::Cursor& c = k.cursor();
    auto rn = k.rekordok(kulcs);
    if (!rn) return rn.error();
    for (uint32_t r : *rn) {
        VEXO_TRY(c.go_to(r));
        if (c.eof() || c.deleted()) continue;
        if (!f(c.record())) break;
    }
    return {};
}

}  // namespace

Result<M30Jogviszony> M30::jogviszony(int64_t sorsz) {
    M30Jogviszony jv;
    jv.sorsz = sorsz;
    {
        Kulcsos& k = osszesito_->ber_kulcs();
        const Oszlopok o(k.cursor(), {"ho", "abkeho2", "negygyko", "ovadoalap", "ovoe", "oehoa", "oeho", "amnyugjar3", "amnyugj3p",
                                      "amnyugjar", "amnyugjar2", "mnyugjar3", "mnyugjar3p", "mnyugjar", "mnyugjar2", "nyugjar3",
                                      "nyugjar3p", "nyugjar", "nyugjar2"});
        VEXO_TRY(rekordjai(k, sorsz, [&](const table::Record& rec) {
            M30Ber b;
            b.ho = int(table::decimal_of(rec, o.i[0]).round(0).to_int64().value_or(-1));
            Decimal* cel[] = {&b.abkeho2,   &b.negygyko,  &b.ovadoalap, &b.ovoe,       &b.oehoa,     &b.oeho,
                              &b.amnyugjar3, &b.amnyugj3p, &b.amnyugjar, &b.amnyugjar2, &b.mnyugjar3, &b.mnyugjar3p,
                              &b.mnyugjar,  &b.mnyugjar2, &b.nyugjar3,  &b.nyugjar3p,  &b.nyugjar,   &b.nyugjar2};
            for (size_t i = 0; i < std::size(cel); ++i) *cel[i] = table::decimal_of(rec, o.i[i + 1]);
            jv.berek.push_back(b);
            return true;
        }));
    }
    if (jov_) {
        const payroll::IncomeLineFields f(jov_->cursor().schema());
        const Oszlopok o(jov_->cursor(), {"ho", "bev11", "bev12", "ktg11", "ktg12", "ekhoa", "mekhoa", "szakszdij"});
        VEXO_TRY(rekordjai(*jov_, sorsz, [&](const table::Record& rec) {
            M30Jov j;
            j.ho = int(table::decimal_of(rec, o.i[0]).round(0).to_int64().value_or(-1));
            for (size_t i = 0; i < 12; ++i) {
                j.jc[i] = table::trimmed_of(rec, f.jc[i]);
                j.jov[i] = table::decimal_of(rec, f.jov[i]);
            }
            Decimal* cel[] = {&j.bev11, &j.bev12, &j.ktg11, &j.ktg12, &j.ekhoa, &j.mekhoa, &j.szakszdij};
            for (size_t i = 0; i < std::size(cel); ++i) *cel[i] = table::decimal_of(rec, o.i[i + 1]);
            jv.jovek.push_back(std::move(j));
            return true;
        }));
    }
    if (adatlap_) {
        // The first live data sheet of the relationship.
        const table::Cursor& c = adatlap_->cursor();
        VEXO_TRY(rekordjai(*adatlap_, sorsz, [&](const table::Record& rec) {
            std::unordered_map<std::string, Decimal> a;
            for (const std::string& f : m30_adatlap_mezok())
                if (const int i = c.field_index(f); i >= 0) a.emplace(f, table::decimal_of(rec, i));
            jv.adatlap = std::move(a);
            return false;
        }));
    }
    return jv;
}

Status M30::feltolt() {
    VEXO_TRY(rekord_->go_top());
    VEXO_TRY(kitolto_->nullaz());
    osszegek_ = {};
    hivo_.set_variable("megsem", Value(false));
    hianyos_.clear();
    if (jogcim_hianyzik_) env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kM30NincsJogcim);
    auto valasztott = jvkivalaszt();
    if (!valasztott) return hiba(valasztott.error());
    if (!*valasztott) return rekord_->write_back();  // cancelled: the amounts stay 0

    table::Cursor& alkalm = *hivo_.cursor("alkalm");
    const table::Record a = alkalm.record();
    M30Bemenet be;
    const payroll::Person szemely = payroll::person_from(a);
    be.nev = szemely.nev;
    be.alkmin = szemely.alkmin;
    if (const int f = alkalm.field_index("csaljkedv"); f >= 0) {
        Value v;
        be.csaljkedv = a.get_into(f, v).ok() && table::bool_of(v);
    }
    be.csoportos = env_.g.bercsopnyom;
    be.jovtipusok = &jovtipusok_;
    for (int64_t s : jvtomb_) {
        auto jv = jogviszony(s);
        if (!jv) return hiba(jv.error());
        be.jogviszonyok.push_back(std::move(*jv));
    }
    // Income lines whose title the table lacks (all of them without the table) would book
    // nothing: the certificate is told incomplete before anything prints. Without income lines
    // it lacks nothing.
    {
        std::vector<std::string> hianyzo;
        for (const M30Jogviszony& jv : be.jogviszonyok)
            for (const M30Jov& j : jv.jovek)
                for (size_t i = 0; i < j.jc.size(); ++i) {
                    const std::string kod = trim(j.jc[i]);
                    if (kod.empty() || j.jov[i].is_zero() || jovtipusok_.count(kod)) continue;
                    if (std::find(hianyzo.begin(), hianyzo.end(), kod) == hianyzo.end()) hianyzo.push_back(kod);
                }
        if (!hianyzo.empty() && jogcim_hianyzik_) {
            hianyos_ = kM30NincsJogcim;  // told as the fill began
        } else if (!hianyzo.empty()) {
            hianyos_ = m30_hianyzo_jogcimek(hianyzo, jovtipusok_.empty());
            env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, hianyos_);
        }
    }
    std::vector<std::string> hibas;
    M30Mezok m = olvas();
    auto o = kitolt_m30(m, be, env_.prompter, [&](size_t k, M30Mezok& mm) -> Status {
        VEXO_TRY(ir(mm));
        VEXO_TRY(osszesito_->tolt(Osszesites::Igazolas, jvtomb_[k]));
        auto failed = kitolto_->futtat();
        if (!failed) return failed.error();
        for (auto& f : *failed)
            if (std::find(hibas.begin(), hibas.end(), f) == hibas.end()) hibas.push_back(f);
        mm = olvas();
        return {};
    });
    if (!o) return hiba(o.error());
    osszegek_ = *o;
    if (Status st = ir(m); !st.ok()) return hiba(st.error());
    if (Status st = rekord_->write_back(); !st.ok()) return hiba(st.error());
    if (!hibas.empty()) env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kitoltes_hiba(hibas));
    return {};
}

Status M30::teljes() {
    if (hianyos_.empty()) return {};
    env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kM30Hianyos + hianyos_);
    return Error(ErrorKind::Cancelled, kM30Hianyos + hianyos_);
}

Status M30::nyomtat(const report::PrintJob& job, const fs::path& elrendezesek) {
    VEXO_TRY(teljes());
    Status st = rekord_nyomtat(ws_, *rekord_, kAlias, env_.g, "m30", sorszamozott(job, 0, 2), elrendezesek);
    if (st.ok()) st = rekord_nyomtat(ws_, *rekord_, kAlias, env_.g, "m302", sorszamozott(job, 1, 2), elrendezesek);
    VEXO_TRY(rekord_->go_top());
    return st;
}

Status M30::csoportos(const report::PrintJob& job, const fs::path& elrendezesek) {
    VEXO_TRY(teljes());
    VEXO_TRY(rekord_nyomtat(ws_, *rekord_, kAlias, env_.g, "m30", sorszamozott(job, 0, 2), elrendezesek));
    if (env_.g.elsooldal) {
        if (env_.varj) env_.varj(300);
        env_.g.elsooldal = false;
    }
    Status st = rekord_nyomtat(ws_, *rekord_, kAlias, env_.g, "m302", sorszamozott(job, 1, 2), elrendezesek);
    VEXO_TRY(rekord_->go_top());
    return st;
}

bool M30::fkmszj_ellenoriz() {
    if (fkmszj_ < 0) return true;
    const std::string v = szoveg("fkmszj");
    if (v == "I" || v == "N") return true;
    env_.prompter.message(shell::Ikon::Figyelmeztetes, "Hibás érték", kM30InHiba);
    (void)rekord_->set(fkmszj_, Value(std::string("N")));
    return false;
}

M30Szemely M30::szemely() const {
    const table::Cursor* c = hivo_.cursor("alkalm");
    auto t = [&](const char* f) { return taxforms::szoveg(mezoje(c, f)); };
    auto d = [&](const char* f) { return datum(mezoje(c, f)); };
    const payroll::Person p = payroll::person_from(c);
    M30Szemely a;
    a.nev = p.nev;
    a.nev_t = p.nev_t;
    a.nev_v = p.nev_v;
    a.nev_k = p.nev_k;
    a.lanynev = p.lanynev;
    a.anyjaneve = p.anyjaneve;
    a.adoazon = p.adoazon;
    a.szulhely = p.szulhely;
    a.telefon = p.telefon;
    a.irszam = p.irszam;
    a.varos = p.varos;
    a.cim = p.cim;
    a.bszlasz = t("bszlasz");
    a.alkmin = p.alkmin;
    a.cskadoazon = t("cskadoazon");
    a.csknev = t("csknev");
    a.ehadoazon = t("ehadoazon");
    a.ehnev = t("ehnev");
    a.neme = shell::estr(Decimal(p.neme));
    a.szulido = p.szulido;
    a.belepdat = p.belepdat;
    a.kilepdat = p.kilepdat;
    a.ehkedvtol = d("ehkedvtol");
    a.ehkedvig = d("ehkedvig");
    const Value kod = mezoje(c, "ehkedvkod");
    if (kod.is_numeric()) a.ehkedvkod = int(kod.as_decimal().round(0).to_int64().value_or(-1));
    else if (kod.is_text() && !trim(kod.text()).empty()) a.ehkedvkod = std::atoi(trim(kod.text()).c_str());
    return a;
}

M30Lap M30::lap() const {
    M30Lap l;
    l.m = olvas();
    l.f163 = szoveg("f163");
    l.fdirsz = szoveg("fdirsz");
    l.fdvaros = szoveg("fdvaros");
    l.fdcim = szoveg("fdcim");
    return l;
}

Status M30::export_kesz(const std::string& path, const shell::ImpFajl& f, const shell::AbevBeallitas& abev) {
    if (Status st = f.ment(path); !st.ok()) return hiba(st.error());
    if (!env_.prompter.question(shell::Ikon::Kerdes, "Importálás az ÁNYK-ba", kM30Betoltes, true)) return {};
    return shell::abevexport(path, false, true, abev, env_.prompter);
}

namespace {

// The employer of the files: the workspace's client as it stands now.
Result<M30Ceg> ceg_of(const shell::Workspace& ws) {
    auto u = shell::ugyfel_adatai(ws);
    if (!u) return u.error();
    return M30Ceg{u->nev, u->adoazon};
}

}  // namespace

Status M30::export_m30(shell::FileDialog& dialog, const shell::AbevBeallitas& abev) {
    VEXO_TRY(teljes());
    if (!van_abev(mezok_)) {
        env_.prompter.message(shell::Ikon::Figyelmeztetes, kFelirat, kNincsAbev);
        shell::mdf_felajanl(env_.prompter);
        return Error(ErrorKind::NotFound, kNincsAbev);
    }
    const M30Szemely a = szemely();
    const auto ceg = ceg_of(ws_);
    if (!ceg) return hiba(ceg.error());
    auto path = dialog.save("File neve:", m30_fajlnev(shell::ugyfel_azonosito(ws_), "21M30", a.nev), "imp");
    if (!path || path->empty()) return Error(ErrorKind::Cancelled, "");
    return export_kesz(*path, m30_fajl(mezok_, *rekord_, *ceg, a), abev);
}

Status M30::export_szja(shell::FileDialog& dialog, const shell::AbevBeallitas& abev) {
    VEXO_TRY(teljes());
    const M30Szemely a = szemely();
    const auto ceg = ceg_of(ws_);
    if (!ceg) return hiba(ceg.error());
    if (szja_figyelmeztet(a.alkmin) &&
        !env_.prompter.question(shell::Ikon::Figyelmeztetes, "FIGYELEM!", kSzjaVallalkozo, true))
        return Error(ErrorKind::Cancelled, "");
    env_.prompter.message(shell::Ikon::Figyelmeztetes, "FIGYELEM!", kSzjaKedvezmenyek);
    auto path = dialog.save("File neve:", m30_fajlnev(shell::ugyfel_azonosito(ws_), "21SZJA", a.nev), "imp");
    if (!path || path->empty()) return Error(ErrorKind::Cancelled, "");
    // The employee's dependants in stored order; an employee without a tax identifier claims none.
    std::vector<M30Eltartott> eltartottak;
    if (const table::Cursor* e = ws_.cursor("eltartott"); e && !a.adoazon.empty()) {
        auto c = e->again();
        if (!c) return hiba(c.error());
        const Oszlopok o(*c, {"szadoazon", "eadoazon", "nev", "kedvtip", "eltmin", "jogjc", "szulhely", "szulido"});
        Status st = c->go_top();
        for (; st.ok() && !c->eof(); st = c->skip()) {
            const table::Record r = c->record();
            if (table::trimmed_of(r, o.i[0]) != a.adoazon) continue;
            M30Eltartott x{table::trimmed_of(r, o.i[1]),
                           table::trimmed_of(r, o.i[2]),
                           table::trimmed_of(r, o.i[3]),
                           table::trimmed_of(r, o.i[4]),
                           table::trimmed_of(r, o.i[5]),
                           table::trimmed_of(r, o.i[6]),
                           Date()};
            if (o.i[7] >= 0) {
                Value v;
                if (r.get_into(o.i[7], v).ok()) x.szulido = datum(v);
            }
            eltartottak.push_back(std::move(x));
        }
        if (!st.ok()) return hiba(st.error());
    }
    const Szja2153 s = szja2153(lap(), a, *ceg, eltartottak, osszegek_, env_.g.kev, env_.ma,
                                shell::CimBontasInit(env_.mappa));
    for (const auto& u : s.uzenetek) env_.prompter.message(shell::Ikon::Figyelmeztetes, u.cim, u.szoveg);
    return export_kesz(*path, s.f, abev);
}

}  // namespace vexo::taxforms
