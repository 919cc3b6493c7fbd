#include "platform/table/structure.h"
#include "platform/table/workname.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/codepage.h"
#include "platform/core/csv.h"
#include "platform/core/durable.h"
#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"
#include "platform/core/text.h"

namespace vexo::table {

namespace {
// A work table being made: held shared by its maker from its first name until it is open in
// exclusive use, so that the clearing of dead makers' tables passes over it.
constexpr off_t kBirth = lockbyte::kBase + 9;


bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool has_extension(std::string_view name, std::string_view ext) {
    return name.size() > ext.size() && lower(name.substr(name.size() - ext.size())) == ext;
}

std::string memo_extension(const Schema& s) { return s.memo_kind() == MemoKind::Dbt ? ".dbt" : ".fpt"; }

// A table file written front to back under a temporary name next to its final place.
class NewTable {
public:
    ~NewTable() {
        stop_flusher();
        if (fd_ >= 0) ::close(fd_);
        if (!installed_ && !temp_.empty()) ::unlink(temp_.c_str());
        if (!installed_ && !memo_temp_.empty()) ::unlink(memo_temp_.c_str());
    }

    Status begin(const std::string& final_path, const Schema& schema, bool own_memo) {
        schema_ = &schema;
        temp_ = work_file_name(final_path);
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            int e = errno;
            return os_error(ErrorKind::Io, "A(z) " + file_name_of(final_path) + " tábla nem hozható létre", e);
        }
        // Locked while it is written, so that nobody takes it for a dead process's leftover;
        // once finished, the lock is its exclusive use, so that nobody can open it between
        // its rename and our use of it.
        auto l = Locker::open(temp_, true);
        if (!l.ok()) return l.error();
        VEXO_TRY(l->lock(lockbyte::kUse, 1, true, 0, schema.where()));
        locker_ = std::move(*l);
        buf_ = schema.header_bytes(0);
        if (own_memo && schema.has_memo()) {
            memo_temp_ = work_file_name(sibling_path(final_path, memo_extension(schema)));
            VEXO_TRY(MemoFile::create(memo_temp_, schema.memo_kind()));
            auto m = MemoFile::open(memo_temp_, schema.memo_kind(), true);
            if (!m.ok()) return m.error();
            memo_ = std::move(*m);
        }
        return {};
    }

    // The file's size when finished, when the writer knows it: its blocks are reserved at once
    // (where the file system can), and a large file that is to be on the disk is flushed as it
    // grows by a thread of its own, so that the closing fsync waits for the last part only.
    void expect(uint64_t bytes, bool durable) {
        if (fd_ < 0) return;
        // A hint only: without it (no room, a file system that cannot) the writes go as ever.
        (void)::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes));
        if (!durable || bytes < 2 * kFlushStep) return;
        try {
            flusher_ = std::thread([this] { flush_loop(); });
        } catch (const std::system_error&) {
            // No thread to be had: each megabyte is started on its way as it is written.
        }
    }

    // Bytes written straight after the buffered ones (a block the caller made in place).
    Status add_block(const char* p, size_t n, uint32_t records) {
        VEXO_TRY(flush());
        if (int err = write_all(fd_, p, n, off_t(written_))) return os_error(ErrorKind::Io, schema_->where() + " nem írható", err);
        started(written_, n);
        written_ += n;
        count_ += records;
        return {};
    }

    MemoFile* memo() { return memo_.is_open() ? &memo_ : nullptr; }
    const std::string& temp() const { return temp_; }
    const std::string& memo_temp() const { return memo_temp_; }

    Status add(std::string_view image) {
        buf_.append(image);
        return added();
    }
    // A copy of the image at the end of the buffer, for the caller to change, then added().
    char* next(std::string_view image) {
        buf_.append(image);
        return buf_.data() + buf_.size() - image.size();
    }
    Status added() {
        ++count_;
        if (buf_.size() >= (size_t(1) << 20)) return flush();
        return {};
    }

    // Header with the record count, end mark, on disk; the file stays locked for exclusive use.
    Result<Locker> finish(bool durable = true) {
        buf_.push_back(0x1A);
        VEXO_TRY(flush());
        // A flush of the thread that failed took the error away from the fsync below.
        int err = stop_flusher();
        std::string header = schema_->header_bytes(count_);
        if (!err) err = write_all(fd_, header.data(), header.size(), 0);
        if (!err && durable && ::fsync(fd_) != 0) err = errno;
        if (err) return os_error(ErrorKind::Io, schema_->where() + " nem írható", err);
        ::close(fd_);
        fd_ = -1;
        return std::move(*locker_);
    }

    // A table that nobody has open (a new one, or one replaced while not in use). With `keep`
    // the new file's lock comes back to the caller, its birth mark held too.
    Status install(const std::string& dest, bool durable = true, Locker* keep = nullptr) {
        auto mine = finish(durable);
        if (!mine.ok()) return mine.error();
        if (keep) VEXO_TRY(mine->lock(kBirth, 1, false, 0, schema_->where()));
        std::optional<Locker> old;
        if (exists(dest)) {
            auto l = Locker::open(dest, true);
            if (!l.ok()) return l.error();
            if (auto st = l->lock(lockbyte::kUse, 1, true, lock_wait_ms(), "A(z) " + file_name_of(dest) + " tábla"); !st.ok())
                return Error(ErrorKind::Locked, "A(z) " + file_name_of(dest) + " tábla nem írható felül: más használja");
            old = std::move(*l);
        }
        if (!memo_temp_.empty()) {
            memo_ = MemoFile();
            if (::rename(memo_temp_.c_str(), sibling_path(dest, memo_extension(*schema_)).c_str()) != 0) {
                int e = errno;
                return os_error(ErrorKind::Io, "A(z) " + file_name_of(dest) + " memófájlja nem hozható létre", e);
            }
        }
        int renamed = ::rename(temp_.c_str(), dest.c_str());
        if (renamed != 0 && (errno == ETXTBSY || errno == EBUSY)) {
            // A client that renames no open file: our own descriptors of the new file and of
            // the one it replaces go first (nothing else is done with either after this).
            // Its closes may reach the server a moment later: tried again for a short while.
            *mine = Locker();
            old.reset();
            for (int attempt = 0; attempt < 40; ++attempt) {
                renamed = ::rename(temp_.c_str(), dest.c_str());
                if (renamed == 0 || (errno != ETXTBSY && errno != EBUSY)) break;
                ::usleep(5000);
            }
        }
        if (renamed != 0) {
            int e = errno;
            return os_error(ErrorKind::Io, "A(z) " + file_name_of(dest) + " tábla nem hozható létre", e);
        }
        installed_ = true;
        // Index definitions of a table that was replaced do not belong to the new one.
        for (const char* ext : {".lvx", ".cdx"}) ::unlink(sibling_path(dest, ext).c_str());
        if (keep) *keep = std::move(*mine);
        // A table that is to be on the disk is there under its name too before anyone writes to
        // it and is told done (a work table is not: it goes with its last cursor).
        if (int e = durable ? flush_folder(folder_of(dest)) : 0)
            return os_error(ErrorKind::Io, "A(z) " + file_name_of(dest) + " tábla létrejött, de a mappája nem írható lemezre", e);
        return {};
    }

    void installed() { installed_ = true; }

