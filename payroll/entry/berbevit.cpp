#include "payroll/entry/berbevit.h"

#include <algorithm>

#include "payrollcore/loader/loader.h"
#include "payrollcore/loader/tables.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"

namespace vexo::payroll::entry {

namespace {

constexpr const char* kMasVolt =
    "Nem sikerült végrehajtani a módosítást, valószínűleg időközben valaki módosította az adatokat!";

}  // namespace

Berbevit::Berbevit(Kornyezet env, RegiKulcsok k) : env_(std::move(env)), k_(k) {}

Berbevit::~Berbevit() {
    if (ber_ && ber_->is_open()) ber_->revert();
    env_.g.hazon = 1;
}

Result<std::unique_ptr<Berbevit>> Berbevit::open(Kornyezet env) {
    auto f = berszabaly(env.mappa, "REGI", {"NYJ", "NYJ2", "NYJ3", "MVJ", "TB", "EUHOZZ"});
    if (!f.ok()) return f.error();
    RegiKulcsok k{f->at("NYJ"), f->at("NYJ2"), f->at("NYJ3"), f->at("MVJ"), f->at("TB"), f->at("EUHOZZ")};
    std::unique_ptr<Berbevit> b(new Berbevit(std::move(env), k));
    VEXO_TRY(b->load());
    return b;
}

Status Berbevit::load() {
    auto a = open_table(env_.mappa / env_.g.hovaa, OpenMode::ReadOnly);
    if (!a.ok()) return a.error();
    alkalm_ = std::make_unique<Cursor>(std::move(*a));
    VEXO_TRY(alkalm_->set_order("nev"));
    auto b = open_table(env_.mappa / env_.g.hovab);
    if (!b.ok()) return b.error();
    ber_ = std::make_unique<Cursor>(std::move(*b));
    VEXO_TRY(ber_->set_buffering(table::Buffering::TableOptimistic));
    lista_ = std::make_unique<shell::Kodlista>(*alkalm_, "nev", shell::Kereses::Index, true);
    VEXO_TRY(lista_->olvas());
    env_.g.hazon = 25;
    valaszt(ures() ? -1 : 0);
    return {};
}

void Berbevit::olvas() {
    honapok_.clear();
    if (sor_ < 0) return;
    (void)each_of(*ber_, "sorsz", sorsz_, [&](const Record& r) {
        honapok_.push_back({int_of(r, "ho"), table::trimmed_of(r, "honev"), r.recno(), field_of(r, "bruttober"),
                            field_of(r, "kifiz")});
        return true;
    });
    std::stable_sort(honapok_.begin(), honapok_.end(), [](const Honap& x, const Honap& y) { return x.ho < y.ho; });
}

void Berbevit::valaszt(int sor) {
    sor_ = sor >= 0 && sor < lista_->sorok() ? sor : -1;
    // The row's employee as the payroll core reads him, through a cursor of its own.
    Person p;
    if (sor_ >= 0)
        if (auto c = alkalm_->again(); c && c->go_to(lista_->recno(sor_)).ok() && !c->eof()) p = person_from(c->record());
    sorsz_ = int(p.sorsz);
    nev_ = p.nev;
    env_.g.n = sorsz_;
    olvas();
}

void Berbevit::uj_alkalmazott() {
    if (!(env_.urlap ? env_.urlap("alkalmbe", {}) : std::nullopt))
        env_.prompter.message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
    (void)lista_->olvas();
    valaszt(ures() ? -1 : 0);
}

table::Cursor& Berbevit::karton() {
    auto c = ber_->again();
    karton_ = std::make_unique<Cursor>(std::move(*c));
    const int n = sorsz_;
    karton_->set_filter([n](const Record& r) { return int_of(r, "sorsz") == n; });
    (void)karton_->set_order("ho");
    (void)karton_->go_top();
    return *karton_;
}

std::optional<uint32_t> Berbevit::keres(int sorsz, int ho) {
    auto c = ber_->again();  // committed records only
    if (!c.ok()) return std::nullopt;
    std::optional<uint32_t> at;
    (void)each_of(*c, "sorsz", sorsz, [&](const Record& r) {
        if (int_of(r, "ho") == ho) {
            at = r.recno();
            return false;
        }
        return true;
    });
    return at;
}

void Berbevit::set_honap(int ho) {
    if (edit_) return;  // the selector is locked while a month is edited
    ho_ = std::clamp(ho, 1, 12);
    recno_ = keres(sorsz_, ho_).value_or(0);
    m_.clear();
    for (const Mezo& f : regi_mezok()) m_[f.nev] = Decimal(0);
    if (recno_) {
        std::string kep;
        if (auto r = ber_->table().read(recno_, kep))
            for (const Mezo& f : regi_mezok()) m_[f.nev] = table::number_of(field_of(*r, f.nev));
    }
}

Decimal Berbevit::ertek(std::string_view f) const {
    auto it = m_.find(f);
    return it == m_.end() ? Decimal(0) : it->second;
}

int Berbevit::jegyek(const Mezo& m) const {
    const int i = ber_->field_index(m.nev);
    const int width = i >= 0 ? ber_->schema().field(i).width : 0;
    return width > 0 ? std::min(jegyek_of(m.maszk), width) : jegyek_of(m.maszk);
}

void Berbevit::uj_modosit() {
    if (edit_ || sor_ < 0) return;
    recno_ = keres(sorsz_, ho_).value_or(0);
    Status st;
    if (!recno_) {
        uj_ = true;
        st = ber_->append({{"sorsz", Value(Decimal(sorsz_))},
                           {"ho", Value(Decimal(ho_))},
                           {"honev", Value(shell::honap(ho_))},
                           {"nev", Value(nev_)},
                           {"euhozz", Value(k_.euhozz)}});
        m_.clear();
        for (const Mezo& f : regi_mezok()) m_[f.nev] = Decimal(0);
        m_["euhozz"] = k_.euhozz;
    } else {
        uj_ = false;
        st = ber_->go_to(recno_);
        const Record r = ber_->record();
        for (const Mezo& f : regi_mezok()) m_[f.nev] = table::number_of(field_of(r, f.nev));
    }
    if (!st.ok()) {
        ber_->revert();
        env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, "A hónap nem szerkeszthető: " + st.error().message);
        return;
    }
    edit_ = true;
}

