#include "platform/table/table.h"
#include "platform/table/workname.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <mutex>
#include <list>
#include <map>
#include <random>
#include <span>
#include <thread>

#include "platform/core/durable.h"
#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"

namespace vexo::table {

namespace {

// The ".lvx" file: magic, number of journal entries, length of the tag definitions, the
// definitions (one line per tag: name, A or D, M or H, expression, tab-separated), then the
// journal: the numbers of edited records, four bytes each, and after each commit of shared use
// on a local file system its seal: kSealMark, the entry its commit's entries begin at, and the
// table file's size and change time (kTimes words each) as the commit found it and as it left
// it. The change time moves with every write and no program can set it back.
constexpr char kMagic[8] = {'L', 'V', 'X', 'T', 'A', 'G', 'S', '1'};
constexpr size_t kJournalHeader = 16;
constexpr uint32_t kSealMark = 0xFFFFFFFF;  // no record number: a table holds fewer records
constexpr size_t kTimes = 6;                // three 64-bit numbers
constexpr size_t kSealWords = 2 + 2 * kTimes;

uint32_t le32(const char* p) {
    return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 | uint32_t(uint8_t(p[3])) << 24;
}
void put32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i));
}

// The opening hook in place: read at each opening, replaced whole by an install.
std::mutex& hook_mutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const OpeningHook>& hook_slot() {
    static std::shared_ptr<const OpeningHook> h = std::make_shared<const OpeningHook>();
    return h;
}
std::shared_ptr<const OpeningHook> opening_hook() {
    std::lock_guard<std::mutex> g(hook_mutex());
    return hook_slot();
}

std::map<std::pair<uint64_t, uint64_t>, std::weak_ptr<Table>>& registry() {
    static std::map<std::pair<uint64_t, uint64_t>, std::weak_ptr<Table>> r;
    return r;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string encode_defs(const std::vector<TagDef>& defs) {
    std::string s;
    for (auto& d : defs) {
        s += d.name + '\t' + (d.descending ? 'D' : 'A') + '\t' + (d.collation == CollationKind::Hungarian ? 'H' : 'M') + '\t';
        for (char c : d.expression) s += (c == '\t' || c == '\n') ? ' ' : c;
        s += '\n';
    }
    return s;
}

// The definitions as encode_defs wrote them; false when a line is not of that form.
bool decode_defs(std::string_view s, std::vector<TagDef>& out) {
    while (!s.empty()) {
        size_t nl = s.find('\n');
        if (nl == std::string_view::npos) return false;
        std::string_view line = s.substr(0, nl);
        s = s.substr(nl + 1);
        size_t t1 = line.find('\t');
        if (t1 == std::string_view::npos || t1 == 0 || line.size() < t1 + 6) return false;
        if ((line[t1 + 1] != 'A' && line[t1 + 1] != 'D') || line[t1 + 2] != '\t' || (line[t1 + 3] != 'H' && line[t1 + 3] != 'M') ||
            line[t1 + 4] != '\t')
            return false;
        TagDef d;
        d.name = std::string(line.substr(0, t1));
        d.descending = line[t1 + 1] == 'D';
        d.collation = line[t1 + 3] == 'H' ? CollationKind::Hungarian : CollationKind::Machine;
        d.expression = std::string(line.substr(t1 + 5));
        out.push_back(std::move(d));
    }
    return true;
}

bool pid_alive(long pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

// The owner's pid of a work file "<base>.<pid>-<n>.tmp"; 0 when the name is not one of base.
long work_file_owner(std::string_view name, std::string_view base) {
    if (name.size() < base.size() + 8 || !same_name(name.substr(0, base.size()), base) || name[base.size()] != '.') return 0;
    std::string_view rest = name.substr(base.size() + 1);
    if (rest.substr(rest.size() - 4) != ".tmp") return 0;
    rest.remove_suffix(4);
    return work_file_pid(rest);
}

// Work files of the table (of its table, memo and index file) that processes killed in the
// middle of a rewrite left behind: their owner is no process here, and nobody holds them
// locked (a live owner on another machine of the shared folder does). In exclusive use nobody
// else writes any file of the table. In shared use another computer's user may be writing the
// index file's work file this moment (it is not locked; it is written and renamed within a
// moment): that one is taken only once it is a minute old. `only_index`: the index file's alone.
void remove_stale_work_files(const std::string& table_path, bool shared = false, bool only_index = false) {
    std::string folder = folder_of(table_path);
    const std::string lvx = file_name_of(sibling_path(table_path, ".lvx"));
    const std::string all[] = {lvx, file_name_of(table_path), file_name_of(sibling_path(table_path, ".fpt")),
                               file_name_of(sibling_path(table_path, ".dbt"))};
    const std::span<const std::string> bases(all, only_index ? 1 : 4);
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        for (auto& b : bases) {
            long owner = work_file_owner(name, b);
            if (owner > 0 && !pid_alive(owner)) {
                stale.emplace_back(name);
                break;
            }
        }
    }
    ::closedir(d);
    const time_t now = ::time(nullptr);
    for (auto& name : stale) {
        std::string p = folder + "/" + name;
        if (shared) {
            struct stat st {};
            if (::stat(p.c_str(), &st) != 0 || now - st.st_mtime < 60) continue;
        }
        auto l = Locker::open(p, true);
        if (l.ok() && l->try_lock(lockbyte::kUse, 1, true)) ::unlink(p.c_str());
    }
}

// A name made, renamed or removed beside `path` on the disk: its folder flushed.
Status sync_folder_of(const std::string& path) {
    if (int e = flush_folder(folder_of(path))) return os_error(ErrorKind::Io, "A(z) " + folder_of(path) + " mappa nem írható lemezre", e);
    return {};
}

// ---- tags kept past the last cursor ----
//
// When a table's last cursor closes, its built tags are kept by the process with what its
// files looked like (identity, size, modification and change times of the table and the index
// file, the header's count and change counter); a table opened again whose files are just so
// takes them over instead of building them anew. Any write, by whatever program in whatever
// mode, changes the modification time, so a kept tag is never taken over a change: it is then
// built again. Only on a local file system (a file server's times may come from another clock
// or be cached by the client). The memo file is watched too (a key may read a memo).
//
// A write within the same tick of the file system's clock as the one before could leave the
// times as they were, so each file must be at least kSettled old at the keeping, or be as this
// process's own last write left it: read at once after that write (own_writes()).
// Then a write by another copy of the program after it is seen without the times: a shared
// edit moves the change counter and the journal, an append the count, an exclusive session's
// first edit the counter (commit), a rewrite the file's identity. A file system that gives a
// file's next change a finer time once its times were read (Linux from 6.13 on ext4, xfs,
// btrfs and tmpfs) shows another program's write too; on an older one such a write within the
// same few milliseconds as ours is the one that would go unseen.
//
// Every commit of a copy of the program in shared use on a local file system seals its part of
// the journal with the table file's size and times as it found them and as it left them. A
// table whose file was written since only by such commits, each finding the file as the one
// before left it (the first: as it was kept) and each one's entries following the one before
// in the journal, the last leaving the file as it is now, gets its tags at once: the records
// those commits changed (the journal names them) and appended are keyed at the first use, and
// nothing else is read. Any other write (another program's, an exclusive session's, a commit
// that could not seal) breaks that chain of times, as it moves them; such a write within a
// commit's own moment, between its two readings of the times, would be as unseen as one right
// after this process's own write is.
//
// A table that only grew since otherwise (the same file, a count not smaller, the same change
// counter and layout) gets its tags too, each to be checked at its first use: the records it
// keyed must still hold the same bytes (Tag::same_records), and then only the new ones are
// keyed; otherwise it is built whole. The counter alone proves nothing (an exclusive session
// and other programs write without it); the check of the records does.

struct FileStamp {
    bool exists = false;
    uint64_t dev = 0, ino = 0, size = 0;
    int64_t mtime_s = 0, mtime_ns = 0, ctime_s = 0, ctime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

// `fd`, when given, is an open descriptor of the file (cheaper to ask than the path).
FileStamp file_stamp(const std::string& path, int fd = -1) {
    FileStamp f;
    struct stat st;
    if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(path.c_str(), &st)) != 0) return f;
    f.exists = true;
    f.dev = uint64_t(st.st_dev);
    f.ino = uint64_t(st.st_ino);
    f.size = uint64_t(st.st_size);
    f.mtime_s = st.st_mtim.tv_sec;
    f.mtime_ns = st.st_mtim.tv_nsec;
    f.ctime_s = st.st_ctim.tv_sec;
    f.ctime_ns = st.st_ctim.tv_nsec;
    return f;
}

