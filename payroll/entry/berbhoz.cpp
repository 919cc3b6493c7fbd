#include "payroll/entry/berbhoz.h"

#include "payrollcore/loader/loader.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::entry {

using table::Cursor;
using table::OpenMode;

namespace {

constexpr const char* kHozott = "Hozott bér";

}  // namespace

Berbhoz::Berbhoz(int year, int mode, Kornyezet env, const HozottGeneracio& g)
    : year_(year), mode_(mode), env_(std::move(env)), gen_(g), notes_(env_.mappa, g.nev) {}

Berbhoz::~Berbhoz() {
    megsem();
    env_.g.hazon = 1;
}

Result<std::unique_ptr<Berbhoz>> Berbhoz::open(int year, int mode, Kornyezet env) {
    const HozottGeneracio* g = hozott_generacio(year);
    if (!g) return Error(ErrorKind::Invalid, "A(z) " + std::to_string(year) + ". év hozott bére adatlapon rögzíthető.");
    if (mode < 1 || mode > 3) return Error(ErrorKind::Invalid, "Hibás megnyitási mód: " + std::to_string(mode));
    std::unique_ptr<Berbhoz> b(new Berbhoz(year, mode, std::move(env), *g));
    VEXO_TRY(b->load());
    return b;
}

Status Berbhoz::load() {
    const auto folder = env_.mappa / std::filesystem::path(env_.g.ktar);
    const auto ber = folder / (std::string(years::legkozelebbi(year_).bertabla) + ".dbf");
    if (!exists_nocase(ber.string()))
        return Error(ErrorKind::NotFound, "Hiányzik a(z) " + ber.filename().string() + " tábla (" + folder.string() + ").");
    auto c = Cursor::open(ber.string());
    if (!c.ok()) return c.error();
    ber_ = std::make_unique<Cursor>(std::move(*c));
    ber_->set_lock_wait(0);
    for (const Mezo& f : gen_.mezok)
        if (ber_->field_index(f.nev) < 0)
            return Error(ErrorKind::NotFound, "A(z) " + ber.filename().string() + " táblából hiányzik a(z) " + f.nev +
                                                  " mező: futtassa az adatállományok karbantartását.");
    const int n = env_.g.n;
    // The employee: name, and up to 2003 the status's accident flag.
    auto alk = Cursor::open((folder / "alkalm.dbf").string(), OpenMode::ReadOnly);
    if (!alk.ok()) return alk.error();
    std::string alkstat;
    bool found = false;
    VEXO_TRY(alk->go_top());
    while (!alk->eof() && !found) {
        const table::Record r = alk->record();
        const Person p = person_from(r);
        if (p.sorsz == n) {
            found = true;
            nev_ = p.nev;
            auto st = r.get("alkstat");
            alkstat = st && st->is_text() ? shell::text::trim(st->text()) : std::string();
        }
        VEXO_TRY(alk->skip());
    }
    if (!found) return Error(ErrorKind::NotFound, "Nem található a(z) " + std::to_string(n) + ". alkalmazott.");
    if (gen_.g == Generacio::G01) {
        if (auto bs = Cursor::open((env_.mappa / "berstat.dbf").string(), OpenMode::ReadOnly); bs.ok()) {
            auto hit = bs->locate([&](const table::Record& r) {
                auto k = r.get("skod");
                return k && k->is_text() && shell::text::trim(k->text()) == alkstat;
            });
            if (hit.ok() && *hit) {
                auto b = bs->get("baleseti");
                baleseti_ = b.ok() && b->type() == ValueType::Logical && b->logical();
            }
        }
    }
    if (gen_.g == Generacio::G10) {
        auto f = berszabaly(env_.mappa, "2010", {"ADOAKIEG"});
        if (!f.ok()) return f.error();
        adoakieg_ = f->at("ADOAKIEG");
    }
    for (const Mezo& f : gen_.mezok) m_[f.nev] = Decimal(0);
    if (mode_ >= 2) {
        VEXO_TRY(ber_->go_top());
        while (!ber_->eof()) {
            const table::Record r = ber_->record();
            auto s = r.get("sorsz");
            auto h = r.get("ho");
            if (s && h && table::number_of(*s) == Decimal(n) && table::number_of(*h).is_zero()) {
                recno_ = r.recno();
                break;
            }
            VEXO_TRY(ber_->skip());
        }
        if (!recno_) return Error(ErrorKind::NotFound, "Az alkalmazottnak nincs hozott béradata.");
        for (const Mezo& f : gen_.mezok)
            if (auto v = ber_->table().value(recno_, f.nev)) m_[f.nev] = table::number_of(*v);
    }
    env_.g.hazon = 25;
    return {};
}

