#include "payroll/lists/berfelli.h"
#include "payroll/lists/mezok.h"

#include <algorithm>
#include <unordered_set>

#include "payroll/lists/evek.h"
#include "payrollcore/loader/loader.h"
#include "shell/helpers.h"

namespace vexo::payroll::lists {

using shell::text::trim;
using table::Cursor;

Result<std::unique_ptr<Berfelli>> Berfelli::nyit(const shell::Globals& g, shell::Prompter& p, Fajta fajta) {
    std::unique_ptr<Berfelli> b(new Berfelli(g, p));
    b->fajta_ = fajta;
    const Osszesito o = fajta == Fajta::Havi ? Osszesito::Havi : Osszesito::Idoszak;
    auto f = Forrasok::nyit(g.ktar, g.ev, osszesito_beallitas(o, g.ev) + ".dbf");
    if (!f) return f.error();
    b->f_ = std::move(*f);
    b->sablon_ = lists::sablon(o, g.ev) + ".dbf";
    b->uj_ = uj_osszesito(g.ev);
    if (!b->uj_) {
        auto t = sablon_betolt(b->sablon_);
        if (t) {
            b->regi_sorok_ = std::move(*t);
            kulcsok(b->regi_sorok_, 0, b->f_, b->sablon_, b->u_);
        } else {
            b->u_.sablon_hianyzik(t.error());
        }
    }
    auto a = Cursor::open(g.ktar + "/alkalm.dbf", table::OpenMode::Shared);
    if (!a) return Error(a.error().kind, "Az alkalm.dbf tábla nem nyitható meg: " + a.error().message);
    b->alkalm_ = std::move(*a);
    b->alkalm_->set_lock_wait(100);
    VEXO_TRY(b->alkalm_->set_order("nev"));
    VEXO_TRY(b->alkalm_->go_top());
    while (!b->alkalm_->eof()) {
        Dolgozo d;
        d.recno = b->alkalm_->recno();
        const Person p = person_from(&*b->alkalm_);
        d.sorsz = Decimal(p.sorsz);
        d.nev = p.nev;
        d.torzsszam = trim(szoveg_of(b->alkalm_->get("torzsszam").value_or(Value())));
        d.nyomtat = igaz(b->alkalm_->get("nyomtat").value_or(Value()));
        b->dolgozok_.push_back(std::move(d));
        VEXO_TRY(b->alkalm_->skip());
    }
    for (size_t i = 0; i < b->dolgozok_.size(); ++i) b->ir(i, true);
    VEXO_TRY(b->epit());
    return b;
}

void Berfelli::ir(size_t i, bool be) {
    Dolgozo& d = dolgozok_[i];
    Status st = alkalm_->go_to(d.recno);
    if (st.ok() && igaz(alkalm_->get("nyomtat").value_or(Value())) != be) st = alkalm_->set("nyomtat", Value(be));
    d.nyomtat = be;  // this form counts its own choice
    if (st.ok() || zarolt_mondva_) return;
    zarolt_mondva_ = true;
    p_.message(shell::Ikon::Figyelmeztetes, "Figyelem!",
               st.error().kind == ErrorKind::Locked
                   ? "Néhány alkalmazottat most más felhasználó szerkeszt, ezért a jelölésük nem menthető. "
                     "Az összesítő az itt beállított jelöléssel számol."
                   : st.error().message);
}

void Berfelli::tol_be(int ho) {
    tol_ = std::clamp(ho, 1, 12);
    if (ig_ < tol_) ig_ = tol_;
}

void Berfelli::ig_be(int ho) {
    ig_ = std::clamp(ho, 1, 12);
    if (tol_ > ig_) tol_ = ig_;
}

void Berfelli::pipa(size_t i, bool be) {
    if (i < dolgozok_.size()) ir(i, be);
}

void Berfelli::mind(bool be) {
    for (size_t i = 0; i < dolgozok_.size(); ++i) ir(i, be);
}

void Berfelli::szuro_be(const std::string& szoveg) {
    const std::string sz = trim(szoveg);
    for (size_t i = 0; i < dolgozok_.size(); ++i)
        ir(i, sz.empty() || dolgozok_[i].torzsszam.find(sz) != std::string::npos);
}

Status Berfelli::epit() {
    std::unordered_set<std::string> jeloltek;
    for (const Dolgozo& d : dolgozok_)
        if (d.nyomtat) jeloltek.insert(d.sorsz.to_string());
    Jelolt jelolt = [&](const Decimal& s) { return jeloltek.count(s.to_string()) > 0; };
    const bool havi = fajta_ == Fajta::Havi;
    Reszek r;
    r.cegauto = opciok_[0];
    r.telefon = opciok_[1];
    r.reprezentacio = opciok_[3] && (uj_ || g_.ev >= (havi ? 2012 : 2011));
    r.egyszerusitett = opciok_[2];
    r.egyszerusitett_tol = egyszerusitett_tol(g_.ev);
    r.jovedelem = uj_;
    std::vector<Sor> sorok;
    if (uj_) {
        VEXO_TRY(generalt_sorok(sorok, f_, jelolt));
        const size_t elso = sorok.size();
        if (sablon_hozzafuz(sorok, f_, sablon_, u_)) {
            VEXO_TRY(havi_ertekeles(sorok, elso, f_, jelolt, sablon_, u_, r));
            VEXO_TRY(korona_kiigazitas(sorok, f_, jelolt, g_.ev, g_.koronakedv));
        }
    } else {
        sorok = regi_sorok_;
        if (havi)
            VEXO_TRY(havi_ertekeles(sorok, 0, f_, jelolt, sablon_, u_, r));
        else
            VEXO_TRY(idoszak_ertekeles(sorok, 0, f_, jelolt, tol_, ig_, sablon_, u_, r));
    }
    // Faults are told once while the form is open.
    for (; kiadott_ < u_.sorok().size(); ++kiadott_) p_.message(shell::Ikon::Figyelmeztetes, "Figyelem!", u_.sorok()[kiadott_]);
    mutatott_.clear();
    // Before 2013 the monthly summary merges always (it has no option for it).
    if (havi && (!uj_ || !havi_.negyedeves_havi)) osszevon(sorok, osszevonasok(g_.ev, uj_, g_.evasx));
    for (Sor& s : sorok) {
        if (uj_ || havi) {
            s.osszeg = Decimal(0);
            for (int m = havi ? 1 : tol_; m <= (havi ? 12 : ig_); ++m) s.osszeg += s.h[size_t(m - 1)];
        }
        if (s.osszeg.is_zero()) continue;
        if (havi && havi_.ezerre && s.kerekiteni) s.osszeg = ezerre(s.h);
        if (havi && havi_.fizetendo && !s.fizetendo) continue;
        mutatott_.push_back(std::move(s));
    }
    return {};
}

std::string Berfelli::idoszak() const {
    if (tol_ == ig_) return shell::honap(tol_);
    return trim(shell::honap(tol_)) + "-" + trim(shell::honap(ig_));
}

Result<table::Cursor> Berfelli::munkatabla(int honap) const { return lists::munkatabla(mutatott_, honap); }

}  // namespace vexo::payroll::lists
