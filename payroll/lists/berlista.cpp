#include "payroll/lists/berlista.h"
#include "payroll/lists/mezok.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "payroll/reference/beratlstat.h"
#include "payroll/lists/evek.h"
#include "payrollcore/loader/loader.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::payroll::lists {

using shell::text::trim;
using table::Cursor;
using table::OpenMode;

std::string szokozok(int ev, int honap) {
    auto d = Date::from_ymd(ev, honap, 1);
    if (!d) return {};
    return std::string(size_t(d->dow() == 1 ? 6 : d->dow() - 2), ' ');
}

const std::vector<Berlista::Oszlop>& Berlista::oszlopok(Fajta fajta) {
    static const std::vector<Oszlop> berlist2 = {{"Led. nap", {"ledolgnap"}, true},
                                                 {"Bruttó bér", {"bruttober"}},
                                                 {"Összes lev.", {"összeslev"}},
                                                 {"Kifizetendő", {"kifiz"}}};
    static const std::vector<Oszlop> berlist9 = {
        {"Led. nap", {"ledolgnap"}, true},
        {"Bruttó bér", {"bruttober"}},
        {"Szja", {"fizszja"}},
        {"Nyugdíjjár.", {"nyugjar", "nyugjar2", "nyugjar3", "nyugjarm", "mvkiego", "nyugjar3p"}},
        {"Munkaváll. j.", {"mvalljar"}},
        {"Letiltás", {"elev"}},
        {"Összes lev.", {"összeslev"}},
        {"Kifizetendő", {"kifiz"}}};
    static const std::vector<Oszlop> regi = {{"Led. nap", {"ledolgnap"}, true},
                                             {"Nem t. n.", {"nemtnap"}, true},
                                             {"Alapbér", {"alapber"}},
                                             {"Fiz. ünnep", {"fizunnep"}},
                                             {"Nem r. bér", {"kiegfiz"}},
                                             {"Bruttó bér", {"bruttober"}},
                                             {"Szja a. csökk.", {"szjacsok"}},
                                             {"Szja alap", {"szjaalap"}},
                                             {"Szja", {"szja"}},
                                             {"Nyugdíj j. 11%", {"nyugjar", "nyugjar2", "nyugjar3"}},
                                             {"Munkaváll. j.", {"mvalljar"}},
                                             {"Összes lev.", {"összeslev"}},
                                             {"Kifizetendő", {"kifiz"}}};
    return fajta == Fajta::Berlist9 ? berlist9 : fajta == Fajta::Regi ? regi : berlist2;
}

Result<std::unique_ptr<Berlista>> Berlista::nyit(const shell::Globals& g, shell::Prompter& p, Fajta fajta) {
    std::unique_ptr<Berlista> b(new Berlista(g, p));
    b->fajta_ = fajta;
    b->ev_ = fajta == Fajta::Berlist9 ? 2009 : g.ev;
    const std::string tabla = fajta == Fajta::Regi      ? g.hovab
                              : fajta == Fajta::Berlist9 ? g.ktar + "/ber.dbf"
                                                         : g.ktar + "/" + payroll_table(g.ev) + ".dbf";
    if (tabla.empty()) return Error(ErrorKind::NotFound, "Nincs kiválasztott bértábla.");
    VEXO_TRY(megnyit(tabla, b->ber_, OpenMode::Shared, true));
    VEXO_TRY(megnyit(g.ktar + "/alkalm.dbf", b->alkalm_, OpenMode::ReadOnly, true));
    if (fajta == Fajta::Berlist2) VEXO_TRY(megnyit(g.ktar + "/berjov.dbf", b->berjov_, OpenMode::ReadOnly, false));
    VEXO_TRY(megnyit("berstat.dbf", b->berstat_, OpenMode::ReadOnly, false));
    VEXO_TRY(megnyit(lista_beallitas(b->ev_) + ".dbf", b->berbeall_, OpenMode::ReadOnly, false));
    if (b->berbeall_) VEXO_TRY(b->berbeall_->go_top());
    VEXO_TRY(megnyit("conf.dbf", b->conf_, OpenMode::Shared, true));
    VEXO_TRY(b->conf_->go_top());
    VEXO_TRY(megnyit("vallalk.dbf", b->vallalk_, OpenMode::ReadOnly, true));
    const std::string azon = trim(g.current_client(trim(szoveg_of(b->conf_->get("aktazon").value_or(Value())))));
    VEXO_TRY(shell::ugyfelre_all(*b->vallalk_, azon));

    const table::Schema& s = b->ber_->schema();
    b->f_ho_ = s.find("ho");
    b->f_sorsz_ = s.find("sorsz");
    b->f_nyomtat_ = s.find("nyomtat");
    if (b->f_ho_ < 0 || b->f_sorsz_ < 0 || b->f_nyomtat_ < 0)
        return Error(ErrorKind::Invalid, "A(z) " + payroll_table(g.ev) +
                                             ".dbf bértábla szerkezete hibás. Futtassa a táblák karbantartását!");
    b->ber_->set_lock_wait(100);
    b->pipak_.emplace(*b->ber_, b->f_nyomtat_, p);
    VEXO_TRY(b->pipak_->mind_be());
    VEXO_TRY(b->ber_->set_order("nev"));
    b->honap_be(fajta == Fajta::Berlist9 ? g.honapatad : 1);
    return b;
}