constexpr int64_t kSettled = 2;  // seconds

bool settled(const FileStamp& f) {
    if (!f.exists) return true;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::max(f.mtime_s, f.ctime_s) + kSettled <= int64_t(now.tv_sec);
}

// ext2-4, xfs, btrfs, tmpfs: file systems of this computer whose times come from its clock.
bool local_file_system(const std::string& path) {
    struct statfs sf;
    if (::statfs(path.c_str(), &sf) != 0) return false;
    switch (uint64_t(sf.f_type)) {
        case 0xEF53: case 0x58465342: case 0x9123683E: case 0x01021994: return true;
        default: return false;
    }
}

struct KeptTags {
    std::pair<uint64_t, uint64_t> key;
    FileStamp dbf, lvx, memo;
    uint32_t count = 0, counter = 0;
    // The journal's entries the tags hold; whether it could be read (its seals then tell what
    // was written since).
    uint32_t journal = 0;
    bool journal_read = false;
    uint16_t header_length = 0, record_length = 0;
    std::vector<FieldDef> layout;
    std::vector<std::unique_ptr<Tag>> tags;
    size_t entries = 0;
};

// Most recently kept first; at most kKeptTables tables and kKeptEntries entries in all.
constexpr size_t kKeptTables = 16;
constexpr size_t kKeptEntries = size_t(1) << 20;
// The records a closing keys again at most, to keep a tag.
constexpr size_t kKeyedAtClosing = 64;

std::list<KeptTags>& kept() {
    static std::list<KeptTags> k;
    return k;
}

// What this process's own last write left of a table's files, by the table file's identity:
// it outlives the table object (a table closed and opened again while other tables pushed its
// tags out of those kept), for the kOwnWrites tables written last.
struct OwnWrite {
    std::pair<uint64_t, uint64_t> key;
    FileStamp dbf, lvx, memo;
};
constexpr size_t kOwnWrites = 64;

std::mutex& own_mutex() {
    static std::mutex m;
    return m;
}

std::list<OwnWrite>& own_writes() {  // the table written last first
    static std::list<OwnWrite> w;
    return w;
}

OwnWrite own_write_of(std::pair<uint64_t, uint64_t> key) {
    std::lock_guard<std::mutex> lock(own_mutex());
    for (const OwnWrite& w : own_writes())
        if (w.key == key) return w;
    return OwnWrite{key, {}, {}, {}};
}

bool same_def(const TagDef& a, const TagDef& b) {
    return same_name(a.name, b.name) && a.expression == b.expression && a.descending == b.descending && a.collation == b.collation;
}

}  // namespace

void Table::keep_tags() {
    if (temporary_ || generation_ != 0 || key_ino_ == 0 || index_fault_) return;
    if (std::none_of(tags_.begin(), tags_.end(), [](const TagSlot& s) { return s.tag && s.tag->size() > 0; })) return;
    // The files' times first, then what others committed taken in: the tags kept hold at least
    // what the files held then.
    KeptTags k;
    k.key = {key_dev_, key_ino_};
    k.dbf = file_stamp(path_);
    k.lvx = file_stamp(sibling_path(path_, ".lvx"));
    if (memo_.is_open()) k.memo = file_stamp(memo_.path());
    const OwnWrite own = own_write_of(k.key);
    auto as_left = [](const FileStamp& now, const FileStamp& own) { return settled(now) || (own.exists && now == own); };
    if (!k.dbf.exists || k.dbf.dev != key_dev_ || k.dbf.ino != key_ino_ || !as_left(k.memo, own.memo)) return;
    // The table file (and its journal) as the last commit that sealed the journal left them, its
    // times read at once after its write, as this process's own are.
    if ((!as_left(k.dbf, own.dbf) || !as_left(k.lvx, own.lvx)) &&
        !as_last_sealed(Times{int64_t(k.dbf.size), k.dbf.ctime_s, k.dbf.ctime_ns}))
        return;
    if (!local_file_system(path_) || !sync().ok()) return;
    auto source = [this](uint32_t r, std::string& buf) { return read(r, buf); };
    for (auto& s : tags_) {
        // The few records changed or appended since the tag's last use (this process's own
        // save, what the others committed) are keyed again; a tag with more to key is not kept
        // (closing builds nothing), nor one whose records were not checked since it was taken
        // over.
        if (s.tag && s.check == 0 && s.tag->to_key(count_) > 0 &&
            (s.tag->to_key(count_) > kKeyedAtClosing || !s.tag->refresh(count_, source).ok()))
            s.tag.reset();
        if (s.tag && (!s.tag->current() || s.tag->size() != count_ || s.check != 0)) s.tag.reset();
        if (s.tag) k.entries += s.tag->size();
    }
    if (k.entries > kKeptEntries) return;
    k.count = count_;
    k.counter = counter_;
    k.journal = journal_pos_;
    k.journal_read = journal_fd_ >= 0 && !index_fault_;
    k.header_length = schema().header_length();
    k.record_length = schema().record_length();
    k.layout = schema().defs();
    for (auto& s : tags_)
        if (s.tag) k.tags.push_back(std::move(s.tag));
    if (k.tags.empty()) return;
    auto& all = kept();
    all.remove_if([&](const KeptTags& o) { return o.key == k.key; });
    all.push_front(std::move(k));
    size_t entries = 0, n = 0;
    for (auto it = all.begin(); it != all.end();) {
        entries += it->entries;
        if (++n > kKeptTables || entries > kKeptEntries) it = all.erase(it);
        else ++it;
    }
}