private:
    static constexpr uint64_t kFlushStep = uint64_t(16) << 20;

    Status flush() {
        if (buf_.empty()) return {};
        if (int err = write_all(fd_, buf_.data(), buf_.size(), off_t(written_)))
            return os_error(ErrorKind::Io, schema_->where() + " nem írható", err);
        started(written_, buf_.size());
        written_ += buf_.size();
        buf_.clear();
        return {};
    }

    // Bytes just written at `at`: counted for the flushing thread, or without one started on
    // their way to the disk, so that the fsync of finish() waits for the last ones only (its
    // error, if any, is the fsync's).
    void started(uint64_t at, size_t n) {
        if (flusher_.joinable()) {
            {
                std::lock_guard lock(flush_mu_);
                to_flush_ = at + n;
            }
            flush_cv_.notify_one();
        } else {
            (void)::sync_file_range(fd_, off_t(at), off_t(n), SYNC_FILE_RANGE_WRITE);
        }
    }

    // Each further kFlushStep bytes written are put on the disk (the file system's own journal
    // and the disk's cache included), while the writer goes on.
    void flush_loop() {
        uint64_t flushed = 0;
        std::unique_lock lock(flush_mu_);
        for (;;) {
            flush_cv_.wait(lock, [&] { return flush_stop_ || to_flush_ >= flushed + kFlushStep; });
            if (flush_stop_) return;
            uint64_t upto = to_flush_;
            lock.unlock();
            int err = ::fdatasync(fd_) == 0 ? 0 : errno;
            lock.lock();
            if (err && !flush_err_) flush_err_ = err;
            flushed = upto;
        }
    }

    // The flushing thread ended; the errno of its first failed flush, 0 for none.
    int stop_flusher() {
        if (!flusher_.joinable()) return 0;
        {
            std::lock_guard lock(flush_mu_);
            flush_stop_ = true;
        }
        flush_cv_.notify_one();
        flusher_.join();
        return flush_err_;
    }

    const Schema* schema_ = nullptr;
    std::string temp_, memo_temp_;
    int fd_ = -1;
    std::optional<Locker> locker_;
    std::string buf_;
    uint64_t written_ = 0;
    uint32_t count_ = 0;
    MemoFile memo_;
    bool installed_ = false;
    std::thread flusher_;
    std::mutex flush_mu_;
    std::condition_variable flush_cv_;
    uint64_t to_flush_ = 0;
    bool flush_stop_ = false;
    int flush_err_ = 0;
};

// Where new memo values go: the rewritten table's own memo file, or a new one.
struct MemoOut {
    Table* table = nullptr;
    MemoFile* file = nullptr;
    Result<uint32_t> write(std::string_view data, bool binary) {
        if (table) return table->write_memo(nullptr, data, binary);
        if (file) return file->append(data, binary);
        return Error(ErrorKind::Invalid, "nincs memófájl");
    }
};

// How each field of the new layout gets its value from a source record.
struct Slot {
    int src = -1;         // source field, -1 for none (blank)
    bool raw = false;     // the bytes can be copied as they are
    RecordFunction fill;  // computed instead
};

// A field whose definition is the same on both sides is copied as its bytes (with its null
// flag), so that what a value cannot carry (the unknown logical "?") is kept.
bool raw_copyable(const Field& a, const Schema& as, const Field& b, const Schema& bs, bool same_memo_file) {
    if (a.type != b.type || a.width != b.width || a.decimals != b.decimals || a.binary != b.binary) return false;
    if (a.nullable != b.nullable) return false;
    if ((a.type == 'C' || a.memo()) && as.codepage() != bs.codepage()) return false;
    return !a.memo() || same_memo_file;
}

std::vector<Slot> plan_by_name(const Schema& from, const Schema& to, bool same_memo_file) {
    std::vector<Slot> slots(size_t(to.field_count()));
    for (int i = 0; i < to.field_count(); ++i) {
        int j = from.find(to.field(i).name);
        slots[size_t(i)].src = j;
        if (j >= 0) slots[size_t(i)].raw = raw_copyable(from.field(j), from, to.field(i), to, same_memo_file);
    }
    return slots;
}

Status store(const Schema& to, const Field& f, const Value& v, std::string& image, MemoOut& memo) {
    if (!f.memo() || v.is_null()) return to.encode(f, v, image.data());
    auto data = memo_data(to, f, v);
    if (!data.ok()) return data.error();
    uint32_t block = 0;
    if (!data->bytes.empty()) {
        auto b = memo.write(data->bytes, data->binary);
        if (!b.ok()) return b.error();
        block = *b;
    }
    return to.encode(f, Value(int64_t(block)), image.data());
}

Status fill_image(const Record& src, const Schema& to, const std::vector<Slot>& slots, bool keep_mark, std::string& image, MemoOut& memo) {
    image = to.blank_record();
    if (keep_mark && src.deleted()) image[0] = '*';
    const Schema& from = src.schema();
    const char* in = src.image().data();
    for (int i = 0; i < to.field_count(); ++i) {
        const Slot& s = slots[size_t(i)];
        const Field& f = to.field(i);
        if (!s.fill && s.src < 0) continue;
        if (!s.fill && s.raw) {
            const Field& g = from.field(s.src);
            std::memcpy(&image[f.offset], in + g.offset, size_t(f.width));
            if (f.nullable) to.set_null_flag(f, image.data(), from.null_flag(g, in));
            continue;
        }
        auto v = s.fill ? s.fill(src) : src.get(s.src);
        if (!v.ok()) return v.error();
        auto c = convert_value(*v, f);
        if (!c.ok()) return c.error();
        if (auto st = store(to, f, *c, image, memo); !st.ok())
            return Error(st.error().kind, st.error().message + " (" + std::to_string(src.recno()) + ". rekord)");
    }
    return {};
}

