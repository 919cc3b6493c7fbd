#include "platform/table/unit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/core/durable.h"
#include "platform/core/path.h"
#include "platform/core/syserror.h"
#include "platform/table/lock.h"

namespace vexo::table {

namespace {

using Clock = std::chrono::steady_clock;

// Journals of the first kind name no table identity, those of the second the table file's
// inode number (which a client that numbers files itself gives anew); both are read still.
// Those of the third kind name each table's identity from its header, and list the tables
// before the records, so that a journal cut short still names every table.
constexpr std::string_view kHead1 = "LVEGYSEG1\n";
constexpr std::string_view kHead2 = "LVEGYSEG2\n";
constexpr std::string_view kHead = "LVEGYSEG3\n";
constexpr std::string_view kTail = "VEGE";
constexpr const char* kJournalExt = ".jrn";
constexpr const char* kWorkExt = ".uj";
// Older writers made their journal under this name before they locked it: recovery takes none
// younger than a minute (such a writer renamed it within microseconds).
constexpr const char* kFreshExt = ".ujn";
// A journal the recovery could not trust: kept for whoever looks into it, never read again.
constexpr const char* kAsideExt = ".felretett";

// The folder's state file in the journal folder: the count of units begun (bytes 0..7) and
// ended (8..15), and the locks of the units' writers.
constexpr const char* kStateFile = kUnitStateFile;
// Its writers' own locks are its slots (lock.h SlotLock).
constexpr off_t kStateLock = off_t(1) << 62;  // the counts, while one is raised
constexpr off_t kActive = kStateLock + 1;     // shared by every writer of a unit
constexpr off_t kReaderWaits = kStateLock + 2;  // shared by every reader waiting for the units to end

std::function<void(size_t)>& step_hook() {
    static std::function<void(size_t)> hook;
    return hook;
}

void step(size_t n) {
    if (step_hook()) step_hook()(n);
}

// One table of a unit as its journal holds it.
struct Entry {
    std::string name;  // the table's file name in the folder
    uint32_t reclen = 0;
    int kind = 3;          // the journal's kind (1, 2, 3)
    uint64_t file_id = 0;  // second kind: the table file's inode number at the writer
    uint32_t identity = 0; // third kind: the identity in the table's header
    uint32_t count = 0;    // the record count as the unit found it (0 in the first kind)
    struct Edit {
        uint32_t recno;
        std::string before, after;
    };
    std::vector<Edit> edits;
    uint32_t first = 0;                // the number of the first new record
    std::vector<std::string> appends;  // the new records as they were handed to the commit
};

void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}

uint32_t fnv(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

uint32_t le32_at(std::string_view s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}

std::string encode(const std::vector<Entry>& entries) {
    std::string s(kHead);
    put32(s, uint32_t(entries.size()));
    for (const Entry& e : entries) {
        put32(s, uint32_t(e.name.size()));
        s += e.name;
        put32(s, e.reclen);
        put32(s, e.identity);
        put32(s, e.count);
        put32(s, e.first);
        put32(s, uint32_t(e.edits.size()));
        put32(s, uint32_t(e.appends.size()));
    }
    for (const Entry& e : entries) {
        for (const auto& d : e.edits) {
            put32(s, d.recno);
            s += d.before;
            s += d.after;
        }
        for (const auto& a : e.appends) s += a;
    }
    s += kTail;
    put32(s, fnv(s));
    return s;
}

bool plausible_name(const std::string& n) {
    return !n.empty() && n.size() <= 255 && n.find('/') == std::string::npos && n.find('\0') == std::string::npos && n != "..";
}

// A reader of a journal's bytes up to `end`.
struct Reader {
    std::string_view s;
    size_t at, end;
    bool ok = true;
    uint32_t word() {
        if (!ok || at + 4 > end) {
            ok = false;
            return 0;
        }
        uint32_t v = le32_at(s, at);
        at += 4;
        return v;
    }
    std::string bytes(size_t n) {
        if (!ok || n > end - at) {
            ok = false;
            return {};
        }
        std::string v(s.substr(at, n));
        at += n;
        return v;
    }
};

int kind_of(std::string_view s) {
    if (s.substr(0, kHead.size()) == kHead) return 3;
    if (s.substr(0, kHead2.size()) == kHead2) return 2;
    if (s.substr(0, kHead1.size()) == kHead1) return 1;
    return 0;
}

// The table directory of a journal of the third kind (names, lengths and counts), read as far
// as `end`; false where it stops short.
bool read_directory(Reader& r, std::vector<Entry>& out, std::vector<uint32_t>& edits, std::vector<uint32_t>& appends) {
    uint32_t tables = r.word();
    if (!r.ok || tables == 0 || tables > 64) return false;
    for (uint32_t t = 0; t < tables; ++t) {
        Entry e;
        uint32_t len = r.word();
        if (!r.ok || len == 0 || len > 255) return false;
        e.name = r.bytes(len);
        e.reclen = r.word();
        e.identity = r.word();
        e.count = r.word();
        e.first = r.word();
        uint32_t n_edits = r.word(), n_appends = r.word();
        if (!r.ok || !plausible_name(e.name) || e.reclen == 0) return false;
        out.push_back(std::move(e));
        edits.push_back(n_edits);
        appends.push_back(n_appends);
    }
    return true;
}

// A journal as encode() (or an older writer) wrote it; nullopt for anything else (a journal cut
// short or damaged from outside).
std::optional<std::vector<Entry>> decode(std::string_view s) {
    const int kind = kind_of(s);
    if (kind == 0 || s.size() < kHead.size() + 12) return std::nullopt;
    size_t end = s.size() - 4;
    if (le32_at(s, end) != fnv(s.substr(0, end)) || s.substr(end - kTail.size(), kTail.size()) != kTail) return std::nullopt;
    Reader r{s, kHead.size(), end - kTail.size()};
    std::vector<Entry> out;
    if (kind == 3) {
        std::vector<uint32_t> edits, appends;
        if (!read_directory(r, out, edits, appends)) return std::nullopt;
        for (size_t t = 0; t < out.size(); ++t) {
            Entry& e = out[t];
            for (uint32_t i = 0; r.ok && i < edits[t]; ++i) {
                Entry::Edit d;
                d.recno = r.word();
                d.before = r.bytes(e.reclen);
                d.after = r.bytes(e.reclen);
                e.edits.push_back(std::move(d));
            }
            for (uint32_t i = 0; r.ok && i < appends[t]; ++i) e.appends.push_back(r.bytes(e.reclen));
        }
    } else {
        uint32_t tables = r.word();
        for (uint32_t t = 0; r.ok && t < tables; ++t) {
            Entry e;
            e.kind = kind;
            e.name = r.bytes(r.word());
            e.reclen = r.word();
            if (kind == 2) {
                e.file_id = r.word();
                e.file_id |= uint64_t(r.word()) << 32;
                e.count = r.word();
            }
            uint32_t edits = r.word();
            e.first = r.word();
            uint32_t appends = r.word();
            if (!r.ok || e.reclen == 0 || !plausible_name(e.name)) return std::nullopt;
            for (uint32_t i = 0; r.ok && i < edits; ++i) {
                Entry::Edit d;
                d.recno = r.word();
                d.before = r.bytes(e.reclen);
                d.after = r.bytes(e.reclen);
                e.edits.push_back(std::move(d));
            }
            for (uint32_t i = 0; r.ok && i < appends; ++i) e.appends.push_back(r.bytes(e.reclen));
            out.push_back(std::move(e));
        }
    }
    if (!r.ok || r.at != r.end) return std::nullopt;
    return out;
}

// The table names a journal holds as far as it can be read (one cut short or damaged).
std::vector<std::string> readable_names(std::string_view s) {
    std::vector<std::string> out;
    const int kind = kind_of(s);
    if (kind == 0) return out;
    Reader r{s, kHead.size(), s.size()};
    if (kind == 3) {
        std::vector<Entry> entries;
        std::vector<uint32_t> edits, appends;
        (void)read_directory(r, entries, edits, appends);
        for (auto& e : entries) out.push_back(e.name);
        return out;
    }
    uint32_t tables = r.word();
    for (uint32_t t = 0; r.ok && t < tables && t < 64; ++t) {
        uint32_t len = r.word();
        if (!r.ok || len == 0 || len > 255) break;
        std::string name = r.bytes(len);
        if (!r.ok || !plausible_name(name)) break;
        out.push_back(name);
        uint32_t reclen = r.word();
        if (!r.ok || reclen == 0) break;
        if (kind == 2) {
            r.word();
            r.word();
            r.word();
        }
        uint32_t edits = r.word();
        r.word();
        uint32_t appends = r.word();
        if (!r.ok) break;
        uint64_t body = uint64_t(edits) * (4 + 2 * uint64_t(reclen)) + uint64_t(appends) * reclen;
        if (body > r.end - r.at) break;
        r.at += size_t(body);
    }
    return out;
}

// A new record on disk is the one the unit appended: the same bytes, but for the
// autoincrement fields the commit filled in.
bool same_new_record(const Schema& schema, std::string disk, std::string handed) {
    if (disk.size() != handed.size()) return false;
    for (const Field& f : schema.fields())
        if (f.autoinc_step && size_t(f.offset) + size_t(f.width) <= disk.size()) {
            std::memset(disk.data() + f.offset, 0, size_t(f.width));
            std::memset(handed.data() + f.offset, 0, size_t(f.width));
        }
    return disk == handed;
}

Status sync_folder(const std::string& folder) {
    if (int e = flush_folder(folder)) return os_error(ErrorKind::Io, "A(z) " + folder + " mappa nem írható lemezre", e);
    return {};
}

// A rename that a client refuses while a descriptor of the file is still open on it (ETXTBSY,
// EBUSY: our close may reach the server a moment later) is tried again for a short while.
int rename_closed(const std::string& from, const std::string& to) {
    for (int attempt = 0;; ++attempt) {
        if (::rename(from.c_str(), to.c_str()) == 0) return 0;
        if ((errno != ETXTBSY && errno != EBUSY) || attempt == 40) return errno;
        ::usleep(5000);
    }
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool ends_with(const std::string& name, std::string_view ext) {
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// ---- the journal folder ----

std::string journal_folder(const std::string& table_folder) { return table_folder + "/" + kUnitFolder; }

enum class DirKind { Missing, Own, Foreign };

// Whether the folder's journal folder is its own directory: a directory, not a link, whose
// parent is the folder itself (a link to another folder's journal folder would make this folder
// read and set aside that folder's journals).
DirKind journal_folder_kind(const std::string& folder) {
    const std::string dir = journal_folder(folder);
    struct stat st, parent, up;
    if (::lstat(dir.c_str(), &st) != 0) return errno == ENOENT ? DirKind::Missing : DirKind::Foreign;
    if (!S_ISDIR(st.st_mode)) return DirKind::Foreign;
    if (::stat(folder.c_str(), &parent) != 0 || ::stat((dir + "/..").c_str(), &up) != 0) return DirKind::Foreign;
    if (parent.st_dev != up.st_dev || parent.st_ino != up.st_ino) return DirKind::Foreign;
    return DirKind::Own;
}

std::string foreign_folder_text(const std::string& folder) {
    return "A(z) " + journal_folder(folder) +
           " nem a mappa saját mentésnapló-könyvtára (például egy másik mappára mutató hivatkozás vagy egy fájl áll a "
           "helyén): a program nem olvas belőle és nem ír bele";
}

// ---- what this process knows ----

std::mutex& state_mutex() {
    static std::mutex m;
    return m;
}

// The slots of the units this process is writing, by journal folder.
std::set<std::pair<std::string, uint64_t>>& own_slots() {
    static std::set<std::pair<std::string, uint64_t>> s;
    return s;
}

bool own_units_in(const std::string& dir) {
    std::lock_guard<std::mutex> g(state_mutex());
    auto it = own_slots().lower_bound({dir, 0});
    return it != own_slots().end() && it->first == dir;
}

bool own_slot(const std::string& dir, uint64_t slot) {
    std::lock_guard<std::mutex> g(state_mutex());
    return own_slots().count({dir, slot}) != 0;
}

// Units left half-written that could not be put back lately: not waited for again at once.
std::map<std::string, Clock::time_point>& recent_failures() {
    static std::map<std::string, Clock::time_point> m;
    return m;
}

std::function<void(const std::string&)>& notice_handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
std::vector<std::string>& pending_notices() {
    static std::vector<std::string> v;
    return v;
}
std::function<std::string(const std::string&, uint32_t)>& holder_namer() {
    static std::function<std::string(const std::string&, uint32_t)> n;
    return n;
}

// Tells a notice about `key` (a journal's path) once in this process.
void notice(const std::string& key, const std::string& text) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> g(state_mutex());
        static std::set<std::string> told;
        if (!told.insert(key).second) return;
        handler = notice_handler();
        if (!handler) {
            pending_notices().push_back(text);
            return;
        }
    }
    handler(text);
}

std::string name_list(const std::vector<std::string>& names) {
    if (names.empty()) return "ismeretlen táblák";
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string holder_of(const std::string& table, uint32_t recno) {
    std::function<std::string(const std::string&, uint32_t)> namer;
    {
        std::lock_guard<std::mutex> g(state_mutex());
        namer = holder_namer();
    }
    std::string who = namer ? namer(table, recno) : std::string();
    return who.empty() ? "más felhasználó" : who;
}

// When the journal was written, as a user reads it ("2014.03.01 10:15").
std::string journal_time(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    struct tm tm;
    time_t t = st.st_mtime;
    if (!::localtime_r(&t, &tm)) return {};
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y.%m.%d %H:%M", &tm);
    return buf;
}

// ---- the state file ----

struct Counts {
    uint64_t begun = 0, ended = 0;
    bool operator==(const Counts&) const = default;
};

uint64_t le64_at(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | uint8_t(p[i]);
    return v;
}

void put64_at(char* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = char(v >> (8 * i));
}

void read_counts_fd(int fd, Counts& c) {
    char b[16] = {};
    ssize_t n = ::pread(fd, b, sizeof b, 0);
    if (n < ssize_t(sizeof b)) std::memset(b + (n > 0 ? n : 0), 0, sizeof b - size_t(n > 0 ? n : 0));
    c.begun = le64_at(b);
    c.ended = le64_at(b + 8);
}

// The counts of the folder's units as the server holds them now (a descriptor opened for the
// reading: a file server's client looks the file up again). No state file: no unit yet.
void read_counts(const std::string& dir, Counts& c) {
    c = Counts();
    int fd = ::open((dir + "/" + kStateFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    read_counts_fd(fd, c);
    ::close(fd);
}

// Whether a writer of a unit holds its lock in the folder now.
bool writer_active(const std::string& dir) {
    int fd = ::open((dir + "/" + kStateFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = range_held(fd, kActive, 1);
    ::close(fd);
    return held;
}

int counting_wait_ms() { return std::max(lock_wait_ms(), 2000); }

// A reader's word that it waits for the folder's units to end, for as long as this lives: a
// writer about to begin a unit gives it a moment first, so that saves one after the other
// cannot keep a reader out for good.
class ReaderWaits {
public:
    explicit ReaderWaits(const std::string& dir) : dir_(dir) {}
    void say() {
        if (said_) return;
        said_ = true;
        auto l = Locker::open(dir_ + "/" + kStateFile, false);
        if (l.ok() && l->try_lock(kReaderWaits, 1, false)) lock_ = std::move(*l);
    }

private:
    std::string dir_;
    bool said_ = false;
    std::optional<Locker> lock_;
};

// How long a writer gives waiting readers before it begins a unit.
constexpr auto kReadersMoment = std::chrono::milliseconds(50);

// Raises the count of units begun or ended.
Status count_unit(Locker& state, bool begun) {
    VEXO_TRY(state.lock(kStateLock, 1, true, counting_wait_ms(), "A mentések állapotfájlja"));
    Counts c;
    read_counts_fd(state.fd(), c);
    (begun ? c.begun : c.ended) += 1;
    char b[16];
    put64_at(b, c.begun);
    put64_at(b + 8, c.ended);
    int e = write_all(state.fd(), b, sizeof b, 0);
    state.unlock(kStateLock, 1);
    if (e) return os_error(ErrorKind::Io, "A mentések állapotfájlja nem írható", e);
    return {};
}

// The lock that says a journal's writer is alive, or that a recovery has it now: taken, when
// nobody holds it, for as long as the returned locker lives. Nothing when it is held (or, for a
// user who may not write here, when it cannot be taken). Slot 0: an older writer's journal,
// locked itself.
std::optional<Locker> claim(const std::string& dir, const std::string& path, uint64_t slot) {
    if (slot) return SlotLock::claim(dir + "/" + kStateFile, slot);
    auto l = Locker::open(path, true);
    if (!l.ok() || !l->try_lock(0, 1, true)) return std::nullopt;
    return std::move(*l);
}

// Whether the writer of a journal is alive (asked without write access to the folder).
bool writer_alive(const std::string& dir, const std::string& path, uint64_t slot) {
    if (slot) return SlotLock::held(dir + "/" + kStateFile, slot);
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = range_held(fd, 0, 1);
    ::close(fd);
    return held;
}

// ---- the writer's journal ----

// The journal, durable and in place; its writer's locks live in `state` for as long as the unit
// is written.
struct Journal {
    std::string dir, path;
    SlotLock state;  // the writer's slot in the state file, its share of kActive with it
    uint64_t slot = 0;
    bool counted = false;
    bool removed = false;  // the journal is gone (its removal made durable as far as it could be)

    void forget() {
        std::lock_guard<std::mutex> g(state_mutex());
        own_slots().erase({dir, slot});
    }
};

// The journal folders whose own name this process has seen flushed in their table folder.
std::set<std::pair<uint64_t, uint64_t>>& named_journal_folders() {
    static std::set<std::pair<uint64_t, uint64_t>> s;
    return s;
}

// The journal folder's name on the disk in the table folder, and the table folder's own in its
// parent (a company-year folder just made), before a journal in it is relied on: a power cut
// would otherwise take the folder away with the journal (the folder's first unit makes it).
// Flushed once a process for each journal folder (one made anew is another), whoever made it:
// a maker killed before its flush leaves it unflushed.
Status name_journal_folder(const std::string& folder, const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return os_error(ErrorKind::Io, "A mentés naplója nem írható", errno);
    const std::pair<uint64_t, uint64_t> key{uint64_t(st.st_dev), uint64_t(st.st_ino)};
    {
        std::lock_guard<std::mutex> g(state_mutex());
        if (named_journal_folders().count(key)) return {};
    }
    for (const std::string& f : {folder, folder_of(folder)}) {
        Status st2 = sync_folder(f);
        // A parent this user may not read cannot be flushed by this user: the table folder's own
        // name stays as its maker left it.
        if (!st2.ok() && f != folder && (st2.error().sys_errno == EACCES || st2.error().sys_errno == EPERM)) continue;
        if (!st2.ok()) return Error(ErrorKind::Io, "A mentés naplója nem írható: " + st2.error().message, st2.error().sys_errno);
    }
    std::lock_guard<std::mutex> g(state_mutex());
    named_journal_folders().insert(key);
    return {};
}

Result<Journal> write_journal(const std::string& folder, const std::vector<Entry>& entries) {
    Journal j;
    j.dir = journal_folder(folder);
    auto fail = [](int e) { return os_error(ErrorKind::Io, "A mentés naplója nem írható", e); };
    if (::mkdir(j.dir.c_str(), 0777) != 0 && errno != EEXIST) return fail(errno);
    if (journal_folder_kind(folder) != DirKind::Own)
        return Error(ErrorKind::Io, "A mentés naplója nem írható: " + foreign_folder_text(folder));
    VEXO_TRY(name_journal_folder(folder, j.dir));
    auto state = SlotLock::take(j.dir + "/" + kStateFile);
    if (!state.ok()) return Error(state.error().kind, "A mentés naplója nem írható: " + state.error().message, state.error().sys_errno);
    j.state = std::move(*state);
    j.slot = j.state.slot();
    for (auto until = Clock::now() + kReadersMoment; range_held(j.state.locker().fd(), kReaderWaits, 1) && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    VEXO_TRY(j.state.locker().lock(kActive, 1, false, counting_wait_ms(), "A mentések állapotfájlja"));
    {
        std::lock_guard<std::mutex> g(state_mutex());
        own_slots().insert({j.dir, j.slot});
    }
    static unsigned counter = 0;
    const std::string base = j.dir + "/" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + j.state.name_part();
    const std::string work = base + kWorkExt;
    j.path = base + kJournalExt;
    int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        j.forget();
        return fail(e);
    }
    step(testing::kJournalNamed);
    const std::string text = encode(entries);
    int e = write_all(fd, text.data(), text.size(), 0);
    if (!e && ::fsync(fd) != 0) e = errno;
    // Closed before the rename: a client that renames no open file refuses it otherwise.
    ::close(fd);
    if (!e) e = rename_closed(work, j.path);
    if (e) {
        ::unlink(work.c_str());
        j.forget();
        return fail(e);
    }
    Status st = sync_folder(j.dir);
    if (st.ok()) st = count_unit(j.state.locker(), true);
    if (!st.ok()) {
        ::unlink(j.path.c_str());
        j.forget();
        return st.error();
    }
    j.counted = true;
    return j;
}

// Journals this process could not remove, which stand over tables that no longer hold their
// unit half-written (put back, or about to be): a unit of the folder written later would be put
// back with them when someone finds them (a retried save writes the very bytes they name), so
// they are seen to first (UnitAccess::write_all).
std::set<std::pair<std::string, std::string>>& left_journals() {
    static std::set<std::pair<std::string, std::string>> left;
    return left;
}

// Removes the unit's journal, durably. The error says why it stays (`removed` false: it is
// whole and in place), or that its removal could not be flushed (`removed` true: it is gone now,
// but a power cut could bring it back, and with it the putting back of the unit).
Status remove_journal(Journal& j) {
    if (j.removed) return {};
    if (::unlink(j.path.c_str()) != 0 && errno != ENOENT) return Error(ErrorKind::Io, "naplója nem törölhető", errno);
    j.removed = true;
    if (int e = flush_folder(j.dir)) return Error(ErrorKind::Io, "naplójának törlése nem írható lemezre", e);
    return {};
}

// The unit is over: its journal goes, durably, then its end is counted and its locks given up.
// `whole`: the tables are as the unit left them, or as they were before it, and the journal can
// go. 0, or why the journal stays (it is then left for a recovery, its end not counted).
int end_journal(Journal& j, bool whole) {
    Status gone = whole ? remove_journal(j) : Status();
    // A journal gone whose removal could not be flushed counts as gone: it is no longer there to
    // be seen to, and the next unit of the folder flushes the journal folder before it writes.
    const bool removed = whole && (gone.ok() || j.removed);
    if (removed) {
        if (j.counted) (void)count_unit(j.state.locker(), false);  // the counts heal where this fails
    } else {
        std::lock_guard<std::mutex> g(state_mutex());
        left_journals().insert({j.dir, j.path});
    }
    j.forget();
    j.state = SlotLock();
    return removed ? 0 : (gone.ok() ? 0 : (gone.error().sys_errno ? gone.error().sys_errno : EIO));
}

// Sees to the journals this process left in the folder's journal folder `dir`: now that their
// writer's lock is gone, a recovery puts them back and removes them. An error when one lies
// there still.
Status see_to_left_journals(const std::string& folder, const std::string& dir);

}  // namespace

// ---- the writer ----

// The engine's side of a unit: a friend of the cursor.
struct UnitAccess {
    static Status prepare(Cursor& c, Cursor::Pending& p) { return c.prepare_write_back(p); }
    static void release(Cursor& c, Cursor::Pending& p) { c.release_write_back(p); }
    static Status finish(Cursor& c, uint32_t first) { return c.finish_write_back(first); }
    static Table& table(Cursor& c) { return *c.t_; }
    static Locker* locker(Cursor& c) { return c.locker(); }
    static Status write_all(const std::vector<Cursor*>& cursors);

    // The locks a roll-back of one table needs, taken before anything is put back: each
    // record the unit changed or appended (that the table holds) and the commit lock. `what`
    // gets the record that could not be locked (0: the commit lock) on failure.
    static Status lock_for_roll_back(Table& t, Locker* locker, const Entry& e, bool edits_locked, bool commit_locked,
                                     Clock::time_point deadline, std::vector<off_t>& taken, uint32_t& what) {
        if (!locker) return {};
        auto left = [&] {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            return int(std::max<int64_t>(ms, 0));
        };
        auto take = [&](uint32_t recno) -> Status {
            what = recno;
            VEXO_TRY(locker->lock(lockbyte::record(recno), 1, true, left(), t.schema().where() + " " + std::to_string(recno) + ". rekordja"));
            taken.push_back(lockbyte::record(recno));
            return {};
        };
        const uint32_t count = t.count();
        if (!edits_locked)
            for (auto& d : e.edits)
                if (d.recno != 0 && d.recno <= count) VEXO_TRY(take(d.recno));
        for (size_t i = 0; i < e.appends.size(); ++i) {
            uint32_t r = e.first + uint32_t(i);
            if (r == 0 || r > count) break;
            VEXO_TRY(take(r));
        }
        if (!commit_locked) {
            what = 0;
            VEXO_TRY(t.lock_commit(*locker, left()));
            taken.push_back(lockbyte::kCommit);
        }
        return {};
    }

    // Puts one table of a unit back under the locks lock_for_roll_back took: each changed record
    // that still holds what the unit wrote gets its old bytes again, each new record that does
    // is marked deleted.
    static Status put_back(Table& t, Locker* locker, const Entry& e) {
        if (t.schema().record_length() != e.reclen)
            return Error(ErrorKind::Format, t.schema().where() + ": a mentés naplója más rekordhosszt ír");
        const uint32_t count = t.count();
        std::vector<std::pair<uint32_t, std::string>> fixes;
        std::string now;
        for (auto& d : e.edits) {
            if (d.recno == 0 || d.recno > count) continue;
            auto r = t.read(d.recno, now);
            if (!r.ok()) return r.error();
            if (now == d.after && d.after != d.before) fixes.emplace_back(d.recno, d.before);
        }
        for (size_t i = 0; i < e.appends.size(); ++i) {
            uint32_t recno = e.first + uint32_t(i);
            if (recno == 0 || recno > count) break;
            auto r = t.read(recno, now);
            if (!r.ok()) return r.error();
            if (same_new_record(t.schema(), now, e.appends[i]) && now[0] != '*') {
                now[0] = '*';
                fixes.emplace_back(recno, now);
            }
        }
        if (fixes.empty()) return {};
        auto done = t.commit(locker, fixes, {});
        if (!done.ok()) return done.error();
        return {};
    }

    // The tables written before a failed commit, put back by the writer itself (it holds their
    // record locks still).
    static Status undo(Table& t, Locker* locker, const Entry& e, bool commit_locked) {
        VEXO_TRY(t.sync());
        std::vector<off_t> taken;
        uint32_t what = 0;
        Status st = lock_for_roll_back(t, locker, e, true, commit_locked, Clock::now() + std::chrono::milliseconds(lock_wait_ms()),
                                       taken, what);
        if (st.ok()) st = put_back(t, locker, e);
        if (locker)
            for (off_t at : taken) locker->unlock(at, 1);
        return st;
    }
};

Status write_back_all(const std::vector<Cursor*>& cursors) { return UnitAccess::write_all(cursors); }

namespace {

// One folder however the paths spell it ("a/./t.dbf", a relative path beside an absolute
// one): the folders are compared as the file system knows them. Empty when they differ.
std::string one_folder(const std::vector<Cursor*>& cs, std::string& other) {
    const std::string folder = folder_of(cs[0]->path());
    struct stat unit_folder {};
    const bool folder_known = ::stat(folder.c_str(), &unit_folder) == 0;
    for (Cursor* c : cs) {
        std::string f = folder_of(c->path());
        if (f == folder) continue;
        struct stat st {};
        if (folder_known && ::stat(f.c_str(), &st) == 0 && st.st_dev == unit_folder.st_dev && st.st_ino == unit_folder.st_ino)
            continue;
        other = c->path();
        return {};
    }
    return folder;
}

}  // namespace

Status UnitAccess::write_all(const std::vector<Cursor*>& cursors) {
    std::vector<Cursor*> cs;
    size_t records = 0;
    for (Cursor* c : cursors)
        if (c && c->is_open() && c->has_changes() && std::find(cs.begin(), cs.end(), c) == cs.end()) {
            cs.push_back(c);
            records += c->rows_.size() + c->new_rows_.size();
        }
    if (cs.empty()) return {};
    if (records == 1) return cs[0]->write_back();
    std::string other;
    const std::string folder = one_folder(cs, other);
    if (folder.empty())
        return Error(ErrorKind::Invalid, "Egy mentés táblái egy mappában kell legyenek: " + cs[0]->path() + ", " + other);

    VEXO_TRY(see_to_left_journals(folder, journal_folder(folder)));

    std::vector<Cursor::Pending> p(cs.size());
    auto release = [&](size_t upto) {
        for (size_t i = 0; i < upto; ++i) UnitAccess::release(*cs[i], p[i]);
    };
    for (size_t i = 0; i < cs.size(); ++i)
        if (Status st = UnitAccess::prepare(*cs[i], p[i]); !st.ok()) {
            release(i);
            return st;
        }

    std::vector<Entry> entries(cs.size());
    for (size_t i = 0; i < cs.size(); ++i) {
        Table& t = UnitAccess::table(*cs[i]);
        Entry& e = entries[i];
        e.name = file_name_of(t.path());
        e.reclen = uint32_t(t.schema().record_length());
        auto id = t.identity(UnitAccess::locker(*cs[i]));
        auto n = t.committed_count();
        if (!id.ok() || !n.ok()) {
            release(cs.size());
            return !id.ok() ? id.error() : n.error();
        }
        e.identity = *id;
        e.count = *n;
        for (size_t k = 0; k < p[i].edits.size(); ++k)
            e.edits.push_back({p[i].edits[k].first, p[i].before[k], p[i].edits[k].second});
        // Under the append lock: the new records follow the count the header holds now.
        if (!p[i].appends.empty()) e.first = *n + 1;
        for (auto a : p[i].appends) e.appends.emplace_back(a);
    }
    // The header bytes the journal names (each table's identity, drawn by this unit where the
    // table had none, and its record count, which another user's single append may have raised
    // a moment ago) on the disk before the journal: after a power cut the journal finds its
    // tables as it names them.
    for (size_t i = 0; i < cs.size(); ++i)
        if (Status st = UnitAccess::table(*cs[i]).flush(); !st.ok()) {
            release(cs.size());
            return Error(st.error().kind, st.error().message + " (semmi sem íródott ki)", st.error().sys_errno);
        }
    auto journal = write_journal(folder, entries);
    if (!journal.ok()) {
        release(cs.size());
        return Error(journal.error().kind, journal.error().message + " (semmi sem íródott ki)", journal.error().sys_errno);
    }
    step(0);

    std::vector<uint32_t> first(cs.size(), 0);
    Status failed;
    size_t committed = 0;
    for (; committed < cs.size(); ++committed) {
        Table& t = UnitAccess::table(*cs[committed]);
        auto done = t.commit(UnitAccess::locker(*cs[committed]), p[committed].edits, p[committed].appends);
        if (!done.ok()) {
            failed = done.error();
            break;
        }
        first[committed] = *done;
        step(committed + 1);
    }
    // Every table on the disk before the journal goes: after a power cut the journal is there,
    // or the tables are whole.
    for (size_t i = 0; failed.ok() && i < cs.size(); ++i)
        if (Status f = UnitAccess::table(*cs[i]).flush(); !f.ok()) failed = f;
    if (!failed.ok()) {
        // The tables written before (all of them, when the flush failed) go back as they were.
        Status undone;
        for (size_t k = committed; k-- > 0;) {
            Status st = UnitAccess::undo(UnitAccess::table(*cs[k]), UnitAccess::locker(*cs[k]), entries[k], p[k].took_commit);
            if (st.ok()) st = UnitAccess::table(*cs[k]).flush();
            if (!st.ok() && undone.ok()) undone = st;
        }
        // A unit not wholly undone keeps its journal, which the next opening finds (our lock
        // of it goes with the journal's locker).
        end_journal(*journal, undone.ok());
        release(cs.size());
        const Error& e = failed.error();
        if (!undone.ok())
            return Error(e.kind, e.message + ". A mentés félbemaradt; a program a táblák következő megnyitásakor "
                                             "visszaállítja a korábbi állapotot.",
                         e.sys_errno);
        return e;
    }
    // Whole: the journal goes, then the locks. Its removal, on the disk, is what commits the
    // unit: a journal that stays, or comes back after a power cut, would have the next opening
    // put back a save told as done. So while it cannot go, or its removal cannot be flushed, the
    // save has failed, and the tables go back as after a failed commit: under the journal still
    // whole, or under a new one where it is gone already (a journal whose removal never reached
    // the disk covers a power cut on the way too).
    if (Status gone = remove_journal(*journal); !gone.ok()) {
        if (journal->removed) {
            if (auto again = write_journal(folder, entries); again.ok()) {
                end_journal(*journal, true);
                *journal = std::move(*again);
            }
        }
        Status undone;
        for (size_t k = cs.size(); k-- > 0;) {
            Status st = UnitAccess::undo(UnitAccess::table(*cs[k]), UnitAccess::locker(*cs[k]), entries[k], p[k].took_commit);
            if (st.ok()) st = UnitAccess::table(*cs[k]).flush();
            if (!st.ok() && undone.ok()) undone = st;
        }
        const int stays = end_journal(*journal, undone.ok());
        release(cs.size());
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.name);
        std::string text = "A(z) " + name_list(names) + " táblák mentésének " + gone.error().message + ": " +
                           errno_phrase(gone.error().sys_errno) + ". ";
        if (!undone.ok())
            text += "A mentés félbemaradt; a program a táblák következő megnyitásakor visszaállítja a korábbi állapotot.";
        else if (stays)
            text += "A mentés nem történt meg, a táblák a korábbi állapotukban maradtak; a naplót a program a következő "
                    "mentés vagy a táblák következő megnyitása előtt ismét megpróbálja törölni.";
        else
            text += "A mentés nem történt meg, a táblák a korábbi állapotukban maradtak: próbálja újra!";
        return Error(ErrorKind::Io, text, gone.error().sys_errno);
    }
    end_journal(*journal, true);
    release(cs.size());
    Status st;
    for (size_t i = 0; i < cs.size(); ++i)
        if (Status f = UnitAccess::finish(*cs[i], first[i]); !f.ok() && st.ok()) st = f;
    return st;
}

// ---- recovery ----

namespace {

// Puts a journal the recovery does not trust out of its way, under a name it never reads.
// False when it could not be renamed (it is left where it is, and read again next time).
// `unflushed`: the new name could not be flushed (a power cut may give the journal its old name
// back, to be set aside again).
bool set_aside(const std::string& path, std::string& aside, int& unflushed) {
    aside = path.substr(0, path.size() - std::strlen(kJournalExt)) + kAsideExt;
    if (rename_closed(path, aside) != 0) return false;
    unflushed = flush_folder(folder_of(path));
    return true;
}

std::string set_aside_text(const std::string& where, const std::vector<std::string>& names, const std::string& why) {
    return "Egy mentés félbemaradt, és a program nem tudta visszaállítani a korábbi állapotot (táblák: " + name_list(names) +
           "): " + why + ".\nA napló megmaradt: " + where +
           ". Ellenőrizze ezeket a táblákat, vagy töltse vissza a mentésüket! Amíg a napló ott van, a program "
           "minden indításkor figyelmeztet rá.";
}

void tell_set_aside(const std::string& path, const std::vector<std::string>& names, const std::string& why) {
    std::string aside;
    int unflushed = 0;
    bool moved = set_aside(path, aside, unflushed);
    std::string text = set_aside_text(moved ? aside : path, names, why);
    if (unflushed) text += "\n(A napló új neve nem írható lemezre: " + errno_phrase(unflushed) + ".)";
    notice(moved ? aside : path, text);
}

// A file of the journal folder, read without ever waiting (a FIFO or a device under a
// journal's name is no journal).
enum class Read { Ok, Gone, NotRegular, Failed };
Read read_regular(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Read::Gone : errno == ELOOP ? Read::NotRegular : Read::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Read::NotRegular;
    }
    char buf[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    ::close(fd);
    return n == 0 ? Read::Ok : Read::Failed;
}

// The table's identity and record count as its file holds them now.
bool table_header(const std::string& table, uint32_t& identity, uint32_t& count) {
    int fd = ::open(table.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char h[28];
    bool read = ::pread(fd, h, sizeof h, 0) == ssize_t(sizeof h);
    ::close(fd);
    if (!read) return false;
    count = uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
    identity = uint32_t(h[24]) | uint32_t(h[25]) << 8 | uint32_t(h[26]) << 16 | uint32_t(h[27]) << 24;
    return true;
}

// Why the journal's tables are not the ones it was written for; empty when they are.
std::string foreign_tables(const std::string& folder, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (e.kind == 1) continue;  // names neither
        std::string table = resolve_nocase(folder + "/" + e.name);
        struct stat st;
        if (::stat(table.c_str(), &st) != 0) continue;  // removed since: nothing to put back
        uint32_t identity = 0, count = 0;
        bool read = table_header(table, identity, count);
        if (e.kind == 2 ? uint64_t(st.st_ino) != e.file_id : read && identity != e.identity)
            return "a naplója nem ezekhez a táblákhoz tartozik (a(z) " + e.name + " tábla azóta másik fájl, például másolat)";
        if (read && count < e.count)
            return "a naplója nem ezekhez a táblákhoz tartozik (a(z) " + e.name + " táblának kevesebb rekordja van, mint a mentés kezdetén)";
    }
    return {};
}

// This thread is in the units' own recovery: the tables it opens and reads to put a unit back
// are its own and are not seen to again (the opening hook below passes them by).
thread_local bool t_in_units = false;

struct InUnits {
    bool was = t_in_units;
    InUnits() { t_in_units = true; }
    ~InUnits() { t_in_units = was; }
};

// A unit left half-written that could not be put back now.
struct Blocked {
    std::string journal;
    std::vector<std::string> tables;
    Error error;
};

struct Scan {
    int rolled_back = 0;
    std::vector<Blocked> blocked;
    bool live = false;       // a unit of another process is being written
    bool journals = false;   // a journal is left in the folder (live, blocked or unreadable)
};

bool names_any(const std::vector<std::string>& tables, const std::vector<std::string>& names) {
    for (auto& t : tables)
        for (auto& n : names)
            if (same_name(t, n)) return true;
    return false;
}

// A dead unit put back whole: every lock of every table first, waiting until `deadline`, then
// every table. Nothing is put back when a lock cannot be had.
Status roll_back_unit(const std::string& folder, const std::string& journal, const std::vector<Entry>& entries,
                      Clock::time_point deadline) {
    struct Part {
        const Entry* entry;
        std::string path;
        Locker use;
        std::optional<Cursor> cursor;
    };
    std::vector<Part> parts;
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    const std::string which = "A(z) " + name_list(names) + " táblák egy félbemaradt mentését" +
                              (journal_time(journal).empty() ? std::string() : " (" + journal_time(journal) + ")");
    auto blocked = [&](const std::string& table, uint32_t recno, const std::string& how) {
        return Error(ErrorKind::Locked, which + " a program vissza akarja állítani, de " + how + " " + holder_of(table, recno) +
                                            ". Amíg a mentés vissza nem áll, ezek a táblák nem nyithatók meg; próbálja újra, "
                                            "amikor a zárolás megszűnt!");
    };
    auto left = [&] {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return int(std::max<int64_t>(ms, 0));
    };
    for (const Entry& e : entries) {
        std::string table = resolve_nocase(folder + "/" + e.name);
        struct stat sb;
        if (::stat(table.c_str(), &sb) != 0) continue;  // a table removed since: nothing to put back
        auto use = Locker::open(table, true);
        if (!use.ok()) return use.error();
        if (Status st = use->lock(lockbyte::kUse, 1, false, left(), e.name); !st.ok()) {
            if (st.error().kind != ErrorKind::Locked) return st;
            return blocked(table, 0, "a(z) " + e.name + " táblát kizárólagosan használja:");
        }
        auto c = Cursor::open(table, OpenMode::Shared);
        if (!c.ok()) return c.error();
        parts.push_back(Part{&e, table, std::move(*use), std::move(*c)});
    }
    for (Part& part : parts) {
        Table& t = UnitAccess::table(*part.cursor);
        VEXO_TRY(t.sync());
        std::vector<off_t> taken;
        uint32_t what = 0;
        if (Status st = UnitAccess::lock_for_roll_back(t, UnitAccess::locker(*part.cursor), *part.entry, false, false, deadline, taken, what);
            !st.ok()) {
            if (st.error().kind != ErrorKind::Locked) return st;
            return blocked(part.path, what,
                           what ? "a(z) " + part.entry->name + " " + std::to_string(what) + ". rekordját zárolja:"
                                : "a(z) " + part.entry->name + " táblába éppen ír:");
        }
    }
    // Every lock is had (the cursors give them back as they close). A change counter the dead
    // writer left odd is made even with it.
    for (Part& part : parts) {
        Table& t = UnitAccess::table(*part.cursor);
        VEXO_TRY(UnitAccess::put_back(t, UnitAccess::locker(*part.cursor), *part.entry));
        VEXO_TRY(t.end_dead_edit());
    }
    for (Part& part : parts) VEXO_TRY(UnitAccess::table(*part.cursor).flush());
    return {};
}

// Heals the counts where a unit ended without its end being counted (its writer, or the one
// that put it back, died in between): with no journal left and no writer at work, the units
// begun have all ended.
void heal_counts(const std::string& dir) {
    auto st = Locker::open(dir + "/" + kStateFile, true);
    if (!st.ok() || !st->try_lock(kStateLock, 1, true)) return;
    if (range_held(st->fd(), kActive, 1)) return;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    bool journal = false;
    while (dirent* e = ::readdir(d))
        if (ends_with(e->d_name, kJournalExt)) journal = true;
    ::closedir(d);
    if (journal) return;
    Counts c;
    read_counts_fd(st->fd(), c);
    if (c.begun == c.ended) return;
    char b[16];
    put64_at(b, c.begun);
    put64_at(b + 8, c.begun);
    (void)write_all(st->fd(), b, sizeof b, 0);
}

// Goes through the folder's journals: dead units put back (those naming one of `names`
// waited for until `deadline`, the others tried once), what cannot be trusted set aside and
// told, the live ones noted.
Scan scan_folder(const std::string& folder, const std::vector<std::string>& names, Clock::time_point deadline) {
    Scan out;
    const std::string dir = journal_folder(folder);
    auto foreign = [&] {
        notice(dir, foreign_folder_text(folder) + ". Távolítsa el, hogy a program ismét menthessen több táblát egyszerre!");
        return out;
    };
    // Never through a link: a link to another folder's journal folder is no journal folder here.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) return errno == ENOENT || errno == EACCES ? out : foreign();
    DIR* d = ::fdopendir(dfd);
    if (!d) {
        ::close(dfd);
        return out;
    }
    std::vector<std::string> journals, work, fresh, aside;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (ends_with(name, kJournalExt)) journals.push_back(name);
        else if (ends_with(name, kWorkExt)) work.push_back(name);
        else if (ends_with(name, kFreshExt)) fresh.push_back(name);
        else if (ends_with(name, kAsideExt)) aside.push_back(name);
    }
    const bool any = !journals.empty() || !work.empty() || !fresh.empty() || !aside.empty();
    // Something to act on: the folder must be this folder's own directory (its parent the folder).
    struct stat up, parent;
    const bool own = !any || (::fstatat(dfd, "..", &up, 0) == 0 && ::stat(folder.c_str(), &parent) == 0 &&
                              up.st_dev == parent.st_dev && up.st_ino == parent.st_ino);
    ::closedir(d);
    if (!any) return out;
    if (!own) return foreign();
    InUnits guard;
    // Work names of writers that died before their journal was whole: nothing had changed.
    for (auto& name : work) {
        const std::string w = dir + "/" + name;
        struct stat st;
        if (::lstat(w.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        uint64_t slot = SlotLock::in_name(name);
        if (slot && own_slot(dir, slot)) continue;
        if (auto held = claim(dir, w, slot)) ::unlink(w.c_str());
    }
    for (auto& name : fresh) {
        const std::string w = dir + "/" + name;
        struct stat st;
        if (::lstat(w.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > ::time(nullptr) - 60) continue;
        if (auto held = claim(dir, w, 0)) ::unlink(w.c_str());
    }
    // Journals set aside because they could not be read: the unit they stand for may be half
    // still, and every process that comes to the folder hears of it (once).
    for (auto& name : aside) {
        const std::string a = dir + "/" + name;
        std::string text;
        Read r = read_regular(a, text);
        if (r == Read::Gone || r == Read::Failed) continue;
        if (r == Read::Ok && decode(text)) continue;  // whole, but another folder's: told when found
        notice(a, set_aside_text(a, readable_names(text), r == Read::NotRegular ? "a napló helyén nem közönséges fájl áll"
                                                                                 : "a naplója sérült, nem olvasható"));
    }
    for (auto& name : journals) {
        const std::string path = dir + "/" + name;
        const uint64_t slot = SlotLock::in_name(name);
        if (slot && own_slot(dir, slot)) {
            out.journals = true;
            continue;
        }
        std::string text;
        Read r = read_regular(path, text);
        if (r == Read::Gone) continue;  // finished (or put back) meanwhile: nothing to do
        if (r == Read::NotRegular) {
            tell_set_aside(path, {}, "a napló helyén nem közönséges fájl áll, a program nem olvassa");
            continue;
        }
        auto held = claim(dir, path, slot);
        if (!held) {
            if (::access(path.c_str(), F_OK) != 0) continue;  // gone meanwhile
            out.journals = true;
            if (writer_alive(dir, path, slot)) {
                out.live = true;
                continue;
            }
            // The writer removes its journal before it lets its lock go: a journal gone now was
            // finished between the claim and the look at its writer, never a dead one.
            if (::access(path.c_str(), F_OK) != 0) continue;
            // Dead, but this user may not write here: the unit stays half-written until one who
            // may opens it.
            auto entries = decode(text);
            std::vector<std::string> tables;
            if (entries)
                for (auto& e : *entries) tables.push_back(e.name);
            else
                tables = readable_names(text);
            notice(path, "Egy másik felhasználó mentése félbemaradt (táblák: " + name_list(tables) +
                             "). Az adatok nem teljesek, amíg egy írási joggal rendelkező felhasználó meg nem nyitja "
                             "őket; addig a program a félbemaradt állapotot mutatja.");
            continue;
        }
        // Ours now: read again (the writer may have ended it between the reading and the claim).
        text.clear();
        r = read_regular(path, text);
        if (r == Read::Gone) continue;
        if (r != Read::Ok) {
            out.journals = true;
            continue;
        }
        auto entries = decode(text);
        if (!entries) {
            // A journal is in place only after it was made durable whole: one that cannot be read
            // was damaged from outside, and the unit it describes may be half-written.
            held.reset();
            tell_set_aside(path, readable_names(text), "a naplója sérült, nem olvasható");
            continue;
        }
        std::vector<std::string> tables;
        for (auto& e : *entries) tables.push_back(e.name);
        if (std::string why = foreign_tables(folder, *entries); !why.empty()) {
            held.reset();
            tell_set_aside(path, tables, why);
            continue;
        }
        const bool ours = names.empty() || names_any(tables, names);
        Clock::time_point until = ours ? deadline : Clock::now();
        {
            std::lock_guard<std::mutex> g(state_mutex());
            auto it = recent_failures().find(path);
            // Failed a moment ago: not waited for again at once.
            if (it != recent_failures().end() && Clock::now() - it->second < std::chrono::seconds(1)) until = Clock::now();
        }
        Status st = roll_back_unit(folder, path, *entries, until);
        if (!st.ok()) {
            {
                std::lock_guard<std::mutex> g(state_mutex());
                recent_failures()[path] = Clock::now();
            }
            out.journals = true;
            out.blocked.push_back(Blocked{path, tables, st.error()});
            continue;
        }
        {
            std::lock_guard<std::mutex> g(state_mutex());
            recent_failures().erase(path);
        }
        // Put back whole; the journal goes, on the disk. One that cannot go stays over tables
        // that no longer hold its unit: a save written later of the very bytes it names (the
        // same save again) would be put back with it. So this process saves no unit in the
        // folder while it lies there (UnitAccess::write_all), and the user is told.
        int kept = ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
        const bool gone = kept == 0;
        if (gone) kept = flush_folder(dir);
        if (kept) {
            if (!gone) {
                std::lock_guard<std::mutex> g(state_mutex());
                left_journals().insert({dir, path});
                out.journals = true;
            }
            notice(path + (gone ? "#torles" : "#marad"),
                   "A(z) " + name_list(tables) + " táblák egy félbemaradt mentését a program visszaállította, de " +
                       (gone ? "a mentés naplójának (" + path + ") törlése nem írható lemezre: "
                             : "a mentés naplója (" + path + ") nem törölhető: ") +
                       errno_phrase(kept) +
                       (gone ? "." : ". Amíg a napló ott van, a program ezeket a táblákat nem menti egy mentésben; törölje, "
                                     "vagy adjon írási jogot a mappára!"));
        }
        ++out.rolled_back;
    }
    return out;
}

// Waits until no unit of the folder is being written by another process, putting back the
// dead ones on the way. An error when a unit naming one of `names` stays half-written.
// `must_settle`: a Locked error when the wait ends with a unit still being written. `scan`: the
// journal folder is looked through even when the counts say no unit is under way (an opening:
// a journal left by a power cut, or by an older version of the program, counted nothing).
// `watch` is left set while something that concerns these tables may still change.
Status settle(const std::string& folder, const std::vector<std::string>& names, int wait_ms, bool& watch, bool must_settle,
              bool scan) {
    const std::string dir = journal_folder(folder);
    const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    int pause_us = 200;
    ReaderWaits waits(dir);
    for (bool first = true;; first = false) {
        Counts c;
        if (!(first && scan)) {
            read_counts(dir, c);
            if (c.begun == c.ended) {
                watch = false;
                return {};
            }
        }
        Scan s = scan_folder(folder, names, deadline);
        for (auto& b : s.blocked)
            if (names.empty() || names_any(b.tables, names)) {
                watch = true;
                return b.error;
            }
        read_counts(dir, c);
        if (c.begun != c.ended && !s.journals && !s.live && !writer_active(dir)) {
            heal_counts(dir);
            read_counts(dir, c);
        }
        if (c.begun == c.ended) {
            watch = false;
            return {};
        }
        if (own_units_in(dir)) {  // never waited for by its own writer
            watch = true;
            return {};
        }
        if (!s.live && !writer_active(dir)) {
            // Nobody is writing: what keeps the counts apart is a unit of other tables that
            // cannot be put back now, or one this user may not put back (told).
            watch = false;
            return {};
        }
        if (Clock::now() >= deadline) {
            watch = true;
            if (must_settle)
                return Error(ErrorKind::Locked, "A(z) " + name_list(names) +
                                                    " táblákat más éppen menti, és a mentése nem ért véget: próbálja újra!");
            return {};
        }
        waits.say();
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us));
        pause_us = std::min(pause_us * 2, 5000);
    }
}

}  // namespace

void set_unit_notice_handler(std::function<void(const std::string&)> handler) {
    std::vector<std::string> waiting;
    {
        std::lock_guard<std::mutex> g(state_mutex());
        notice_handler() = std::move(handler);
        if (!notice_handler()) return;
        waiting.swap(pending_notices());
    }
    for (auto& n : waiting) notice_handler()(n);
}

std::vector<std::string> take_unit_notices() {
    std::lock_guard<std::mutex> g(state_mutex());
    std::vector<std::string> out;
    out.swap(pending_notices());
    return out;
}

void set_lock_holder_namer(std::function<std::string(const std::string& path, uint32_t recno)> namer) {
    std::lock_guard<std::mutex> g(state_mutex());
    holder_namer() = std::move(namer);
}

namespace {

Status see_to_left_journals(const std::string& folder, const std::string& dir) {
    std::vector<std::string> left;
    {
        std::lock_guard<std::mutex> g(state_mutex());
        for (auto& [d, path] : left_journals())
            if (d == dir) left.push_back(path);
    }
    if (left.empty()) return {};
    // Each of them is dead now (its writer's lock went with the save), and put back by whoever
    // finds it; this process finds them before it writes anything more here.
    (void)recover_units(folder);
    Status st;
    for (auto& path : left) {
        if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
            std::lock_guard<std::mutex> g(state_mutex());
            left_journals().erase({dir, path});
            continue;
        }
        if (st.ok())
            st = Error(ErrorKind::Io, "Egy korábbi mentés naplója (" + path + ") nem törölhető, ezért a mappa táblái "
                                      "most nem menthetők egy mentésben (semmi sem íródott ki): próbálja újra!");
    }
    if (st.ok()) heal_counts(dir);
    return st;
}

}  // namespace

Result<int> recover_units(const std::string& folder) {
    if (t_in_units) return 0;
    Scan s = scan_folder(folder, {}, Clock::now() + std::chrono::milliseconds(lock_wait_ms()));
    if (!s.blocked.empty()) return s.blocked.front().error;
    return s.rolled_back;
}

namespace {

// Before the table `name` of `folder` is opened: every dead unit of the folder is put back, the
// ones that name the table waited for (their locks) for up to the lock wait, and a unit being
// written by another process is waited out for up to the lock wait. An error when a unit that
// names the table stays half-written.
Status before_open(const std::string& folder, const std::string& name) {
    bool watch = false;
    return settle(folder, {name}, lock_wait_ms(), watch, false, true);
}

// When the table took in another process's change (or `watch` is set): the same, with a short
// wait; `watch` is left set while a unit of the folder is still being written.
Status after_change(const std::string& folder, const std::string& name, bool& watch) {
    Counts c;
    read_counts(journal_folder(folder), c);
    if (c.begun == c.ended) {
        watch = false;
        return {};
    }
    return settle(folder, {name}, std::min(lock_wait_ms(), 200), watch, false, false);
}

// The units' part of every opening of a table and of every change an open table takes in
// (table.h OpeningHook), on top of the hook in place; the openings of the recovery itself pass
// by it to the one below.
OpeningHook units_over(const OpeningHook& below) {
    OpeningHook h;
    h.before_open = [below](const std::string& folder, const std::string& name) -> Status {
        if (!t_in_units) VEXO_TRY(before_open(folder, name));
        return below.before_open ? below.before_open(folder, name) : Status{};
    };
    h.after_change = [below](const std::string& folder, const std::string& name, bool& watch) -> Status {
        // `watch` is the stack's: left set while this layer or the one below wants the next sync.
        bool own = watch, theirs = false;
        Status st = t_in_units ? Status{} : after_change(folder, name, own);
        if (st.ok() && below.after_change) {
            theirs = watch;
            st = below.after_change(folder, name, theirs);
        }
        watch = own || theirs;
        return st;
    };
    return h;
}

}  // namespace

void install_unit_recovery() {
    static std::once_flag once;
    std::call_once(once, [] { install_opening_hook(units_over); });
}

Status read_together(const std::vector<Cursor*>& cursors, const std::function<Status()>& read) {
    std::vector<Cursor*> cs;
    for (Cursor* c : cursors)
        if (c && c->is_open() && std::find(cs.begin(), cs.end(), c) == cs.end()) cs.push_back(c);
    if (cs.empty()) return read();
    std::string other;
    const std::string folder = one_folder(cs, other);
    if (folder.empty())
        return Error(ErrorKind::Invalid, "Egyszerre olvasott táblák egy mappában kell legyenek: " + cs[0]->path() + ", " + other);
    std::vector<std::string> names;
    std::vector<Table*> tables;
    for (Cursor* c : cs) {
        Table* t = &UnitAccess::table(*c);
        if (std::find(tables.begin(), tables.end(), t) != tables.end()) continue;
        tables.push_back(t);
        names.push_back(file_name_of(t->path()));
    }
    const std::string dir = journal_folder(folder);
    if (own_units_in(dir)) return read();  // this process's own unit is under way: never waited for
    const int wait_ms = std::max(lock_wait_ms(), 2000);
    const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
    int pause_us = 200;
    bool settled = false;
    ReaderWaits waits(dir);
    for (bool first = true;; first = false) {
        if (!first) waits.say();
        // The reading counts when no writer of a unit was at work as it began and as it ended,
        // and no unit began or ended in between (a writer holds its share of the writer lock
        // from before it counts its unit begun until after it counts it ended). Counts left
        // apart with nobody at work (a unit of other tables that cannot be put back now) are
        // read through once the folder was settled.
        {
            const int fd = ::open((dir + "/" + kStateFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            Counts before;
            if (fd >= 0) read_counts_fd(fd, before);
            const bool idle = fd < 0 || !range_held(fd, kActive, 1);
            if (idle && (before.begun == before.ended || settled)) {
                for (Table* t : tables) t->hold_reads(true);
                Status st = read();
                for (Table* t : tables) t->hold_reads(false);
                // Asked anew: a file server's client reads the counts from the server then.
                if (!writer_active(dir)) {
                    Counts after;
                    read_counts(dir, after);
                    if (after == before) {
                        if (fd >= 0) ::close(fd);
                        return st;
                    }
                }
            }
            if (fd >= 0) ::close(fd);
        }
        bool watch = false;
        int left = int(std::max<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0));
        VEXO_TRY(settle(folder, names, left, watch, true, false));
        settled = true;
        if (Clock::now() >= deadline)
            return Error(ErrorKind::Locked, "A(z) " + name_list(names) + " táblákat más folyamatosan menti, ezért most nem "
                                                                        "olvashatók egyben: próbálja újra!");
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us));
        pause_us = std::min(pause_us * 2, 5000);
    }
}

namespace testing {
void set_unit_step_hook(std::function<void(size_t step)> hook) { step_hook() = std::move(hook); }
}  // namespace testing

}  // namespace vexo::table

// Every program that links the engine links this file too: the library asks the linker for this
// symbol (CMakeLists.txt), so that no program opens a table without the recovery, also one that
// never names a unit. The recovery is installed before main.
extern "C" const char vexo_table_unit_recovery = 1;
namespace {
[[maybe_unused]] const bool g_installed = (vexo::table::install_unit_recovery(), true);
}