void Berlista::honap_be(int honap) {
    honap_ = honap < 1 || honap > 12 ? 1 : honap;
    sorok_.clear();
    Cursor& c = *ber_;
    const table::Schema& s = c.schema();
    const int fnev = s.find("nev"), fled = s.find("ledolgnap"), fbr = s.find("bruttober"), flev = s.find("összeslev"),
              fki = s.find("kifiz");
    std::vector<std::vector<int>> oszl;
    for (const Oszlop& o : oszlopok(fajta_)) {
        auto& m = oszl.emplace_back();
        for (const char* n : o.mezok) m.push_back(s.find(n));
    }
    Status st = c.go_top();
    while (st.ok() && !c.eof()) {
        table::Record r = c.record();
        if (szam_of(mezo(r, f_ho_)) == Decimal(honap_)) {
            Sor x;
            x.recno = c.recno();
            x.nev = trim(szoveg_of(mezo(r, fnev)));
            x.ledolgnap = szam_of(mezo(r, fled));
            x.brutto = szam_of(mezo(r, fbr));
            x.levonas = szam_of(mezo(r, flev));
            x.kifiz = szam_of(mezo(r, fki));
            x.nyomtat = pipak_->olvas(x.recno, r);
            for (const auto& m : oszl) {
                Decimal d;
                for (int f : m) d += szam_of(mezo(r, f));
                x.ertekek.push_back(d);
            }
            sorok_.push_back(std::move(x));
        }
        st = c.skip();
    }
    if (!st.ok()) p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
}

void Berlista::pipa(size_t i, bool be) {
    if (i >= sorok_.size()) return;
    pipak_->ir(sorok_[i].recno, be);
    honap_be(honap_);
}

void Berlista::mind(bool be) {
    std::vector<uint32_t> recs;
    for (const Sor& s : sorok_) recs.push_back(s.recno);
    for (uint32_t r : recs) pipak_->ir(r, be);
    honap_be(honap_);
}

void Berlista::szuro_be(const std::string& szoveg) {
    const std::string sz = trim(szoveg);
    if (sz.empty()) {
        mind(true);
        return;
    }
    // The staff numbers of the employees, read once.
    std::unordered_map<int, std::string> torzs;
    const int ft = alkalm_->schema().find("torzsszam");
    if (alkalm_->go_top().ok())
        while (!alkalm_->eof()) {
            table::Record r = alkalm_->record();
            torzs.emplace(person_from(r).sorsz, szoveg_of(mezo(r, ft)));
            if (!alkalm_->skip().ok()) break;
        }
    std::vector<std::pair<uint32_t, bool>> uj;
    for (const Sor& s : sorok_) {
        if (!ber_->go_to(s.recno).ok()) continue;
        auto it = torzs.find(table::int_of(mezo(ber_->record(), f_sorsz_)));
        uj.emplace_back(s.recno, it != torzs.end() && it->second.find(sz) != std::string::npos);
    }
    for (const auto& [r, be] : uj) pipak_->ir(r, be);
    honap_be(honap_);
}

std::string Berlista::megjegyzes(int melyik) const {
    return trim(szoveg_of(conf_->get(melyik == 1 ? "bermegj1" : "bermegj2").value_or(Value())));
}

Status Berlista::megjegyzes_be(int melyik, const std::string& szoveg) {
    if (megjegyzes(melyik) == trim(szoveg)) return {};
    return conf_->set(melyik == 1 ? "bermegj1" : "bermegj2", Value(szoveg));
}

