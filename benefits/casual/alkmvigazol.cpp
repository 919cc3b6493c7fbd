#include "benefits/casual/alkmvigazol.h"

#include <algorithm>

#include "benefits/casual/mezo.h"
#include "payrollcore/loader/loader.h"
#include "payrollcore/loader/tables.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/nyexport.h"
#include "shell/helpers.h"

namespace vexo::benefits::casual {

namespace {


table::FieldValues mezoi(const IgazolasSor& s) {
    return {{"nyomtat", Value(s.nyomtat)},
            {"datum", Value(s.datum)},
            {"ora", Value(Decimal(s.ora))},
            {"jovedelem", Value(s.jovedelem)},
            {"belyeg", Value(s.belyeg)},
            {"mentkero", Value(Decimal(0))},
            {"adokotjov", Value(Decimal(0))},
            {"kffogl", Value(s.kffogl)}};
}

IgazolasSor sor(const table::Record& rec) {
    IgazolasSor s;
    s.nyomtat = table::bool_of(rec, "nyomtat");
    s.datum = table::date_of(rec, "datum");
    s.ora = mezo::egesz(rec, "ora");
    s.jovedelem = table::decimal_of(rec, "jovedelem");
    s.belyeg = table::decimal_of(rec, "belyeg");
    s.kffogl = table::trimmed_of(rec, "kffogl");
    return s;
}

Value ures_vagy(bool van, Value v) { return van ? std::move(v) : Value(std::string()); }

}  // namespace

Result<std::optional<Mentesek>> mentesek_betolt(const std::filesystem::path& data_folder, int ev) {
    if (!eves_megosztas(ev)) return std::optional<Mentesek>();
    const int mentes = mentes_eve(ev);
    auto sz = payroll::berszabaly(data_folder, "EF" + nap2(mentes % 100), {"EFMENTN", "EFMENTI"});
    if (!sz) return sz.error();
    return std::optional<Mentesek>(Mentesek{sz->find("EFMENTN")->second, sz->find("EFMENTI")->second});
}

EvesMegosztas eves_osszesito(const std::vector<IgazolasSor>& sorok, const Mentesek& m, int alkmvtip) {
    EvesMegosztas o;
    Decimal njov, ijov;
    for (const IgazolasSor& s : sorok) {
        if (s.kffogl == "N") {
            njov += s.jovedelem;
            ++o.anap;
        } else if (s.kffogl == "I") {
            ijov += s.jovedelem;
            ++o.knap;
        }
    }
    if (alkmvtip != 7) {
        o.kmentes = std::min(ijov, Decimal(o.knap) * m.i);
        o.kado = ijov - o.kmentes;
        o.amentes = std::min(njov, Decimal(o.anap) * m.n);
        o.aado = njov - o.amentes;
    }
    o.omentes = o.amentes + o.kmentes;
    o.oado = o.aado + o.kado;
    o.onap = o.anap + o.knap;
    return o;
}

Nyomtatvany nyomtatvany_adatok(const std::vector<IgazolasSor>& sorok, bool mind) {
    Nyomtatvany n;
    for (const IgazolasSor& s : sorok) {
        if (!mind && !s.nyomtat) continue;
        n.ambevetel += s.jovedelem;
        n.amkteher += s.belyeg;
        ++n.amnap3;
        if (s.kffogl == "I") ++n.amnap4;
        if (s.datum.is_empty()) continue;
        if (n.amdattol.is_empty() || s.datum < n.amdattol) n.amdattol = s.datum;
        if (n.amdatig.is_empty() || n.amdatig < s.datum) n.amdatig = s.datum;
    }
    return n;
}

std::string tipus_felirat(int alkmvtip, bool ket_jegy) {
    const std::string t = tipus_szoveg(alkmvtip);
    if (t.empty()) return {};
    return (ket_jegy ? nap2(alkmvtip) : std::to_string(alkmvtip)) + " - " + t;
}

std::string keltezes(const std::string& varos, const Date& nap) {
    return shell::text::trim(varos) + ", " + nap.to_string();
}

std::vector<table::FieldDef> napilista_mezok() {
    return {{"nyomtat", 'L', 1},     {"datum", 'D', 8},      {"ora", 'N', 10},      {"jovedelem", 'N', 10},
            {"belyeg", 'N', 10},     {"mentkero", 'N', 10},  {"adokotjov", 'N', 10}, {"kffogl", 'C', 1}};
}

Result<table::Cursor> napilista_keszit(const std::filesystem::path& folder, const std::vector<IgazolasSor>& sorok) {
    auto t = table::create_temp(folder.string(), napilista_mezok(), {.durable = false});
    if (!t) return t.error();
    for (const IgazolasSor& s : sorok) VEXO_TRY(t->append(mezoi(s)));
    VEXO_TRY(t->go_top());
    return t;
}

Result<std::unique_ptr<Alkmvigazol>> Alkmvigazol::open(const Kornyezet& k) {
    std::unique_ptr<Alkmvigazol> m(new Alkmvigazol(k));
    m->napilista_ = k.ws ? k.ws->cursor("napilista") : nullptr;
    if (!m->napilista_) return Error(ErrorKind::NotFound, "A napilista (igazolás napjai) tábla nincs megnyitva.");
    table::Cursor& c = *m->napilista_;
    const uint32_t vissza = c.eof() ? 0 : c.recno();
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        m->sorok_.push_back(sor(c.record()));
        m->recnok_.push_back(c.recno());
        VEXO_TRY(c.skip());
    }
    if (vissza) VEXO_TRY(c.go_to(vissza));
    if (table::Cursor* a = k.ws->cursor("alkalm"); a && !a->eof()) {
        const table::Record r = a->record();
        m->nev_ = payroll::person_from(r).nev;
        m->tip_ = mezo::egesz(r, "alkmvtip");
    }
    // The certificate is dated at the client's seat: a client the table lacks is named.
    auto ugyfel = shell::ugyfel_adatai(*k.ws);
    if (!ugyfel) return ugyfel.error();
    m->kelt_ = keltezes(ugyfel->varos, k.ma);
    auto ment = mentesek_betolt(k.adat, k.ev);
    if (!ment) return ment.error();
    if (*ment) m->osszesito_ = eves_osszesito(m->sorok_, **ment, m->tip_);
    return m;
}