// Read at once after this process wrote the table (and its journal or memo): what the files
// look like as its own write left them.
void Table::note_own_write(bool table, bool journal, bool memo) {
    if (temporary_ || key_ino_ == 0) return;
    FileStamp dbf, lvx, mem;
    if (table) dbf = file_stamp(path_, dbf_.fd());
    // Without an open index file the write left none: the stamp of a missing file, found without
    // looking the name up in the folder at every write.
    if (journal && journal_fd_ >= 0) lvx = file_stamp(std::string(), journal_fd_);
    if (memo && memo_.is_open()) mem = file_stamp(memo_.path());
    const std::pair<uint64_t, uint64_t> key{key_dev_, key_ino_};
    std::lock_guard<std::mutex> lock(own_mutex());
    auto& all = own_writes();
    auto it = std::find_if(all.begin(), all.end(), [&](const OwnWrite& w) { return w.key == key; });
    if (it == all.end()) {
        all.push_front(OwnWrite{key, {}, {}, {}});
        if (all.size() > kOwnWrites) all.pop_back();
    } else if (it != all.begin()) {
        all.splice(all.begin(), all, it);
    }
    OwnWrite& w = all.front();
    if (table) w.dbf = dbf;
    if (journal) w.lvx = lvx;
    if (memo) w.memo = mem;
}

void Table::adopt_kept_tags() {
    auto& all = kept();
    auto it = std::find_if(all.begin(), all.end(), [&](const KeptTags& o) { return o.key == std::make_pair(key_dev_, key_ino_); });
    if (it == all.end()) return;
    KeptTags k = std::move(*it);
    all.erase(it);
    if (index_fault_) return;
    const bool memo_same = memo_.is_open() ? file_stamp(memo_.path()) == k.memo : !k.memo.exists;
    const bool unchanged = count_ == k.count && counter_ == k.counter && file_stamp(path_) == k.dbf &&
                           file_stamp(sibling_path(path_, ".lvx")) == k.lvx && memo_same;
    const bool same_layout = schema().header_length() == k.header_length && schema().record_length() == k.record_length &&
                             schema().defs() == k.layout;
    // Written since only by sealed commits of copies of the program, one after the other from
    // the file as it was kept to the file as it is: the tags are taken over, the records those
    // commits changed keyed again at the first use, and those they appended keyed then too.
    std::vector<uint32_t> named;
    uint32_t journal_end = 0;
    const FileStamp& d = k.dbf;
    const bool sealed = !unchanged && k.journal_read && count_ >= k.count && same_layout &&
                        sealed_since(k.journal, Times{int64_t(d.size), d.ctime_s, d.ctime_ns}, named,
                                     journal_end);
    // Records appended since otherwise (the count grew, no edit was committed through the
    // change counter, the layout is the same): the tags are taken over on condition that the
    // old records are still as they were keyed, which their first use checks (an exclusive
    // session's edits and another program's writes move no counter).
    const bool appended = !unchanged && !sealed && count_ >= k.count && counter_ == k.counter && same_layout;
    if (!unchanged && !sealed && !appended) return;
    if (sealed) journal_pos_ = journal_end;
    for (auto& s : tags_)
        for (auto& tag : k.tags)
            if (tag && !s.tag && same_def(tag->def(), s.def)) {
                // A key that may read more than its record's bytes (an expression, a memo) is
                // taken over after appends only while the memo file is unchanged too.
                const int column = tag->column();
                const bool record_only = column >= 0 && column < schema().field_count() && !schema().field(column).memo();
                if (!unchanged && !memo_same && !record_only) break;
                auto key = compile_key(schema(), s.def.expression);
                if (!key.ok()) break;
                tag->set_key(std::move(*key));
                s.tag = std::move(tag);
                s.check = appended ? k.count : 0;
                for (uint32_t r : named) s.tag->mark(r);
            }
}

Result<uint32_t> Table::identity(Locker* locker) {
    std::string b;
    VEXO_TRY(dbf_.read_header_bytes(kIdentityOffset, 4, b));
    uint32_t id = le32(b.data());
    if (id) return id;
    if (!writable_) return read_only_error();
    if (locker) VEXO_TRY(locker->lock(lockbyte::kStamp, 1, true, lock_wait_ms(), schema().where()));
    Status st = dbf_.read_header_bytes(kIdentityOffset, 4, b);
    if (st.ok()) id = le32(b.data());
    if (st.ok() && id == 0) {
        // Drawn anew each time: a forked process must not draw its parent's number.
        std::random_device random;
        while (id == 0) id = uint32_t(random());
        char w[4];
        put32(w, id);
        st = dbf_.write_header_bytes(kIdentityOffset, std::string_view(w, 4));
    }
    if (locker) locker->unlock(lockbyte::kStamp, 1);
    if (!st.ok()) return st.error();
    return id;
}

Status Table::end_dead_edit() {
    if (exclusive_ || !writable_) return {};
    uint32_t c, k;
    VEXO_TRY(dbf_.header_words(c, k));
    if (!(k & 1)) return {};
    VEXO_TRY(dbf_.write_counter(k + 1));
    ++edits_;
    return {};
}

Status Table::flush() {
    VEXO_TRY(dbf_.flush());
    if (memo_.is_open()) VEXO_TRY(memo_.flush());
    return {};
}

void Table::hold_reads(bool on) {
    if (dbf_.local()) return;
    if (!on) {
        held_->fetch_sub(1);
        return;
    }
    held_->fetch_add(1);
    dbf_.revalidate();
    if (memo_.is_open()) revalidate(memo_.path());
}

void install_opening_hook(const std::function<OpeningHook(const OpeningHook& below)>& over) {
    std::lock_guard<std::mutex> g(hook_mutex());
    hook_slot() = std::make_shared<const OpeningHook>(over(*hook_slot()));
}

Result<Table::Opened> Table::open(const std::string& path, OpenMode mode) {
    bool exclusive = mode == OpenMode::Exclusive;
    // The layers above see to the folder first (table.h OpeningHook); their error keeps the
    // table closed.
    if (auto hook = opening_hook(); hook->before_open) {
        const std::string resolved = resolve_nocase(path);
        VEXO_TRY(hook->before_open(folder_of(resolved), file_name_of(resolved)));
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string resolved = resolve_nocase(path);
        auto locker = Locker::open(resolved, mode != OpenMode::ReadOnly);
        if (!locker.ok()) return locker.error();
        std::string name = file_name_of(resolved);
        if (auto st = locker->lock(lockbyte::kUse, 1, exclusive, lock_wait_ms(), "A(z) " + name + " tábla"); !st.ok()) {
            if (st.error().kind != ErrorKind::Locked) return st.error();
            return Error(ErrorKind::Locked, exclusive ? "A(z) " + name + " tábla nem nyitható meg kizárólagos használatra: más is használja"
                                                      : "A(z) " + name + " táblát más kizárólagosan használja");
        }
        // A table file replaced (renamed over) since we opened it: start again with the new one.
        struct stat st;
        if (::stat(resolved.c_str(), &st) != 0 || uint64_t(st.st_ino) != locker->inode()) continue;
        auto key = std::make_pair(uint64_t(st.st_dev), uint64_t(st.st_ino));
        std::shared_ptr<Table> table = registry()[key].lock();
        if (!table) {
            table.reset(new Table());
            VEXO_TRY(table->load(resolved));
            if (table->dbf_.inode() != locker->inode()) continue;
            table->key_dev_ = key.first;
            table->key_ino_ = key.second;
            table->adopt_kept_tags();
            registry()[key] = table;
            // What writers of its files killed on the way left, at its first opening here.
            if (!exclusive) remove_stale_work_files(resolved, true);
        }
        Opened out;
        out.table = table;
        if (exclusive) {
            table->exclusive_ = std::move(*locker);
            table->renew_journal();
            remove_stale_work_files(resolved);
        } else {
            locker->track(table->held_);
            out.locker = std::move(*locker);
        }
        return out;
    }
    return Error(ErrorKind::Locked, "A(z) " + file_name_of(path) + " tábla nem nyitható meg: közben többször kicserélték");
}