Result<int> Berlista::evkozi_napok() {
    auto c = ber_->again();
    if (!c) return c.error();
    const table::Schema& s = c->schema();
    const int fn = s.find("nemtnap"), fb = s.find("bszn"), fon = s.find("onemtnap"), fob = s.find("obsz");
    if (fon < 0 || fob < 0)
        return Error(ErrorKind::Invalid, "A bértáblában nincs onemtnap vagy obsz mező. Futtassa a táblák karbantartását!");
    // One pass over the year: the days of months 1..m by employee.
    struct Napok {
        Decimal szab, beteg;
    };
    std::unordered_map<std::string, Napok> napok;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        table::Record r = c->record();
        const Decimal ho = szam_of(mezo(r, f_ho_));
        if (ho >= Decimal(1) && ho <= Decimal(honap_)) {
            Napok& n = napok[szam_of(mezo(r, f_sorsz_)).to_string()];
            n.szab += szam_of(mezo(r, fn));
            n.beteg += szam_of(mezo(r, fb));
        }
        VEXO_TRY(c->skip());
    }
    int irt = 0;
    for (const Sor& x : sorok_) {
        VEXO_TRY(c->go_to(x.recno));
        table::Record r = c->record();
        const Napok& n = napok[szam_of(mezo(r, f_sorsz_)).to_string()];
        if (szam_of(mezo(r, fon)) == n.szab && szam_of(mezo(r, fob)) == n.beteg) continue;
        VEXO_TRY(c->replace({{"onemtnap", Value(n.szab)}, {"obsz", Value(n.beteg)}}));
        ++irt;
    }
    return irt;
}

Status Berlista::nyomtat(const Nyomtatas& n, const Nyomtato& nyomtato) {
    auto c = ber_->again();
    if (!c) return c.error();
    VEXO_TRY(c->set_order("nev"));
    const int ho = honap_;
    const int fho = f_ho_;
    Pipak* pipak = &*pipak_;
    c->set_filter([ho, fho, pipak](const table::Record& r) {
        return szam_of(mezo(r, fho)) == Decimal(ho) && pipak->olvas(r.recno(), r);
    });
    tableexpr::CursorSource sor(*c);
    shell::Aliases a;
    auto alk = tableexpr::RelationSource::make(*alkalm_, {"sorsz"}, sor, {"sorsz"});
    if (!alk) return alk.error();
    a.emplace_back("alkalm", alk->get());
    std::unique_ptr<tableexpr::RelationSource> stat, jov;
    if (berstat_) {
        auto r = tableexpr::RelationSource::make(*berstat_, {"skod"}, **alk, {"alkstat"});
        if (!r) return r.error();
        stat = std::move(*r);
        a.emplace_back("berstat", stat.get());
    }
    if (berjov_) {
        auto r = tableexpr::RelationSource::make(*berjov_, {"sorsz", "ho"}, sor, {"sorsz", "ho"});
        if (!r) return r.error();
        jov = std::move(*r);
        a.emplace_back("berjov", jov.get());
    }
    std::optional<tableexpr::CursorSource> beall, vall, conf;
    if (berbeall_) a.emplace_back("berbeall", &beall.emplace(*berbeall_));
    a.emplace_back("vallalk", &vall.emplace(*vallalk_));
    a.emplace_back("conf", &conf.emplace(*conf_));
    // The 2009 list hands no title and no calendar or leave choice; the older list the period only.
    std::vector<std::pair<std::string, Value>> v = {{"idoszak", Value(shell::honap(honap_))}};
    if (fajta_ != Fajta::Regi) v.emplace_back("bermegjnyom", Value(n.bermegjnyom));
    if (fajta_ == Fajta::Berlist2) v.emplace_back("listacime", Value(n.listacime));
    if (n.berjegyzek) {
        if (fajta_ == Fajta::Berlist2) {
            v.emplace_back("naptaratnyom", Value(Decimal(n.naptaratnyom)));
            v.emplace_back("szabadsagotnyom", Value(Decimal(n.szabadsagotnyom)));
        }
        v.emplace_back("szokozok", Value(szokozok(ev_, honap_)));
    }
    shell::ListVariables valtozok(std::move(v));
    return nyomtato(n.nyomtatvany, *c, valtozok, a);
}

Result<table::Cursor> Berlista::export_tabla(bool ev) {
    auto out = uj_munkatabla(ber_->schema().defs());
    if (!out) return out.error();
    auto c = ber_->again();
    if (!c) return c.error();
    VEXO_TRY(c->set_order("nev"));
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        table::Record r = c->record();
        if (ev || szam_of(mezo(r, f_ho_)) == Decimal(honap_)) VEXO_TRY(rekord_masol(*out, r));
        VEXO_TRY(c->skip());
    }
    VEXO_TRY(out->go_top());
    return out;
}

}  // namespace vexo::payroll::lists
