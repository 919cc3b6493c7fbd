#include "platform/swap/swap.h"

#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/durable.h"
#include "platform/core/path.h"
#include "platform/core/syserror.h"
#include "platform/table/lock.h"
#include "platform/table/structure.h"

namespace vexo::swap {

namespace fs = std::filesystem;
using table::Cursor;
using table::Locker;
using table::OpenMode;

namespace {

// The extensions of a table's own files, the table itself last: its memo and index files
// are in place before the table they belong to.
constexpr const char* kTableFiles[] = {".fpt", ".dbt", ".lvx", ".cdx", ".dbf"};
constexpr const char* kJournalHead = "LVCSERE 1";
// What a commit that failed after its last rename says (in_place() knows it by this).
constexpr const char* kInPlace = "Az új fájlok a helyükre kerültek; a program a következő indításakor befejezi a cserét.";
// An empty work folder is one whose run has just made it, or died making it; one that old is
// surely not being made any more.
constexpr auto kUnfinishedAge = std::chrono::minutes(10);

std::function<void(size_t)>& step_hook() {
    static std::function<void(size_t)> hook;
    return hook;
}

void step(size_t n) {
    if (step_hook()) step_hook()(n);
}

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ends_with_nocase(const std::string& s, std::string_view ext) {
    return s.size() >= ext.size() && lower(s.substr(s.size() - ext.size())) == ext;
}

bool present(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

bool same_file(const fs::path& a, const fs::path& b) {
    struct stat x, y;
    return ::lstat(a.c_str(), &x) == 0 && ::lstat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool is_regular(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file's data on the disk.
Status sync_file(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (int e = errno; fd < 0) return os_error(ErrorKind::Io, "A(z) " + p.string() + " nem írható lemezre", e);
    int rc = ::fsync(fd);
    int e = errno;
    ::close(fd);
    if (rc != 0) return os_error(ErrorKind::Io, "A(z) " + p.string() + " nem írható lemezre", e);
    return {};
}

// A folder's entries on the disk.
Status sync_folder(const fs::path& p) {
    if (int e = flush_folder(p.string())) return os_error(ErrorKind::Io, "A(z) " + p.string() + " mappa nem írható lemezre", e);
    return {};
}

// The deepest first: a folder's entries are on the disk before its own name is (a power cut
// between leaves it unnamed, never named and empty).
Status sync_folders(const std::set<fs::path>& folders) {
    std::vector<fs::path> order(folders.begin(), folders.end());
    std::stable_sort(order.begin(), order.end(), [](const fs::path& a, const fs::path& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    for (const fs::path& f : order) VEXO_TRY(sync_folder(f));
    return {};
}

// Every folder from `from` up to `top` (both included; `from` inside `top`), whose names a step
// relies on.
void folders_up_to(fs::path from, const fs::path& top, std::set<fs::path>& out) {
    for (;;) {
        out.insert(from);
        if (from == top || !from.has_relative_path() || from.parent_path() == from) return;
        from = from.parent_path();
    }
}

Status rename_file(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + from.filename().string() + " nem helyezhető át ide: " + to.string(), e);
    }
    return {};
}

// One step of the journal: the target (relative to the root) gets the staged file (relative
// to the work folder), or is removed when there is none. Its old file goes to "regi/<n>".
struct Entry {
    std::string target;
    std::string staged;  // empty: a removal
};

fs::path backup_of(const fs::path& work, size_t i) { return work / "regi" / std::to_string(i); }

// Carries out one entry; repeating it after any part of it was done does the rest.
Status apply_entry(const fs::path& root, const fs::path& work, size_t i, const Entry& e, std::set<fs::path>& folders) {
    fs::path target = root / e.target;
    fs::path backup = backup_of(work, i);
    if (!e.staged.empty()) {
        fs::path staged = work / e.staged;
        if (!present(staged)) return {};  // already in place
        // The folders made for it: each one's name on the disk with the rename (its parent flushed).
        fs::path missing = target.parent_path();
        while (!present(missing) && missing.has_relative_path() && missing.parent_path() != missing) {
            folders.insert(missing.parent_path());
            missing = missing.parent_path();
        }
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return os_error(ErrorKind::Io, "A(z) " + target.parent_path().string() + " mappa nem hozható létre", ec.value());
        if (present(target) && !present(backup)) VEXO_TRY(rename_file(target, backup));
        VEXO_TRY(rename_file(staged, target));
    } else if (present(target) && !present(backup)) {
        VEXO_TRY(rename_file(target, backup));
    } else if (present(target) && same_file(target, backup)) {
        // Moved aside before a power cut that kept the old file's new name but not the removal
        // of its old one: the same file under both, and the target goes now.
        if (::unlink(target.c_str()) != 0) return os_error(ErrorKind::Io, "A(z) " + target.string() + " nem törölhető", errno);
    }
    folders.insert(target.parent_path());
    return {};
}

// Undoes entry i (in whatever part it was done); false when a rename was refused.
bool undo_entry(const fs::path& root, const fs::path& work, size_t i, const Entry& e) {
    fs::path target = root / e.target;
    fs::path backup = backup_of(work, i);
    bool ok = true;
    if (!e.staged.empty()) {
        fs::path staged = work / e.staged;
        if (!present(staged) && present(target)) ok = ::rename(target.c_str(), staged.c_str()) == 0 && ok;
    }
    if (present(backup)) ok = ::rename(backup.c_str(), target.c_str()) == 0 && ok;
    return ok;
}

std::string journal_text(const std::vector<Entry>& entries) {
    std::string out = std::string(kJournalHead) + "\n" + std::to_string(entries.size()) + "\n";
    for (auto& e : entries) out += (e.staged.empty() ? "T\t" + e.target : "P\t" + e.target + "\t" + e.staged) + "\n";
    return out + "VEGE\n";
}

Result<std::vector<Entry>> parse_journal(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    auto bad = [&] { return Error(ErrorKind::Format, "A(z) " + path.string() + " csere-napló sérült"); };
    if (!std::getline(in, line) || line != kJournalHead) return bad();
    if (!std::getline(in, line)) return bad();
    size_t n = 0;
    try {
        n = std::stoul(line);
    } catch (...) {
        return bad();
    }
    std::vector<Entry> out;
    for (size_t i = 0; i < n; ++i) {
        if (!std::getline(in, line) || line.size() < 3 || line[1] != '\t') return bad();
        Entry e;
        std::string rest = line.substr(2);
        if (line[0] == 'P') {
            size_t tab = rest.find('\t');
            if (tab == std::string::npos) return bad();
            e.target = rest.substr(0, tab);
            e.staged = rest.substr(tab + 1);
        } else if (line[0] == 'T') {
            e.target = rest;
        } else {
            return bad();
        }
        // Only paths below their folders: a journal never sends a file elsewhere.
        for (const std::string* p : {&e.target, &e.staged}) {
            fs::path q(*p);
            if (q.is_absolute()) return bad();
            for (auto& part : q)
                if (part == "..") return bad();
        }
        if (e.target.empty()) return bad();
        out.push_back(std::move(e));
    }
    if (!std::getline(in, line) || line != "VEGE") return bad();
    return out;
}

Status write_journal(const fs::path& work, const std::vector<Entry>& entries) {
    fs::path tmp = work / "naplo.uj";
    std::string text = journal_text(entries);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (int e = errno; fd < 0) return os_error(ErrorKind::Io, "A csere naplója nem hozható létre", e);
    int e = table::write_all(fd, text.data(), text.size(), 0);
    if (!e && ::fsync(fd) != 0) e = errno;
    ::close(fd);
    if (e) return os_error(ErrorKind::Io, "A csere naplója nem írható", e);
    VEXO_TRY(rename_file(tmp, work / "naplo"));
    return sync_folder(work);
}

// Exclusive use of a table by its use lock alone (no reading of the file).
Result<Locker> lock_table(const fs::path& path, const std::string& name) {
    auto l = Locker::open(path.string(), true);
    if (!l) return l.error();
    VEXO_TRY(l->lock(table::lockbyte::kUse, 1, true, table::lock_wait_ms(), "A(z) " + name + " tábla"));
    return l;
}

std::function<std::string(const fs::path&)>& folder_namer() {
    static std::function<std::string(const fs::path&)> namer;
    return namer;
}

// A table as the user knows it: "mgnyil.dbf (ABCD ügyfél 2014. évi könyvelése)".
std::string user_name(const fs::path& root, const std::string& rel) {
    const fs::path p = root / rel;
    const std::string file = p.filename().string();
    const std::string folder = folder_namer() && p.has_parent_path() ? folder_namer()(p.parent_path()) : std::string();
    return folder.empty() ? file : file + " (" + folder + ")";
}

Error in_use(const fs::path& root, const std::string& rel) {
    return Error(ErrorKind::Locked, "A(z) " + user_name(root, rel) +
                                        " táblát most más is használja, ezért a művelet nem kezdhető el (semmi sem "
                                        "változott). Kérje meg, hogy lépjen ki a könyvelésből, majd próbálja újra!");
}

// Carries out a journal whose run has ended: the targets held for exclusive use meanwhile.
Status finish(const fs::path& root, const fs::path& work, const std::vector<Entry>& entries) {
    std::vector<Locker> holds;
    for (auto& e : entries) {
        fs::path t = root / e.target;
        if (!ends_with_nocase(e.target, ".dbf") || !is_regular(t)) continue;
        auto l = lock_table(t, e.target);
        if (!l) {
            if (l.error().kind == ErrorKind::Locked)
                return Error(ErrorKind::Locked, "Egy félbeszakadt adatcsere nem fejezhető be, mert a(z) " + user_name(root, e.target) +
                                                    " táblát más használja. A program a mappa következő megnyitásakor "
                                                    "újra megpróbálja.");
            return l.error();
        }
        holds.push_back(std::move(*l));
    }
    std::set<fs::path> folders{work / "regi"};
    for (size_t i = 0; i < entries.size(); ++i) VEXO_TRY(apply_entry(root, work, i, entries[i], folders));
    return sync_folders(folders);
}

// The bytes of a file into a new one.
Status copy_bytes(const fs::path& from, const fs::path& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (int e = errno; in < 0) return os_error(ErrorKind::Io, "A(z) " + from.filename().string() + " nem olvasható", e);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (int e = errno; out < 0) {
        ::close(in);
        return os_error(ErrorKind::Io, "A(z) " + to.string() + " nem hozható létre", e);
    }
    Status st;
    for (;;) {
        ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0) break;
        if (n < 0) {
            int e = errno;
            // A file system that cannot copy in the kernel: by reading and writing.
            if (e == EXDEV || e == ENOSYS || e == EOPNOTSUPP || e == EINVAL) {
                char buf[1 << 16];
                for (;;) {
                    ssize_t r = ::read(in, buf, sizeof buf);
                    if (r == 0) break;
                    if (r < 0 || ::write(out, buf, size_t(r)) != r) {
                        st = os_error(ErrorKind::Io, "A(z) " + to.string() + " nem írható", errno);
                        break;
                    }
                }
            } else {
                st = os_error(ErrorKind::Io, "A(z) " + to.string() + " nem írható", e);
            }
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0 && st.ok()) st = os_error(ErrorKind::Io, "A(z) " + to.string() + " nem írható", errno);
    return st;
}

void remove_tree(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
}

// A work folder removed with its lock file last: a run killed while it removes its own folder
// leaves the lock file, which its death unlocks, so that the next recovery sees a dead run's
// folder and removes the rest at once.
void remove_work(const fs::path& work) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(work, ec)) {
        const std::string n = e.path().filename().string();
        if (n != "zar" && n != "zar.uj") remove_tree(e.path());
    }
    ::unlink((work / "zar.uj").c_str());
    ::unlink((work / "zar").c_str());
    ::rmdir(work.c_str());
}

// The lock file just made and not yet locked by its run is left alone for this long.
constexpr auto kFreshLock = std::chrono::seconds(60);

}  // namespace

// ---------------------------------------------------------------------------------------

struct FileSwap::Impl {
    enum class Kind { Table, RemoveTable, File, RemoveFile, Folder };
    struct Step {
        Kind kind;
        std::string rel;
    };

