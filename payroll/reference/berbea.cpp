/*
 * Carries a settings form from its description to the year's tables and back. open() picks the
 * tables named by the form's save order, buffers them and notes the record number of each grid
 * row; the controls then read and write through field() for the settings record and cell() or
 * set_cell() for the grids. Both kinds of write pass through change(), which turns lock and
 * conflict errors into messages. Changes stay pending in the cursors until mentes() writes them or
 * megsem() drops them, and the destructor drops what is left. The settings record must be the
 * first table, because field() and show() take it from the front unchecked.
 */
#include "payroll/reference/berbea.h"

#include "payrollcore/loader/tables.h"
#include "platform/core/path.h"
#include "shell/beallit.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {
// A description of a table ("a(z) 2003. évi ...") at the start of a sentence.
std::string nagy_kezdo(std::string s) {
    // Replaces one plain letter: "a(z) 2003. évi" becomes "A(z) 2003. évi". Text with another
    // first letter, or none, is returned unchanged.
    if (!s.empty() && s[0] == 'a') s[0] = 'A';
    return s;
}
}  // namespace

namespace {

// An empty result means the year names no such table, or the alias is unknown; open() then leaves
// the table out.
std::string table_of(const YearTables& t, const std::string& alias) {
    if (alias == "berbeall") return t.berbeall;
    if (alias == "szjasav") return t.szjasav;
    if (alias == "szjasav2") return t.szjasav2;
    if (alias == "csalkedv") return t.csalkedv;
    if (alias == "alkmv") return t.alkmv;
    return {};
}

// A field of the settings record as the form's controls see it.
class RecordField : public shell::ControlSource {
public:
    // The write function comes from the session, so locking and messages stay in change(). The
    // table is held by reference and must stay at its address as long as the control lives.
    RecordField(BerbeaSession::Table& t, std::string field, std::function<Status(const Value&)> write)
        : t_(t), field_(std::move(field)), write_(std::move(write)) {}
    Value get() const override {
        auto v = t_.cursor.get(field_);
        // When the cursor gives no value the control receives the number 0 instead of an error.
        return v ? *v : Value(Decimal(0));
    }
    // A number field never written: the box shows it empty (the payroll stops on it until given).
    bool blank() const override {
        int i = t_.cursor.field_index(field_);
        if (i < 0 || !numeric(i)) return false;
        return t_.cursor.record().blank(i);
    }
    bool takes_blank() const override {
        int i = t_.cursor.field_index(field_);
        return i >= 0 && numeric(i);
    }
    std::optional<shell::FieldShape> shape() const override {
        int i = t_.cursor.field_index(field_);
        if (i < 0) return std::nullopt;
        const auto& f = t_.cursor.schema().field(i);
        shell::FieldShape s;
        // Types other than L and C count as numbers here, while blanks are offered for N and F
        // alone.
        s.type = f.type == 'L' ? ValueType::Logical : (f.type == 'C' ? ValueType::Text : ValueType::Number);
        s.width = f.width;
        s.decimals = f.decimals;
        return s;
    }

protected:
    Status write(const Value& v) override {
        auto st = write_(v);
        // A refused change shows the stored value again before the control tells why.
        if (!st.ok()) changed();
        return st;
    }

private:
    bool numeric(int i) const {
        const char type = t_.cursor.schema().field(i).type;
        return type == 'N' || type == 'F';
    }

    BerbeaSession::Table& t_;
    std::string field_;
    std::function<Status(const Value&)> write_;
};

}  // namespace

BerbeaSession::BerbeaSession(const SettingsForm& form, std::filesystem::path folder, int year, int table_year,
                             shell::Prompter& prompter)
    : form_(form), folder_(folder), year_(year), table_year_(table_year), prompter_(prompter), notes_(folder, form.name) {}

BerbeaSession::~BerbeaSession() {
    // Closing the form without "Mentés" keeps nothing: the buffers and locks go with the cursors.
    for (auto& t : tables_) t.cursor.revert();
    // The notes go after the changes are dropped, so a row does not lose its holder's name while a
    // change on it is still pending.
    notes_.release_all();
}

