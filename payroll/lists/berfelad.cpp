#include "payroll/lists/berfelad.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "payroll/reference/beratlstat.h"
#include "platform/core/whole.h"
#include "shell/helpers.h"
#include "shell/picture.h"
#include "shell/rendezjel.h"

namespace vexo::payroll::lists {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

namespace {

const char* kMezo[2] = {"berfelrov", "berlevrov"};

std::string szoveg_of(const Result<Value>& v) { return v && v->is_text() ? v->text() : std::string(); }

Decimal szam_of(const Result<Value>& v) { return v && v->is_numeric() ? v->as_decimal() : Decimal(0); }

Result<Cursor> megnyit(const std::string& path, const char* tag = nullptr) {
    auto c = Cursor::open(path, OpenMode::Shared);
    if (!c)
        return Error(c.error().kind,
                     "A(z) " + std::filesystem::path(path).filename().string() + " tábla nem nyitható meg: " + c.error().message);
    if (tag) VEXO_TRY(c->set_order(tag));
    return c;
}

}  // namespace

std::string berfelad_bizszam(int honap, int ev) {
    return "BÉR " + std::string(honap < 10 ? "0" : "") + std::to_string(honap) + "/" + years::szoveg(ev);
}

Date berfelad_datum(int honap, int ev) { return *Date::from_ymd(ev, honap, Date::days_in_month(ev, honap)); }

Berfelad::Berfelad(const shell::Globals& g, shell::Prompter& p)
    : g_(g), p_(p), notes_(std::filesystem::current_path(), "berfelad") {}

Berfelad::~Berfelad() { lezar(); }

Status Berfelad::tabla_nyit() {
    auto ber = megnyit(g_.ktar + "/" + payroll_table(g_.ev) + ".dbf");
    if (!ber) return ber.error();
    ber_ = std::move(*ber);
    ber_->set_lock_wait(100);
    const table::Schema& s = ber_->schema();
    f_nyomtat_ = s.find("nyomtat");
    f_ho_ = s.find("ho");
    f_nev_ = s.find("nev");
    f_brutto_ = s.find("bruttober");
    f_lev_ = s.find("összeslev");
    if (f_nyomtat_ < 0 || f_ho_ < 0 || f_nev_ < 0 || f_brutto_ < 0 || f_lev_ < 0)
        return Error(ErrorKind::Invalid, "A(z) " + payroll_table(g_.ev) +
                                             ".dbf bértábla szerkezete hibás (nyomtat, ho, nev, bruttober, összeslev). "
                                             "Futtassa a táblák karbantartását!");
    auto rov = megnyit("rovatok.dbf", "rovatszam");
    if (!rov) return rov.error();
    rovatok_ = std::move(*rov);
    auto conf = megnyit("conf.dbf");
    if (!conf) return conf.error();
    conf_ = std::move(*conf);
    conf_->set_lock_wait(100);
    VEXO_TRY(conf_->set_buffering(table::Buffering::RowPessimistic));
    return conf_->go_top();
}

Result<std::unique_ptr<Berfelad>> Berfelad::nyit(const shell::Globals& g, shell::Prompter& p) {
    std::unique_ptr<Berfelad> b(new Berfelad(g, p));
    VEXO_TRY(b->tabla_nyit());
    // The stored codes; one that names no ledger column is said in the window.
    for (Melyik m : {Koltseg, Levonas}) b->rovat_keres(m, shell::text::trim(szoveg_of(b->conf_->get(kMezo[m]))));
    // Every payroll record of the year ticked; only those that are not get written.
    b->pipak_.emplace(*b->ber_, b->f_nyomtat_, p);
    VEXO_TRY(b->pipak_->mind_be());
    VEXO_TRY(b->ber_->set_order("nev"));
    b->honap_be(1);
    return b;
}

std::string Berfelad::rovat_hiany(Melyik m) const {
    const Rovat& r = rovat_[m];
    if (r.van) return {};
    if (r.kod.empty())
        return m == Koltseg ? "Adja meg a bérköltség rovatszámát (F2: választás a listából)!"
                            : "Adja meg a levonások rovatszámát (F2: választás a listából)!";
    return std::string(kNemLetezoRovat) + " (" + r.kod + ")";
}

void Berfelad::rovat_keres(Melyik m, const std::string& kod) {
    Rovat r;
    r.kod = kod;
    if (!kod.empty() && rovatok_) {
        std::string kulcs = kod;
        if (kulcs.size() < 4) kulcs.append(4 - kulcs.size(), ' ');
        auto found = rovatok_->seek(Value(kulcs), table::Match::Exact);
        if (found && *found) {
            r.van = true;
            r.nev = shell::text::trim(szoveg_of(rovatok_->get("rovatnev")));
            r.oszlop = int(vexo::int_of(szam_of(rovatok_->get("oszlop"))));
        }
    }
    rovat_[m] = std::move(r);
}

void Berfelad::honap_be(int honap) {
    if (honap < 1 || honap > 12) honap = 1;
    honap_ = honap;
    const int ev = g_.ev;
    datum_ = berfelad_datum(honap, ev > 0 ? ev : 2000);
    sorok_.clear();
    osszeg_ = {Decimal(0), Decimal(0)};
    if (!ber_ || !pipak_) return;
    Cursor& c = *ber_;
    auto st = c.go_top();
    while (st.ok() && !c.eof()) {
        if (szam_of(c.get(f_ho_)) == Decimal(honap)) {
            Sor s;
            s.recno = c.recno();
            s.nev = shell::text::trim(szoveg_of(c.get(f_nev_)));
            s.brutto = szam_of(c.get(f_brutto_));
            s.levonas = szam_of(c.get(f_lev_));
            s.felad = pipak_->olvas(s.recno, c.record());
            if (s.felad) {
                osszeg_[Koltseg] += s.brutto;
                osszeg_[Levonas] += s.levonas;
            }
            sorok_.push_back(std::move(s));
        }
        st = c.skip();
    }
    if (!st.ok()) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
}

bool Berfelad::datum_be(const Date& d) {
    if (!d.is_empty() && d.year() == g_.ev) {
        datum_ = d;
        return true;
    }
    p_.message(Ikon::Figyelmeztetes, "Hiba", shell::hibas_datum(g_.ev));
    frissit();
    return false;
}

void Berfelad::pipa(size_t i, bool felad) {
    if (i >= sorok_.size()) return;
    pipak_->ir(sorok_[i].recno, felad);
    frissit();
}

void Berfelad::mind(bool felad) {
    std::vector<uint32_t> recs;
    for (const Sor& s : sorok_) recs.push_back(s.recno);
    for (uint32_t r : recs) pipak_->ir(r, felad);
    frissit();
}

bool Berfelad::rovat_be(Melyik m, const std::string& beirt, bool szol) {
    fokusz_.reset();
    const std::string kod = shell::text::trim(beirt);
    rovat_keres(m, kod);
    if (!rovat_[m].van) {
        if (szol) p_.message(Ikon::Figyelmeztetes, "Hiba!", kNemLetezoRovat);
        fokusz_ = m;
        return false;
    }
    if (shell::text::trim(szoveg_of(conf_->get(kMezo[m]))) == kod) return true;
    const uint32_t rec = conf_->recno();
    Status st = conf_->set(kMezo[m], Value(kod));
    if (!st.ok() && st.error().kind == ErrorKind::Conflict && !conf_tartja_) {
        // Another user stored the record since it was read: read it anew and change that.
        conf_->revert();
        st = conf_->go_to(rec);
        if (st.ok()) st = conf_->set(kMezo[m], Value(kod));
    }
    if (st.ok()) {
        if (!conf_tartja_) (void)notes_.hold(*conf_, rec);
        conf_tartja_ = true;
        return true;
    }
    if (st.error().kind == ErrorKind::Locked)
        p_.message(Ikon::Figyelmeztetes, "Figyelem!",
                   shell::lock_message("a bérfeladás rovatszámai", notes_.holder(*conf_, rec)));
    else
        p_.message(Ikon::Hiba, "Hiba!", st.error().message);
    // The stored code stays.
    rovat_keres(m, shell::text::trim(szoveg_of(conf_->get(kMezo[m]))));
    return true;
}

bool Berfelad::konyvel() {
    fokusz_.reset();
    for (Melyik m : {Koltseg, Levonas}) {
        if (!rovat_[m].van || rovat_[m].oszlop < 1 || rovat_[m].oszlop > 9) {
            p_.message(Ikon::Figyelmeztetes, "Hiba!", kNemLetezoRovat);
            fokusz_ = m;
            return false;
        }
    }
    // 1. The codes on the screen become the stored ones.
    if (conf_->has_changes()) {
        if (auto st = conf_->write_back(); !st.ok()) {
            p_.message(Ikon::Hiba, "Hiba!", "A rovatszámok nem menthetők: " + st.error().message);
            return false;
        }
    }
    conf_->unlock_all();
    notes_.release_all();
    conf_tartja_ = false;

    // 2-3. A month posted before asks.
    const std::string biz = berfelad_bizszam(honap_, g_.ev);
    auto vexo = megnyit(g_.hova);
    if (!vexo) {
        p_.message(Ikon::Hiba, "Hiba!", vexo.error().message);
        return false;
    }
    auto vexo1 = vexo->again();
    auto pbc = megnyit(g_.hovape);
    if (!vexo1 || !pbc) {
        p_.message(Ikon::Hiba, "Hiba!", !vexo1 ? vexo1.error().message : pbc.error().message);
        return false;
    }
    const int fbiz = vexo1->field_index("bizszam");
    auto posted = [&]() {
        return vexo1->locate([&](const table::Record& r) {
            Value v;
            return fbiz >= 0 && r.get_into(fbiz, v).ok() && v.is_text() && shell::text::trim(v.text()).starts_with(biz);
        });
    };
    const char* kMarVolt = "Ennek a hónapnak már vannak könyvelt béradatai! Folytatja?";
    auto volt = posted();
    if (!volt) {
        p_.message(Ikon::Hiba, "Hiba!", volt.error().message);
        return false;
    }
    if (*volt && !p_.question(Ikon::Kerdes, "Hiba!", kMarVolt, false)) return false;
    bool tudja = *volt;  // the user chose to post the month once more

    // 4. The mark first, then both entries in one write-back under the append lock.
    if (auto st = shell::rendezes_jelol(g_.ktar); !st.ok()) {
        p_.message(Ikon::Hiba, "Hiba!", st.error().message);
        return false;
    }
    auto pb = cashbook::Penztarak::of(*pbc);
    if (!pb) {
        p_.message(Ikon::Hiba, "Hiba!", pb.error().message);
        return false;
    }
    Status st = vexo->set_buffering(table::Buffering::TableOptimistic);
    std::unique_ptr<cashbook::Folytato> f;
    while (st.ok()) {
        auto k = cashbook::Folytato::kezd(*vexo, *vexo1, *pb, g_.ktar);
        if (!k) {
            st = k.error();
            break;
        }
        f = std::move(*k);
        // Under the append lock, again: another user may have posted the month since the check.
        auto most = posted();
        if (!most) {
            st = most.error();
            break;
        }
        if (!*most || tudja) break;
        f.reset();  // the append lock goes while the user is asked
        if (!p_.question(Ikon::Kerdes, "Hiba!", kMarVolt, false)) return false;
        tudja = true;
    }
    const std::string ho = shell::text::trim(shell::honap(honap_));
    for (Melyik m : {Koltseg, Levonas}) {
        if (!st.ok()) break;
        cashbook::Tetel t;
        t.bevet = m == Levonas;
        t.penzkod = "P";
        t.sorok[0].rovat = rovat_[m].kod;
        t.sorok[0].oszlop = rovat_[m].oszlop;
        t.sorok[0].afakod = 4;
        t.sorok[0].netto = osszeg_[m];
        t.osszesit();
        table::FieldValues v = cashbook::sor_mezok(t.sorok);
        v.emplace_back("datum", Value(datum_));
        v.emplace_back("afaesed", Value(datum_));
        v.emplace_back("bizszam", Value(biz));
        v.emplace_back("szoveg", Value(ho + (m == Koltseg ? " havi bérköltség" : " havi levonások")));
        v.emplace_back("penzkod", Value(t.penzkod));
        v.emplace_back("nettossz", Value(t.nettossz));
        v.emplace_back("afaossz", Value(t.afaossz));
        v.emplace_back("bruttossz", Value(t.bruttossz));
        v.emplace_back("bevet", Value(t.bevet));
        st = vexo->append(v);
        if (st.ok()) st = f->hozzaad(t);
    }
    if (st.ok()) st = f->ir();
    if (!st.ok()) {
        vexo->revert();
        p_.message(Ikon::Hiba, "Hiba!", "A béradatok nem könyvelhetők, a pénztárkönyv nem változott: " + st.error().message);
        return false;
    }
    konyvelt_ = "A pénztárkönyvbe került (" + biz + ", " + datum_.to_string() + "):";
    for (Melyik m : {Koltseg, Levonas})
        konyvelt_ += "\n" + ho + (m == Koltseg ? " havi bérköltség: " : " havi levonások: ") +
                     shell::text::trim(shell::Picture("999 999 999 999").show(Value(osszeg_[m]))) + " Ft (" +
                     rovat_[m].kod + (rovat_[m].nev.empty() ? "" : " " + rovat_[m].nev) + ")";
    return true;
}

void Berfelad::kilep() {
    if (conf_) {
        conf_->revert();
        conf_->unlock_all();
    }
    notes_.release_all();
    conf_tartja_ = false;
}

void Berfelad::lezar() {
    kilep();
    pipak_.reset();
    ber_.reset();
    rovatok_.reset();
    conf_.reset();
}

}  // namespace vexo::payroll::lists