std::string work_file_name(const std::string& final_path) {
    static unsigned counter = 0;
    return final_path + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

Result<Locker> Table::new_locker() const {
    auto l = Locker::open(path_, writable_);
    if (!l.ok()) return l.error();
    VEXO_TRY(l->lock(lockbyte::kUse, 1, false, lock_wait_ms(), schema().where()));
    l->track(held_);
    return l;
}

Status Table::load(const std::string& path) {
    // Writable whenever the file allows it, whatever the first cursor's mode: the table
    // object serves the cursors that come later too.
    path_ = path;
    bool writable = true;
    auto dbf = DbfFile::open(path, true);
    if (!dbf.ok() && dbf.error().kind == ErrorKind::Io) {
        readonly_errno_ = dbf.error().sys_errno ? dbf.error().sys_errno : EACCES;
        dbf = DbfFile::open(path, false);
        writable = false;
    }
    if (!dbf.ok()) return dbf.error();
    dbf_ = std::move(*dbf);
    dbf_.set_held(held_);
    writable_ = writable;
    if (schema().has_memo()) {
        std::string mp = sibling_path(path, schema().memo_kind() == MemoKind::Dbt ? ".dbt" : ".fpt");
        auto memo = MemoFile::open(mp, schema().memo_kind(), writable_);
        if (!memo.ok()) return memo.error();
        memo_ = std::move(*memo);
    }
    count_ = dbf_.records();
    uint32_t header_count = 0;
    VEXO_TRY(dbf_.header_words(header_count, counter_));
    return load_tag_defs();
}

Table::~Table() {
    closing_ = true;
    keep_tags();
    unregister();
    if (journal_fd_ >= 0) ::close(journal_fd_);
    if (temporary_ && exclusive_) {
        std::string memo = memo_.is_open() ? memo_.path() : std::string();
        dbf_ = DbfFile();
        memo_ = MemoFile();
        ::unlink(path_.c_str());
        if (!memo.empty()) ::unlink(memo.c_str());
        for (const char* ext : {".lvx", ".cdx", ".fpt", ".dbt"}) {
            std::string p = sibling_path(path_, ext);
            ::unlink(p.c_str());
        }
    }
}

void Table::unregister() {
    auto& r = registry();
    auto it = r.find({key_dev_, key_ino_});
    if (it != r.end() && (it->second.expired() || it->second.lock().get() == this)) r.erase(it);
}

Result<Schema> Table::disk_schema() const {
    std::string header;
    VEXO_TRY(dbf_.read_header_bytes(0, schema().header_length(), header));
    return Schema::parse(header, schema().file_name());
}

// ---- change journal and tag definitions ----

Error Table::damaged_index(const std::string& detail) const {
    return Error(ErrorKind::Format, "A(z) " + file_name_of(sibling_path(path_, ".lvx")) + " indexfájl hibás (" + detail +
                                        "): a tábla indexeit újra kell építeni");
}

Status Table::index_status() const {
    if (index_fault_) return *index_fault_;
    return {};
}

// A journal without definitions, written whole under a work name and renamed into place, so
// that nobody ever finds it half-written (an empty file is what a full disk would leave).
Status Table::create_journal(const std::string& p) {
    remove_stale_work_files(path_, !exclusive(), true);  // those of writers killed before
    std::string tmp = work_file_name(p);
    int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem hozható létre", e);
    }
    char h[kJournalHeader];
    std::memcpy(h, kMagic, 8);
    std::memset(h + 8, 0, 8);
    int err = write_all(fd, h, sizeof h, 0);
    ::close(fd);
    if (!err && ::rename(tmp.c_str(), p.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem hozható létre", err);
    }
    return {};
}

Status Table::open_journal(bool create) {
    if (journal_fd_ >= 0) return {};
    std::string p = sibling_path(path_, ".lvx");
    bool make = create && writable_;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Beside a table of a shared folder: never through a link, only a regular file.
        auto opened = safe::open_file(p, writable_);
        if (!opened) {
            const Error& e = opened.error();
            if (e.kind == ErrorKind::Io) return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem nyitható meg", e.sys_errno);
            if (e.kind != ErrorKind::NotFound) return e;
            if (!make) return Error(ErrorKind::NotFound, "nincs változásnapló", ENOENT);
            VEXO_TRY(create_journal(p));
            continue;
        }
        const int fd = opened->release();
        char h[kJournalHeader];
        ssize_t n = ::pread(fd, h, sizeof h, 0);
        int err = errno;
        if (n == 0) {
            // Empty: it held no definitions; written anew at the first edit.
            ::close(fd);
            if (!make) return Error(ErrorKind::NotFound, "üres változásnapló");
            VEXO_TRY(create_journal(p));
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem olvasható", err);
        }
        if (n != ssize_t(sizeof h) || std::memcmp(h, kMagic, 8) != 0) {
            ::close(fd);
            return damaged_index("ismeretlen a tartalma");
        }
        journal_fd_ = fd;
        return {};
    }
    return damaged_index("nem hozható létre");
}

Status Table::load_tag_defs() {
    tags_.clear();
    journal_absent_ = false;
    journal_pos_ = 0;
    index_fault_.reset();
    auto opened = open_journal(false);
    if (!opened.ok()) {
        // No index file (or an empty one): no tags. Anything else the tags cannot come from.
        if (opened.error().kind != ErrorKind::NotFound) index_fault_ = opened.error();
        return {};
    }
    auto fail = [&](Error e) {
        ::close(journal_fd_);
        journal_fd_ = -1;
        index_fault_ = std::move(e);
        return Status();
    };
    char h[kJournalHeader];
    struct stat st;
    if (::pread(journal_fd_, h, sizeof h, 0) != ssize_t(sizeof h) || ::fstat(journal_fd_, &st) != 0) return fail(damaged_index("nem olvasható"));
    uint32_t defs_len = le32(h + 12);
    if (kJournalHeader + uint64_t(defs_len) > uint64_t(st.st_size)) return fail(damaged_index("csonka"));
    std::string defs(defs_len, '\0');
    std::vector<TagDef> parsed;
    if (::pread(journal_fd_, defs.data(), defs_len, kJournalHeader) != ssize_t(defs_len) || !decode_defs(defs, parsed))
        return fail(damaged_index("az indexek leírása olvashatatlan"));
    for (auto& d : parsed) tags_.push_back(TagSlot{std::move(d), nullptr});
    journal_pos_ = le32(h + 8);
    return {};
}

// In exclusive use nobody else reads the journal: it starts afresh (a count damaged by another
// program with it); an empty index file, which held no definitions, goes.
void Table::renew_journal() {
    if (journal_fd_ >= 0) {
        char zero[4] = {0, 0, 0, 0};
        (void)write_all(journal_fd_, zero, 4, 8);
        journal_pos_ = 0;
        note_own_write(false, true, false);
        return;
    }
    if (index_fault_ || !writable_) return;
    std::string p = sibling_path(path_, ".lvx");
    struct stat st;
    if (::stat(p.c_str(), &st) == 0 && st.st_size == 0) ::unlink(p.c_str());
}