Result<std::unique_ptr<BerbeaSession>> BerbeaSession::open(const SettingsForm& form, const std::filesystem::path& folder,
                                                           int ev, shell::Prompter& prompter) {
    // Two years are kept apart: `book` is the year whose rules hide and grey fields, `tables` the
    // year whose files are opened. They differ when form_year() holds the second within the form's
    // range.
    auto book = year_tables(ev);
    auto tables = year_tables(form_year(form, ev));
    if (!book || !tables) return Error(ErrorKind::Invalid, "Hibás könyvelési év: " + years::szoveg(ev));
    std::unique_ptr<BerbeaSession> s(new BerbeaSession(form, folder, book->year, tables->year, prompter));
    for (const auto& alias : form.save_order) {
        std::string name = table_of(*tables, alias);
        if (name.empty()) continue;
        auto path = table_path(folder, name);
        if (!exists_nocase(path.string())) return Error(ErrorKind::NotFound, missing_table_message(name));
        auto c = table::Cursor::open(path.string(), table::OpenMode::Shared);
        if (!c) return c.error();
        c->set_lock_wait(0);  // another user's lock refuses the change at once
        Table t{alias, name, std::move(*c), {}};
        // The settings table is edited on one record, so a row buffer is enough. A grid's cursor
        // moves from row to row while earlier changes are still pending, which needs a buffer over
        // the whole table.
        VEXO_TRY(t.cursor.set_buffering(alias == "berbeall" ? table::Buffering::RowPessimistic
                                                            : table::Buffering::TablePessimistic));
        VEXO_TRY(t.cursor.go_top());
        if (alias == "berbeall") {
            // Without a record the form would have nothing to edit, so an empty settings table is
            // an error. An empty grid table is accepted and simply shows no rows.
            if (t.cursor.eof())
                return Error(ErrorKind::NotFound, nagy_kezdo(payroll::beallitasok_neve(name)) + " táblájában nincs beállítás.");
        } else {
            // Grid row n is the record `recnos[n]` from here on. The loop leaves the cursor past
            // the last record, so cell(), cell_blank() and set_cell() position it before they use
            // it.
            while (!t.cursor.eof()) {
                t.recnos.push_back(t.cursor.recno());
                VEXO_TRY(t.cursor.skip());
            }
        }
        // tables_ is a deque because adding at its end does not move the elements already there;
        // the controls keep references to them.
        s->tables_.push_back(std::move(t));
    }
    if (s->tables_.empty() || s->tables_.front().alias != "berbeall")
        return Error(ErrorKind::NotFound, missing_table_message(tables->berbeall));
    return s;
}

std::string BerbeaSession::caption() const { return "Bérszámfejtés beállításai - " + std::to_string(year_) + "."; }

BerbeaSession::Table* BerbeaSession::table(const std::string& alias) {
    for (auto& t : tables_)
        if (t.alias == alias) return &t;
    return nullptr;
}

std::string setting_caption(std::string_view field, int ev) {
    auto t = year_tables(ev);
    const SettingsForm* form = t ? settings_form(t->form) : nullptr;
    if (!form) return "";
    const int year = t->year;
    // Strips every closing colon and space: "havi:" gives "havi".
    auto bare = [](std::string c) {
        while (!c.empty() && (c.back() == ':' || c.back() == ' ')) c.pop_back();
        return c;
    };
    for (const SettingsPage& page : form->pages) {
        const SettingsItem* before = nullptr;
        for (const SettingsItem& i : page.items) {
            const bool shown = !i.rule || i.rule(year) != Show::Hidden;
            if (i.kind == SettingsItem::Grid && i.name == field)
                if (const SettingsGrid* g = form->grid(i.name)) return g->heading;
            if ((i.kind == SettingsItem::Box || i.kind == SettingsItem::Check) && i.name == field && shown) {
                if (!i.beside || !before) return bare(i.caption);
                // Example: "Egészségügyi szolg. jár. napi:" comes before "havi:". The lead loses
                // its colon, then its last word, and the result is "Egészségügyi szolg. jár.
                // havi".
                std::string lead = bare(before->caption);
                if (auto sp = lead.rfind(' '); sp != std::string::npos) lead.resize(sp);
                return lead + " " + bare(i.caption);
            }
            // Boxes alone count as a lead, hidden ones included; headings, notes and checks in
            // between are passed over.
            if (i.kind == SettingsItem::Box) before = &i;
        }
    }
    return "";
}

Show BerbeaSession::show(const SettingsItem& item) const {
    if (item.kind == SettingsItem::Box || item.kind == SettingsItem::Check) {
        if (tables_.front().cursor.field_index(item.name) < 0) return Show::Hidden;
    }
    if (item.kind == SettingsItem::Grid) {
        const SettingsGrid* g = form_.grid(item.name);
        return g && g->editable ? Show::Edit : Show::ReadOnly;
    }
    Show base = item.editable ? Show::Edit : Show::ReadOnly;
    if (!item.rule) return base;
    Show r = item.rule(year_);
    // A rule can restrict a control but not open it. In `berbea12` the box `ehoszaz` is not
    // editable, so the rule's Edit still gives ReadOnly, while its Hidden is taken as it is.
    return r == Show::Edit ? base : r;
}

bool BerbeaSession::notice() const {
    return form_.name == "berbea12" && years::legkozelebbi(year_).eho_szazalek_nelkul;
}

// Names the place in a lock message, with the year of the tables and the row counted from 1: row 0
// of `szjasav` for 2003 gives `2003. évi "SZJA sávok" 1. sora`.
std::string BerbeaSession::what(const Table& t, int row) const {
    std::string y = std::to_string(table_year_) + ". évi ";
    if (t.alias == "berbeall") return y + "bérszámfejtési beállítások";
    const SettingsGrid* g = form_.grid(t.alias);
    std::string heading = g ? g->heading : t.name;
    return y + "\"" + heading + "\" " + std::to_string(row + 1) + ". sora";
}