// Rewrites the exclusive cursor's table in the new layout from the given source records.
// The i-th source record, read whole into the buffer.
using SourceRecords = std::function<Result<Record>(size_t i, std::string& buffer)>;

Status rewrite(Cursor& c, const Schema& to, size_t n, const SourceRecords& source,
               const std::vector<Slot>& slots, bool zap_memo = false, const ImageEdit& edit = {}) {
    Table& t = c.table();
    if (!t.exclusive()) return Error(ErrorKind::Locked, t.schema().where() + ": ehhez kizárólagos használat kell");
    VEXO_TRY(t.sync());
    NewTable nt;
    VEXO_TRY(nt.begin(t.path(), to, false));
    nt.expect(to.header_length() + uint64_t(n) * to.record_length() + 1, true);
    std::optional<MemoFile> fresh_memo;
    MemoOut memo;
    std::string old_memo = t.memo() ? t.memo()->path() : std::string();
    if (to.has_memo()) {
        if (t.memo()) {
            memo.table = &t;
        } else {
            // The table gets its first memo field: its memo file is new (an orphan is replaced).
            std::string mp = sibling_path(t.path(), memo_extension(to));
            VEXO_TRY(MemoFile::create(mp, to.memo_kind()));
            auto m = MemoFile::open(mp, to.memo_kind(), true);
            if (!m.ok()) return m.error();
            fresh_memo = std::move(*m);
            memo.file = &*fresh_memo;
        }
    }
    // A record whose every field is copied as it is goes over in one piece.
    bool whole = to.record_length() == t.schema().record_length() && to.field_count() == t.schema().field_count() &&
                 slots.size() == size_t(to.field_count());
    for (size_t i = 0; whole && i < slots.size(); ++i)
        whole = !slots[i].fill && slots[i].raw && slots[i].src == int(i) && to.field(int(i)).offset == t.schema().field(int(i)).offset;
    std::string image, buf;
    for (size_t i = 0; i < n; ++i) {
        auto rec = source(i, buf);
        if (!rec.ok()) return rec.error();
        const Record& src = *rec;
        if (whole && &src.schema() == &t.schema()) {
            char* p = nt.next(src.image());
            if (edit) VEXO_TRY(edit(i, src, p));
            VEXO_TRY(nt.added());
            continue;
        }
        VEXO_TRY(fill_image(src, to, slots, true, image, memo));
        if (edit) VEXO_TRY(edit(i, src, image.data()));
        VEXO_TRY(nt.add(image));
    }
    std::string memo_temp;
    if (zap_memo && t.memo()) {
        memo_temp = work_file_name(old_memo);
        VEXO_TRY(MemoFile::create(memo_temp, t.schema().memo_kind()));
    }
    auto lock = nt.finish();
    if (!lock.ok()) return lock.error();
    auto st = t.replace_file(nt.temp(), std::move(*lock), memo_temp);
    if (!st.ok()) {
        if (!memo_temp.empty()) ::unlink(memo_temp.c_str());
        return st;
    }
    nt.installed();
    if (!to.has_memo() && !old_memo.empty()) ::unlink(old_memo.c_str());
    return c.go_top();
}

Status rewrite_same(Cursor& c, const std::vector<uint32_t>& records, bool zap_memo = false, const ImageEdit& edit = {}) {
    Table& t = c.table();
    // The layout is unchanged, its autoincrement counters as they stand now.
    auto s = t.disk_schema();
    if (!s.ok()) return s.error();
    std::vector<Slot> slots(size_t(s->field_count()));
    for (int i = 0; i < s->field_count(); ++i) slots[size_t(i)] = Slot{i, true, {}};
    return rewrite(c, *s, records.size(), [&](size_t i, std::string& buf) { return t.read(records[i], buf); }, slots, zap_memo, edit);
}

// A new layout of the table; columns that stay I keep their autoincrement counters.
Result<Schema> schema_with(Table& t, std::vector<FieldDef> defs) {
    auto now = t.disk_schema();
    if (!now.ok()) return now.error();
    auto s = Schema::build(std::move(defs), now->format(), now->codepage(), now->file_name());
    if (!s.ok()) return s.error();
    for (int i = 0; i < s->field_count(); ++i) {
        int j = now->find(s->field(i).name);
        if (j >= 0 && now->field(j).autoinc_step && s->field(i).type == 'I')
            VEXO_TRY(s->set_autoincrement(i, now->field(j).autoinc_next, now->field(j).autoinc_step));
    }
    return s;
}

// The records a cursor shows, in its order, narrowed by the options.
Result<std::vector<uint32_t>> records_of(Cursor& c, const CopyOptions& o) {
    bool shown = c.show_deleted();
    c.set_show_deleted(shown || o.keep_deleted);
    std::vector<uint32_t> out;
    Status st = c.go_top();
    while (st.ok() && !c.eof()) {
        uint32_t r = c.recno();
        if (r >= o.first && r <= o.last && (!o.where || o.where(c.record()))) out.push_back(r);
        st = c.skip(1);
    }
    c.set_show_deleted(shown);
    if (!st.ok()) return st.error();
    return out;
}

Result<Schema> copy_schema(const Schema& from, const std::vector<std::string>& fields, const std::string& dest) {
    std::vector<FieldDef> defs;
    if (fields.empty()) {
        defs = from.defs();
    } else {
        for (auto& name : fields) {
            int i = from.find(name);
            if (i < 0) return Error(ErrorKind::NotFound, from.where() + ": nincs " + name + " nevű mezője");
            defs.push_back(from.field(i));
        }
    }
    return Schema::build(std::move(defs), from.format(), from.codepage(), file_name_of(dest));
}

