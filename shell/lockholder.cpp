#include "shell/lockholder.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "platform/core/path.h"
#include "platform/core/text.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"

namespace vexo::shell {

namespace {

DateTime now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto d = Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    if (!d) return DateTime();
    return DateTime::from_parts(*d, tm.tm_hour, tm.tm_min, tm.tm_sec).value_or(DateTime());
}

// The caption of the form that holds the lock, as its user sees it; a table made before it had
// the column gets it when one copy has the table alone.
const table::FieldDef kCaptionField{"cim", 'C', 80};

std::vector<table::FieldDef> note_fields() {
    return {{"tabla", 'C', 120}, {"rekord", 'N', 10}, {"felhaszn", 'C', 40}, {"gep", 'C', 40},
            {"urlap", 'C', 20},  {"idopont", 'T', 8}, kCaptionField};
}

// Where the caption of the form that takes a lock comes from when the form gives none.
std::function<std::string()>& caption_source() {
    static std::function<std::string()> f;
    return f;
}

// A note that names nobody.
table::FieldValues cleared(const table::Cursor& t) {
    table::FieldValues v{{"felhaszn", Value("")}, {"gep", Value("")}, {"urlap", Value("")}, {"idopont", Value(DateTime())}};
    if (t.field_index("cim") >= 0) v.emplace_back("cim", Value(""));
    return v;
}

// What names the holder's form to a user: its caption, else its name.
std::string form_shown(const table::Cursor& t) {
    std::string c = table::trimmed_of(t, "cim");
    return c.empty() ? table::trimmed_of(t, "urlap") : c;
}


// Goes to the note of a record (by table and record number).
Result<bool> locate_note(table::Cursor& t, const std::string& k, uint32_t recno) {
    return t.locate([&](const table::Record& r) {
        auto tab = r.get("tabla");
        auto rec = r.get("rekord");
        return tab && rec && tab->is_text() && trim(tab->text()) == k && rec->is_numeric() &&
               rec->as_decimal() == Decimal(int64_t(recno));
    });
}

}  // namespace

std::string login_name() {
    for (const char* var : {"USER", "USERNAME", "LOGNAME"})
        if (const char* v = std::getenv(var); v && *v) return v;
    // A program started without a login's variables (a service, a desktop's autostart): the
    // account's own name.
    struct passwd pw{};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name && *found->pw_name)
        return found->pw_name;
    return "?";
}

void set_lock_caption_source(std::function<std::string()> f) { caption_source() = std::move(f); }

std::string machine_name() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) == 0 && buf[0]) return buf;
    if (const char* v = std::getenv("COMPUTERNAME"); v && *v) return v;
    return "?";
}

std::string holder_text(const std::optional<LockNote>& note) {
    if (!note || note->user.empty()) return "más felhasználó";
    std::string s = note->user + " (" + note->machine;
    if (!note->form.empty()) s += ", " + note->form;
    if (!note->since.is_empty()) s += ", " + note->since.to_string();
    return s + ")";
}

std::string holders_text(const std::vector<LockNote>& notes) {
    if (notes.empty()) return holder_text(std::nullopt);
    std::string s;
    for (const LockNote& n : notes) s += (s.empty() ? "" : ", ") + holder_text(n);
    return s;
}

std::string lock_message(std::string_view what, const std::optional<LockNote>& note) {
    return "Ezt az adatot (" + std::string(what) + ") jelenleg " + holder_text(note) +
           " szerkeszti, ezért most nem módosítható.";
}

LockNotes::LockNotes(std::filesystem::path data_folder, std::string form, std::string caption)
    : folder_(std::move(data_folder)), form_(std::move(form)), caption_(std::move(caption)) {}

std::string LockNotes::caption() const {
    if (!caption_.empty()) return caption_;
    return caption_source() ? caption_source()() : std::string();
}

table::FieldValues LockNotes::holder_values(const table::Cursor& t) const {
    table::FieldValues v{{"felhaszn", Value(login_name())},
                         {"gep", Value(machine_name())},
                         {"urlap", Value(form_)},
                         {"idopont", Value(now())}};
    if (t.field_index("cim") >= 0) v.emplace_back("cim", Value(caption().substr(0, size_t(kCaptionField.width))));
    return v;
}

LockNotes::~LockNotes() { release_all(); }