Status Table::save_tag_defs() {
    // Written as a new file renamed into place: a crash leaves the old definitions or the new.
    std::string p = sibling_path(path_, ".lvx");
    remove_stale_work_files(path_, !exclusive(), true);  // those of writers killed before
    std::string tmp = work_file_name(p);
    std::string defs = encode_defs(tag_defs());
    std::string buf(kJournalHeader, '\0');
    std::memcpy(buf.data(), kMagic, 8);
    put32(buf.data() + 12, uint32_t(defs.size()));
    buf += defs;
    int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem hozható létre", e);
    }
    int err = write_all(fd, buf.data(), buf.size(), 0);
    if (!err && ::fsync(fd) != 0) err = errno;
    ::close(fd);
    if (!err && ::rename(tmp.c_str(), p.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem írható", err);
    }
    if (journal_fd_ >= 0) ::close(journal_fd_);
    journal_fd_ = -1;
    journal_pos_ = 0;
    index_fault_.reset();
    VEXO_TRY(open_journal(false));
    note_own_write(false, true, false);
    // The definitions under their name on the disk (the new file's data went before its rename).
    return sync_folder_of(p);
}

// Notes the record numbers in the journal (under the commit lock, before the records are
// written): after the last entry, then the count of entries. `before` is the count it had;
// with `here` at or above 0, that count goes into recnos[here] as it is written.
Status Table::write_journal(std::vector<uint32_t> recnos, uint32_t& before, int here) {
    VEXO_TRY(open_journal(true));
    // The index file's name for a message only: looked up (a folder listing where the case of the
    // name differs) only when something fails, not at every commit.
    auto name = [this] { return file_name_of(sibling_path(path_, ".lvx")); };
    char h[kJournalHeader];
    struct stat st;
    ssize_t got = ::pread(journal_fd_, h, sizeof h, 0);
    if (got < 0 || ::fstat(journal_fd_, &st) != 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + name() + " indexfájl nem olvasható", e);
    }
    if (got != ssize_t(sizeof h)) return damaged_index("csonka");
    uint32_t entries = le32(h + 8);
    uint64_t base = kJournalHeader + uint64_t(le32(h + 12));
    if (base > uint64_t(st.st_size)) return damaged_index("csonka");
    // A count past the file's end (damaged by another program): the journal starts again; the
    // readers, seeing the count go back, re-key all their records.
    if (base + uint64_t(entries) * 4 > uint64_t(st.st_size)) entries = 0;
    if (here >= 0) recnos[size_t(here)] = entries;
    std::string buf(recnos.size() * 4, '\0');
    for (size_t i = 0; i < recnos.size(); ++i) put32(buf.data() + 4 * i, recnos[i]);
    if (int e = write_all(journal_fd_, buf.data(), buf.size(), off_t(base + uint64_t(entries) * 4)))
        return os_error(ErrorKind::Io, "A(z) " + name() + " indexfájl nem írható", e);
    char cnt[4];
    put32(cnt, entries + uint32_t(recnos.size()));
    if (int e = write_all(journal_fd_, cnt, 4, 8)) return os_error(ErrorKind::Io, "A(z) " + name() + " indexfájl nem írható", e);
    before = entries;
    return {};
}

Status Table::read_journal_since() {
    if (journal_fd_ < 0 && !open_journal(false).ok()) {
        mark_all_tags();
        return {};
    }
    if (!dbf_.local()) revalidate(sibling_path(path_, ".lvx"));
    char h[kJournalHeader];
    if (::pread(journal_fd_, h, sizeof h, 0) != ssize_t(sizeof h) || std::memcmp(h, kMagic, 8) != 0) {
        mark_all_tags();
        return {};
    }
    uint32_t entries = le32(h + 8);
    if (entries < journal_pos_) {
        mark_all_tags();
        journal_pos_ = entries;
        return {};
    }
    if (entries == journal_pos_) return {};
    off_t base = off_t(kJournalHeader + le32(h + 12));
    size_t n = entries - journal_pos_;
    std::string buf(n * 4, '\0');
    if (n > (size_t(1) << 24) || ::pread(journal_fd_, buf.data(), buf.size(), base + off_t(journal_pos_) * 4) != ssize_t(buf.size())) {
        mark_all_tags();
    } else {
        for (size_t i = 0; i < n; ++i) {
            const uint32_t w = le32(buf.data() + 4 * i);
            if (w == kSealMark) i += kSealWords - 1;  // a commit's seal: no record of it
            else mark_tags(w);
        }
    }
    journal_pos_ = entries;
    return {};
}

Table::Times Table::dbf_times() const {
    const FileStamp f = file_stamp(path_, dbf_.fd());
    return {int64_t(f.size), f.ctime_s, f.ctime_ns};
}

bool Table::as_last_sealed(const Times& times) {
    if (journal_fd_ < 0 || index_fault_) return false;
    char h[kJournalHeader];
    if (::pread(journal_fd_, h, sizeof h, 0) != ssize_t(sizeof h) || std::memcmp(h, kMagic, 8) != 0) return false;
    const uint32_t entries = le32(h + 8);
    if (entries < kSealWords) return false;
    char w[kSealWords * 4];
    const off_t at = off_t(kJournalHeader + le32(h + 12)) + off_t(entries - kSealWords) * 4;
    if (::pread(journal_fd_, w, sizeof w, at) != ssize_t(sizeof w)) return false;
    if (le32(w) != kSealMark || le32(w + 4) > entries - kSealWords) return false;
    Times after{};
    for (size_t k = 0; k < after.size(); ++k)
        after[k] = int64_t(uint64_t(le32(w + 4 * (2 + kTimes + 2 * k))) | uint64_t(le32(w + 4 * (2 + kTimes + 2 * k + 1))) << 32);
    return after == times;
}

void Table::seal_journal(Locker* locker, bool holds_commit, uint32_t start, const Times& before) {
    if (!locker || exclusive_ || index_fault_ || !dbf_.local()) return;
    // No index file: no tags to keep. Its absence is remembered: a tag is made only in exclusive
    // use, so none appears while the table is open shared (another user's edit may write a journal
    // of no tags meanwhile, which this process opens as it reads that edit), and a commit need not
    // look the name up in the folder again (commit() takes no times for a seal that cannot follow).
    if (journal_fd_ < 0) {
        if (journal_absent_) return;
        if (Status st = open_journal(false); !st.ok()) {
            journal_absent_ = st.error().kind == ErrorKind::NotFound && st.error().sys_errno == ENOENT;
            return;
        }
    }
    // Appends alone are written without the commit lock: the seal takes it for its moment,
    // so that it never comes between another commit's entries and its seal. Where it cannot be
    // had at once, the commit goes unsealed (a kept tag is then checked, not taken over).
    if (!holds_commit && !locker->try_lock(lockbyte::kCommit, 1, true)) return;
    const Times after = dbf_times();
    std::vector<uint32_t> words{kSealMark, start};
    for (const Times* t : {&before, &after})
        for (int64_t v : *t) {
            words.push_back(uint32_t(uint64_t(v)));
            words.push_back(uint32_t(uint64_t(v) >> 32));
        }
    // Appends alone have no entries of their own: theirs begin where the seal goes. A seal that
    // cannot be written leaves the commit unsealed.
    uint32_t at = 0;
    if (write_journal(words, at, holds_commit ? -1 : 1).ok() && journal_pos_ == at)
        journal_pos_ = at + uint32_t(words.size());  // our own entries need no reading
    if (!holds_commit) locker->unlock(lockbyte::kCommit, 1);
}