bool Berbevit::beir(std::string_view f, const Decimal& v) {
    if (!edit_) return false;
    const bool typed = std::any_of(regi_mezok().begin(), regi_mezok().end(),
                                   [&](const Mezo& m) { return m.nev == f && !m.szamitott; });
    if (!typed) return false;
    m_[std::string(f)] = v;
    regi_szamol(m_, f, k_);
    for (const auto& [name, value] : m_)
        if (auto st = ber_->set(name, Value(value)); !st.ok()) {
            env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
            return false;
        }
    return true;
}

bool Berbevit::mentes() {
    if (!edit_) return true;
    Status st;
    if (uj_) {
        st = ber_->lock_append();
        if (st.ok()) {
            if (keres(sorsz_, ho_)) {
                ber_->unlock_append();
                env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                      "Ezt a hónapot időközben más már rögzítette, ezért nem menthető.");
                return false;
            }
            st = ber_->write_back();
            ber_->unlock_append();
        }
    } else {
        st = ber_->write_back();
    }
    if (!st.ok()) {
        env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                              st.error().kind == ErrorKind::Conflict ? std::string(kMasVolt)
                                                                     : "A mentés nem sikerült: " + st.error().message);
        return false;
    }
    edit_ = false;
    set_honap(ho_);
    olvas();
    return true;
}

void Berbevit::megsem() {
    ber_->revert();
    edit_ = false;
    set_honap(ho_);
}

void Berbevit::torles() {
    if (edit_ || !recno_) return;
    if (env_.g.bx[0] && !env_.prompter.question(shell::Ikon::Hiba, "Törlés", "Biztos benne?", false)) return;
    Status st = ber_->go_to(recno_);
    if (st.ok()) st = ber_->delete_record();
    if (st.ok()) st = ber_->write_back();
    if (!st.ok()) {
        ber_->revert();
        env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                              st.error().kind == ErrorKind::Conflict ? std::string(kMasVolt)
                                                                     : "A törlés nem sikerült: " + st.error().message);
    }
    set_honap(ho_);
    olvas();
}

}  // namespace vexo::payroll::entry
