#include "pension/nyplista.h"

#include "payroll/reference/beratlstat.h"
#include "payroll/tabla.h"
#include "payrollcore/loader/loader.h"
#include "pension/evszabaly.h"
#include "pension/konyvek.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "shell/helpers.h"

namespace vexo::pension {

namespace fs = std::filesystem;
using payroll::bool_of;
using payroll::date_of;
using payroll::int_of;
using payroll::number_of;
using shell::Ikon;
using table::Cursor;
using table::Record;

namespace {

const char* const kMezok[4] = {"mnykod", "onkmnykod", "mnynev", "onkmnynev"};

}  // namespace

void Nyplista::Egyszer::message(Ikon ikon, std::string_view title, std::string_view text) {
    if (ikon == Ikon::Figyelmeztetes && title == "Figyelem!") {
        if (mondva_) return;
        mondva_ = true;
    }
    p_.message(ikon, title, text);
}

Result<std::unique_ptr<Nyplista>> Nyplista::nyit(const shell::Globals& g, shell::Prompter& p, const fs::path& mappa) {
    std::unique_ptr<Nyplista> l(new Nyplista(g, p));
    l->ev_ = g.ev;
    auto ber = konyv_tabla(mappa, g, payroll::payroll_table(g.ev) + ".dbf");
    if (!ber) return ber.error();
    l->ber_ = std::move(*ber);
    const int nyomtat = l->ber_->field_index("nyomtat");
    if (nyomtat < 0)
        return Error(ErrorKind::NotFound, "A(z) " + fs::path(l->ber_->path()).filename().string() +
                                              " táblából hiányzik a nyomtat mező; futtassa az adatok karbantartását.");
    VEXO_TRY(l->frissit(mappa));
    l->pipak_.emplace(*l->ber_, nyomtat, l->p_);
    VEXO_TRY(l->pipak_->mind_be());
    l->honap_be(1);
    return l;
}

Status Nyplista::frissit(const fs::path& mappa) {
    // What each payroll record's four fund fields are to hold.
    std::unordered_map<int, std::array<std::string, 4>> alk_adat;
    auto alkalm = konyv_tabla(mappa, g_, "alkalm.dbf", table::OpenMode::ReadOnly);
    if (!alkalm) return alkalm.error();
    VEXO_TRY(alkalm->go_top());
    while (!alkalm->eof()) {
        const Record r = alkalm->record();
        payroll::entry::Alkalmazott a;
        static_cast<payroll::Person&>(a) = payroll::person_from(r);
        a.regitbj = bool_of(r, "regitbj");
        alk_.emplace(a.sorsz, a);
        alk_adat.emplace(a.sorsz,
                         std::array<std::string, 4>{a.mnykod, table::trimmed_of(r, "onkmnykod"),
                                                    table::trimmed_of(r, "mnynev"), table::trimmed_of(r, "onkmnynev")});
        VEXO_TRY(alkalm->skip());
    }
    std::unordered_map<std::string, PenztarAdat> reg;
    const bool regiszterbol = penztar_regiszterbol(g_.ev);
    if (regiszterbol) {
        auto r = penztarak(mappa);
        if (!r) return r.error();
        reg.swap(*r);
    }
    auto nev_of = [&](const std::string& kod) {
        auto i = reg.find(kod);
        return i == reg.end() ? std::string(kIsmeretlenNyp) : i->second.nev;
    };
    Cursor& ber = *ber_;
    int mezo[4];
    for (int i = 0; i < 4; ++i) mezo[i] = ber.field_index(kMezok[i]);
    VEXO_TRY(ber.set_order(""));
    std::vector<std::pair<uint32_t, std::array<std::string, 4>>> irando;
    VEXO_TRY(ber.go_top());
    while (!ber.eof()) {
        const Record r = ber.record();
        std::array<std::string, 4> uj;
        if (regiszterbol) {
            uj = {table::trimmed_of(r, "mnykod"), table::trimmed_of(r, "onkmnykod"), "", ""};
            uj[2] = nev_of(uj[0]);
            uj[3] = nev_of(uj[1]);
        } else if (auto a = alk_adat.find(int_of(r, "sorsz")); a != alk_adat.end()) {
            uj = a->second;
        }
        bool valtozik = false;
        for (int i = 0; i < 4; ++i)
            if (mezo[i] >= 0 && table::trimmed_of(r, kMezok[i]) != uj[size_t(i)]) valtozik = true;
        if (valtozik) irando.emplace_back(r.recno(), uj);
        VEXO_TRY(ber.skip());
    }
    for (auto& [recno, uj] : irando) {
        Status st = ber.go_to(recno);
        table::FieldValues v;
        for (int i = 0; i < 4; ++i)
            if (mezo[i] >= 0) v.emplace_back(kMezok[i], Value(uj[size_t(i)]));
        if (st.ok()) st = ber.replace(v);
        if (st.ok()) continue;
        sajat_[recno] = uj;
        if (st.error().kind != ErrorKind::Locked) {
            p_.message(Ikon::Hiba, "Hiba!", st.error().message);
            continue;
        }
        ++zarolt_;
        p_.message(Ikon::Figyelmeztetes, "Figyelem!",
                   "Néhány bérrekordot most más felhasználó szerkeszt, ezért a nyugdíjpénztár adatai és a jelölésük nem "
                   "menthetők bennük. A lista az itt kiszámolt adatokkal és az itt beállított jelöléssel számol.");
    }
    // Fields the table lacks are shown as worked out here.
    for (int i = 0; i < 4; ++i)
        if (mezo[i] < 0) {
            VEXO_TRY(ber.go_top());
            while (!ber.eof()) {
                const Record r = ber.record();
                if (!sajat_.count(r.recno())) {
                    std::array<std::string, 4> uj{table::trimmed_of(r, "mnykod"), table::trimmed_of(r, "onkmnykod"),
                                                  table::trimmed_of(r, "mnynev"), table::trimmed_of(r, "onkmnynev")};
                    if (regiszterbol) {
                        uj[2] = nev_of(uj[0]);
                        uj[3] = nev_of(uj[1]);
                    } else if (auto a = alk_adat.find(int_of(r, "sorsz")); a != alk_adat.end()) {
                        uj = a->second;
                    }
                    sajat_[r.recno()] = uj;
                }
                VEXO_TRY(ber.skip());
            }
            break;
        }
    return {};
}

void Nyplista::honap_be(int honap) {
    honap_ = honap;
    sorok_ = honap_nev_sorrendben<Sor>(*ber_, honap, [this](const Record& r) {
        Sor s;
        s.recno = r.recno();
        s.sorsz = int_of(r, "sorsz");
        s.ho = int_of(r, "ho");
        s.nev = table::trimmed_of(r, "nev");
        auto i = sajat_.find(s.recno);
        s.mnykod = i != sajat_.end() ? i->second[0] : table::trimmed_of(r, "mnykod");
        s.onkmnykod = i != sajat_.end() ? i->second[1] : table::trimmed_of(r, "onkmnykod");
        s.mnynev = i != sajat_.end() ? i->second[2] : table::trimmed_of(r, "mnynev");
        s.onkmnynev = i != sajat_.end() ? i->second[3] : table::trimmed_of(r, "onkmnynev");
        s.befizetes = number_of(r, "nyugjar2") + number_of(r, "mnyugjar2");
        s.mvkiego = number_of(r, "mvkiego");
        s.makiego = number_of(r, "makiego");
        s.nyugjarm = number_of(r, "nyugjarm");
        s.nyomtat = pipak_->olvas(s.recno, r);
        return s;
    });
    std::erase_if(sorok_, [](const Sor& s) { return (s.befizetes + s.nyugjarm + s.mvkiego + s.makiego).is_zero(); });
}

void Nyplista::pipa(size_t i, bool be) {
    if (i >= sorok_.size()) return;
    pipak_->ir(sorok_[i].recno, be);
    sorok_[i].nyomtat = be;
}

void Nyplista::mind(bool be) {
    for (size_t i = 0; i < sorok_.size(); ++i) pipa(i, be);
}

Result<Cursor> Nyplista::nyomtatando(bool onkentes) const {
    auto t = table::create_temp(fs::current_path().string(),
                                {{"nev", 'C', 30},       {"mnykod", 'C', 4},     {"mnynev", 'C', 40},
                                 {"befizetes", 'N', 10}, {"mvkiego", 'N', 10},   {"makiego", 'N', 10},
                                 {"onkmnykod", 'C', 4},  {"onkmnynev", 'C', 40}, {"nyugjarm", 'N', 10},
                                 {"sorsz", 'N', 10},     {"ho", 'N', 2}});
    if (!t) return t.error();
    for (const Sor& s : sorok_) {
        if (!s.nyomtat) continue;
        if (onkentes ? s.nyugjarm.is_zero() : (s.befizetes + s.makiego + s.mvkiego).is_zero()) continue;
        VEXO_TRY(t->append({{"nev", Value(s.nev)},
                            {"mnykod", Value(s.mnykod)},
                            {"mnynev", Value(s.mnynev)},
                            {"befizetes", Value(s.befizetes)},
                            {"mvkiego", Value(s.mvkiego)},
                            {"makiego", Value(s.makiego)},
                            {"onkmnykod", Value(s.onkmnykod)},
                            {"onkmnynev", Value(s.onkmnynev)},
                            {"nyugjarm", Value(s.nyugjarm)},
                            {"sorsz", Value(Decimal(s.sorsz))},
                            {"ho", Value(Decimal(s.ho))}}));
    }
    VEXO_TRY(t->go_top());
    return t;
}

Status Nyplista::nyomtat(bool onkentes, const Nyomtato& nyomtato) {
    auto t = nyomtatando(onkentes);
    if (!t) return t.error();
    shell::ListVariables vars({{"idoszak", Value(shell::honap(honap_))}});
    return nyomtato ? nyomtato(onkentes ? "nypbef2" : "nypbef1", *t, vars, {}) : Status();
}

payroll::entry::Urlap Nyplista::reszletek(size_t i, shell::Globals& g) const {
    if (i >= sorok_.size()) return {};
    const Sor& s = sorok_[i];
    g.n = s.sorsz;
    g.honapx = s.ho;
    payroll::entry::Alkalmazott a;
    if (auto it = alk_.find(s.sorsz); it != alk_.end()) a = it->second;
    return {payroll::entry::szamfejto(ev_, s.ho, a), 3};
}

}  // namespace vexo::pension
