/*
 * Loads, edits and saves the company-car tax bands and the two payroll percentages. Each table is
 * opened on its own: if one is unusable, its cursor stays empty, the user is warned, and the
 * accessors for that part give default values or do nothing. Grid rows are translated to table
 * records through the record numbers gathered in `sorok_`. Edits stay in the cursors' buffers
 * until `mentes` writes both tables as one unit or `megsem` reverts them. `tartva_` remembers that
 * the percentages' record is held, so that its note is released once the edit ends.
 */
#include "benefits/cars/caberbea.h"

#include "payroll/tabla.h"
#include "platform/table/unit.h"
#include "shell/beallit.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars {

namespace {

constexpr const char* kCim = "Cégautó beállítások";

std::string hiany(const std::string& tabla, const std::string& mi) {
    return "A(z) " + tabla + " tábla hiányzik vagy nem olvasható (" + mi + "), ezért ez a része a beállításoknak nem "
           "szerkeszthető.";
}

}  // namespace

// Covers a form that is destroyed with the record still held, without a save or a cancel.
Caberbea::~Caberbea() {
    if (tartva_) jegyzet_.release_all();
}

Result<std::unique_ptr<Caberbea>> Caberbea::nyit(const std::filesystem::path& adat, int ev, shell::Prompter& p) {
    // The constructor is private, so `std::make_unique` could not call it.
    std::unique_ptr<Caberbea> f(new Caberbea(p, adat));
    f->ev_ = ev;
    auto sav = table::Cursor::open((adat / "caszja06.dbf").string());
    bool jo = sav.ok();
    // `jo` is tested first, so `sav` is not dereferenced after a failed open. One missing column
    // is enough to reject the whole table.
    for (const char* m : kSavMezok) jo = jo && sav->field_index(m) >= 0;
    if (jo && sav->set_buffering(table::Buffering::TableOptimistic).ok()) {
        f->sav_ = std::move(*sav);
        // A read error here makes `nyit` itself fail, whereas an unusable table only leads to a
        // warning.
        VEXO_TRY(f->beolvas());
    } else {
        p.message(shell::Ikon::Figyelmeztetes, kCim, hiany("caszja06.dbf", "a cégautó SZJA-sávjai"));
    }
    // A table that opened but holds no rows gets its own warning; an unusable one was already
    // reported above.
    if (f->sav_ && f->sorok_.empty())
        p.message(shell::Ikon::Figyelmeztetes, kCim,
                  "A(z) caszja06.dbf táblában nincs SZJA-sáv: a 2009 februárja előtti hónapok cégautó-SZJA-ját a "
                  "program nem számítja ki.");
    auto b = table::Cursor::open((adat / "berbea06.dbf").string());
    // The percentages come from the first record, so a table without records counts as unusable
    // too.
    if (b.ok() && b->field_index("caehoszaz") >= 0 && b->field_index("camadjszaz") >= 0 && b->go_top().ok() &&
        !b->eof() && b->set_buffering(table::Buffering::RowPessimistic).ok()) {
        b->set_lock_wait(100);
        f->beall_ = std::move(*b);
    } else {
        p.message(shell::Ikon::Figyelmeztetes, kCim, hiany("berbea06.dbf", "az EHO és a munkaadói járulék százaléka"));
    }
    return f;
}

// Rebuilds the row-to-record mapping. It must run again whenever the stored rows may have changed,
// or grid rows would point to outdated records. It leaves the cursor at the end, so the accessors
// position it themselves.
Status Caberbea::beolvas() {
    sorok_.clear();
    VEXO_TRY(sav_->go_top());
    while (!sav_->eof()) {
        sorok_.push_back(sav_->recno());
        VEXO_TRY(sav_->skip());
    }
    return {};
}

std::string Caberbea::cim() const { return "Bérszámfejtés beállításai - " + std::to_string(ev_) + "."; }

