/*
 * Holds the data side of the monthly car list. Opening binds four tables, ticks the month records,
 * then loads January's lines into memory. The grid, the export and the details argument work from
 * those lines, while printing goes back to the month table through a second cursor filtered by
 * month and tick. Lines and print filter both ask the same tick helper, so the paper follows the
 * choices on the screen. Changing the month rebuilds the lines from the tables.
 */
#include "benefits/cars/caberlist.h"

#include <cstdlib>
#include <unordered_map>

#include "benefits/cars/catablak.h"
#include "platform/table/fields.h"
#include "payroll/lists/mezok.h"
#include "payroll/tabla.h"
#include "platform/tableexpr/relation.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::benefits::cars {

using payroll::int_of;
using payroll::number_of;
using payroll::text_of;
using payroll::lists::megnyit;
using shell::text::trim;
using table::OpenMode;

Result<std::unique_ptr<Caberlist>> Caberlist::nyit(const shell::Globals& g, shell::Prompter& p) {
    std::unique_ptr<Caberlist> l(new Caberlist(p));
    l->konyvek_ = g.ktar;
    l->ev_ = g.ev;
    // The month table is opened for writing because the ticks go into it; the car register and the
    // client table are only read.
    VEXO_TRY(megnyit((l->konyvek_ / kCaber).string(), l->caber_, OpenMode::Shared, true));
    VEXO_TRY(megnyit((l->konyvek_ / kCatorzs).string(), l->catorzs_, OpenMode::ReadOnly, true));
    VEXO_TRY(megnyit("conf.dbf", l->conf_, OpenMode::Shared, true));
    // The cursor must stand on the configuration record before `aktazon` is read from it two steps
    // below.
    VEXO_TRY(l->conf_->go_top());
    VEXO_TRY(megnyit("vallalk.dbf", l->vallalk_, OpenMode::ReadOnly, true));
    const std::string azon = trim(g.current_client(table::trimmed_of(l->conf_->record(), "aktazon")));
    // The client table stays on this client's record, which is what the report reads later through
    // the `vallalk` alias.
    VEXO_TRY(shell::ugyfelre_all(*l->vallalk_, azon));

    // The field positions are looked up once and reused for each record. A missing field stops the
    // opening here, before a tick is written.
    const table::Schema& s = l->caber_->schema();
    l->f_ho_ = s.find("ho");
    l->f_rsz_ = s.find("rendszam");
    l->f_nyomtat_ = s.find("nyomtat");
    if (l->f_ho_ < 0 || l->f_rsz_ < 0 || l->f_nyomtat_ < 0)
        return Error(ErrorKind::Invalid, "A cégautó-járulékok táblájának (caber.dbf) szerkezete hibás. Futtassa a "
                                         "táblák karbantartását!");
    l->caber_->set_lock_wait(100);
    l->pipak_.emplace(*l->caber_, l->f_nyomtat_, p, "cégautó-hónapot");
    // Ticking comes before the first load, since the lines copy their tick when they are read; in
    // the other order January would show the ticks stored earlier.
    VEXO_TRY(l->pipak_->mind_be());
    VEXO_TRY(l->honap_be(1));
    return l;
}

// The window shows these after two columns of its own. The second member must be a name
// `mezo_erteke` knows, because an unknown one would show as 0.
const std::vector<Caberlist::Oszlop>& Caberlist::oszlopok() const {
    static const std::vector<Oszlop> ujak = {{"Cégautóadó", "cado9"}, {"Gépj. adó", "cadocs9"}, {"FIZETENDŐ", "osszeslev"}};
    static const std::vector<Oszlop> regiek = {{"Alap", "alap"},
                                             {"SZJA", "szja"},
                                             {"EHO", "eho"},
                                             {"Munkaadói jár.", "madoijar"},
                                             {"ÖSSZES LEV.", "osszeslev"}};
    return uj() ? ujak : regiek;
}

std::string Caberlist::nyomtatvany() const {
    return ca_urlapok(ev_).lista;
}

