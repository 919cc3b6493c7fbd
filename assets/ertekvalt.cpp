#include "assets/ertekvalt.h"

#include "assets/tablak.h"
#include "platform/table/unit.h"
#include "shell/helpers.h"

namespace vexo::assets {

using shell::Ikon;

// ---- Ertekek ----

Ertekek::Ertekek(std::filesystem::path mappa, shell::Prompter& prompter, int ev, std::string urlap)
    : mappa_(std::move(mappa)), prompter_(prompter), ev_(ev), notes_(mappa_, std::move(urlap)) {}

Ertekek::~Ertekek() { elenged(); }

Result<std::unique_ptr<Ertekek>> Ertekek::open(const std::filesystem::path& mappa, const shell::Globals& g,
                                               shell::Prompter& prompter, std::string urlap) {
    std::unique_ptr<Ertekek> e(new Ertekek(mappa, prompter, g.ev, std::move(urlap)));
    auto esz = nyit(mappa, g.hovat, "leltszam");
    if (!esz) return esz.error();
    auto ter = nyit(mappa, g.hovate);
    if (!ter) return ter.error();
    e->eszkoz_c_.emplace(std::move(*esz));
    e->teertek_c_.emplace(std::move(*ter));
    return e;
}

Result<std::vector<Ertekek::Elem>> Ertekek::eszkozok() {
    std::vector<Elem> out;
    // The assets and their lines as of one moment between the saves of an asset with its lines.
    VEXO_TRY(table::read_together({&*eszkoz_c_, &*teertek_c_}, [&]() -> Status {
        out.clear();
        auto minden = osszes_sor(*teertek_c_);
        if (!minden) return minden.error();
        static const std::vector<Sor> kNincs;
        table::Cursor& c = *eszkoz_c_;
        VEXO_TRY(c.go_top());
        for (; !c.eof();) {
            table::Record r = c.record();
            Eszkoz e = eszkoz_of(r);
            auto it = minden->find(e.leltszam);
            e = sorai_szerint(std::move(e), it == minden->end() ? kNincs : it->second, ev_);
            auto nev = r.get("megnev");
            out.push_back({c.recno(), e.leltszam, nev && nev->is_text() ? shell::text::trim(nev->text()) : std::string(), e.netto});
            VEXO_TRY(c.skip());
        }
        return {};
    }));
    return out;
}

Status Ertekek::valaszt(uint32_t recno) {
    elenged();
    recno_ = recno;
    return olvas();
}

Result<bool> Ertekek::valaszt(std::string_view leltszam) {
    elenged();
    recno_ = 0;
    auto recs = rekordjai(*eszkoz_c_, leltszam);
    if (!recs) return recs.error();
    VEXO_TRY(eszkoz_c_->set_order("leltszam"));
    if (recs->empty()) return false;
    recno_ = recs->front();
    VEXO_TRY(olvas());
    return true;
}

Status Ertekek::olvas() {
    if (!recno_) return {};
    // The asset and its lines as of one moment between the saves of an asset with its lines.
    return table::read_together({&*eszkoz_c_, &*teertek_c_}, [&]() -> Status {
        VEXO_TRY(eszkoz_c_->go_to(recno_));
        table::Record r = eszkoz_c_->record();
        Eszkoz e = eszkoz_of(r);
        auto nev = r.get("megnev");
        megnev_ = nev && nev->is_text() ? shell::text::trim(nev->text()) : std::string();
        auto s = assets::sorok(*teertek_c_, e.leltszam);
        if (!s) return s.error();
        sorok_ = std::move(*s);
        e_ = sorai_szerint(std::move(e), sorok_, ev_);
        return {};
    });
}

bool Ertekek::van_sor(Date d) const {
    for (const Sor& s : sorok_)
        if (s.datum == d) return true;
    return false;
}

std::string Ertekek::fejlec() const { return shell::text::trim(e_.leltszam) + " - " + megnev_; }

bool Ertekek::zarol() {
    if (!recno_) return false;
    if (auto st = eszkoz_c_->lock_record(recno_); !st.ok()) {
        if (st.error().kind == ErrorKind::Locked)
            prompter_.message(Ikon::Figyelmeztetes, "Figyelem!",
                              zarolt_eszkoz(mappa_, *eszkoz_c_, recno_, shell::text::trim(e_.leltszam), megnev_));
        else
            prompter_.message(Ikon::Hiba, "HIBA!", st.error().message);
        return false;
    }
    zarolt_ = true;
    (void)notes_.hold(*eszkoz_c_, recno_);
    if (auto st = olvas(); !st.ok()) {
        prompter_.message(Ikon::Hiba, "HIBA!", st.error().message);
        elenged();
        return false;
    }
    return true;
}

void Ertekek::elenged() {
    if (!zarolt_) return;
    notes_.release(*eszkoz_c_, recno_);
    eszkoz_c_->unlock_record(recno_);
    zarolt_ = false;
}

Status Ertekek::valtoztat(const Dontes& d) {
    if (!recno_) return {};
    Tomeges m;
    m.csak = recno_;
    m.dontes = [&d](const Eszkoz&, const std::vector<Sor>&) { return d; };
    auto r = tomeges(mappa_, *eszkoz_c_, *teertek_c_, ev_, m);
    // The work gave up every lock of the cursor, the asset's too.
    if (zarolt_) {
        notes_.release(*eszkoz_c_, recno_);
        zarolt_ = false;
    }
    Status st = r ? Status() : Status(r.error());
    if (Status o = olvas(); st.ok()) st = o;
    return st;
}

// ---- Teertkez ----

bool Teertkez::torles(int sor) {
    const auto& s = e_.sorok();
    if (sor < 0 || sor >= int(s.size())) return false;
    shell::Prompter& p = e_.prompter();
    if (sor != int(s.size()) - 1) {
        p.message(Ikon::Informacio, "Tétel törlése", kCsakUtolso);
        return false;
    }
    const Sor line = s[size_t(sor)];
    if (!line.datum.is_empty() ? line.datum.year() < e_.ev() : true)
        if (!p.question(Ikon::Kerdes, "Figyelmeztetés", kElozoEviTorles, false)) return false;
    if (!e_.zarol()) return false;
    // Under the lock: still the latest line, or another user wrote one after it meanwhile.
    const Sor* most = e_.utolso();
    bool ok = false;
    if (!most || most->recno != line.recno) {
        p.message(Ikon::Informacio, "Tétel törlése", kCsakUtolso);
    } else {
        Dontes d;
        d.torol_utolso = true;
        Status st = e_.valtoztat(d);
        if (!st.ok()) p.message(Ikon::Hiba, "HIBA!", st.error().message);
        ok = st.ok();
    }
    e_.elenged();
    (void)e_.olvas();
    return ok;
}

Status Teertkez::gorget() {
    if (!e_.zarol()) return e_.olvas();
    Status st = e_.valtoztat({});
    e_.elenged();
    return st;
}

// ---- Valtozas ----

Valtozas::Valtozas(Ertekek& e, Fajta fajta)
    : e_(e),
      fajta_(fajta),
      datum_(shell::variable(datum)),
      megnev_(shell::variable(megnev)),
      brutto_(shell::variable(brutto)),
      ecs_(shell::variable(ecs)) {}

void Valtozas::frissit() {
    for (auto* s : {&datum_, &megnev_, &brutto_, &ecs_}) (*s)->changed();
}

void Valtozas::kezdo() {
    const Eszkoz& e = e_.eszkoz();
    datum = e.nullaradat.is_empty() ? Date() : korabbi(ev_vege(e_.ev()), e.nullaradat);
    megnev.clear();
    brutto = ecs = Decimal(0);
    frissit();
}

void Valtozas::bejegyzesbol(Date datumy, std::string szovegy, Decimal netto1y) {
    datum = datumy;
    megnev = std::move(szovegy);
    brutto = fajta_ == Fajta::Tertval2 ? netto1y : Decimal(0);
    ecs = Decimal(0);
    if (fajta_ == Fajta::Tertval3) eladas_osszeg();
    frissit();
}

void Valtozas::eladas_osszeg() {
    ecs = e_.eszkoz().netto;
    frissit();
}

bool Valtozas::ellenoriz(const Eszkoz& e, const Sor* utolso) {
    shell::Prompter& p = e_.prompter();
    if (datum.is_empty()) {
        p.message(Ikon::Figyelmeztetes, kDatumCim, kUresDatumHiba);
        return false;
    }
    const bool negyedik = fajta_ != Fajta::Tertval3;
    const Datell r = datell(datum, e, utolso, e_.ev(), negyedik, brutto);
    if (!r.uzenet.empty()) p.message(Ikon::Figyelmeztetes, r.cim, r.uzenet);
    if (!r.rendben) {
        datum = r.javitott;
        frissit();
    }
    return r.rendben;
}

bool Valtozas::javasol() {
    if (!e_.van()) return false;
    (void)e_.olvas();
    const Eszkoz& e = e_.eszkoz();
    if (e.lekulcs.is_zero()) return false;
    if (!ellenoriz(e, e_.utolso())) return false;
    const Idoszak p = idoszaki_ecs(e, e_.utolso(), datum);
    megnev = kEcsElszamolasa;
    ecs = p.terhel ? p.osszeg : Decimal(0);
    frissit();
    return true;
}

bool Valtozas::tovabb() {
    if (!e_.van()) return false;
    shell::Prompter& p = e_.prompter();
    if (datum.is_empty()) {
        p.message(Ikon::Figyelmeztetes, kDatumCim, kUresDatumHiba);
        return false;
    }
    if (!e_.zarol()) return false;
    const Eszkoz e = e_.eszkoz();
    const Sor* utolso = e_.utolso();
    const bool ellenorzes = fajta_ != Fajta::Tertvalt || !e.nullaradat.is_empty();
    if (ellenorzes && !ellenoriz(e, utolso)) {
        e_.elenged();
        return false;
    }
    Dontes irando;
    if (fajta_ != Fajta::Tertval3 && !e_.van_sor(datum) && !brutto.is_zero() &&
        p.question(Ikon::Kerdes, kFigyelmeztetesCim, kElszamolja, true)) {
        const Date elozo = datum.add_days(-1);
        const Idoszak x = idoszaki_ecs(e, utolso, elozo);
        // The history's dialog leaves out a charge that rounds to 0; the cash book's writes it.
        if (x.terhel && (fajta_ == Fajta::Tertval2 || !x.osszeg.is_zero())) {
            Sor s;
            s.datum = elozo;
            s.megnev = kEcsElszamolasa;
            s.ecs = x.osszeg;
            irando.ujak.push_back(s);
        }
    }
    Sor s;
    s.datum = datum;
    s.megnev = megnev;
    s.brutto = fajta_ == Fajta::Tertval3 ? Decimal(0) : brutto;
    s.ecs = fajta_ == Fajta::Tertval2 ? Decimal(0) : ecs;
    irando.ujak.push_back(s);
    // The lines and the re-roll together: a charge without its change would charge the days
    // again later, a change without the re-roll would leave the asset at its old values.
    Status st = e_.valtoztat(irando);
    e_.elenged();
    if (!st.ok()) {
        p.message(Ikon::Hiba, "HIBA!", st.error().message);
        return false;
    }
    return true;
}

}  // namespace vexo::assets
