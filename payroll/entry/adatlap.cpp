#include "payroll/entry/adatlap.h"

#include "payroll/tabla.h"
#include "payrollcore/loader/loader.h"
#include "platform/table/fields.h"
#include "platform/table/unit.h"
#include "shell/fieldsource.h"
#include "platform/core/path.h"
#include "shell/helpers.h"
#include "shell/torzs.h"

namespace vexo::payroll::entry {

namespace {

constexpr const char* kHozott = "Hozott bér";
constexpr const char* kMit = "a dolgozó hozott adatlapja";

Value szam_vagy_nulla(const Value& v) {
    return v.is_numeric() && v.as_decimal().is_valid() ? v : Value(Decimal(0));
}

}  // namespace

std::string adatlap_cim(std::string_view kev) { return "Hozott Adatlap " + std::string(kev); }

table::FieldValues honap0_ertekek(const AdatlapEv& ev, const std::function<Value(std::string_view)>& lap, int sorsz,
                                  const std::string& nev) {
    table::FieldValues v{{"sorsz", Value(Decimal(sorsz))},
                         {"ho", Value(Decimal(0))},
                         {"honev", Value(std::string(kHozott))},
                         {"nev", Value(nev)}};
    for (const auto& [ber, mezo] : ev.lekepezes) v.emplace_back(ber, szam_vagy_nulla(lap(mezo)));
    return v;
}

// A control's source: the field of the sheet record, a change going through the model.
class HozottAdatlap::Forras : public shell::ControlSource {
public:
    Forras(HozottAdatlap& m, table::Cursor& c, int field) : m_(m), inner_(std::make_shared<shell::FieldSource>(c, field)) {}
    Value get() const override { return inner_->get(); }
    std::optional<shell::FieldShape> shape() const override { return inner_->shape(); }

protected:
    Status write(const Value& v) override { return m_.valtoztat(*inner_, v); }

private:
    HozottAdatlap& m_;
    std::shared_ptr<shell::FieldSource> inner_;
};

HozottAdatlap::HozottAdatlap(const AdatlapEv& ev, int mode, Kornyezet env)
    : ev_(ev), mode_(mode), env_(std::move(env)), notes_(env_.mappa, ev.nev) {}

HozottAdatlap::~HozottAdatlap() { kilepes(); }

Result<std::unique_ptr<HozottAdatlap>> HozottAdatlap::open(int year, int mode, Kornyezet env) {
    const AdatlapEv* ev = adatlap_ev(year);
    if (!ev) return Error(ErrorKind::Invalid, "A(z) " + std::to_string(year) + ". év hozott bérének nincs adatlapja.");
    if (mode < 1 || mode > 3) return Error(ErrorKind::Invalid, "Hibás megnyitási mód: " + std::to_string(mode));
    std::unique_ptr<HozottAdatlap> a(new HozottAdatlap(*ev, mode, std::move(env)));
    VEXO_TRY(a->load());
    return a;
}

Status HozottAdatlap::load() {
    const auto folder = env_.mappa / std::filesystem::path(env_.g.ktar);
    const int n = env_.g.n;

    auto bevstr = taxforms::bevstr_megnyit(env_.mappa);
    if (!bevstr.ok()) return bevstr.error();
    auto rows = taxforms::mezok(*bevstr, ev_.tipus, taxforms::Egyezes::Elotag);
    if (!rows.ok()) return rows.error();
    mezok_ = std::move(*rows);
    if (mezok_.empty())
        return Error(ErrorKind::NotFound, "A nyomtatványmezők táblájában nincs " + ev_.tipus + " típusú sor.");

    auto alk = open_table(folder / "alkalm.dbf", OpenMode::ReadOnly);
    if (!alk.ok()) return alk.error();
    bool found = false;
    VEXO_TRY(each_of(*alk, "sorsz", n, [&](const Record& r) {
        nev_ = person_from(r).nev;
        found = true;
        return false;
    }));
    if (!found) return Error(ErrorKind::NotFound, "Nem található a(z) " + std::to_string(n) + ". alkalmazott.");

    auto missing = [](const std::filesystem::path& p, std::string_view f) {
        return Error(ErrorKind::NotFound, "A(z) " + p.filename().string() + " táblából hiányzik a(z) " + std::string(f) +
                                              " mező: futtassa az adatállományok karbantartását.");
    };
    const auto lap_path = folder / "adatlap.dbf";
    auto lap = open_table(lap_path);
    if (!lap.ok()) return lap.error();
    lap_ = std::make_unique<Cursor>(std::move(*lap));
    lap_->set_lock_wait(0);
    if (lap_->field_index("sorszam") < 0) return missing(lap_path, "sorszam");
    for (const taxforms::Mezo& m : mezok_)
        if (!m.field_name.empty() && lap_->field_index(m.field_name) < 0) return missing(lap_path, m.field_name);

    const auto ber_path = folder / "ber10.dbf";
    auto ber = open_table(ber_path);
    if (!ber.ok()) return ber.error();
    ber_ = std::make_unique<Cursor>(std::move(*ber));
    ber_->set_lock_wait(0);
    for (const auto& [f, unused] : ev_.lekepezes)
        if (ber_->field_index(f) < 0) return missing(ber_path, f);
    // Month 0 is written with the sheet, in one unit: it waits in the buffer until then.
    VEXO_TRY(ber_->set_buffering(table::Buffering::TableOptimistic));

    // The employee's sheet: the first in record order; its changes stay in the buffer, and the
    // first one locks it.
    VEXO_TRY(lap_->set_buffering(table::Buffering::RowPessimistic));
    auto hit = lap_->locate([n](const Record& r) { return int_of(r, "sorszam") == n; });
    if (!hit.ok()) return hit.error();
    if (*hit) recno_ = lap_->recno();
    else VEXO_TRY(uj_lap());
    return {};
}

Status HozottAdatlap::uj_lap() {
    // A blank sheet in the buffer only, every number of the layout 0; it reaches the table at
    // "Mentés". Modify and view of a month 0 without its sheet get one too, so that the form shows
    // zeros rather than nothing (a view never saves it).
    VEXO_TRY(lap_->append({{"sorszam", Value(Decimal(env_.g.n))}}));
    taxforms::KotesMod nullazas;
    nullazas.nullazas = taxforms::Nullazas::Mindig;
    VEXO_TRY(taxforms::nullak(*lap_, taxforms::kotesi_terv(mezok_, nullazas), nullazas));
    uj_ = true;
    recno_ = 0;
    return {};
}

std::vector<taxforms::Kotes> HozottAdatlap::kotesi_terv() const {
    taxforms::KotesMod mod;
    mod.nullazas = taxforms::Nullazas::Soha;
    mod.maszk = taxforms::Maszk::NemFFELJEGY;
    mod.oldalon = true;
    mod.szam_kattintas = true;
    auto terv = taxforms::kotesi_terv(mezok_, mod);
    for (taxforms::Kotes& k : terv) {
        // The dates of the entitlement and the date of issue keep the cursor where it is clicked.
        if (k.tipus == 'D') k.kattintas = false;
        if (mode_ == 3) k.ro = true;
    }
    return terv;
}

Result<shell::SourcePtr> HozottAdatlap::forras(std::string_view mezo) {
    const int i = lap_->field_index(mezo);
    if (i < 0) return Error(ErrorKind::NotFound, "Az adatlapon nincs " + std::string(mezo) + " mező.");
    auto s = std::make_shared<Forras>(*this, *lap_, i);
    forrasok_.push_back(s);
    return shell::SourcePtr(s);
}

void HozottAdatlap::frissit() {
    for (auto& w : forrasok_)
        if (auto s = w.lock()) s->changed();
}

Status HozottAdatlap::valtoztat(shell::ControlSource& inner, const Value& v) {
    if (mode_ == 3) return Error(ErrorKind::Invalid, kCsakMegtekintes);
    Status st = inner.set(v);
    if (st.ok()) {
        if (!uj_ && !tartja_) {
            tartja_ = true;
            (void)notes_.hold(*lap_, recno_);
        }
        return st;
    }
    if (st.error().kind == ErrorKind::Locked)
        return Error(ErrorKind::Locked, shell::lock_message(kMit, notes_.holder(*lap_, recno_)));
    if (st.error().kind == ErrorKind::Conflict) {
        // Another user saved the sheet since it was shown: show it as stored now.
        lap_->revert();
        (void)lap_->go_to(recno_);
        frissit();
        return Error(ErrorKind::Conflict, shell::kModositasHiba);
    }
    return st;
}

bool HozottAdatlap::hiba(const std::string& text) {
    env_.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, text);
    return false;
}