// Writes the records of `src` (by number, in the given order) to a new table at `dest`.
Status write_table(Cursor& src, const std::vector<uint32_t>& records, const std::string& dest_path, const CopyOptions& o) {
    std::string dest = resolve_nocase(dest_path);
    auto to = copy_schema(src.schema(), o.fields, dest);
    if (!to.ok()) return to.error();
    NewTable nt;
    VEXO_TRY(nt.begin(dest, *to, true));
    nt.expect(to->header_length() + uint64_t(records.size()) * to->record_length() + 1, true);
    MemoOut memo;
    memo.file = nt.memo();
    auto slots = plan_by_name(src.schema(), *to, false);
    Table& t = src.table();
    std::string image, buf;
    for (uint32_t r : records) {
        auto rec = t.read(r, buf);
        if (!rec.ok()) return rec.error();
        VEXO_TRY(fill_image(*rec, *to, slots, o.keep_deleted, image, memo));
        VEXO_TRY(nt.add(image));
    }
    return nt.install(dest);
}

Value text_of(const Value& v) {
    switch (v.type()) {
        case ValueType::Text: return v;
        case ValueType::Number: return Value(v.number().to_string());
        case ValueType::Integer: return Value(std::to_string(v.integer()));
        case ValueType::Double: return Value(Decimal::from_double(v.dbl()).to_string());
        case ValueType::Date: return Value(v.date().to_string());
        case ValueType::DateTime: return Value(v.datetime().to_string());
        case ValueType::Logical: return Value(v.logical() ? "T" : "F");
        case ValueType::Binary: return Value(v.bytes().data);
        case ValueType::Null: return Value(std::string());
    }
    return Value(std::string());
}

}  // namespace

Result<Value> convert_value(const Value& v, const FieldDef& to) {
    if (v.is_null()) {
        if (to.nullable) return v;
        // A null going into a column that takes none becomes the column's blank.
        switch (to.type) {
            case 'C': case 'M': return Value(std::string());
            case 'G': return Value(Bytes{});
            case 'D': return Value(Date());
            case 'T': return Value(DateTime());
            case 'L': return Value(false);
            case 'I': return Value(int64_t(0));
            case 'B': return Value(0.0);
            default: return Value(Decimal(0));
        }
    }
    switch (to.type) {
        case 'C': case 'M':
            if (v.type() == ValueType::Binary && (to.binary || to.type == 'M')) return v;
            return text_of(v);
        case 'G':
            if (v.type() == ValueType::Binary) return v;
            return Value(Bytes{text_of(v).text()});
        case 'N': case 'F': case 'Y': case 'I': case 'B': {
            Decimal d;
            if (v.is_numeric()) {
                if (to.type == 'B') return Value(v.type() == ValueType::Double ? v.dbl() : v.as_decimal().to_double());
                if (to.type == 'I' && v.type() == ValueType::Integer) return v;
                d = v.as_decimal();
            } else if (v.is_text()) {
                // As VAL() reads text: the number it begins with, 0 when none.
                std::string_view t = v.text();
                size_t a = t.find_first_not_of(' ');
                t = a == std::string_view::npos ? std::string_view() : t.substr(a);
                size_t n = 0;
                if (n < t.size() && (t[n] == '-' || t[n] == '+')) ++n;
                while (n < t.size() && ((t[n] >= '0' && t[n] <= '9') || t[n] == '.')) ++n;
                d = Decimal::parse(t.substr(0, n)).value_or(Decimal(0));
            } else if (v.type() == ValueType::Logical) {
                d = Decimal(v.logical() ? 1 : 0);
            } else {
                d = Decimal(0);
            }
            if (to.type == 'B') return Value(d.to_double());
            if (to.type == 'I') {
                auto i = d.round(0).to_int64();
                if (!i) return Error(ErrorKind::Overflow, "A(z) " + d.to_string() + " érték nem fér el a(z) " + to.name + " egész mezőben");
                return Value(*i);
            }
            return Value(d);
        }
        case 'D':
            if (v.type() == ValueType::Date) return v;
            if (v.type() == ValueType::DateTime) return Value(v.datetime().date());
            if (v.is_text()) {
                std::string_view t = v.text();
                if (auto d = Date::parse(t)) return Value(*d);
                if (auto d = Date::from_dtos(t.substr(0, std::min<size_t>(8, t.size())))) return Value(*d);
            }
            return Value(Date());
        case 'T':
            if (v.type() == ValueType::DateTime) return v;
            if (v.type() == ValueType::Date) return Value(DateTime(v.date(), 0));
            if (v.is_text())
                if (auto t = DateTime::parse(v.text())) return Value(*t);
            return Value(DateTime());
        case 'L':
            if (v.type() == ValueType::Logical) return v;
            if (v.is_numeric()) return Value(!v.as_decimal().is_zero());
            if (v.is_text()) {
                std::string t = lower(v.text());
                t.erase(0, t.find_first_not_of(' '));
                return Value(t.rfind("t", 0) == 0 || t.rfind(".t", 0) == 0 || t.rfind("y", 0) == 0 || t.rfind("i", 0) == 0);
            }
            return Value(false);
    }
    return Error(ErrorKind::Invalid, "ismeretlen mezőtípus: " + std::string(1, to.type));
}

Result<Value> strict_value(const Value& v, const FieldDef& to) {
    auto number_fits = [&](const Decimal& d) -> Result<Value> {
        if (!d.is_valid()) return Error(ErrorKind::Format, "érvénytelen szám");
        const int decimals = to.type == 'N' || to.type == 'F' ? to.decimals : to.type == 'Y' ? 4 : to.type == 'I' ? 0 : 38;
        if (d.round(decimals) != d)
            return Error(ErrorKind::Format, "a(z) " + csv::quoted(d.to_string()) +
                                                " több tizedesjegyet tartalmaz, mint amennyit a mező tart (" +
                                                std::to_string(decimals) + ")");
        if ((to.type == 'N' || to.type == 'F') && d.to_string(to.decimals).size() > size_t(to.width))
            return Error(ErrorKind::Overflow, "a(z) " + csv::quoted(d.to_string()) + " nem fér el " + std::to_string(to.width) +
                                                  " jegyen");
        return convert_value(Value(d), to);
    };
    switch (to.type) {
        case 'N': case 'F': case 'Y': case 'I': case 'B':
            if (v.is_null()) return convert_value(v, to);
            if (v.is_numeric()) return to.type == 'B' ? convert_value(v, to) : number_fits(v.as_decimal());
            if (v.is_text()) {
                auto d = csv::number(v.text());
                if (!d) return Error(ErrorKind::Format, "a(z) " + csv::quoted(trim(v.text())) + " nem szám");
                return number_fits(*d);
            }
            return Error(ErrorKind::Format, "nem szám, hanem " + v.debug_string());
        case 'D':
            if (v.is_null() || v.type() == ValueType::Date || v.type() == ValueType::DateTime) return convert_value(v, to);
            if (v.is_text()) {
                std::string t = trim(v.text());
                if (t.empty()) return Value(Date());
                if (auto d = Date::from_dtos(t); d && t.size() == 8) return Value(*d);
                for (char& c : t)
                    if (c == '-' || c == ' ') c = '.';
                if (auto d = Date::parse(t)) return Value(*d);
                return Error(ErrorKind::Format, "a(z) " + csv::quoted(trim(v.text())) + " nem dátum (év.hó.nap)");
            }
            return Error(ErrorKind::Format, "nem dátum, hanem " + v.debug_string());
        default:
            return convert_value(v, to);
    }
}

