#include "platform/core/wholefile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <thread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/durable.h"
#include "platform/core/syserror.h"

namespace vexo {

namespace {

namespace fs = std::filesystem;

std::string nem_irhato(const std::string& path) { return "A(z) " + path + " fájl nem írható"; }

// Every byte of `bytes` into `fd`; 0 or the errno (a write that takes nothing is a full disk).
int write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        done += size_t(n);
    }
    return 0;
}

// A work file for the new content of `path`, made from the mkstemp() pattern `temp`, open for
// writing, with the permissions of the file it replaces or those a new file would get.
int open_work_file(const std::string& path, std::string& temp, int& err) {
    // A folder in the file's place is told before anything is written.
    struct stat hely {};
    if (::stat(path.c_str(), &hely) == 0 && S_ISDIR(hely.st_mode)) {
        err = EISDIR;
        return -1;
    }
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        err = errno;
        return -1;
    }
    // mkstemp makes the file 0600; a written file gets the permissions a new file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    if (::fchmod(fd, mode) != 0) {
        err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return -1;
    }
    return fd;
}

bool exists_l(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// The hidden work folders of the many-file writer begin so; each holds the lock file kZar, locked
// for as long as its writer lives.
constexpr std::string_view kMunka = ".vexo-munka-";
constexpr const char* kZar = "zar";
// A work folder being made, before its lock is held: ".vexo-uj-<computer>-<pid>-XXXXXX". One
// that a writer of this computer killed at that moment left goes with the next writer; one of
// another computer's (whose processes cannot be seen from here) once it is a minute old, since
// its writer renames it within moments and tries again when it was taken away.
constexpr std::string_view kUj = ".vexo-uj-";

// This computer's name as the work folders being made carry it: letters and digits.
const std::string& gep() {
    static const std::string nev = [] {
        char h[256] = {0};
        if (::gethostname(h, sizeof h - 1) != 0) return std::string("gep");
        std::string n;
        for (const char* c = h; *c && n.size() < 32; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
        return n.empty() ? std::string("gep") : n;
    }();
    return nev;
}

// Whether the work folder being made named `nev` is a dead writer's of this computer.
bool halott_iro(const std::string& nev) {
    const std::string rest = nev.substr(kUj.size());
    const size_t b = rest.rfind('-');
    if (b == std::string::npos || b == 0) return false;
    const size_t a = rest.rfind('-', b - 1);
    if (a == std::string::npos || rest.substr(0, a) != gep()) return false;
    const std::string pid = rest.substr(a + 1, b - a - 1);
    if (pid.empty() || pid.size() > 9 || !std::all_of(pid.begin(), pid.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const long p = std::stol(pid);
    return p > 0 && p != long(::getpid()) && ::kill(pid_t(p), 0) != 0 && errno == ESRCH;
}

// A work folder's list of the renames its commit has begun, written and flushed before the
// first rename, so that a writer killed among the renames is finished by the next one and the
// folder holds the whole new set. Its first kind: "<work file>\0<target>\0" for each file of
// the folder. Its second kind, after kListaFej: one entry a rename, in their order, a letter
// and two names, each ending in \0: "F<work file>\0<target>\0" a file, "D<folder made>\0<target>\0"
// a folder made by the set, "X<target>\0<where it goes>\0" a file the set removes; targets are
// paths below the folder, work names names in the work folder. Both end with kKeszVege.
constexpr const char* kKesz = "kesz";
constexpr std::string_view kListaFej = "LVWF2\n";
constexpr std::string_view kKeszVege = "\n.\n";

// A name in the work folder.
bool sima_nev(const std::string& n) { return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos; }

// A path below a folder: no empty component, none going up, not from the root.
bool alatta(const std::string& rel) {
    if (rel.empty() || rel.front() == '/') return false;
    for (size_t at = 0; at <= rel.size();) {
        size_t slash = rel.find('/', at);
        if (slash == std::string::npos) slash = rel.size();
        const std::string_view c(rel.data() + at, slash - at);
        if (c.empty() || c == "." || c == "..") return false;
        at = slash + 1;
    }
    return true;
}

// The renames of a dead writer's commit carried out: what is still in the work folder goes to
// its target, a file the set removes goes into the work folder (and with it). A list cut short
// (killed while writing it) is no commit. False when the renames could not be made durable (a
// folder that cannot be flushed): the work folder, and with it the list, stays for the next
// writer, since after a power cut the folders could hold the renames only in part.
bool befejez(const fs::path& dir, const fs::path& mappa) {
    std::ifstream in(dir / kKesz, std::ios::binary);
    if (!in) return true;
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (t.size() < kKeszVege.size() || t.compare(t.size() - kKeszVege.size(), kKeszVege.size(), kKeszVege) != 0) return true;
    t.resize(t.size() - kKeszVege.size());
    const bool uj = t.compare(0, kListaFej.size(), kListaFej) == 0;
    if (uj) t.erase(0, kListaFej.size());
    std::vector<std::string> r;
    for (size_t at = 0; at < t.size();) {
        const size_t nul = t.find('\0', at);
        if (nul == std::string::npos) return true;
        r.push_back(t.substr(at, nul - at));
        at = nul + 1;
    }
    if (r.size() % 2 != 0) return true;
    std::set<std::string> mappak{mappa.string()};
    bool durable = true;
    for (size_t i = 0; i < r.size(); i += 2) {
        char kind = 'F';
        std::string a = r[i], b = r[i + 1];
        if (uj) {
            if (a.empty()) continue;
            kind = a[0];
            a.erase(0, 1);
        } else if (b.find('/') != std::string::npos) {
            continue;  // the first kind names files of the folder only
        }
        if (kind == 'F' || kind == 'D') {
            if (!sima_nev(a) || !alatta(b)) continue;
            const fs::path from = dir / a, to = mappa / b;
            if (exists_l(from.string()) && ::rename(from.c_str(), to.c_str()) == 0) mappak.insert(to.parent_path().string());
        } else if (kind == 'X') {
            if (!alatta(a) || !sima_nev(b)) continue;
            const fs::path target = mappa / a;
            if (exists_l(target.string()) && ::rename(target.c_str(), (dir / b).c_str()) == 0)
                mappak.insert(target.parent_path().string());
        }
    }
    for (const std::string& m : mappak) durable = flush_folder(m) == 0 && durable;
    return durable;
}

// The work folders that writers killed on the way left in `mappa`: one whose lock can be taken
// has no living writer; its commit, if it had begun one, is finished first.
void regi_munkak(const fs::path& mappa) {
    std::error_code ec;
    const auto perce = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (fs::directory_iterator it(mappa, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        const std::string nev = p.filename().string();
        std::error_code ec2;
        if (nev.rfind(kUj, 0) == 0) {
            if (halott_iro(nev)) fs::remove_all(p, ec2);
            else if (const auto t = fs::last_write_time(p, ec2); !ec2 && t < perce) fs::remove_all(p, ec2);
            continue;
        }
        if (nev.rfind(kMunka, 0) != 0) continue;
        const int fd = ::open((p / kZar).c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            // A work folder gets its name with its lock file in it; one without it is what a
            // removal cut short left (its writer killed while it cleared up).
            if (errno == ENOENT) fs::remove_all(p, ec2);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && befejez(p, mappa)) fs::remove_all(p, ec2);
        ::close(fd);
    }
}

}  // namespace

void finish_dead_writers(const std::string& folder) { regi_munkak(folder.empty() ? fs::path(".") : fs::path(folder)); }

// Its work file lies in a locked work folder as those of WholeFiles do, so that what a writer
// killed on the way left goes with the next writer into the folder.
Status write_whole_file(const std::string& path, std::string_view bytes) {
    WholeFiles w;
    VEXO_TRY(w.add(path, bytes));
    return w.commit();
}

WholeFiles::WholeFiles(std::string root) : root_(std::move(root)) {
    if (root_.empty()) root_ = ".";
}

WholeFiles::~WholeFiles() { eldob(); }

// The lists of renames go first once the set is whole (or wholly taken back): a work folder
// whose removal fails on the way is then no set for the next writer to carry out again.
void WholeFiles::lista_el() {
    for (const Munka& m : munkak_)
        if (!m.hagy) ::unlink((m.dir + "/" + kKesz).c_str());
}

void WholeFiles::eldob() {
    if (stream_fd_ >= 0) ::close(stream_fd_);
    stream_fd_ = -1;
    stream_buf_.clear();
    ujak_.clear();
    mappak_.clear();
    for (const Munka& m : munkak_) {
        std::error_code ec;
        if (!m.hagy) fs::remove_all(m.dir, ec);
        ::close(m.zar);
    }
    munkak_.clear();
}

Result<size_t> WholeFiles::munka(const std::string& mappa_nev, const std::string& path) {
    const fs::path mappa = mappa_nev.empty() ? fs::path(".") : fs::path(mappa_nev);
    for (size_t i = 0; i < munkak_.size(); ++i)
        if (munkak_[i].mappa == mappa.string()) return i;
    regi_munkak(mappa);
    // The work folder gets its lock under a name the clearing passes over and only then its
    // own: no other writer ever sees it unlocked.
    int err = 0;
    for (int proba = 0; proba < 3; ++proba) {
        std::string uj = (mappa / (std::string(kUj) + gep() + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(uj.data())) return os_error(ErrorKind::Io, nem_irhato(path), errno);
        const int zar = ::open((fs::path(uj) / kZar).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const std::string dir = (mappa / (std::string(kMunka) + uj.substr(uj.size() - 6))).string();
        if (zar >= 0 && ::flock(zar, LOCK_EX) == 0 && ::rename(uj.c_str(), dir.c_str()) == 0) {
            munkak_.push_back({mappa.string(), dir, zar, false});
            return munkak_.size() - 1;
        }
        err = errno;
        if (zar >= 0) ::close(zar);
        std::error_code ec;
        fs::remove_all(uj, ec);
    }
    return os_error(ErrorKind::Io, nem_irhato(path), err);
}

Result<WholeFiles::Hely> WholeFiles::hely(const std::string& path) {
    Hely h;
    if (root_.empty()) {
        auto m = munka(fs::path(path).parent_path().string(), path);
        if (!m) return m.error();
        h.munka = *m;
        h.rel = fs::path(path).filename().string();
        return h;
    }
    const fs::path root = fs::path(root_).lexically_normal();
    const fs::path rel = fs::path(path).lexically_normal().lexically_relative(root);
    if (!alatta(rel.generic_string()))
        return Error(ErrorKind::Invalid, nem_irhato(path) + ": nem a(z) " + root_ + " mappában van");
    auto m = munka(root.string(), path);
    if (!m) return m.error();
    h.munka = *m;
    h.rel = rel.generic_string();
    // The first folder of the path that is not there is made by the set, in the work folder.
    fs::path cur = root, top;
    for (const fs::path& c : rel.parent_path()) {
        cur /= c;
        std::error_code ec;
        if (!fs::is_directory(cur, ec)) {
            top = cur;
            break;
        }
    }
    if (top.empty()) return h;
    const std::string top_rel = top.lexically_relative(root).generic_string();
    for (const Uj& u : ujak_)
        if (u.kind == 'D' && u.munka == h.munka && u.rel == top_rel) h.standin = u.temp;
    if (h.standin.empty()) {
        Uj d;
        d.kind = 'D';
        d.path = top.string();
        d.rel = top_rel;
        d.munka = h.munka;
        d.temp = munkak_[h.munka].dir + "/d" + std::to_string(++seq_);
        if (::mkdir(d.temp.c_str(), 0777) != 0) return os_error(ErrorKind::Io, nem_irhato(path), errno);
        h.standin = d.temp;
        ujak_.push_back(std::move(d));
    }
    // The folders between it and the file, made inside it.
    fs::path in = h.standin;
    for (const fs::path& c : fs::path(h.rel.substr(top_rel.size() + 1)).parent_path()) {
        in /= c;
        if (::mkdir(in.c_str(), 0777) != 0) {
            if (errno != EEXIST) return os_error(ErrorKind::Io, nem_irhato(path), errno);
            continue;
        }
        mappak_.push_back(in.string());
    }
    h.standin = (fs::path(h.standin) / fs::path(h.rel.substr(top_rel.size() + 1))).string();
    return h;
}

Result<std::string> WholeFiles::work_name(const std::string& path, Hely& h, int& fd) {
    int err = 0;
    if (!h.standin.empty()) {
        // In a folder the set makes: under its own name, which nobody else sees before the folder.
        fd = ::open(h.standin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return os_error(ErrorKind::Io, nem_irhato(path), errno);
        return h.standin;
    }
    std::string temp = munkak_[h.munka].dir + "/XXXXXX";
    fd = open_work_file(path, temp, err);
    if (fd < 0) return os_error(ErrorKind::Io, nem_irhato(path), err);
    return temp;
}

Status WholeFiles::stream_close() {
    if (stream_fd_ < 0) return {};
    int err = write_all(stream_fd_, stream_buf_);
    stream_buf_.clear();
    if (::close(stream_fd_) != 0 && err == 0) err = errno;
    stream_fd_ = -1;
    if (err != 0) {
        Status s = os_error(ErrorKind::Io, nem_irhato(ujak_[stream_].path), err);
        eldob();
        return s;
    }
    return {};
}

Status WholeFiles::begin(const std::string& path) {
    VEXO_TRY(stream_close());
    auto h = hely(path);
    if (!h) {
        eldob();
        return h.error();
    }
    int fd = -1;
    auto temp = work_name(path, *h, fd);
    if (!temp) {
        eldob();
        return temp.error();
    }
    Uj u;
    u.kind = h->standin.empty() ? 'F' : 'I';
    u.path = path;
    u.rel = h->rel;
    u.temp = *temp;
    u.munka = h->munka;
    ujak_.push_back(std::move(u));
    stream_fd_ = fd;
    stream_ = ujak_.size() - 1;
    return {};
}

Result<std::string> WholeFiles::reserve(const std::string& path) {
    VEXO_TRY(begin(path));
    const std::string temp = ujak_[stream_].temp;
    VEXO_TRY(stream_close());
    return temp;
}

Status WholeFiles::append(std::string_view bytes) {
    if (stream_fd_ < 0) return Error(ErrorKind::Invalid, "Nincs megkezdett fájl");
    stream_buf_.append(bytes);
    if (stream_buf_.size() < (size_t(1) << 16)) return {};
    const int err = write_all(stream_fd_, stream_buf_);
    stream_buf_.clear();
    if (err != 0) {
        Status s = os_error(ErrorKind::Io, nem_irhato(ujak_[stream_].path), err);
        eldob();
        return s;
    }
    return {};
}

Status WholeFiles::add(const std::string& path, std::string_view bytes) {
    VEXO_TRY(begin(path));
    if (const int err = write_all(stream_fd_, bytes); err != 0) {
        Status s = os_error(ErrorKind::Io, nem_irhato(path), err);
        eldob();
        return s;
    }
    return stream_close();
}

Status WholeFiles::remove(const std::string& path) {
    VEXO_TRY(stream_close());
    if (!exists_l(path)) return {};
    auto h = hely(path);
    if (!h) {
        eldob();
        return h.error();
    }
    if (!h->standin.empty()) return {};  // in a folder that is not there: nothing to remove
    Uj u;
    u.kind = 'X';
    u.path = path;
    u.rel = h->rel;
    u.munka = h->munka;
    u.temp = munkak_[h->munka].dir + "/x" + std::to_string(++seq_);
    ujak_.push_back(std::move(u));
    return {};
}

// The entries before `upto` that are in place go back, the last first: each new file (or
// folder) to its work name, the old one to its target. A kill on the way leaves the list, and
// the next writer finishes the set: the folder then holds the whole new one. An undo that fails
// leaves the work folders for it, so that the set ends whole and new.
void WholeFiles::undo(size_t upto) {
    for (size_t i = upto; i-- > 0;) {
        Uj& u = ujak_[i];
        if (!u.done && !u.moved) continue;
        bool ok = true;
        if (u.kind == 'F') {
            if (u.done) ok = ::rename(u.path.c_str(), u.temp.c_str()) == 0;
            if (ok && !u.backup.empty() && (u.moved || exists_l(u.backup)))
                ok = ::rename(u.backup.c_str(), u.path.c_str()) == 0;
        } else if (u.kind == 'D') {
            ok = ::rename(u.path.c_str(), u.temp.c_str()) == 0;
        } else if (u.kind == 'X') {
            ok = ::rename(u.temp.c_str(), u.path.c_str()) == 0;
        }
        if (!ok) {
            for (Munka& m : munkak_) m.hagy = true;
            return;
        }
        u.done = u.moved = false;
    }
}

Status WholeFiles::commit() {
    VEXO_TRY(stream_close());
    // The work files flushed to the disk, each by itself: only this writer's files are waited
    // for, never what other programs have written to the same disk. Many files are flushed on a
    // few threads at once, so that the file system commits them together.
    std::vector<const Uj*> fajlok;
    for (const Uj& u : ujak_)
        if (u.kind == 'F' || u.kind == 'I') fajlok.push_back(&u);
    const size_t n = fajlok.size();
#ifdef __linux__
    // Their writing started first, all of them, so that each flush waits for little more.
    if (n > 1)
        for (const Uj* u : fajlok) {
            const int fd = ::open(u->temp.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
        }
#endif
    const unsigned threads = unsigned(std::min<size_t>(8, n / 32 + 1));
    std::vector<int> errs(n, 0);
    auto flush = [&](unsigned part) {
        for (size_t i = part; i < n; i += threads) {
            const int fd = ::open(fajlok[i]->temp.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0) errs[i] = errno ? errno : EIO;
            if (fd >= 0) ::close(fd);
        }
    };
    if (threads == 1) {
        flush(0);
    } else {
        std::vector<std::thread> pool;
        unsigned t = 1;
        try {
            for (; t < threads; ++t) pool.emplace_back(flush, t);
        } catch (const std::system_error&) {
            // No thread to be had: the rest flushed here.
        }
        for (unsigned rest = t; rest < threads; ++rest) flush(rest);
        flush(0);
        for (auto& th : pool) th.join();
    }
    for (size_t i = 0; i < n; ++i)
        if (errs[i] != 0) {
            Status s = os_error(ErrorKind::Io, nem_irhato(fajlok[i]->path), errs[i]);
            eldob();
            return s;
        }
    // The folders the set makes: their entries, the deepest first.
    {
        std::vector<std::pair<std::string, std::string>> dirs;  // folder, the target it serves
        for (auto it = mappak_.rbegin(); it != mappak_.rend(); ++it) dirs.emplace_back(*it, *it);
        for (const Uj& u : ujak_)
            if (u.kind == 'D') dirs.emplace_back(u.temp, u.path);
        for (const auto& [d, cel] : dirs)
            if (const int err = flush_folder(d); err != 0) {
                Status s = os_error(ErrorKind::Io, "A(z) " + cel + " mappa nem írható", err);
                eldob();
                return s;
            }
    }
    // The targets as they are, kept for an undo: a second name of each file in the work folder
    // (a file system without them moves the target there at its rename).
    for (Uj& u : ujak_) {
        struct stat st {};
        if (u.kind != 'F' || ::lstat(u.path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // A folder put in the file's place since: told, never moved.
            Status s = os_error(ErrorKind::Io, nem_irhato(u.path), EISDIR);
            eldob();
            return s;
        }
        u.backup = munkak_[u.munka].dir + "/r" + std::to_string(++seq_);
        u.moved = false;
        if (::link(u.path.c_str(), u.backup.c_str()) != 0) u.moved = true;  // marks: to be moved at the rename
    }
    std::vector<bool> atnevez(ujak_.size(), false);  // moved at the rename instead of linked
    for (size_t i = 0; i < ujak_.size(); ++i) {
        atnevez[i] = ujak_[i].moved;
        ujak_[i].moved = false;
    }
    // Each work folder's list of renames, on the disk before the first of them.
    for (const Munka& m : munkak_) {
        std::string lista(kListaFej), elso;
        const size_t mi = size_t(&m - munkak_.data());
        for (const Uj& u : ujak_) {
            if (u.munka != mi || u.kind == 'I') continue;
            const std::string nev = fs::path(u.temp).filename().string();
            if (u.kind == 'X') lista += 'X' + u.rel + '\0' + nev + '\0';
            else lista += std::string(1, u.kind) + nev + '\0' + u.rel + '\0';
            if (elso.empty()) elso = u.path;
        }
        lista += kKeszVege;
        std::string temp = m.dir + "/" + kKesz;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int err = fd >= 0 ? write_all(fd, lista) : errno;
        if (err == 0 && ::fsync(fd) != 0) err = errno ? errno : EIO;
        if (fd >= 0) ::close(fd);
        // The names of the work files and of the list in the work folder, and the work
        // folder's own in the target folder, on the disk too before any rename.
        if (err == 0 && (err = flush_folder(m.dir)) == 0) err = flush_folder(m.mappa);
        if (err != 0) {
            Status s = os_error(ErrorKind::Io, "A(z) " + (elso.empty() ? m.mappa : elso) + " fájl nem írható", err);
            eldob();
            return s;
        }
    }
    std::set<std::string> mappak;
    for (size_t i = 0; i < ujak_.size(); ++i) {
        Uj& u = ujak_[i];
        if (u.kind == 'I') continue;
        int err = 0;
        if (u.kind == 'F') {
            if (atnevez[i]) {
                if (::rename(u.path.c_str(), u.backup.c_str()) != 0) err = errno;
                else u.moved = true;
            }
            if (err == 0 && ::rename(u.temp.c_str(), u.path.c_str()) != 0) err = errno;
        } else if (u.kind == 'D') {
            if (::rename(u.temp.c_str(), u.path.c_str()) != 0) err = errno;
        } else if (!exists_l(u.path)) {
            continue;  // gone already: nothing to remove
        } else if (::rename(u.path.c_str(), u.temp.c_str()) != 0) {
            err = errno;
        }
        if (err != 0) {
            undo(i + 1);
            const bool hagy = !munkak_.empty() && munkak_.front().hagy;
            if (!hagy) lista_el();
            Status s = os_error(ErrorKind::Io, nem_irhato(u.path), err);
            if (hagy)
                s = Error(ErrorKind::Io,
                          s.error().message + ". A fájlok cseréje félbemaradt; a következő írás ebbe a mappába befejezi.",
                          err);
            eldob();
            return s;
        }
        u.done = true;
        mappak.insert(fs::path(u.path).parent_path().string());
    }
    // The renames on the disk before the work folders (and with them the lists) go. A folder
    // that cannot be flushed: the set is taken back, and the failure told.
    for (const std::string& m : mappak)
        if (const int err = flush_folder(m.empty() ? std::string(".") : m); err != 0) {
            undo(ujak_.size());
            Status s = os_error(ErrorKind::Io, "A(z) " + m + " mappa nem írható", err);
            lista_el();
            eldob();
            return s;
        }
    lista_el();
    eldob();  // the emptied work folders, the old files' second names with them
    return {};
}

}  // namespace vexo