bool Table::sealed_since(uint32_t from, const Times& kept, std::vector<uint32_t>& named, uint32_t& end) {
    if (journal_fd_ < 0 || index_fault_) return false;
    char h[kJournalHeader];
    if (::pread(journal_fd_, h, sizeof h, 0) != ssize_t(sizeof h) || std::memcmp(h, kMagic, 8) != 0) return false;
    const uint32_t entries = le32(h + 8);
    if (entries < from || entries - from > (uint32_t(1) << 20)) return false;
    const size_t n = entries - from;
    std::string buf(n * 4, '\0');
    const off_t base = off_t(kJournalHeader + le32(h + 12));
    if (n > 0 && ::pread(journal_fd_, buf.data(), buf.size(), base + off_t(from) * 4) != ssize_t(buf.size())) return false;
    auto times_at = [&](size_t i) {
        Times t{};
        for (size_t k = 0; k < t.size(); ++k)
            t[k] = int64_t(uint64_t(le32(buf.data() + 4 * (i + 2 * k))) | uint64_t(le32(buf.data() + 4 * (i + 2 * k + 1))) << 32);
        return t;
    };
    // Each commit's entries begin where the one before it sealed, and it found the file as the
    // one before left it (the first one: as it was kept).
    Times prev = kept;
    uint32_t run = from;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t w = le32(buf.data() + 4 * i);
        if (w != kSealMark) {
            named.push_back(w);
            continue;
        }
        if (i + kSealWords > n || le32(buf.data() + 4 * (i + 1)) != run || times_at(i + 2) != prev) return false;
        prev = times_at(i + 2 + kTimes);
        i += kSealWords - 1;
        run = from + uint32_t(i + 1);
    }
    // Entries after the last seal (a commit under way, or one left unsealed), or a write since
    // the last seal: not a chain of sealed commits.
    if (run != entries || prev != dbf_times()) return false;
    end = entries;
    return true;
}

void Table::mark_tags(uint32_t recno) {
    for (auto& s : tags_)
        if (s.tag) s.tag->mark(recno);
}

void Table::mark_all_tags() {
    for (auto& s : tags_)
        if (s.tag) s.tag->mark_all();
}

Status Table::after_change() {
    auto hook = opening_hook();
    if (!hook->after_change) {
        hook_watch_ = false;
        return {};
    }
    return hook->after_change(folder_of(path_), file_name_of(path_), hook_watch_);
}

Status Table::sync() {
    if (exclusive_) return {};
    dbf_.refresh_if_stale();
    uint32_t c, k;
    if (!dbf_.read_words(c, k)) return dbf_.header_words(c, k);
    if ((c != count_ || k != counter_ || hook_watch_) && !closing_) {
        // Another process committed: the layers above see to it before the change is taken in
        // (table.h OpeningHook).
        VEXO_TRY(after_change());
        if (!dbf_.read_words(c, k)) return dbf_.header_words(c, k);
    }
    if (c != count_) {
        if (c < count_) mark_all_tags();  // only a foreign program shrinks a table that is open shared
        auto usable = dbf_.map_records(c);
        if (!usable.ok()) return usable.error();
        count_ = *usable;
    }
    if (k != counter_) {
        counter_ = k;
        VEXO_TRY(read_journal_since());
    }
    return {};
}

Result<Record> Table::read(uint32_t recno, std::string& buf, const Record::MemoOverlay* overlay) const {
    uint64_t stamp;
    Error e;
    if (!copy(recno, buf, stamp, e)) return e;
    return Record(schema(), memo(), buf.data(), recno, overlay);
}

// The copy is this thread's scratch buffer: the value returned owns its text.
template <class F>
static Result<Value> value_of(const Table& t, uint32_t recno, F field) {
    thread_local std::string buf;
    auto r = t.read(recno, buf);
    if (!r) return r.error();
    return r->get(field);
}

Result<Value> Table::value(uint32_t recno, int field) const { return value_of(*this, recno, field); }
Result<Value> Table::value(uint32_t recno, std::string_view name) const { return value_of(*this, recno, name); }

bool Table::copy(uint32_t recno, std::string& buf, uint64_t& stamp, Error& error) const {
    if (recno == 0 || recno > count_) {
        error = Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(recno) + ". rekordja");
        return false;
    }
    buf.resize(schema().record_length());
    uint32_t counter = 0;
    if (!dbf_.copy_record(recno, buf.data(), !exclusive_, &counter, error)) return false;
    stamp = exclusive_ ? edits_ : uint64_t(edits_) << 32 | counter;
    return true;
}

Status Table::read_run(uint32_t first, uint32_t n, std::string& buf) const {
    if (first == 0 || n > count_ || first > count_ - n + 1)
        return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(uint64_t(first) + n - 1) + ". rekordja");
    buf.resize(size_t(n) * schema().record_length());
    Error e;
    if (!dbf_.copy_records(first, n, buf.data(), !exclusive_, nullptr, e)) return e;
    return {};
}

Status Table::read_into(uint32_t recno, char* out) const {
    if (recno == 0 || recno > count_) return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(recno) + ". rekordja");
    Error e;
    if (!dbf_.copy_record(recno, out, !exclusive_, nullptr, e)) return e;
    return {};
}

Status Table::read_slices(uint32_t first, uint32_t n, size_t from, size_t width, char* out) const {
    if (first == 0 || n > count_ || first > count_ - n + 1)
        return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(uint64_t(first) + n - 1) + ". rekordja");
    if (from + width > schema().record_length()) return Error(ErrorKind::Invalid, schema().where() + ": a rekordon túli rész");
    Error e;
    if (!dbf_.copy_slices(first, n, from, width, out, !exclusive_, e)) return e;
    return {};
}

uint64_t Table::stamp() const {
    if (exclusive_) return edits_;
    uint32_t c, k;
    if (!dbf_.read_words(c, k)) return UINT64_MAX;
    return uint64_t(edits_) << 32 | k;
}

// ---- writes ----

Error Table::read_only_error() const {
    if (readonly_errno_) return os_error(ErrorKind::Io, schema().where() + " nem írható", readonly_errno_);
    return Error(ErrorKind::Io, schema().where() + " csak olvasható");
}

Result<uint32_t> Table::write_memo(Locker* locker, std::string_view data, bool binary) {
    if (!memo_.is_open()) return Error(ErrorKind::Invalid, schema().where() + ": nincs memófájlja");
    if (!writable_) return read_only_error();
    if (locker) VEXO_TRY(locker->lock(lockbyte::kMemo, 1, true, lock_wait_ms(), "A(z) " + file_name_of(memo_.path()) + " memófájl"));
    auto block = memo_.append(data, binary);
    if (block) note_own_write(false, false, true);
    if (locker) locker->unlock(lockbyte::kMemo, 1);
    return block;
}

Status Table::lock_commit(Locker& locker, int wait_ms) {
    return locker.lock(lockbyte::kCommit, 1, true, wait_ms, schema().where());
}