Error hibas_mezo(std::string_view file, uint32_t recno, std::string_view field, const Error& what) {
    return Error(what.kind, "A(z) " + std::string(file) + " " + std::to_string(recno) + ". rekordjának " +
                                std::string(field) + " mezője: " + what.message,
                 what.sys_errno);
}

Status create_table(const std::string& path, const std::vector<FieldDef>& fields, const CreateOptions& options) {
    std::string resolved = resolve_nocase(path);
    auto schema = Schema::build(fields, options.format, options.codepage, file_name_of(resolved));
    if (!schema.ok()) return schema.error();
    if (!options.overwrite && exists(resolved)) return Error(ErrorKind::Invalid, "A(z) " + file_name_of(resolved) + " tábla már létezik");
    NewTable nt;
    VEXO_TRY(nt.begin(resolved, *schema, true));
    return nt.install(resolved, options.durable);
}

namespace {

constexpr char kTempDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";


// Whether `name` is one create_temp gives: "_" and seven of kTempDigits, then ".dbf".
bool temp_name(std::string_view name) {
    if (name.size() != 12 || name[0] != '_' || name.substr(8) != ".dbf") return false;
    for (char ch : name.substr(1, 7))
        if (ch == 0 || !std::strchr(kTempDigits, ch)) return false;
    return true;
}

// The owner's pid of a work file "<work table's file>.<pid>-<n>.tmp" (a rewrite of the table,
// its memo or index file); 0 for any other name.
long temp_work_file_owner(std::string_view name) {
    const size_t dot = name.find('.');
    if (dot != 8 || !temp_name(std::string(name.substr(0, 8)) + ".dbf") || name.size() < 20 || name.substr(name.size() - 4) != ".tmp")
        return 0;
    std::string_view rest = name.substr(dot + 1, name.size() - dot - 5);  // "<ext>.<pid>-<n>"
    const size_t p = rest.find('.');
    if (p != 3) return 0;
    rest.remove_prefix(4);
    return work_file_pid(rest);
}

// The work tables of `folder` that makers killed on the way left: nobody holds their use or
// their birth mark (a living maker or user, in this process or another, on this computer or
// another, holds one of them). Each goes with its memo and index files; so do the work files
// of their rewrites whose process is gone and which nobody holds.
void remove_dead_temps(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> found, work, siblings;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '_') continue;
        const std::string_view n = e->d_name;
        if (temp_name(n)) found.emplace_back(n);
        else if (long pid = temp_work_file_owner(n); pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            work.emplace_back(n);
        else if (n.size() == 12 && temp_name(std::string(n.substr(0, 8)) + ".dbf"))
            siblings.emplace_back(n);
    }
    ::closedir(d);
    // A memo or index file whose table is gone: its table was being erased when its maker died
    // (a table's files come after its name is taken and go after it).
    for (const std::string& name : siblings) {
        const std::string p = folder + "/" + name;
        if (!exists(folder + "/" + name.substr(0, 8) + ".dbf")) ::unlink(p.c_str());
    }
    for (const std::string& name : work) {
        const std::string p = folder + "/" + name;
        auto l = Locker::open(p, true);
        if (l.ok() && l->try_lock(lockbyte::kUse, 1, true)) ::unlink(p.c_str());
    }
    for (const std::string& name : found) {
        const std::string p = folder + "/" + name;
        auto l = Locker::open(p, true);
        if (!l.ok() || !l->try_lock(lockbyte::kUse, 1, true) || !l->try_lock(kBirth, 1, true)) continue;
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || uint64_t(st.st_ino) != l->inode()) continue;
        for (const char* ext : {".fpt", ".dbt", ".lvx", ".cdx"}) ::unlink(sibling_path(p, ext).c_str());
        ::unlink(p.c_str());
    }
}

}  // namespace

Result<Cursor> create_temp(const std::string& folder, const std::vector<FieldDef>& fields, const CreateOptions& options) {
    static uint64_t counter = 0;
    const std::string dir = folder.empty() ? std::string(".") : folder;
    remove_dead_temps(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 6364136223846793005ull +
                        uint64_t(::getpid()) * 1442695040888963407ull + ++counter * 0x9E3779B97F4A7C15ull;
        std::string name = "_";
        for (int i = 0; i < 7; ++i) {
            seed ^= seed >> 29;
            seed *= 0xBF58476D1CE4E5B9ull;
            name += kTempDigits[(seed >> 32) % 36];
        }
        std::string path = dir + "/" + name + ".dbf";
        // The name is ours once this placeholder exists; its birth mark keeps the clearing of
        // other makers away until the table is open (one that took the empty placeholder in the
        // moment before the mark leaves the name to be tried anew).
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            int e = errno;
            return os_error(ErrorKind::Io, "Nem hozható létre ideiglenes tábla a(z) " + folder + " mappában", e);
        }
        ::close(fd);
        auto fail = [&](const Error& e) -> Result<Cursor> {
            ::unlink(path.c_str());
            for (const char* ext : {".fpt", ".dbt", ".lvx", ".cdx"}) ::unlink(sibling_path(path, ext).c_str());
            return e;
        };
        auto placeholder = Locker::open(path, true);
        if (!placeholder.ok()) {
            if (placeholder.error().kind == ErrorKind::NotFound) continue;
            return fail(placeholder.error());
        }
        (void)placeholder->try_lock(kBirth, 1, false);
        if (struct stat st {}; ::stat(path.c_str(), &st) != 0 || uint64_t(st.st_ino) != placeholder->inode()) continue;
        auto schema = Schema::build(fields, options.format, options.codepage, name + ".dbf");
        if (!schema.ok()) return fail(schema.error());
        Locker made;
        {
            NewTable nt;
            if (auto st = nt.begin(path, *schema, true); !st.ok()) return fail(st.error());
            if (auto st = nt.install(path, false, &made); !st.ok()) return fail(st.error());  // erased with its last cursor
        }
        // Its use goes over to the cursor; the birth mark stays until the cursor holds it.
        made.unlock(lockbyte::kUse, 1);
        auto c = Cursor::open(path, OpenMode::Exclusive);
        if (!c.ok()) return fail(c.error());
        c->table().set_temporary();
        return c;
    }
    return Error(ErrorKind::Io, "Nem található szabad név ideiglenes táblának a(z) " + folder + " mappában");
}

