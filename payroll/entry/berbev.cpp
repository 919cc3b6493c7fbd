#include "payroll/entry/berbev.h"

#include <algorithm>

#include "payrollcore/loader/loader.h"
#include "payrollcore/computation/timepay.h"
#include "payroll/entry/nypvalt.h"
#include "payroll/entry/olmimport.h"
#include "payroll/tabla.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "platform/table/unit.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "payroll/month/modatadas.h"

namespace vexo::payroll::entry {

Berbev::Berbev(const Valtozat& v, Kornyezet env, int year)
    : v_(v), env_(std::move(env)), year_(year), ev_(years::legkozelebbi(year)), notes_(env_.mappa, v.nev) {}

Berbev::~Berbev() {
    notes_.release_all();
    env_.g.bernyomtsorsz = 0;
    env_.g.vallalm29et.clear();
    env_.g.hazon = 1;
}

std::filesystem::path Berbev::company(std::string_view file) const {
    return env_.mappa / std::filesystem::path(env_.g.ktar) / std::filesystem::path(file);
}

Result<std::unique_ptr<Berbev>> Berbev::open(const Valtozat& v, Kornyezet env) {
    const int year = env.g.ev;
    if (year <= 0) return Error(ErrorKind::Invalid, "Nincs kiválasztott könyvelési év.");
    std::unique_ptr<Berbev> b(new Berbev(v, std::move(env), year));
    VEXO_TRY(b->load());
    return b;
}

Status Berbev::load() {
    auto own = [&](std::unique_ptr<Cursor>& to, std::string_view file) -> Status {
        auto c = open_table(company(file));
        if (!c.ok()) return c.error();
        to = std::make_unique<Cursor>(std::move(*c));
        to->set_lock_wait(0);  // another user's lock refuses a deletion at once
        return {};
    };
    VEXO_TRY(own(alkalm_, "alkalm.dbf"));
    VEXO_TRY(alkalm_->set_order("nev"));
    VEXO_TRY(own(ber_, std::string(ev_.bertabla) + ".dbf"));
    if (v_.fuggo_sorok) {
        VEXO_TRY(own(berjov_, "berjov.dbf"));
        VEXO_TRY(own(adatlap_, "adatlap.dbf"));
        VEXO_TRY(own(tavdijkorr_, "tavdijkorr.dbf"));
    }
    if (v_.kieso) {
        VEXO_TRY(own(kiesoido_, "kiesoido.dbf"));
        // The suspension codes are shipped tables of the data folder.
        const auto k = env_.mappa / (std::string(ev_.kiesokodok) + ".dbf");
        auto c = open_table(k, OpenMode::ReadOnly);
        if (!c.ok()) return c.error();
        kieso_ = std::make_unique<Cursor>(std::move(*c));
        (void)kieso_->set_order("kod");
    }
    if (v_.szuro && ev_.idonyilvantartas && env_.g.olmkapcsx) {
        VEXO_TRY(own(olmconf_, "olmconf.dbf"));
        olmconf_->set_lock_wait(-1);
        VEXO_TRY(olmconf_rekord(*olmconf_));
    }
    lista_ = std::make_unique<shell::Kodlista>(*alkalm_, "nev", shell::Kereses::Index, true);
    lista_->set_elotag_mezok({"nev"});
    if (v_.szuro)
        lista_->set_szuro([this](const Record& r) { return listazva(ev_, szuro_, alkalmazott_of(r), env_.ma); });
    env_.g.bernyomtsorsz = 1;
    env_.g.vallalm29et.clear();
    env_.g.hazon = 25;
    VEXO_TRY(lista_->olvas());
    valaszt(ures() ? -1 : 0);
    return {};
}

Alkalmazott Berbev::alkalmazott_of(const Record& r) const {
    Alkalmazott a;
    static_cast<Person&>(a) = person_from(r);
    a.torzsszam = text_of(r, "torzsszam");
    a.jogvssz = text_of(r, "jogvssz");
    a.alkmvtip = int_of(r, "alkmvtip");
    a.regitbj = bool_of(r, "regitbj");
    return a;
}

Alkalmazott Berbev::alkalmazott_of_row(int sor) const {
    if (sor < 0 || sor >= lista_->sorok()) return {};
    std::string kep;
    auto rr = alkalm_->table().read(lista_->recno(sor), kep);
    if (!rr) return {};
    return alkalmazott_of(*rr);
}

std::vector<Honap> Berbev::honapok_of(int sorsz) {
    std::vector<Honap> h;
    (void)each_of(*ber_, "sorsz", sorsz, [&](const Record& r) {
        h.push_back({int_of(r, "ho"), table::trimmed_of(r, "honev"), r.recno(), field_of(r, "bruttober"),
                     field_of(r, "kifiz")});
        return true;
    });
    std::stable_sort(h.begin(), h.end(), [](const Honap& x, const Honap& y) { return x.ho < y.ho; });
    return h;
}

void Berbev::olvas_honapok() { honapok_ = sor_ >= 0 ? honapok_of(a_.sorsz) : std::vector<Honap>(); }

void Berbev::valaszt(int sor) {
    sor_ = sor >= 0 && sor < lista_->sorok() ? sor : -1;
    frissit(false);
}

void Berbev::frissit() { frissit(false); }

void Berbev::frissit(bool keresesbol) {
    if (sor_ >= lista_->sorok()) sor_ = lista_->sorok() - 1;
    a_ = alkalmazott_of_row(sor_);
    if (sor_ >= 0) (void)alkalm_->go_to(lista_->recno(sor_));
    olvas_honapok();
    allapot_ = frissites(year_, ures(), a_, honapok_);
    if (!v_.kieso) allapot_.kieso = false;
    reszletek_ = sor_ >= 0 && v_.reszletek ? entry::reszletek(a_, keresesbol) : std::string();
    honap_sor_ = honapok_.empty() ? -1 : int(honapok_.size()) - 1;
}

void Berbev::set_szuro(const Szuro& s) {
    szuro_ = s;
    (void)lista_->olvas();
    valaszt(ures() ? -1 : 0);
}

bool Berbev::keres(std::string_view text) {
    auto found = lista_->keres(text);
    if (!found.ok() || !*found) return false;
    sor_ = **found;
    frissit(true);
    return true;
}

bool Berbev::nyit(const Urlap& u) {
    auto r = env_.urlap ? env_.urlap(u.nev, ModAtadas{u.mod}.ertekek()) : std::nullopt;
    if (!r) {
        env_.prompter.message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
        return false;
    }
    return true;
}

void Berbev::szamfejtes() {
    if (sor_ < 0 || !allapot_.szamfejtes) return;
    env_.g.n = a_.sorsz;
    env_.g.honapx = kovetkezo_honap(year_, a_, honapok_);
    if (v_.szuro) {
        if (auto tiltas = szamfejtes_tiltas(ev_, a_, env_.g.honapx)) {
            env_.prompter.message(shell::Ikon::Figyelmeztetes, kTiltasCim, *tiltas);
            return;
        }
    }
    nyit(entry::szamfejtes(ev_, a_, env_.g.honapx));
    frissit();
}

void Berbev::modositas(bool f8) {
    if (sor_ < 0 || honap_sor_ < 0 || !allapot_.modositas) return;
    const int ho = honapok_[size_t(honap_sor_)].ho;
    env_.g.n = a_.sorsz;
    env_.g.honapx = ho;
    nyit(entry::modositas(ev_, a_, ho, allapot_.maxho, f8 && v_.f8));
    // The screen is drawn again on the same row: the month may show other amounts now.
    const int keep = honap_sor_;
    olvas_honapok();
    honap_sor_ = keep < int(honapok_.size()) ? keep : int(honapok_.size()) - 1;
}

void Berbev::hozott() {
    if (sor_ < 0 || !allapot_.hozott) return;
    env_.g.n = a_.sorsz;
    nyit(hozott_ber(ev_));
    frissit();
}

void Berbev::torzs() {
    env_.g.aktalknev = sor_ >= 0 ? a_.nev : std::string();
    nyit({torzs_urlap(ev_), 0});
    (void)lista_->olvas();
    int row = ures() ? -1 : 0;
    const std::string name = shell::text::trim(env_.g.aktalknev);
    if (!name.empty())
        for (int i = 0; i < lista_->sorok(); ++i)
            if (shell::text::trim(lista_->kod(i)) == name) {
                row = i;
                break;
            }
    env_.g.aktalknev.clear();
    valaszt(row);
}

void Berbev::kieso() {
    if (sor_ < 0 || !kiesoido_ || !env_.kieso) return;
    env_.g.n = a_.sorsz;
    env_.g.honapx = kovetkezo_honap(year_, a_, honapok_);
    KiesoKornyezet k{*kiesoido_, *kieso_, Decimal(a_.sorsz), shell::text::trim(a_.nev), env_.g.honapx, env_.g.ev,
                     env_.prompter};
    env_.kieso(k);
    frissit();
}

void Berbev::nyomtatvanyok() {
    if (sor_ < 0) return;
    std::vector<Value> args{Value(Decimal(int64_t(lista_->recno(sor_))))};
    if (!(env_.urlap ? env_.urlap("bernyomt", args) : std::nullopt))
        env_.prompter.message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
}

void Berbev::nypvalt(bool mindenki) {
    if (!mindenki && sor_ < 0) return;
    auto e = entry::nypvalt(*ber_, mindenki ? std::nullopt : std::optional<int>(a_.sorsz));
    if (!e.ok())
        env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, "A korrekció megszakadt: " + e.error().message);
    else
        env_.prompter.message(shell::Ikon::Figyelmeztetes, kNypvaltCim, nypvalt_uzenet(*e));
    frissit();
}