Decimal Caberbea::sav(int sor, int oszlop) const {
    if (!sav_ || sor < 0 || sor >= savok() || oszlop < 0 || oszlop > 3) return Decimal();
    // Reading a cell has to move the cursor, which a const method may not do directly.
    auto& c = const_cast<table::Cursor&>(*sav_);
    if (!c.go_to(sorok_[size_t(sor)]).ok()) return Decimal();
    auto v = c.get(kSavMezok[oszlop]);
    return v ? payroll::number_of(*v) : Decimal();
}

Status Caberbea::sav_be(int sor, int oszlop, const Decimal& v) {
    // An index outside the bands or the four columns is ignored and reported as success.
    if (!sav_ || sor < 0 || sor >= savok() || oszlop < 0 || oszlop > 3) return {};
    VEXO_TRY(sav_->go_to(sorok_[size_t(sor)]));
    return sav_->set(kSavMezok[oszlop], Value(v));
}

Decimal Caberbea::szazalek(std::string_view mezo) const {
    if (!beall_) return Decimal();
    auto v = beall_->get(mezo);
    return v ? payroll::number_of(*v) : Decimal();
}

bool Caberbea::szazalek_be(std::string_view mezo, const Decimal& v) {
    if (!beall_) return false;
    // Retyping the stored value returns before `set`, so merely passing through the box does not
    // lock the record.
    if (szazalek(mezo) == v) return true;
    const uint32_t rec = beall_->recno();
    Status st = beall_->set(mezo, Value(v));
    if (st.ok()) {
        // The holder's note is written once, at the first successful change; later changes find
        // `tartva_` already set.
        if (!tartva_) (void)jegyzet_.hold(*beall_, rec);
        tartva_ = true;
        return true;
    }
    if (st.error().kind == ErrorKind::Locked)
        p_.message(shell::Ikon::Figyelmeztetes, kCim,
                   shell::lock_message("a cégautó EHO- és munkaadói járulék százaléka", jegyzet_.holder(*beall_, rec)));
    else if (st.error().kind == ErrorKind::Conflict)
        p_.message(shell::Ikon::Figyelmeztetes, kCim, shell::kModositasiHiba);
    else
        p_.message(shell::Ikon::Hiba, "Hiba!", st.error().message);
    // The refused value is dropped from the buffer and the cursor put back on the first record, so
    // that the next read does not return it.
    if (st.error().kind == ErrorKind::Conflict) {
        beall_->revert();
        (void)beall_->go_top();
    }
    return false;
}

bool Caberbea::mentes() {
    // The bands and the percentages as one unit of the engine: both saved, or neither.
    std::vector<table::Cursor*> unit;
    // A table that could not be opened is left out of the unit, and the other can still be saved.
    if (sav_) unit.push_back(&*sav_);
    if (beall_) unit.push_back(&*beall_);
    if (Status st = table::write_back_all(unit); !st.ok()) {
        // The percentages' record is held from its first change: a conflict is the bands'.
        if (sav_ && (st.error().kind == ErrorKind::Conflict || st.error().kind == ErrorKind::Locked)) {
            // Another user's bands are shown; nothing of ours was written.
            sav_->revert();
            (void)beolvas();
            p_.message(shell::Ikon::Figyelmeztetes, kCim,
                       std::string(shell::kModositasiHiba) +
                           " Az SZJA-sávok most a tárolt értékeket mutatják: adja meg újra a módosítást!");
        } else {
            p_.message(shell::Ikon::Hiba, "Hiba!", shell::mentes_hiba("A beállítások", st.error(), {"caszja06.dbf", "berbea06.dbf"}));
        }
        // `tartva_` stays as it was: the percentages have not been reverted, so they remain
        // buffered for the next attempt.
        return false;
    }
    // Released only after the write succeeded, since until then the record is still being edited.
    if (tartva_) jegyzet_.release_all();
    tartva_ = false;
    return true;
}

void Caberbea::megsem() {
    if (sav_) {
        sav_->revert();
        (void)beolvas();
    }
    if (beall_) {
        beall_->revert();
        (void)beall_->go_top();
    }
    if (tartva_) jegyzet_.release_all();
    tartva_ = false;
}

}  // namespace vexo::benefits::cars