bool HozottAdatlap::mentes() {
    if (mode_ == 3) return true;
    const int n = env_.g.n;
    if (auto st = lap_->lock_append(); !st.ok())
        return hiba("Az adatlap most nem menthető, mert más éppen hozott bért ment. Próbálja újra!");
    if (auto st = ber_->lock_append(); !st.ok()) {
        lap_->unlock_append();
        return hiba("A hozott bér most nem menthető, mert más éppen béradatot rögzít. Próbálja újra!");
    }
    auto unlock = [&] {
        ber_->unlock_append();
        lap_->unlock_append();
    };

    // Checked again under the locks: no computed month, and (for a new sheet) no sheet stored by
    // another user meanwhile.
    bool honap = false;
    uint32_t ho0 = 0;
    Status st = each_of(*ber_, "sorsz", n, [&](const Record& r) {
        if (int_of(r, "ho") != 0) honap = true;
        else if (!ho0) ho0 = r.recno();
        return true;
    });
    if (st.ok() && honap) {
        unlock();
        return hiba("Az alkalmazottnak időközben számfejtett hónapja lett, a hozott bér már nem módosítható.");
    }
    Result<Cursor> masik = lap_->again();
    if (st.ok() && !masik.ok()) st = masik.error();
    if (st.ok() && uj_) {
        auto hit = masik->locate([n](const Record& r) { return int_of(r, "sorszam") == n; });
        if (!hit.ok()) st = hit.error();
        else if (*hit) {
            unlock();
            return hiba("A dolgozó hozott adatlapját időközben más rögzítette. Lépjen ki, és nyissa meg újra!");
        }
    }
    if (!st.ok()) {
        unlock();
        return hiba("A hozott bér nem menthető: " + st.error().message);
    }
    // The sheet and the pay it brings (month 0 of the payroll table, from the sheet as typed) are
    // one unit on disk: both written or neither (platform/table/unit.h).
    const table::FieldValues ho = honap0_ertekek(
        ev_,
        [&](std::string_view f) {
            auto v = lap_->get(f);
            return v ? *v : Value();
        },
        n, nev_);
    if (ho0) {
        st = ber_->go_to(ho0);
        if (st.ok()) st = ber_->replace(ho);
    } else {
        st = ber_->append(ho);
    }
    if (st.ok()) st = table::write_back_all({lap_.get(), ber_.get()});
    if (!st.ok()) {
        // Nothing was written; the form keeps what was typed for another try.
        ber_->revert();
        unlock();
        frissit();
        return hiba(shell::mentes_hiba("A hozott bér", st.error(),
                                       {file_name_of(lap_->path()), file_name_of(ber_->path())}));
    }
    unlock();
    uj_ = false;
    recno_ = lap_->recno();
    tartja_ = false;
    notes_.release_all();
    return true;
}

void HozottAdatlap::kilepes() {
    if (!lap_) return;
    lap_->revert();
    if (tartja_) {
        notes_.release_all();
        tartja_ = false;
    }
}

}  // namespace vexo::payroll::entry