std::string Berbev::utolso_import() const {
    if (!olmconf_) return {};
    (void)olmconf_->go_top();
    if (olmconf_->eof()) return {};
    const Record r = olmconf_->record();
    return entry::utolso_import(text_of(r, "utfriss"), int_of(r, "uthonap"));
}

void Berbev::olm_import(bool csv) {
    if (!olmconf_ || !env_.olm) return;
    std::vector<std::string> ids;
    ids.reserve(size_t(lista_->sorok()));
    for (int i = 0; i < lista_->sorok(); ++i) {
        const Value v = lista_->mezo(i, "torzsszam");
        ids.push_back(v.is_text() ? v.text() : std::string());
    }
    (void)olmconf_->go_top();
    env_.olm(csv, *olmconf_, ids);
}

// ---- deletion ----

namespace {

// One record the deletion touches: deleted, or (the correction row) its hours set to 0.
struct Lepes {
    Cursor* c;
    uint32_t recno;
    std::string mi;  // what the user is told is held ("a bérrekord", ...)
    bool nullaz = false;
};

constexpr const char* kOrak[] = {"oledora", "vasarnap", "ovasarnap", "vaspotlek",
                                 "muszakora", "muszakpotl", "ejszakora", "ejszakpotl"};

}  // namespace

void Berbev::torles() {
    if (sor_ < 0 || honap_sor_ < 0 || !allapot_.torles) return;
    const Honap valasztott = honapok_[size_t(honap_sor_)];
    if (torles_tiltott(valasztott.ho, allapot_.maxho)) {
        env_.prompter.message(shell::Ikon::Figyelmeztetes, "Törlés", kCsakUtolso);
        return;
    }
    if (env_.g.bx[0] && !env_.prompter.question(shell::Ikon::Figyelmeztetes, "Törlés", "Biztos benne?", false)) return;

    auto hiba = [&](const std::string& text) {
        env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, text);
        frissit();
    };
    if (auto st = ber_->lock_append(); !st.ok()) {
        hiba("A hónap most nem törölhető, mert más éppen béradatot rögzít. Próbálja újra később!");
        return;
    }
    std::vector<Lepes> lepesek;
    auto vege = [&] {
        for (const Lepes& l : lepesek) l.c->unlock_record(l.recno);
        ber_->unlock_append();
    };
    // Still the employee's last month (or month 0 while January is the last)?
    const std::vector<Honap> most = honapok_of(a_.sorsz);
    const bool megvan = std::any_of(most.begin(), most.end(), [&](const Honap& h) {
        return h.recno == valasztott.recno && h.ho == valasztott.ho;
    });
    if (!megvan || most.empty() || torles_tiltott(valasztott.ho, most.back().ho)) {
        vege();
        hiba("A hónap nem törölhető: időközben valaki más módosította az alkalmazott béradatait.");
        return;
    }
    // The records of the unit: the payroll record, then the sheet rows or the correction row, then
    // the income lines.
    lepesek.push_back({ber_.get(), valasztott.recno, "a hónap bérrekordja"});
    if (v_.fuggo_sorok) {
        if (valasztott.ho == 0) {
            (void)each_of(*adatlap_, "sorszam", a_.sorsz, [&](const Record& r) {
                lepesek.push_back({adatlap_.get(), r.recno(), "a hozott bér adatlapja"});
                return true;
            });
        } else {
            std::vector<std::pair<uint32_t, std::string>> sorok;  // record and evhonap
            (void)each_of(*tavdijkorr_, "sorsz", a_.sorsz, [&](const Record& r) {
                sorok.emplace_back(r.recno(), table::trimmed_of(r, "evhonap"));
                return true;
            });
            if (tavdij_torol(ev_, valasztott.ho, int(sorok.size()))) {
                const std::string evhonap = year_month(year_, valasztott.ho);
                for (const auto& [recno, ev] : sorok)
                    if (ev == evhonap) {
                        lepesek.push_back({tavdijkorr_.get(), recno, "a távolléti díj korrekciója", true});
                        break;
                    }
            }
        }
        (void)each_of(*berjov_, "sorsz", a_.sorsz, [&](const Record& r) {
            if (int_of(r, "ho") == valasztott.ho) lepesek.push_back({berjov_.get(), r.recno(), "a hónap jövedelmei"});
            return true;
        });
    }

    // Every record locked first: one that another user holds stops the deletion.
    for (size_t i = 0; i < lepesek.size(); ++i) {
        Lepes& l = lepesek[i];
        if (auto st = l.c->lock_record(l.recno); !st.ok()) {
            const std::string text = shell::lock_message(l.mi, notes_.holder(*l.c, l.recno)) + " A hónap nem törlődött.";
            lepesek.resize(i);  // only those locked are unlocked
            vege();
            hiba(text);
            return;
        }
    }
    // Then deleted (or zeroed) in buffered cursors and written as one unit of the engine: the
    // month, its sheet or correction row and its income lines all go, or none does, also when the
    // copy is killed or the disk is full.
    std::vector<Cursor*> unit;
    for (const Lepes& l : lepesek)
        if (std::find(unit.begin(), unit.end(), l.c) == unit.end()) unit.push_back(l.c);
    auto visszaallit = [&] {
        for (Cursor* c : unit) {
            c->revert();
            (void)c->set_buffering(table::Buffering::None);
        }
    };
    Status st;
    for (Cursor* c : unit)
        if (st.ok()) st = c->set_buffering(table::Buffering::TableOptimistic);
    for (Lepes& l : lepesek) {
        if (!st.ok()) break;
        if (env_.torles_lepes) st = env_.torles_lepes(shell::text::lower_ascii(std::filesystem::path(l.c->path()).stem().string()));
        if (st.ok()) st = l.c->go_to(l.recno);
        if (st.ok()) {
            if (l.nullaz) {
                table::FieldValues zero;
                for (const char* f : kOrak)
                    if (l.c->field_index(f) >= 0) zero.emplace_back(f, Value(Decimal(0)));
                st = l.c->replace(zero);
            } else {
                st = l.c->delete_record();
            }
        }
    }
    if (st.ok()) st = table::write_back_all(unit);
    visszaallit();
    if (!st.ok()) {
        vege();
        hiba("A hónap törlése nem sikerült, semmi sem törlődött: " + st.error().message);
        return;
    }
    vege();
    frissit();
}

}  // namespace vexo::payroll::entry