// The caller must have put the cursor on the record to change. The number is taken before `set`
// runs, so the note, the holder's name and the re-reading all concern that record. Errors other
// than a lock or a conflict go back as they came.
Status BerbeaSession::change(Table& t, const std::string& what, const std::function<Status()>& set) {
    uint32_t recno = t.cursor.recno();
    auto st = set();
    if (st.ok()) {
        // The first change took the row's lock: leave the note of who holds it.
        (void)notes_.hold(t.cursor, recno);
        return {};
    }
    if (st.error().kind == ErrorKind::Locked)
        return Error(ErrorKind::Locked, shell::lock_message(what, notes_.holder(t.cursor, recno)));
    if (st.error().kind == ErrorKind::Conflict) {
        // Another user saved the row since this form read it: show the stored row.
        (void)t.cursor.go_to(recno);
        refresh();
        return Error(ErrorKind::Conflict, shell::kModositasiHiba);
    }
    return st;
}

shell::SourcePtr BerbeaSession::field(const std::string& name) {
    Table& t = tables_.front();
    auto src = std::make_shared<RecordField>(t, name, [this, &t, name](const Value& v) {
        // A null value blanks the field, which is not the same as storing 0: a blank number is
        // shown as an empty box.
        return change(t, what(t, 0), [&] { return v.is_null() ? t.cursor.set_blank(name) : t.cursor.set(name, v); });
    });
    // Kept so that refresh() can reach every source handed out; each call makes a new one, even
    // for a field asked for before.
    sources_.push_back(src);
    return src;
}

void BerbeaSession::refresh() {
    for (auto& s : sources_) s->changed();
}

int BerbeaSession::rows(const std::string& alias) {
    Table* t = table(alias);
    return t ? int(t->recnos.size()) : 0;
}

Value BerbeaSession::cell(const std::string& alias, int row, const std::string& field) {
    Table* t = table(alias);
    if (!t || row < 0 || row >= int(t->recnos.size())) return Value();
    // The cursor moves only when it stands elsewhere, so reading several cells of one row costs
    // one go_to. A row out of range or out of reach gives a null value.
    if (t->cursor.recno() != t->recnos[size_t(row)] && !t->cursor.go_to(t->recnos[size_t(row)]).ok()) return Value();
    auto v = t->cursor.get(field);
    return v ? *v : Value();
}

bool BerbeaSession::cell_blank(const std::string& alias, int row, const std::string& field) {
    Table* t = table(alias);
    if (!t || row < 0 || row >= int(t->recnos.size())) return false;
    if (t->cursor.recno() != t->recnos[size_t(row)] && !t->cursor.go_to(t->recnos[size_t(row)]).ok()) return false;
    const int i = t->cursor.field_index(field);
    // Unlike RecordField::blank(), this does not ask for the type: a text cell can be blank too.
    return i >= 0 && t->cursor.record().blank(i);
}

Status BerbeaSession::set_cell(const std::string& alias, int row, const std::string& field, const Value& v) {
    Table* t = table(alias);
    const SettingsGrid* g = form_.grid(alias);
    if (!t || !g || row < 0 || row >= int(t->recnos.size())) return Error(ErrorKind::NotFound, "Nincs ilyen sor.");
    // The refusal stands here as well as in show(), so a read-only grid such as `csalkedv` in
    // `berbea12` is kept even if a caller ignores the display state.
    if (!g->editable) return Error(ErrorKind::Invalid, "Ez a táblázat nem módosítható.");
    VEXO_TRY(t->cursor.go_to(t->recnos[size_t(row)]));
    return change(*t, what(*t, row), [&] { return v.is_null() ? t->cursor.set_blank(field) : t->cursor.set(field, v); });
}

bool BerbeaSession::changed() const {
    for (const auto& t : tables_)
        if (t.cursor.has_changes()) return true;
    return false;
}

bool BerbeaSession::mentes() {
    for (const auto& alias : form_.save_order) {
        Table* t = table(alias);
        if (!t) continue;
        // Stops at the first failure. Tables written before it stay written, and the notes are
        // kept because rows may still be held; they are released once every table has gone
        // through.
        if (auto st = t->cursor.write_back(); !st.ok()) {
            prompter_.message(shell::Ikon::Hiba, "HIBA!",
                              nagy_kezdo(payroll::tabla_leiras(t->name)) + " nem menthető: " + st.error().message +
                                  "\nA még nem mentett változások megmaradtak; a mentés megismételhető.");
            return false;
        }
    }
    notes_.release_all();
    refresh();
    return true;
}

void BerbeaSession::megsem() {
    for (const auto& alias : form_.save_order)
        if (Table* t = table(alias)) t->cursor.revert();
    notes_.release_all();
    refresh();
}

Result<std::unique_ptr<BerbeaSession>> open_settings(std::string_view form, const std::filesystem::path& folder,
                                                     int ev, shell::Prompter& prompter) {
    const SettingsForm* f = settings_form(form);
    if (!f) return Error(ErrorKind::NotFound, "Ismeretlen beállító űrlap: " + std::string(form));
    // The session keeps a reference to the description. That holds because settings_form() points
    // into a list that lives as long as the program.
    return BerbeaSession::open(*f, folder, ev, prompter);
}

}  // namespace vexo::payroll
