/*
 * Holds one calendar record in a buffered cursor and gives out twelve text sources that read and
 * write its month fields through that same cursor. open() checks the table, the record and the
 * fields before a Bernapt is handed out. Typed letters stay in the row buffer until mentes()
 * writes them back or a revert drops them. After a revert the sources have to be told through
 * changed(), so that whatever shows them reads the buffer again.
 */
#include "payroll/reference/bernapt.h"

#include <cctype>

#include "payrollcore/settings/core.h"
#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "shell/beallit.h"

namespace vexo::payroll {

namespace {

// A month line: the field of the calendar record, letters turned into capitals.
class MonthLine : public shell::ControlSource {
public:
    MonthLine(table::Cursor& c, std::string field) : c_(c), field_(std::move(field)) {}
    Value get() const override {
        auto v = c_.get(field_);
        return v ? *v : Value(std::string());
    }
    std::optional<shell::FieldShape> shape() const override { return shell::FieldShape{ValueType::Text, 31, 0}; }

protected:
    Status write(const Value& v) override {
        std::string s = v.is_text() ? v.text() : std::string();
        // toupper is defined only for values of unsigned char (and EOF), so a negative char is
        // cast before the call.
        for (auto& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return c_.set(field_, Value(s));
    }

private:
    // Refers to the cursor inside the Bernapt, so a line must not be read or written after its
    // Bernapt is gone.
    table::Cursor& c_;
    std::string field_;
};

}  // namespace

Bernapt::Bernapt(std::string table, table::Cursor c) : table_(std::move(table)), cursor_(std::move(c)) {}

Bernapt::~Bernapt() { cursor_.revert(); }

Result<std::unique_ptr<Bernapt>> Bernapt::open(const std::filesystem::path& folder, int ev) {
    auto name = calendar_table(ev);
    if (!name) return Error(ErrorKind::Invalid, "Hibás könyvelési év: " + years::szoveg(ev));
    auto path = table_path(folder, *name);
    if (!exists_nocase(path.string())) return Error(ErrorKind::NotFound, missing_table_message(*name));
    auto c = table::Cursor::open(path.string(), table::OpenMode::Shared);
    if (!c) return c.error();
    VEXO_TRY(c->set_buffering(table::Buffering::RowOptimistic));
    VEXO_TRY(c->go_top());
    if (c->eof()) return Error(ErrorKind::NotFound, "A(z) " + *name + ".dbf táblában nincs naptár.");
    // The object is on the heap before the lines are made: they keep a reference to cursor_, which
    // stays put when the pointer is returned.
    std::unique_ptr<Bernapt> b(new Bernapt(*name, std::move(*c)));
    for (int m = 1; m <= 12; ++m) {
        // Builds the two-digit name by hand: 7 gives h07, 12 gives h12.
        std::string field = std::string("h") + char('0' + m / 10) + char('0' + m % 10);
        if (b->cursor_.field_index(field) < 0)
            return Error(ErrorKind::Format, "A(z) " + *name + ".dbf táblából hiányzik a(z) " + field + " mező.");
        b->months_[size_t(m - 1)] = std::make_shared<MonthLine>(b->cursor_, field);
    }
    return b;
}

// A number outside 1 to 12 is pulled to the nearest month: 0 gives h01, 13 gives h12.
shell::SourcePtr Bernapt::month(int m) { return months_[size_t(std::clamp(m, 1, 12) - 1)]; }

bool Bernapt::modositas(shell::Prompter& p) {
    if (!p.question(shell::Ikon::Figyelmeztetes, "FIGYELEM!", "Biztosan módosítani szeretné a naptárat?", false))
        return false;
    state_ = State::Editing;
    p.message(shell::Ikon::Informacio, "Naptár módosítás",
              "A naptár módosításához az alábbi karaktereket használhatja:\n\nX - munkanap\n"
              "M - szabadnap vagy munkaszüneti nap (szombat-vasárnap)\nF - fizetett ünnep");
    return true;
}

// On success state_ is left as it is, since the caller closes the form. A failure other than a
// conflict keeps the buffer and the editing state, so the user can try again.
bool Bernapt::mentes(shell::Prompter& p) {
    if (!p.question(shell::Ikon::Figyelmeztetes, "Adatok mentése", "Biztos benne?", false)) return false;
    auto st = cursor_.write_back();
    if (st.ok()) return true;
    if (st.error().kind == ErrorKind::Conflict) {
        // Another user saved the calendar meanwhile: theirs stands, this user sees it.
        cursor_.revert();
        (void)cursor_.go_top();
        for (auto& s : months_) s->changed();
        state_ = State::Viewing;
        unlocked_ = false;
        p.message(shell::Ikon::Figyelmeztetes, "Adathiba", shell::kModositasiHiba);
        return false;
    }
    p.message(shell::Ikon::Hiba, "HIBA!", "A naptár mentése nem sikerült: " + st.error().message);
    return false;
}

void Bernapt::kilepes() {
    cursor_.revert();
    for (auto& s : months_) s->changed();
}

}  // namespace vexo::payroll