Status add_column(Cursor& c, const FieldDef& def, const RecordFunction& fill) {
    const Schema& s = c.schema();
    if (s.find(def.name) >= 0) return Error(ErrorKind::Invalid, s.where() + ": már van " + def.name + " nevű mezője");
    auto defs = s.defs();
    defs.push_back(def);
    auto to = schema_with(c.table(), defs);
    if (!to.ok()) return to.error();
    auto slots = plan_by_name(s, *to, true);
    slots.back().fill = fill;
    Table& t = c.table();
    return rewrite(c, *to, t.count(), [&](size_t i, std::string& buf) { return t.read(uint32_t(i + 1), buf); }, slots);
}

Status alter_column(Cursor& c, std::string_view name, const FieldDef& def) {
    const Schema& s = c.schema();
    int at = s.find(name);
    if (at < 0) return Error(ErrorKind::NotFound, s.where() + ": nincs " + std::string(name) + " nevű mezője");
    auto defs = s.defs();
    defs[size_t(at)] = def;
    auto to = schema_with(c.table(), defs);
    if (!to.ok()) return to.error();
    auto slots = plan_by_name(s, *to, true);
    slots[size_t(at)].src = at;
    slots[size_t(at)].raw = raw_copyable(s.field(at), s, to->field(at), *to, true);
    Table& t = c.table();
    return rewrite(c, *to, t.count(), [&](size_t i, std::string& buf) { return t.read(uint32_t(i + 1), buf); }, slots);
}

Status drop_column(Cursor& c, std::string_view name) {
    const Schema& s = c.schema();
    int at = s.find(name);
    if (at < 0) return Error(ErrorKind::NotFound, s.where() + ": nincs " + std::string(name) + " nevű mezője");
    auto defs = s.defs();
    defs.erase(defs.begin() + at);
    auto to = schema_with(c.table(), defs);
    if (!to.ok()) return to.error();
    auto slots = plan_by_name(s, *to, true);
    Table& t = c.table();
    return rewrite(c, *to, t.count(), [&](size_t i, std::string& buf) { return t.read(uint32_t(i + 1), buf); }, slots);
}

Status pack(Cursor& c) {
    Table& t = c.table();
    VEXO_TRY(t.sync());
    std::vector<uint32_t> keep;
    std::string buf;
    for (uint32_t r = 1; r <= t.count(); ++r) {
        auto rec = t.read(r, buf);
        if (!rec.ok()) return rec.error();
        if (!rec->deleted()) keep.push_back(r);
    }
    return rewrite_same(c, keep);
}

// The exclusive cursor's table taken up to date, with every listed record in it.
static Status rewritable(Cursor& c, const std::vector<uint32_t>& records) {
    Table& t = c.table();
    if (!t.exclusive()) return Error(ErrorKind::Locked, t.schema().where() + ": ehhez kizárólagos használat kell");
    VEXO_TRY(t.sync());
    for (uint32_t r : records)
        if (r < 1 || r > t.count())
            return Error(ErrorKind::NotFound, t.schema().where() + ": nincs " + std::to_string(r) + ". rekordja");
    return {};
}

Status rewrite_records(Cursor& c, const std::vector<uint32_t>& records, const ImageEdit& edit) {
    VEXO_TRY(rewritable(c, records));
    return rewrite_same(c, records, false, edit);
}

Status rewrite_records(Cursor& c, const std::vector<uint32_t>& records, const BlockEdit& be) {
    VEXO_TRY(rewritable(c, records));
    Table& t = c.table();
    // The layout is unchanged, its autoincrement counters as they stand now.
    auto to = t.disk_schema();
    if (!to.ok()) return to.error();
    const size_t len = to->record_length();
    if (len != t.schema().record_length()) return Error(ErrorKind::Invalid, t.schema().where() + ": a rekordhossz megváltozott");
    NewTable nt;
    VEXO_TRY(nt.begin(t.path(), *to, false));
    nt.expect(to->header_length() + uint64_t(records.size()) * len + 1, true);

    // Blocks of about a megabyte go round a ring of buffers: a worker fills and edits the next
    // block whose buffer the writer is done with.
    const size_t per = std::max<size_t>(1, (size_t(1) << 20) / len);
    const size_t blocks = (records.size() + per - 1) / per;
    const size_t workers = size_t(std::clamp(be.workers, 1, 64));
    struct Slot {
        std::vector<char> images;
        Status st;
        bool ready = false;
    };
    std::vector<Slot> ring(workers + 2);
    std::mutex mu;
    std::condition_variable cv;
    size_t next = 0;     // the next block to hand out
    size_t written = 0;  // the blocks written (their buffers free)
    bool stop = false;
    auto make = [&](int worker, size_t b) {
        Slot& slot = ring[b % ring.size()];
        const size_t first = b * per, n = std::min(per, records.size() - first);
        slot.images.resize(n * len);
        Status st;
        for (size_t k = 0; k < n && st.ok(); ++k) st = t.read_into(records[first + k], slot.images.data() + k * len);
        if (st.ok() && be.edit) st = be.edit(worker, first, n, slot.images.data());
        std::lock_guard lock(mu);
        slot.st = std::move(st);
        slot.ready = true;
    };
    auto work = [&](int worker) {
        for (;;) {
            size_t b;
            {
                std::unique_lock lock(mu);
                cv.wait(lock, [&] { return stop || next >= blocks || next < written + ring.size(); });
                if (stop || next >= blocks) return;
                b = next++;
            }
            make(worker, b);
            cv.notify_all();
        }
    };
    std::vector<std::thread> threads;
    try {
        for (size_t w = 0; w < workers && blocks > 1; ++w) threads.emplace_back(work, int(w));
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones there are (or this one) do the work.
    }
    auto ends = [&] {
        {
            std::lock_guard lock(mu);
            stop = true;
        }
        cv.notify_all();
        for (auto& th : threads) th.join();
    };
    Status st;
    for (size_t b = 0; b < blocks && st.ok(); ++b) {
        Slot& slot = ring[b % ring.size()];
        if (threads.empty()) {
            next = b + 1;
            make(0, b);
        }
        {
            std::unique_lock lock(mu);
            cv.wait(lock, [&] { return slot.ready; });
        }
        st = slot.st;
        if (!st.ok()) break;
        const size_t first = b * per, n = std::min(per, records.size() - first);
        if (be.written) be.written(first, n);
        st = nt.add_block(slot.images.data(), slot.images.size(), uint32_t(n));
        {
            std::lock_guard lock(mu);
            slot.ready = false;
            written = b + 1;
        }
        cv.notify_all();
    }
    ends();
    VEXO_TRY(st);
    auto lock = nt.finish();
    if (!lock.ok()) return lock.error();
    VEXO_TRY(t.replace_file(nt.temp(), std::move(*lock), {}));
    nt.installed();
    return c.go_top();
}