std::string LockNotes::key(const std::filesystem::path& table) const {
    std::error_code ec;
    auto abs = std::filesystem::weakly_canonical(table, ec);
    auto base = std::filesystem::weakly_canonical(folder_, ec);
    auto rel = abs.lexically_relative(base);
    std::string s = (rel.empty() || rel.native().rfind("..", 0) == 0) ? abs.generic_string() : rel.generic_string();
    for (auto& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

Result<table::Cursor> LockNotes::notes_table() const {
    std::string path = resolve_nocase((folder_ / kLockNoteTable).string());
    if (!exists_nocase(path)) {
        // Two copies may create it at once: the one that loses finds the other's table.
        auto st = table::create_table(path, note_fields());
        if (!st.ok() && !exists_nocase(path)) return st.error();
    }
    auto t = table::Cursor::open(path, table::OpenMode::Shared);
    if (t && t->field_index("cim") < 0) {
        // Only a copy that has the table alone adds the caption; until then notes go without it.
        t->close();
        if (auto alone = table::Cursor::open(path, table::OpenMode::Exclusive))
            (void)table::add_column(*alone, kCaptionField);
        t = table::Cursor::open(path, table::OpenMode::Shared);
    }
    return t;
}

Status LockNotes::hold(const table::Cursor& c, uint32_t recno) { return hold(key(c), recno); }

Status LockNotes::hold_table(const std::filesystem::path& table) { return hold(key(table), 0); }

Status LockNotes::hold(const std::string& k, uint32_t recno) {
    if (held_.count({k, recno})) return {};
    auto t = notes_table();
    if (!t) return t.error();
    auto found = locate_note(*t, k, recno);
    if (!found) return found.error();
    table::FieldValues values = holder_values(*t);
    if (*found) {
        VEXO_TRY(t->replace(values));
    } else {
        values.emplace_back("tabla", Value(k));
        values.emplace_back("rekord", Value(Decimal(int64_t(recno))));
        VEXO_TRY(t->append(values));
    }
    held_.insert({k, recno});
    return {};
}

void LockNotes::clear(const std::string& k, uint32_t recno) {
    auto t = notes_table();
    if (!t) return;
    auto found = locate_note(*t, k, recno);
    if (!found || !*found) return;
    // Only our own note: a later holder's note of the same record stays.
    if (table::trimmed_of(*t, "felhaszn") != login_name() || table::trimmed_of(*t, "gep") != machine_name()) return;
    (void)t->replace(cleared(*t));
}

void LockNotes::release(const table::Cursor& c, uint32_t recno) {
    std::string k = key(c);
    if (!held_.erase({k, recno})) return;
    clear(k, recno);
}

void LockNotes::release_all() {
    for (auto& [k, r] : held_) clear(k, r);
    held_.clear();
    if (open_notes_) {
        for (uint32_t r : open_rows_)
            if (open_notes_->go_to(r).ok())
                (void)open_notes_->replace(cleared(*open_notes_));
        open_rows_.clear();
        open_notes_.reset();  // the row locks go with it
    }
}

namespace {
// Whether a row is an open-table note of the table (record -1).
bool open_row(const table::Cursor& t, const std::string& k) {
    auto tab = t.get("tabla");
    auto rec = t.get("rekord");
    return tab && rec && tab->is_text() && trim(tab->text()) == k && rec->is_numeric() &&
           rec->as_decimal() == Decimal(-1);
}
}  // namespace

Status LockNotes::hold_open(const std::filesystem::path& table) {
    const std::string k = key(table);
    if (!open_notes_) {
        auto t = notes_table();
        if (!t) return t.error();
        open_notes_ = std::make_unique<table::Cursor>(std::move(*t));
        open_notes_->set_lock_wait(0);
    }
    table::Cursor& t = *open_notes_;
    const table::FieldValues values = holder_values(t);
    // A row of the table nobody locks (its copy is gone) is taken over; else a row of our own.
    VEXO_TRY(t.go_top());
    for (; !t.eof(); (void)t.skip(1)) {
        const uint32_t r = t.recno();
        if (open_rows_.count(r) || !open_row(t, k) || !t.lock_record(r).ok()) continue;
        if (Status st = t.replace(values); !st.ok()) {
            t.unlock_record(r);
            return st;
        }
        open_rows_.insert(r);
        return {};
    }
    table::FieldValues uj = values;
    uj.emplace_back("tabla", Value(k));
    uj.emplace_back("rekord", Value(Decimal(-1)));
    VEXO_TRY(t.append(uj));
    const uint32_t r = t.recno();
    VEXO_TRY(t.lock_record(r));
    open_rows_.insert(r);
    return {};
}

std::vector<LockNote> LockNotes::open_holders(const std::filesystem::path& table) const {
    std::vector<LockNote> v;
    const std::string k = key(table);
    auto t = notes_table();
    if (!t) return v;
    t->set_lock_wait(0);
    if (!t->go_top().ok()) return v;
    for (; !t->eof(); (void)t->skip(1)) {
        const uint32_t r = t->recno();
        if (open_rows_.count(r) || !open_row(*t, k)) continue;
        // A row whose lock we can take belongs to nobody any more.
        if (t->lock_record(r).ok()) {
            t->unlock_record(r);
            continue;
        }
        LockNote n;
        n.user = table::trimmed_of(*t, "felhaszn");
        if (n.user.empty()) continue;
        n.machine = table::trimmed_of(*t, "gep");
        n.form = form_shown(*t);
        n.table = k;
        if (auto d = t->get("idopont"); d && d->type() == ValueType::DateTime) n.since = d->datetime();
        v.push_back(std::move(n));
    }
    return v;
}

std::optional<LockNote> LockNotes::holder(const table::Cursor& c, uint32_t recno) const {
    auto probe = c.again();
    if (!probe) return std::nullopt;
    probe->set_lock_wait(0);
    if (probe->lock_record(recno).ok()) {
        probe->unlock_record(recno);
        return std::nullopt;  // nobody holds it: any note of it is stale
    }
    return note_of(key(c), recno);
}

std::optional<LockNote> LockNotes::table_holder(const std::filesystem::path& table) const {
    return note_of(key(table), 0);
}

std::optional<LockNote> LockNotes::note_of(const std::string& k, uint32_t recno) const {
    auto t = notes_table();
    if (!t) return std::nullopt;
    auto found = locate_note(*t, k, recno);
    if (!found || !*found) return std::nullopt;
    LockNote n;
    n.user = table::trimmed_of(*t, "felhaszn");
    if (n.user.empty()) return std::nullopt;
    n.machine = table::trimmed_of(*t, "gep");
    n.form = form_shown(*t);
    n.table = k;
    n.record = recno;
    if (auto v = t->get("idopont"); v && v->type() == ValueType::DateTime) n.since = v->datetime();
    return n;
}

}  // namespace vexo::shell