// A month outside 1 to 12 becomes January. The month and the emptied list are set before the
// tables are read, so after an error the list holds only the lines read so far.
Status Caberlist::honap_be(int honap) {
    honap_ = honap < 1 || honap > 12 ? 1 : honap;
    sorok_.clear();
    // The register read once, not sought for every line.
    std::unordered_map<std::string, std::string> nevek;
    VEXO_TRY(catorzs_->go_top());
    while (!catorzs_->eof()) {
        const table::Record r = catorzs_->record();
        // `emplace` keeps the first name where a registration number occurs twice.
        nevek.emplace(table::trimmed_of(r, "rendszam"), table::trimmed_of(r, "nev"));
        VEXO_TRY(catorzs_->skip());
    }
    table::Cursor& c = *caber_;
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        const table::Record r = c.record();
        if (int_of(r, "ho") == honap_) {
            Sor s;
            s.recno = c.recno();
            s.rendszam = table::trimmed_of(r, "rendszam");
            auto it = nevek.find(s.rendszam);
            s.jarmu = it == nevek.end() ? s.rendszam : s.rendszam + " - " + it->second;
            for (const char* m : {"alap", "szja", "eho", "madoijar", "osszeslev", "cado9", "cadocs9"})
                set_mezo(s.h, m, number_of(r, m));
            // The tick is taken through the helper and not from the field, because a choice made
            // on a record locked elsewhere is not in the table.
            s.nyomtat = pipak_->olvas(s.recno, r);
            sorok_.push_back(std::move(s));
        }
        VEXO_TRY(c.skip());
    }
    return {};
}

// An index past the end is ignored. The line in memory and the helper change together, so that the
// grid and the print filter agree.
void Caberlist::pipa(size_t i, bool be) {
    if (i >= sorok_.size()) return;
    sorok_[i].nyomtat = be;
    pipak_->ir(sorok_[i].recno, be);
}

void Caberlist::mind(bool be) {
    for (size_t i = 0; i < sorok_.size(); ++i)
        if (sorok_[i].nyomtat != be) pipa(i, be);
}

std::string Caberlist::megjegyzes() const {
    auto v = conf_->get("cabermegj");
    return v && v->is_text() ? trim(v->text()) : std::string();
}

// The comparison ignores outer spaces: with "abc" stored, "abc " causes no write.
Status Caberlist::megjegyzes_be(const std::string& szoveg) {
    if (megjegyzes() == trim(szoveg)) return {};
    return conf_->set("cabermegj", Value(szoveg));
}

Status Caberlist::nyomtat(bool megjegyzessel, const std::string& datum, const Nyomtato& nyomtato) {
    // A second cursor takes the filter, so the one that loads the lines still sees the whole
    // table.
    auto c = caber_->again();
    if (!c) return c.error();
    const int ho = honap_, fho = f_ho_;
    payroll::lists::Pipak* pipak = &*pipak_;
    c->set_filter([ho, fho, pipak](const table::Record& r) {
        return payroll::lists::szam_of(payroll::lists::mezo(r, fho)) == Decimal(ho) && pipak->olvas(r.recno(), r);
    });
    VEXO_TRY(c->go_top());
    tableexpr::CursorSource sor(*c);
    shell::Aliases a;
    // The register follows the printed row by registration number, so the layout can read the car
    // of the current line.
    auto jarmu = tableexpr::RelationSource::make(*catorzs_, {"rendszam"}, sor, {"rendszam"});
    if (!jarmu) return jarmu.error();
    a.emplace_back("catorzs", jarmu->get());
    // The alias list holds plain pointers to these local sources, so the print callback must be
    // done with them when it returns.
    tableexpr::CursorSource vall(*vallalk_), conf(*conf_);
    a.emplace_back("vallalk", &vall);
    a.emplace_back("conf", &conf);
    shell::ListVariables v({{"bermegjnyom", Value(megjegyzessel)},
                            {"idoszak", Value(shell::honap(honap_))},
                            {"datnyomtat", Value(datum)}});
    return nyomtato(nyomtatvany(), *c, v, a);
}

Result<table::Cursor> Caberlist::export_tabla() const {
    auto out = payroll::lists::uj_munkatabla(caber_->schema().defs());
    if (!out) return out.error();
    auto c = caber_->again();
    if (!c) return c.error();
    // The lines hold only some fields, so each record is fetched again by its number and copied
    // whole, in the order of the list.
    for (const Sor& x : sorok_) {
        VEXO_TRY(c->go_to(x.recno));
        VEXO_TRY(payroll::lists::rekord_masol(*out, c->record()));
    }
    VEXO_TRY(out->go_top());
    return out;
}

CaberbArg Caberlist::reszletek(int sor, const std::filesystem::path& adat) const {
    CaberbArg a;
    a.adat = adat;
    a.konyvek = konyvek_;
    a.ev = ev_;
    a.ho = honap_;
    a.mod = 3;
    if (sor >= 0 && sor < int(sorok_.size())) a.rendszam = sorok_[size_t(sor)].rendszam;
    return a;
}

}  // namespace vexo::benefits::cars