Status zap(Cursor& c) { return rewrite_same(c, {}, true); }

namespace {

struct Counts {
    uint64_t header_length = 0, record_length = 0, count = 0, size = 0;
    uint64_t whole() const { return size > header_length ? (size - header_length) / record_length : 0; }
};

Result<std::optional<Counts>> counts_of(int fd, const std::string& path) {
    unsigned char h[12];
    ssize_t n = ::pread(fd, h, sizeof h, 0);
    if (n < 0) return os_error(ErrorKind::Io, "A(z) " + path + " nem olvasható", errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return os_error(ErrorKind::Io, "A(z) " + path + " nem olvasható", errno);
    if (n < ssize_t(sizeof h)) return std::optional<Counts>();
    Counts c;
    c.count = uint64_t(h[4]) | uint64_t(h[5]) << 8 | uint64_t(h[6]) << 16 | uint64_t(h[7]) << 24;
    c.header_length = uint64_t(h[8]) | uint64_t(h[9]) << 8;
    c.record_length = uint64_t(h[10]) | uint64_t(h[11]) << 8;
    c.size = uint64_t(st.st_size);
    if (c.record_length == 0 || c.header_length < 32) return std::optional<Counts>();
    return std::optional<Counts>(c);
}

}  // namespace

Result<std::optional<ShortFile>> short_file(const std::string& path) {
    const std::string p = resolve_nocase(path);
    auto f = safe::open_file(p);
    if (!f) return f.error();
    auto c = counts_of(f->get(), path);
    if (!c) return c.error();
    if (!*c || (*c)->whole() >= (*c)->count) return std::optional<ShortFile>();
    return std::optional<ShortFile>(ShortFile{uint32_t((*c)->count), uint32_t((*c)->whole())});
}

namespace {

// A table's file open for writing under the table's exclusive use, held while both live.
struct HeldFile {
    Locker locker;
    safe::Fd file;
};
Result<HeldFile> held_for_writing(const std::string& path) {
    const std::string p = resolve_nocase(path);
    auto locker = Locker::open(p, true);
    if (!locker) return locker.error();
    VEXO_TRY(locker->lock(lockbyte::kUse, 1, true, lock_wait_ms(), "A(z) " + file_name_of(p) + " tábla"));
    auto f = safe::open_file(p, true);
    if (!f) return f.error();
    return HeldFile{std::move(*locker), std::move(*f)};
}

}  // namespace

Status cut_to_file(const std::string& path) {
    auto held = held_for_writing(path);
    if (!held) return held.error();
    const int fd = held->file.get();
    auto c = counts_of(fd, path);
    Status st = c ? Status() : Status(c.error());
    if (st.ok() && *c && (*c)->whole() < (*c)->count) {
        const uint64_t whole = (*c)->whole(), end = (*c)->header_length + whole * (*c)->record_length;
        unsigned char n[4] = {uint8_t(whole), uint8_t(whole >> 8), uint8_t(whole >> 16), uint8_t(whole >> 24)};
        const char eof = 0x1A;
        if (::pwrite(fd, n, 4, 4) != 4 || ::ftruncate(fd, off_t(end)) != 0 || ::pwrite(fd, &eof, 1, off_t(end)) != 1 ||
            ::fsync(fd) != 0)
            st = os_error(ErrorKind::Io, "A(z) " + path + " nem írható", errno);
    }
    return st;
}

Status replace_all(Cursor& c, std::string_view field, const RecordFunction& value, const Predicate& where) {
    int f = c.field_index(field);
    if (f < 0) return Error(ErrorKind::NotFound, c.schema().where() + ": nincs " + std::string(field) + " nevű mezője");
    // In record order, so that changed keys cannot move records past the loop.
    std::string order = c.order();
    VEXO_TRY(c.set_order(""));
    Status st = c.go_top();
    while (st.ok() && !c.eof()) {
        if (!where || where(c.record())) {
            auto v = value(c.record());
            if (!v.ok()) {
                st = v.error();
                break;
            }
            auto conv = convert_value(*v, c.schema().field(f));
            if (!conv.ok()) {
                st = conv.error();
                break;
            }
            st = c.set(f, std::move(*conv));
            if (!st.ok()) break;
        }
        st = c.skip(1);
    }
    if (auto o = c.set_order(order); st.ok() && !o.ok()) st = o;
    return st;
}

Status copy_to(Cursor& src, const std::string& dest, const CopyOptions& options) {
    auto records = records_of(src, options);
    if (!records.ok()) return records.error();
    return write_table(src, *records, dest, options);
}

Status append_from(Cursor& dest, Cursor& src, const CopyOptions& options) {
    auto records = records_of(src, options);
    if (!records.ok()) return records.error();
    const Schema& to = dest.schema();
    const Schema& from = src.schema();
    std::vector<std::pair<int, int>> pairs;  // dest field, source field
    for (int i = 0; i < to.field_count(); ++i)
        if (int j = from.find(to.field(i).name); j >= 0) pairs.emplace_back(i, j);
    VEXO_TRY(dest.lock_append());
    Status st;
    Table& t = src.table();
    std::vector<std::pair<int, Value>> values;
    std::string buf;
    for (uint32_t r : *records) {
        auto read = t.read(r, buf);
        if (!read.ok()) {
            st = read.error();
            break;
        }
        const Record& rec = *read;
        values.clear();
        for (auto [i, j] : pairs) {
            auto v = rec.get(j);
            if (!v.ok()) {
                st = v.error();
                break;
            }
            auto c = options.strict ? strict_value(*v, to.field(i)) : convert_value(*v, to.field(i));
            if (!c.ok()) {
                st = options.strict ? hibas_mezo(from.file_name(), r, from.field(j).name, c.error()) : c.error();
                break;
            }
            values.emplace_back(i, std::move(*c));
        }
        if (st.ok()) st = dest.append_fields(values, options.keep_deleted && rec.deleted());
        if (!st.ok()) break;
    }
    dest.unlock_append();
    return st;
}

Status append_from(Cursor& dest, const std::string& src_path, const CopyOptions& options) {
    auto src = Cursor::open(src_path, OpenMode::ReadOnly);
    if (!src.ok()) return src.error();
    return append_from(dest, *src, options);
}

Status sort_to(Cursor& src, const std::string& dest, const std::vector<SortKey>& keys, const CopyOptions& options) {
    auto records = records_of(src, options);
    if (!records.ok()) return records.error();
    std::vector<KeyFunction> fns;
    for (auto& k : keys) {
        if (k.key) {
            fns.push_back(k.key);
            continue;
        }
        auto fn = compile_key(src.schema(), k.field);
        if (!fn.ok()) return fn.error();
        fns.push_back(std::move(*fn));
    }
    // One key string per record and sort key, compared key by key.
    size_t nk = keys.size();
    std::vector<std::string> sort_keys(records->size() * nk);
    Table& t = src.table();
    std::string buf;
    for (size_t i = 0; i < records->size(); ++i) {
        auto rec = t.read((*records)[i], buf);
        if (!rec.ok()) return rec.error();
        for (size_t k = 0; k < nk; ++k) {
            auto v = fns[k](*rec);
            if (!v.ok()) return v.error();
            append_key(*v, keys[k].collation, sort_keys[i * nk + k]);
        }
    }
    std::vector<size_t> order(records->size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < nk; ++k) {
            int c = sort_keys[a * nk + k].compare(sort_keys[b * nk + k]);
            if (c != 0) return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<uint32_t> sorted(order.size());
    for (size_t i = 0; i < order.size(); ++i) sorted[i] = (*records)[order[i]];
    return write_table(src, sorted, dest, options);
}

Status swap_in(Cursor& target, const std::string& work_path) {
    std::string work = resolve_nocase(work_path);
    std::string work_memo;
    {
        auto w = Cursor::open(work, OpenMode::Exclusive);
        if (!w.ok()) return w.error();
        Table& wt = w->table();
        if (wt.memo()) work_memo = wt.memo()->path();
        std::vector<uint32_t> records;
        std::string buf;
        for (uint32_t r = 1; r <= wt.count(); ++r) {
            auto rec = wt.read(r, buf);
            if (!rec.ok()) return rec.error();
            if (!rec->deleted()) records.push_back(r);
        }
        auto to = target.table().disk_schema();
        if (!to.ok()) return to.error();
        auto slots = plan_by_name(wt.schema(), *to, false);
        VEXO_TRY(rewrite(target, *to, records.size(), [&](size_t i, std::string& b) { return wt.read(records[i], b); }, slots));
        VEXO_TRY(wt.remove_all_tags());
    }
    ::unlink(work.c_str());
    if (!work_memo.empty()) ::unlink(work_memo.c_str());
    return {};
}

Status erase_index_files(const std::string& dbf_path) {
    auto c = Cursor::open(dbf_path, OpenMode::Exclusive);
    if (!c.ok()) return c.error();
    return c->table().remove_all_tags();
}

Status erase_index_files_in_folder(const std::string& folder) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + folder + " mappa nem olvasható", e);
    }
    std::vector<std::string> tables, indexes;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (has_extension(name, ".dbf")) tables.push_back(name);
        else if (has_extension(name, ".cdx") || has_extension(name, ".lvx")) indexes.push_back(name);
    }
    ::closedir(d);
    std::sort(tables.begin(), tables.end());
    for (auto& t : tables) VEXO_TRY(erase_index_files(folder + "/" + t));
    // Index files whose table is gone.
    for (auto& i : indexes) {
        std::string p = folder + "/" + i;
        if (exists(p) && !exists(sibling_path(p, ".dbf"))) ::unlink(p.c_str());
    }
    return {};
}

Status check_table(const std::string& path) {
    auto c = Cursor::open(path, OpenMode::ReadOnly);
    if (!c) return c.error();
    c->set_show_deleted(true);
    std::vector<int> memos;
    for (int i = 0; i < c->schema().field_count(); ++i)
        if (c->schema().field(i).memo()) memos.push_back(i);
    for (uint32_t r = 1, n = c->record_count(); r <= n; ++r) {
        VEXO_TRY(c->go_to(r));
        for (int i : memos) {
            auto v = c->get(i);
            if (!v) return v.error();
        }
    }
    return {};
}

Result<bool> mark_codepage(const std::string& path) {
    auto held = held_for_writing(path);
    if (!held) return held.error();
    const int fd = held->file.get();
    char mark = 1;
    if (::pread(fd, &mark, 1, 29) != 1) {
        const int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + path + " nem olvasható", e);
    }
    if (mark != 0) return false;
    mark = char(dbf_byte_from_codepage(codepage_from_dbf_byte(0)));
    if (::pwrite(fd, &mark, 1, 29) != 1 || ::fdatasync(fd) != 0) {
        const int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + path + " nem írható", e);
    }
    return true;
}

}  // namespace vexo::table