    fs::path root;   // canonical
    fs::path work;   // root / ".lvcsere-XXXXXX"
    Locker zar;      // held while the run lives
    std::map<std::string, Cursor> cursors;  // held tables, by lower-case relative path
    std::map<std::string, Locker> locks;    // held by their lock alone (unreadable tables)
    std::vector<Step> plan;
    bool committed = false;
    bool keep_work = false;  // a journal that recovery must finish
    bool keep_old = false;   // the old files stay in "regi" after the commit, for undo()
    std::vector<Entry> done; // the commit's entries, while the old files are kept

    fs::path staging() const { return work / "uj"; }

    // The path relative to the root, with the case of the existing components; an error for a
    // path outside the root.
    Result<std::string> rel_of(const std::string& path, bool root_itself = false) const {
        std::string resolved = resolve_nocase(path);
        fs::path p = fs::absolute(resolved).lexically_normal();
        std::error_code ec;
        fs::path c = fs::weakly_canonical(p, ec);
        if (ec) c = p;
        fs::path rel = c.lexically_relative(root);
        bool outside = rel.empty() || (rel == "." && !root_itself) || rel.is_absolute();
        for (auto& part : rel) outside = outside || part == "..";
        std::string s = rel.generic_string();
        if (outside || s.find('\t') != std::string::npos || s.find('\n') != std::string::npos)
            return Error(ErrorKind::Invalid, "A(z) " + path + " nem az adatkönyvtárban van, ezért nem cserélhető");
        return s;
    }