Status Alkmvigazol::ir(size_t i) {
    VEXO_TRY(napilista_->go_to(recnok_[i]));
    return napilista_->replace(mezoi(sorok_[i]));
}

Status Alkmvigazol::pipa(size_t i, bool be) {
    if (i >= sorok_.size()) return {};
    sorok_[i].nyomtat = be;
    return ir(i);
}

Status Alkmvigazol::mind(bool be) {
    for (size_t i = 0; i < sorok_.size(); ++i) VEXO_TRY(pipa(i, be));
    return {};
}

Status Alkmvigazol::modosit(size_t i, const IgazolasSor& s) {
    if (i >= sorok_.size()) return {};
    sorok_[i] = s;
    return ir(i);
}

Result<table::Cursor> Alkmvigazol::kijelolt(const std::filesystem::path& folder, bool mind) const {
    std::vector<IgazolasSor> v;
    for (const IgazolasSor& s : sorok_)
        if (mind || s.nyomtat) v.push_back(s);
    return napilista_keszit(folder, v);
}

std::vector<std::pair<std::string, Value>> Alkmvigazol::valtozok(const std::string& cim, const std::string& kelt) const {
    const bool van = osszesito_.has_value();
    const EvesMegosztas o = van ? *osszesito_ : EvesMegosztas{};
    auto n = [&](int x) { return ures_vagy(van, Value(Decimal(x))); };
    auto d = [&](const Decimal& x) { return ures_vagy(van, Value(x)); };
    std::vector<std::pair<std::string, Value>> v = {
        {"nyoan", n(o.anap)}, {"nyoam", d(o.amentes)}, {"nyoaa", d(o.aado)},
        {"nyokn", n(o.knap)}, {"nyokm", d(o.kmentes)}, {"nyoka", d(o.kado)},
        {"nyoon", n(o.onap)}, {"nyoom", d(o.omentes)}, {"nyooa", d(o.oado)},
    };
    v.emplace_back("nyomtcim", Value(shell::text::trim(cim)));
    v.emplace_back("keltezes", Value(shell::text::trim(kelt)));
    v.emplace_back("alkmvtipnev", Value(tipus_felirat(tip_, true)));
    return v;
}

std::vector<std::pair<std::string, Value>> nyomtatvany_valtozok(const shell::Workspace& ws) {
    std::vector<std::pair<std::string, Value>> v;
    for (const char* nev : {"nyoan", "nyoam", "nyoaa", "nyokn", "nyokm", "nyoka", "nyoon", "nyoom", "nyooa", "ambevetel",
                            "amkteher", "amnap3", "amnap4", "amdattol", "amdatig"}) {
        auto x = ws.variable(nev);
        v.emplace_back(nev, x ? *x : Value(std::string()));
    }
    return v;
}

Status Alkmvigazol::nyomtatvany(shell::Workspace& ws, bool mind) {
    for (auto& [nev, ertek] : valtozok({}, {}))
        if (nev.starts_with("nyo") && nev != "nyomtcim") ws.set_variable(nev, ertek);
    const Nyomtatvany n = nyomtatvany_adatok(sorok_, mind);
    ws.set_variable("ambevetel", Value(n.ambevetel));
    ws.set_variable("amkteher", Value(n.amkteher));
    ws.set_variable("amnap3", Value(Decimal(n.amnap3)));
    ws.set_variable("amnap4", Value(Decimal(n.amnap4)));
    ws.set_variable("amdattol", Value(n.amdattol));
    ws.set_variable("amdatig", Value(n.amdatig));
    return napilista_->go_top();
}

}  // namespace vexo::benefits::casual