void Table::unlock_commit(Locker& locker) { locker.unlock(lockbyte::kCommit, 1); }

// Fills in the autoincrement fields of the n new records in `block` from the counters in the
// header and writes the counters on; `old_counters` keeps what they were, for an undo.
Status Table::number_appends(std::string& block, size_t n, std::vector<std::pair<size_t, std::string>>& old_counters) {
    size_t rl = schema().record_length();
    for (auto& f : schema().fields()) {
        if (!f.autoinc_step) continue;
        size_t at = 32 + 32 * size_t(f.autoinc_descriptor) + 19;
        std::string cur;
        VEXO_TRY(dbf_.read_header_bytes(at, 4, cur));
        uint32_t next = le32(cur.data());
        for (size_t i = 0; i < n; ++i, next += f.autoinc_step)
            VEXO_TRY(schema().encode(f, Value(int64_t(int32_t(next))), block.data() + i * rl));
        char b[4];
        put32(b, next);
        old_counters.emplace_back(at, cur);
        VEXO_TRY(dbf_.write_header_bytes(at, std::string_view(b, 4)));
    }
    return {};
}

Result<uint32_t> Table::commit(Locker* locker, const std::vector<std::pair<uint32_t, std::string>>& edits,
                               const std::vector<std::string_view>& appends) {
    if (!writable_) return read_only_error();
    if (edits.empty() && appends.empty()) return uint32_t(0);
    const size_t rl = schema().record_length();
    const bool journaled = locker && !edits.empty();
    // The changed records as they are, to put back if the commit cannot be finished (nobody
    // else writes them: the writer holds their locks).
    std::vector<std::string> old(edits.size());
    for (size_t i = 0; i < edits.size(); ++i) {
        uint32_t r = edits[i].first;
        if (r == 0 || r > count_) return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::to_string(r) + ". rekordja");
        old[i].resize(rl);
        VEXO_TRY(dbf_.read_record(r, old[i].data(), false));
    }
    uint32_t n = count_;  // the new records come after record n
    if (!appends.empty() && !exclusive_) {
        uint32_t k;
        VEXO_TRY(dbf_.header_words(n, k));
    }
    // The file as this commit finds it, for its seal. Not looked at where none can follow (as
    // seal_journal decides; an edit's journal entries open the index file, or make it).
    const bool may_seal = locker && !exclusive_ && !index_fault_ && dbf_.local() && (journal_fd_ >= 0 || !journal_absent_);
    const Times found = journaled || may_seal ? dbf_times() : Times{};
    // Told to the others first, so that nothing is written that they could not learn of. An
    // index file that cannot be read holds no journal: the others, finding it so, re-key all.
    uint32_t journal_before = 0, counter_before = 0, counter_odd = 0;
    if (journaled) {
        std::vector<uint32_t> recnos;
        for (auto& e : edits) recnos.push_back(e.first);
        if (!index_fault_) VEXO_TRY(write_journal(recnos, journal_before));
        uint32_t c;
        VEXO_TRY(dbf_.header_words(c, counter_before));
        counter_odd = counter_before + 1 + (counter_before & 1);
        VEXO_TRY(dbf_.write_counter(counter_odd));
    } else if (!edits.empty() && exclusive_ && !exclusive_counted_) {
        // Exclusive use journals nothing: its first edit moves the counter (to the next even
        // value), so that tags another process kept see it whatever the file's times say.
        const uint32_t next = counter_ + 2 - (counter_ & 1);
        VEXO_TRY(dbf_.write_counter(next));
        counter_ = next;
        exclusive_counted_ = true;
    }
    Status st;
    for (auto& [r, image] : edits) {
        st = dbf_.write_record(r, image);
        if (!st.ok()) break;
    }
    bool appended = false;
    std::vector<std::pair<size_t, std::string>> old_counters;
    if (st.ok() && !appends.empty()) {
        std::string block;
        block.reserve(appends.size() * rl + 1);
        for (auto a : appends) block.append(a);
        block.push_back(0x1A);
        appended = true;
        st = number_appends(block, appends.size(), old_counters);
        if (st.ok()) st = dbf_.write_records_from(n + 1, block);
    }
    // The header last: the count makes the new records visible, the even counter ends the edit.
    uint32_t total = n + uint32_t(appends.size());
    if (st.ok()) {
        if (!appends.empty() && journaled) st = dbf_.write_count_and_counter(total, counter_odd + 1);
        else if (!appends.empty()) st = dbf_.write_count(total);
        else if (journaled) st = dbf_.write_counter(counter_odd + 1);
    }
    if (!st.ok()) {
        // Undone: the new records cut off, the changed ones as they were, the edit ended (the
        // readers re-key the journaled records and find them as they were).
        if (appended) {
            (void)dbf_.cut_back(n);
            for (auto& [at, bytes] : old_counters) (void)dbf_.write_header_bytes(at, bytes);
        }
        for (size_t i = 0; i < edits.size(); ++i) (void)dbf_.write_record(edits[i].first, old[i]);
        if (journaled) (void)dbf_.write_counter(counter_odd + 1);
        if (!edits.empty()) ++edits_;
        return st.error();
    }
    if (!edits.empty()) ++edits_;
    for (auto& e : edits) mark_tags(e.first);
    // Our own change needs no re-keying when nobody else wrote in between.
    if (journaled && !index_fault_ && counter_before == counter_ && journal_before == journal_pos_) {
        counter_ = counter_odd + 1;
        journal_pos_ = journal_before + uint32_t(edits.size());
    }
    seal_journal(locker, journaled, journal_before, found);
    note_own_write(true, true, false);
    if (appends.empty()) return uint32_t(0);
    auto mapped = dbf_.map_records(total, true);
    if (!mapped.ok()) return mapped.error();
    count_ = std::max(count_, *mapped);
    return n + 1;
}

Result<uint32_t> Table::committed_count() const {
    if (exclusive_) return count_;
    uint32_t n, k;
    VEXO_TRY(dbf_.header_words(n, k));
    return n;
}

// ---- tags ----

std::vector<TagDef> Table::tag_defs() const {
    std::vector<TagDef> out;
    for (auto& s : tags_) out.push_back(s.def);
    return out;
}

Status Table::add_tag(const TagDef& def, KeyFunction key) {
    if (!exclusive_) return Error(ErrorKind::Locked, schema().where() + ": index csak kizárólagos használatban készíthető");
    if (def.name.empty() || def.name.size() > 10) return Error(ErrorKind::Invalid, schema().where() + ": hibás indexnév: \"" + def.name + "\"");
    int column = -1;
    if (!key) {
        auto compiled = compile_key(schema(), def.expression);
        if (!compiled.ok()) return compiled.error();
        key = std::move(*compiled);
        column = schema().find(def.expression);
    }
    auto tag = std::make_unique<Tag>(def, std::move(key), column);
    VEXO_TRY(tag->refresh(count_, [this](uint32_t r, std::string& buf) { return read(r, buf); }));
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const TagSlot& s) { return same_name(s.def.name, def.name); });
    if (it != tags_.end()) *it = TagSlot{def, std::move(tag)};
    else tags_.push_back(TagSlot{def, std::move(tag)});
    return save_tag_defs();
}