const Mezo* Berbhoz::mezo(std::string_view nev) const {
    for (const Mezo& f : gen_.mezok)
        if (f.nev == nev) return &f;
    return nullptr;
}

std::string Berbhoz::felirat(const Mezo& m) const { return m.nev == "tb" ? tb_felirat(baleseti_) : m.felirat; }

Decimal Berbhoz::ertek(std::string_view f) const {
    auto it = m_.find(f);
    return it == m_.end() ? Decimal(0) : it->second;
}

bool Berbhoz::szerkesztheto(const Mezo& m) const {
    if (mode_ == 3 || m.szamitott) return false;
    // The supplementary tax credit is typed in 2007 only.
    if ((m.nev == "hozkaji" || m.nev == "kadojovo") && gen_.g == Generacio::G07 &&
        years::legkozelebbi(year_).generacio != years::Generacio::G2007)
        return false;
    return true;
}

int Berbhoz::jegyek(const Mezo& m) const {
    const int i = ber_->field_index(m.nev);
    const int width = i >= 0 ? ber_->schema().field(i).width : 0;
    return std::min(jegyek_of(m.maszk), width > 0 ? width : jegyek_of(m.maszk));
}

bool Berbhoz::beir(std::string_view f, const Decimal& v) {
    const Mezo* m = mezo(f);
    if (!m || !szerkesztheto(*m)) return false;
    if (mode_ == 2 && !locked_) {
        if (auto st = ber_->lock_record(recno_); !st.ok()) {
            env_.prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                                  shell::lock_message("a hozott bér", notes_.holder(*ber_, recno_)));
            return false;
        }
        locked_ = true;
        (void)notes_.hold(*ber_, recno_);
        // Read again under the lock: what another user saved before is what this change builds on.
        for (const Mezo& x : gen_.mezok)
            if (auto val = ber_->table().value(recno_, x.nev)) m_[x.nev] = table::number_of(*val);
    }
    m_[m->nev] = v;
    hozott_szamol(gen_, m_, m->nev, adoakieg_);
    return true;
}

Result<bool> Berbhoz::csak_ez(int sorsz) {
    VEXO_TRY(ber_->go_top());
    while (!ber_->eof()) {
        const table::Record r = ber_->record();
        auto s = r.get("sorsz");
        if (s && table::number_of(*s) == Decimal(sorsz) && r.recno() != recno_) return false;
        VEXO_TRY(ber_->skip());
    }
    return true;
}

bool Berbhoz::mentes() {
    if (mode_ == 3) return true;
    if (mode_ == 2 && !locked_) return true;  // nothing changed
    auto fail = [&](const std::string& text) {
        env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, text);
        return false;
    };
    table::FieldValues v;
    for (const Mezo& f : gen_.mezok) v.emplace_back(f.nev, Value(ertek(f.nev)));
    if (auto st = ber_->lock_append(); !st.ok())
        return fail("A hozott bér most nem menthető, mert más éppen béradatot rögzít. Próbálja újra!");
    auto only = csak_ez(env_.g.n);
    Status st;
    if (!only.ok()) {
        st = only.error();
    } else if (!*only) {
        ber_->unlock_append();
        return fail(mode_ == 1 ? "Az alkalmazottnak időközben béradata került rögzítésre, a hozott bér nem vihető fel."
                               : "Az alkalmazottnak időközben számfejtett hónapja lett, a hozott bér már nem módosítható.");
    } else if (mode_ == 1) {
        v.insert(v.begin(), {{"sorsz", Value(Decimal(env_.g.n))},
                             {"ho", Value(Decimal(0))},
                             {"honev", Value(std::string(kHozott))},
                             {"nev", Value(nev_)},
                             {"adojov", Value(false)}});
        st = ber_->append(v);
    } else {
        st = ber_->go_to(recno_);
        if (st.ok()) st = ber_->replace(v);
    }
    ber_->unlock_append();
    if (!st.ok()) return fail("A hozott bér mentése nem sikerült: " + st.error().message);
    if (locked_) {
        ber_->unlock_record(recno_);
        notes_.release_all();
        locked_ = false;
    }
    return true;
}

void Berbhoz::megsem() {
    if (locked_ && ber_) {
        ber_->unlock_record(recno_);
        notes_.release_all();
        locked_ = false;
    }
}

}  // namespace vexo::payroll::entry