    Status add_step(Kind kind, const std::string& target) {
        auto rel = rel_of(target, kind == Kind::Folder);
        if (!rel) return rel.error();
        plan.push_back({kind, *rel});
        return {};
    }

    void release() {
        cursors.clear();
        locks.clear();
    }
};

FileSwap::FileSwap(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
FileSwap::FileSwap(FileSwap&&) noexcept = default;
FileSwap& FileSwap::operator=(FileSwap&&) noexcept = default;

FileSwap::~FileSwap() {
    if (!d_) return;
    d_->release();
    if (!d_->keep_work) remove_work(d_->work);
}

const fs::path& FileSwap::root() const { return d_->root; }
bool FileSwap::committed() const { return d_->committed; }

Result<FileSwap> FileSwap::begin(const fs::path& root) {
    auto impl = std::make_unique<Impl>();
    std::error_code ec;
    impl->root = fs::canonical(root, ec);
    if (ec) return os_error(ErrorKind::NotFound, "Az adatkönyvtár (" + root.string() + ") nem érhető el", ec.value());
    // A dead run's journal is finished first; one that cannot be finished now would, finished
    // later, put its files over this run's: no run begins while it waits.
    if (auto done = recover(impl->root); !done) return done.error();
    std::string tmpl = (impl->root / (std::string(kWorkPrefix) + "XXXXXX")).string();
    if (int e = errno; !::mkdtemp(tmpl.data()))
        return os_error(ErrorKind::Io, "Az adatkönyvtárban nem hozható létre munkamappa", e);
    impl->work = tmpl;
    // The lock file is locked under another name and then renamed, before anything else goes
    // into the folder: a "zar" that exists is always locked while its run lives, and a folder
    // that holds anything else without one is a dead run's.
    fs::path zar_new = impl->work / "zar.uj";
    int fd = ::open(zar_new.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    int e = errno;
    if (fd < 0) {
        remove_work(impl->work);
        return os_error(ErrorKind::Io, "Az adatkönyvtárban nem hozható létre munkamappa", e);
    }
    ::close(fd);
    auto zar = Locker::open(zar_new.string(), true);
    if (!zar || !zar->try_lock(0, 1, true) || ::rename(zar_new.c_str(), (impl->work / "zar").c_str()) != 0) {
        int why = errno;
        remove_work(impl->work);
        return os_error(ErrorKind::Io, "A munkamappa nem zárolható", why);
    }
    impl->zar = std::move(*zar);
    fs::create_directories(impl->work / "uj", ec);
    if (!ec) fs::create_directories(impl->work / "regi", ec);
    if (ec) {
        remove_work(impl->work);
        return os_error(ErrorKind::Io, "Az adatkönyvtárban nem hozható létre munkamappa", ec.value());
    }
    return FileSwap(std::move(impl));
}

Status FileSwap::hold(const std::vector<std::string>& tables) {
    std::vector<std::string> taken;
    auto undo = [&] {
        for (auto& k : taken) {
            d_->cursors.erase(k);
            d_->locks.erase(k);
        }
    };
    for (const std::string& t : tables) {
        auto rel = d_->rel_of(t);
        if (!rel) {
            undo();
            return rel.error();
        }
        std::string key = lower(*rel);
        if (d_->cursors.count(key) || d_->locks.count(key)) continue;
        fs::path path = d_->root / *rel;
        if (!is_regular(path)) continue;
        auto c = Cursor::open(path.string(), OpenMode::Exclusive);
        if (c) {
            d_->cursors.emplace(key, std::move(*c));
            taken.push_back(key);
            continue;
        }
        if (c.error().kind != ErrorKind::Locked) {
            // A table that cannot be read is held by its lock, so that it can be replaced.
            auto l = lock_table(path, *rel);
            if (l) {
                d_->locks.emplace(key, std::move(*l));
                taken.push_back(key);
                continue;
            }
            if (l.error().kind != ErrorKind::Locked) {
                undo();
                return l.error();
            }
        }
        undo();
        return in_use(d_->root, *rel);
    }
    return {};
}

bool FileSwap::held(const std::string& table) const {
    auto rel = d_->rel_of(table);
    if (!rel) return false;
    std::string key = lower(*rel);
    return d_->cursors.count(key) || d_->locks.count(key);
}

Result<Cursor> FileSwap::open_held(const std::string& table) const {
    auto rel = d_->rel_of(table);
    if (!rel) return rel.error();
    auto it = d_->cursors.find(lower(*rel));
    if (it == d_->cursors.end()) {
        if (d_->locks.count(lower(*rel)))
            return Error(ErrorKind::Format, "A(z) " + *rel + " tábla sérült, nem olvasható");
        return Error(ErrorKind::NotFound, "A(z) " + *rel + " tábla nincs a művelet kizárólagos használatában");
    }
    return it->second.again();
}

Error FileSwap::for_user(const Error& e) const { return d_ ? swap::for_user(d_->root, e) : e; }

bool in_place(const Error& e) { return e.message.find(kInPlace) != std::string::npos; }

Error for_user(const fs::path& root_path, const Error& e) {
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(fs::absolute(root_path), ec);
    const std::string root = (ec ? root_path : canon).string();
    std::string m = e.message;
    for (size_t at = m.find(kWorkPrefix); at != std::string::npos; at = m.find(kWorkPrefix, at)) {
        // The work folder's name runs to the next separator.
        size_t to = at + std::strlen(kWorkPrefix);
        while (to < m.size() && m[to] != '/' && m[to] != ' ' && m[to] != ')') ++to;
        // The path reaches back to the root (as the run names it), or to the blank, quote or
        // bracket before it.
        size_t from = at;
        if (at > root.size() && m.compare(at - root.size() - 1, root.size() + 1, root + "/") == 0)
            from = at - root.size() - 1;
        else
            while (from > 0 && std::string_view(" \"'(").find(m[from - 1]) == std::string_view::npos) --from;
        for (const char* part : {"/uj", "/regi"})
            if (m.compare(to, std::strlen(part), part) == 0) {
                to += std::strlen(part);
                break;
            }
        std::string place = root;
        if (to < m.size() && m[to] == '/') ++to, place += "/";
        m.replace(from, to - from, place);
        at = from + place.size();
    }
    return Error(e.kind, std::move(m), e.sys_errno);
}

Result<std::string> FileSwap::staged(const std::string& target) {
    auto rel = d_->rel_of(target);
    if (!rel) return rel.error();
    fs::path p = d_->staging() / *rel;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (ec) return os_error(ErrorKind::Io, "A(z) " + target + " új változatának helye nem hozható létre", ec.value());
    return p.string();
}

Result<std::string> FileSwap::staged_folder(const std::string& target_folder) {
    auto rel = d_->rel_of(target_folder, true);
    if (!rel) return rel.error();
    fs::path p = d_->staging() / *rel;
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) return os_error(ErrorKind::Io, "A(z) " + target_folder + " mappa új változatának helye nem hozható létre", ec.value());
    return p.string();
}

Status FileSwap::stage_copy(const std::string& source, const std::string& target) {
    auto dest = staged(target);
    if (!dest) return dest.error();
    auto copy = [&]() -> Status {
        if (held(source)) {
            // Nobody else writes a held table: its files are copied as they are (the memo with it).
            std::string from = resolve_nocase(source);
            VEXO_TRY(copy_bytes(from, *dest));
            for (const char* ext : {".fpt", ".dbt"}) {
                std::string memo = sibling_path(from, ext);
                if (is_regular(memo)) VEXO_TRY(copy_bytes(memo, sibling_path(*dest, ext)));
            }
            return {};
        }
        auto c = Cursor::open(source, OpenMode::ReadOnly);
        if (!c) return c.error();
        table::CopyOptions all;
        all.keep_deleted = true;
        return table::copy_to(*c, *dest, all);
    };
    Status st = copy();
    return st.ok() ? st : Status(for_user(st.error()));
}

Status FileSwap::put_table(const std::string& target) { return d_->add_step(Impl::Kind::Table, target); }
Status FileSwap::remove_table(const std::string& target) { return d_->add_step(Impl::Kind::RemoveTable, target); }
Status FileSwap::put_file(const std::string& target) { return d_->add_step(Impl::Kind::File, target); }
Status FileSwap::remove_file(const std::string& target) { return d_->add_step(Impl::Kind::RemoveFile, target); }
Status FileSwap::replace_folder(const std::string& target_folder) {
    return d_->add_step(Impl::Kind::Folder, target_folder);
}

Status FileSwap::commit() {
    Impl& d = *d_;
    if (d.committed) return Error(ErrorKind::Invalid, "A csere már megtörtént");
    const fs::path staging = d.staging();

    // The folders whose entries the journal relies on: made durable before it is written.
    std::set<fs::path> named{d.root, d.work, d.work / "regi", staging};
    // The plan as single files.
    std::vector<Entry> entries;
    std::set<std::string> targets;
    auto add = [&](const fs::path& target_abs, const fs::path& staged_abs) -> Status {
        std::string t = target_abs.lexically_normal().lexically_relative(d.root).generic_string();
        if (!targets.insert(lower(t)).second) return {};
        Entry e{t, staged_abs.empty() ? std::string()
                                      : staged_abs.lexically_normal().lexically_relative(d.work).generic_string()};
        entries.push_back(std::move(e));
        return {};
    };
    for (const Impl::Step& s : d.plan) {
        fs::path target = d.root / s.rel;
        fs::path staged = staging / s.rel;
        switch (s.kind) {
            case Impl::Kind::Table:
            case Impl::Kind::RemoveTable: {
                if (s.kind == Impl::Kind::Table && !is_regular(staged))
                    return Error(ErrorKind::NotFound, "A(z) " + s.rel + " új változata nem készült el");
                for (const char* ext : kTableFiles) {
                    fs::path t = sibling_path(target.string(), ext);
                    fs::path st = sibling_path(staged.string(), ext);
                    if (s.kind == Impl::Kind::Table && is_regular(st))
                        VEXO_TRY(add(present(t) ? t : target.parent_path() / st.filename(), st));
                    else if (present(t))
                        VEXO_TRY(add(t, {}));
                }
                break;
            }
            case Impl::Kind::File:
                if (!is_regular(staged)) return Error(ErrorKind::NotFound, "A(z) " + s.rel + " új változata nem készült el");
                VEXO_TRY(add(target, staged));
                break;
            case Impl::Kind::RemoveFile:
                if (present(target)) VEXO_TRY(add(target, {}));
                break;
            case Impl::Kind::Folder: {
                std::map<std::string, fs::path> fresh;  // staged files by lower-case name
                std::error_code ec;
                if (fs::is_directory(staged, ec))
                    for (auto& f : fs::directory_iterator(staged, ec))
                        if (is_regular(f.path())) fresh[lower(f.path().filename().string())] = f.path();
                if (fs::is_directory(target, ec))
                    for (auto& f : fs::directory_iterator(target, ec)) {
                        struct stat st;
                        if (::lstat(f.path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
                        auto it = fresh.find(lower(f.path().filename().string()));
                        if (it != fresh.end()) {
                            VEXO_TRY(add(f.path(), it->second));
                            fresh.erase(it);
                        } else {
                            VEXO_TRY(add(f.path(), {}));
                        }
                    }
                // A folder the set makes is made with the renames of its files (apply_entry); one
                // made empty, here.
                const bool empty = fresh.empty();
                for (auto& [name, p] : fresh) VEXO_TRY(add(target / p.filename(), p));
                if (empty && !fs::is_directory(target, ec)) {
                    for (fs::path up = target; !present(up) && up.has_relative_path() && up.parent_path() != up; up = up.parent_path())
                        named.insert(up.parent_path());
                    fs::create_directories(target, ec);
                    if (ec) return os_error(ErrorKind::Io, "A(z) " + s.rel + " mappa nem hozható létre", ec.value());
                }
                break;
            }
        }
    }

    // Every table that is replaced or removed in exclusive use, all or none.
    std::vector<std::string> tables;
    for (auto& e : entries)
        if (ends_with_nocase(e.target, ".dbf") && is_regular(d.root / e.target)) tables.push_back((d.root / e.target).string());
    VEXO_TRY(hold(tables));

    // The new tables locked, so that nobody opens one before the whole set is in place.
    std::vector<Locker> fresh_locks;
    for (auto& e : entries) {
        if (e.staged.empty()) continue;
        fs::path s = d.work / e.staged;
        if (ends_with_nocase(e.staged, ".dbf")) {
            auto l = Locker::open(s.string(), true);
            if (!l) return l.error();
            if (!l->try_lock(table::lockbyte::kUse, 1, true))
                return Error(ErrorKind::Locked, "A(z) " + e.target + " új változata még nyitva van");
            fresh_locks.push_back(std::move(*l));
        }
        VEXO_TRY(sync_file(s));
        folders_up_to(s.parent_path(), staging, named);
    }
    // The staged files' names, the work folder's own in the root and the folders made for the
    // targets: a journal that outlives a power cut finds every staged file it names.
    VEXO_TRY(sync_folders(named));

    VEXO_TRY(write_journal(d.work, entries));
    d.keep_work = true;  // from here on the journal decides
    step(0);
    std::set<fs::path> folders{d.work / "regi"};
    for (size_t i = 0; i < entries.size(); ++i) {
        Status st = apply_entry(d.root, d.work, i, entries[i], folders);
        if (!st.ok()) {
            bool undone = true;
            std::set<fs::path> back{d.work / "regi"};
            for (size_t j = i + 1; j-- > 0;) {
                undone = undo_entry(d.root, d.work, j, entries[j]) && undone;
                std::error_code ec;
                for (const fs::path& f : {(d.root / entries[j].target).parent_path(),
                                          entries[j].staged.empty() ? fs::path() : (d.work / entries[j].staged).parent_path()})
                    if (!f.empty() && fs::is_directory(f, ec)) back.insert(f);
            }
            // The old set on the disk before the journal goes: else a power cut could leave the
            // renames in part with no journal to finish them.
            if (undone && sync_folders(back).ok() && ::unlink((d.work / "naplo").c_str()) == 0) {
                if (Status gone = sync_folder(d.work); !gone.ok())
                    return Error(st.error().kind, st.error().message + " (semmi sem változott; " + gone.error().message +
                                                      ", ezért egy áramszünet után a program a következő indításakor "
                                                      "mégis befejezheti a cserét)",
                                 st.error().sys_errno);
                d.keep_work = false;
                return Error(st.error().kind, st.error().message + " (semmi sem változott)", st.error().sys_errno);
            }
            return Error(st.error().kind,
                         st.error().message + ". A csere a program következő indításakor fejeződik be.",
                         st.error().sys_errno);
        }
        step(i + 1);
    }
    // Every rename is done: the new set is in place, whatever fails from here on. Its renames on
    // the disk before the journal goes; then the journal's removal, before the run tells done.
    d.committed = true;
    Status durable = sync_folders(folders);
    if (durable.ok() && ::unlink((d.work / "naplo").c_str()) != 0)
        durable = os_error(ErrorKind::Io, "A csere naplója nem törölhető", errno);
    if (durable.ok()) durable = sync_folder(d.work);
    fresh_locks.clear();
    d.release();
    if (d.keep_old) d.done = entries;
    if (!durable.ok()) {
        // The work folder stays: with its journal (when it could not go) the next start finishes
        // the swap again, which changes nothing of the new set; without it, it is removed then.
        return Error(durable.error().kind, durable.error().message + ". " + kInPlace, durable.error().sys_errno);
    }
    d.keep_work = false;
    if (!d.keep_old) remove_work(d.work);
    return {};
}

void FileSwap::keep_old() { d_->keep_old = true; }

Status FileSwap::undo() {
    Impl& d = *d_;
    if (!d.committed || !d.keep_old) return Error(ErrorKind::Invalid, "A csere nem vonható vissza");
    // The old files become the staged ones of a new plan: each goes back over its target; a
    // target the commit added goes.
    std::vector<Impl::Step> plan;
    for (size_t i = 0; i < d.done.size(); ++i) {
        const Entry& e = d.done[i];
        fs::path old = backup_of(d.work, i);
        if (present(old)) {
            fs::path dest = d.staging() / e.target;
            std::error_code ec;
            fs::create_directories(dest.parent_path(), ec);
            if (ec) return os_error(ErrorKind::Io, "A munkamappa nem hozható létre", ec.value());
            VEXO_TRY(rename_file(old, dest));
            plan.push_back({Impl::Kind::File, e.target});
        } else if (!e.staged.empty()) {
            plan.push_back({Impl::Kind::RemoveFile, e.target});
        }
    }
    d.plan = std::move(plan);
    d.done.clear();
    d.committed = false;
    d.keep_old = false;
    return commit();
}

void set_folder_namer(std::function<std::string(const std::filesystem::path& folder)> namer) {
    folder_namer() = std::move(namer);
}

Result<int> recover(const fs::path& root) {
    int finished = 0;
    std::optional<Error> first;
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) return 0;
    std::vector<fs::path> folders;
    for (auto& e : fs::directory_iterator(base, ec)) {
        std::string name = e.path().filename().string();
        struct stat st;
        if (name.rfind(kWorkPrefix, 0) != 0 || ::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        folders.push_back(e.path());
    }
    for (const fs::path& work : folders) {
        fs::path zar = work / "zar";
        if (!is_regular(zar)) {
            // No lock file: a run that dies while it makes its folder (its lock file not yet
            // locked and renamed), or one killed while it removes it (the lock file goes last).
            // A lock file made and not locked by a live run is left alone a while; an empty
            // folder, which a run that has just made it leaves too, until it is old.
            const fs::path zar_uj = work / "zar.uj";
            bool ures = true;
            for (auto& f : fs::directory_iterator(work, ec)) {
                (void)f;
                ures = false;
                break;
            }
            if (is_regular(zar_uj)) {
                auto zl = Locker::open(zar_uj.string(), true);
                auto age = fs::file_time_type::clock::now() - fs::last_write_time(zar_uj, ec);
                if (ec || age < kFreshLock || !zl || !zl->try_lock(0, 1, true)) continue;
                remove_work(work);
            } else if (!ures) {
                remove_work(work);
            } else {
                auto age = fs::file_time_type::clock::now() - fs::last_write_time(work, ec);
                if (!ec && age > kUnfinishedAge) remove_work(work);
            }
            continue;
        }
        auto zl = Locker::open(zar.string(), true);
        if (!zl || !zl->try_lock(0, 1, true)) continue;  // its run is alive (the lock is held to the end)
        fs::path naplo = work / "naplo";
        if (is_regular(naplo)) {
            auto entries = parse_journal(naplo);
            Status st = entries ? finish(base, work, *entries) : Status(entries.error());
            if (!st.ok()) {
                if (!first) first = st.error();
                continue;
            }
            // Its removal on the disk before the old files go: a journal that came back after a
            // power cut would carry out the swap again over what was written since.
            if (::unlink(naplo.c_str()) != 0) continue;
            if (Status gone = sync_folder(work); !gone.ok()) {
                if (!first) first = gone.error();
                continue;
            }
            ++finished;
        }
        remove_work(work);
    }
    if (first) return *first;
    return finished;
}

namespace testing {
void set_step_hook(std::function<void(size_t step)> hook) { step_hook() = std::move(hook); }
}  // namespace testing

}  // namespace vexo::swap