Status Table::remove_tag(std::string_view name) {
    if (!exclusive_) return Error(ErrorKind::Locked, schema().where() + ": index csak kizárólagos használatban törölhető");
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const TagSlot& s) { return same_name(s.def.name, name); });
    if (it == tags_.end()) {
        if (index_fault_) return *index_fault_;
        return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::string(name) + " nevű indexe");
    }
    tags_.erase(it);
    return save_tag_defs();
}

Status Table::remove_all_tags() {
    if (!exclusive_) return Error(ErrorKind::Locked, schema().where() + ": az indexek csak kizárólagos használatban törölhetők");
    tags_.clear();
    if (journal_fd_ >= 0) ::close(journal_fd_);
    journal_fd_ = -1;
    journal_pos_ = 0;
    for (const char* ext : {".lvx", ".cdx"}) {
        std::string p = sibling_path(path_, ext);
        if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
            int e = errno;
            return os_error(ErrorKind::Io, "A(z) " + file_name_of(p) + " indexfájl nem törölhető", e);
        }
    }
    index_fault_.reset();
    return sync_folder_of(path_);
}

Result<Tag*> Table::ready_tag(std::string_view name) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const TagSlot& s) { return same_name(s.def.name, name); });
    if (it == tags_.end()) {
        if (index_fault_) return *index_fault_;
        return Error(ErrorKind::NotFound, schema().where() + ": nincs " + std::string(name) + " nevű indexe");
    }
    if (!it->tag) {
        auto key = compile_key(schema(), it->def.expression);
        if (!key.ok()) return key.error();
        it->tag = std::make_unique<Tag>(it->def, std::move(*key), schema().find(it->def.expression));
    }
    VEXO_TRY(sync());
    auto source = [this](uint32_t r, std::string& buf) { return read(r, buf); };
    if (it->check != 0) {
        // Kept across appends: used on only when the records it keyed are unchanged.
        const uint32_t check = it->check;
        it->check = 0;
        auto runs = [this](uint32_t first, uint32_t n, std::string& buf) { return read_run(first, n, buf); };
        if (!it->tag->same_records(check, schema().record_length(), runs)) {
            auto key = compile_key(schema(), it->def.expression);
            if (!key.ok()) {
                it->tag.reset();
                return key.error();
            }
            it->tag = std::make_unique<Tag>(it->def, std::move(*key), schema().find(it->def.expression));
        }
    }
    VEXO_TRY(it->tag->refresh(count_, source));
    return it->tag.get();
}

// ---- rewrites ----

// A rename that a client refuses while the file is open (ETXTBSY, EBUSY) is tried again for a
// short while: the closes of our descriptors may reach the server a moment later.
static int rename_when_closed(const std::string& from, const std::string& to) {
    for (int attempt = 0;; ++attempt) {
        if (::rename(from.c_str(), to.c_str()) == 0) return 0;
        if ((errno != ETXTBSY && errno != EBUSY) || attempt == 40) return errno;
        ::usleep(5000);
    }
}

int Table::rename_closed(const std::string& temp, Locker& temp_locker) {
    // Every descriptor of ours on the two files goes first, the old file's exclusive use with
    // them for that moment; exclusive use is taken again at once, of the file then in place.
    dbf_ = DbfFile();
    memo_ = MemoFile();
    temp_locker = Locker();
    exclusive_.reset();
    int err = rename_when_closed(temp, path_);
    auto l = Locker::open(path_, true);
    if (!l.ok()) return err ? err : (l.error().sys_errno ? l.error().sys_errno : EIO);
    if (!l->try_lock(lockbyte::kUse, 1, true)) {
        // Another user opened the table in that moment: it is no longer ours alone.
        (void)load(path_);
        return err ? err : EBUSY;
    }
    if (err) {
        // Not renamed: the table goes on with its old file.
        exclusive_ = std::move(*l);
        (void)load(path_);
        return err;
    }
    temp_locker = std::move(*l);
    return 0;
}

Status Table::replace_file(const std::string& temp, Locker temp_locker, const std::string& memo_temp) {
    if (!exclusive_) return Error(ErrorKind::Locked, schema().where() + " csak kizárólagos használatban cserélhető");
    const std::string memo_path = memo_.is_open() ? memo_.path() : std::string();
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        int e = errno;
        if (e == ETXTBSY || e == EBUSY) e = rename_closed(temp, temp_locker);
        if (e) return os_error(ErrorKind::Io, schema().where() + " nem cserélhető ki", e);
    }
    // The new file under the table's name on the disk before its memo file is replaced (the old
    // table's records name blocks of the old memo file). A flush that fails leaves the new file in
    // place all the same: the table goes on with it, and the error says so at the end.
    Status durable = sync_folder_of(path_);
    if (!memo_temp.empty() && !memo_path.empty() && ::rename(memo_temp.c_str(), memo_path.c_str()) != 0) {
        int e = errno;
        if (e == ETXTBSY || e == EBUSY) {
            memo_ = MemoFile();
            e = rename_when_closed(memo_temp, memo_path);
        }
        if (e) return os_error(ErrorKind::Io, "A(z) " + file_name_of(memo_path) + " memófájl nem cserélhető ki", e);
    }
    if (durable.ok() && !memo_temp.empty() && !memo_path.empty()) durable = sync_folder_of(memo_path);
    // The new file is ours exclusively already; the old one's lock goes with the old file.
    // Our last descriptors and mapping of the old file go on a thread of their own: their
    // closing frees the old file's blocks and pages, which nothing here waits for.
    std::optional<Locker> old_lock = std::move(exclusive_);
    exclusive_ = std::move(temp_locker);
    unregister();
    auto dbf = DbfFile::open(path_, true);
    if (!dbf.ok()) return dbf.error();
    DbfFile old_dbf = std::move(dbf_);
    dbf_ = std::move(*dbf);
    dbf_.set_held(held_);
    try {
        std::thread([f = std::move(old_dbf), l = std::move(old_lock)]() mutable {
            f = DbfFile();
            l.reset();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: they were closed here, as the lambda went.
    }
    memo_ = MemoFile();
    if (schema().has_memo()) {
        auto memo = MemoFile::open(sibling_path(path_, schema().memo_kind() == MemoKind::Dbt ? ".dbt" : ".fpt"), schema().memo_kind(), true);
        if (!memo.ok()) return memo.error();
        memo_ = std::move(*memo);
    }
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) {
        key_dev_ = uint64_t(st.st_dev);
        key_ino_ = uint64_t(st.st_ino);
        registry()[{key_dev_, key_ino_}] = weak_from_this();
    }
    count_ = dbf_.records();
    uint32_t header_count = 0;
    VEXO_TRY(dbf_.header_words(header_count, counter_));
    ++generation_;
    ++edits_;
    // The tags are taken again; their definitions stay, unless a key column is gone.
    std::vector<TagSlot> kept;
    for (auto& s : tags_) {
        if (compile_key(schema(), s.def.expression).ok()) kept.push_back(TagSlot{s.def, nullptr});
    }
    bool dropped = kept.size() != tags_.size();
    tags_ = std::move(kept);
    if (dropped) VEXO_TRY(save_tag_defs());
    renew_journal();
    if (!durable.ok())
        return Error(ErrorKind::Io, schema().where() + " új változata a helyére került, de " + durable.error().message +
                                        ": egy áramszünet után a régi változat állhat a helyén",
                     durable.error().sys_errno);
    return {};
}

}  // namespace vexo::table
