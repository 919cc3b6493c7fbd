#include "platform/core/safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/core/syserror.h"

namespace vexo::safe {

namespace {

Kind kind_from(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    return Kind::Other;
}

std::string joined(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return folder + (folder.back() == '/' ? "" : "/") + std::string(name);
}

Error refused(const std::string& shown, Kind k, const char* what) {
    return Error(ErrorKind::Invalid, "A(z) " + shown + " " + kind_text(k) + ", " + what + ".");
}

// The folder part and the name of a path ("." for a bare name).
std::pair<std::string, std::string> split(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

Result<Fd> open_at(int dir, std::string_view name, int flags, const std::string& shown) {
    const std::string n(name);
    struct stat before;
    if (::fstatat(dir, n.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
        const int e = errno;
        if (e == ENOENT) return Error(ErrorKind::NotFound, "Nem található: " + shown, e);
        return os_error(ErrorKind::Io, "A(z) " + shown + " nem olvasható", e);
    }
    if (Kind k = kind_from(before); k != Kind::Regular) return refused(shown, k, "ezért nem olvasom");
    const int fd = ::openat(dir, n.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP) return refused(shown, Kind::Link, "ezért nem olvasom");
        if (e == ENOENT) return Error(ErrorKind::NotFound, "Nem található: " + shown, e);
        return os_error(ErrorKind::Io, "A(z) " + shown + " nem nyitható meg", e);
    }
    Fd out(fd);
    struct stat now;
    if (::fstat(fd, &now) != 0) {
        const int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + shown + " nem olvasható", e);
    }
    if (!S_ISREG(now.st_mode)) return refused(shown, kind_from(now), "ezért nem olvasom");
    if (now.st_dev != before.st_dev || now.st_ino != before.st_ino)
        return Error(ErrorKind::Invalid, "A(z) " + shown + " megnyitás közben kicserélődött, ezért nem olvasom.");
    // Blocking again, as the callers expect of a regular file.
    if (int fl = ::fcntl(fd, F_GETFL); fl >= 0) (void)::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return out;
}

Result<Fd> open_parent(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) return Error(ErrorKind::NotFound, "Nem található a(z) " + folder + " mappa", e);
        return os_error(ErrorKind::Io, "A(z) " + folder + " mappa nem nyitható meg", e);
    }
    return Fd(fd);
}

// Whether nobody but the user and the system can change what lies in or under `st`.
bool own(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }
bool others_may_write(const struct stat& st) {
    return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
}

}  // namespace

Fd& Fd::operator=(Fd&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

std::string kind_text(Kind k) {
    switch (k) {
        case Kind::Missing: return "nem létezik";
        case Kind::Regular: return "fájl";
        case Kind::Folder: return "mappa";
        case Kind::Link: return "hivatkozás (link)";
        case Kind::Other: return "nem közönséges fájl (FIFO, eszköz vagy foglalat)";
    }
    return "";
}

Kind kind_at(const Fd& folder, std::string_view name) {
    struct stat st;
    if (::fstatat(folder.get(), std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Missing;
    return kind_from(st);
}

Kind kind_of(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
    return kind_from(st);
}

Result<Fd> open_folder(const std::string& root, std::string_view below) {
    auto cur = open_parent(root.empty() ? "." : root);
    if (!cur) return cur.error();
    std::string shown = root;
    size_t i = 0;
    while (i <= below.size()) {
        size_t j = below.find('/', i);
        if (j == std::string_view::npos) j = below.size();
        const std::string part(below.substr(i, j - i));
        i = j + 1;
        if (part.empty() || part == ".") continue;
        shown = joined(shown, part);
        if (part == "..") return Error(ErrorKind::Invalid, "A(z) " + shown + " nem a hely egy mappája.");
        struct stat st;
        if (::fstatat(cur->get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int e = errno;
            if (e == ENOENT) return Error(ErrorKind::NotFound, "Nem található a(z) " + shown + " mappa", e);
            return os_error(ErrorKind::Io, "A(z) " + shown + " mappa nem olvasható", e);
        }
        if (Kind k = kind_from(st); k != Kind::Folder) return refused(shown, k, "nem mappa, ezért nem olvasom");
        const int fd = ::openat(cur->get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int e = errno;
            if (e == ELOOP || e == ENOTDIR) return refused(shown, Kind::Link, "nem mappa, ezért nem olvasom");
            return os_error(ErrorKind::Io, "A(z) " + shown + " mappa nem nyitható meg", e);
        }
        *cur = Fd(fd);
    }
    return cur;
}

Result<std::vector<Entry>> entries(const Fd& folder, const std::string& shown) {
    const int dup = ::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0);
    if (dup < 0) {
        const int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + shown + " mappa nem olvasható", e);
    }
    DIR* d = ::fdopendir(dup);
    if (!d) {
        const int e = errno;
        ::close(dup);
        return os_error(ErrorKind::Io, "A(z) " + shown + " mappa nem olvasható", e);
    }
    ::rewinddir(d);
    std::vector<Entry> out;
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        out.push_back({name, kind_at(folder, name)});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

Result<Fd> open_file(const Fd& folder, std::string_view name, const std::string& shown) {
    return open_at(folder.get(), name, O_RDONLY, shown);
}

Result<Fd> open_file(const std::string& path, bool writable) {
    // The folders as given: the path's last name is looked at and opened without a link.
    return open_at(AT_FDCWD, path, writable ? O_RDWR : O_RDONLY, path);
}

Result<std::string> read_all(const Fd& file, const std::string& shown, size_t limit) {
    std::string out;
    char buf[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(file.get(), buf, sizeof buf, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            return os_error(ErrorKind::Io, "A(z) " + shown + " nem olvasható", e);
        }
        if (n == 0) break;
        if (out.size() + size_t(n) > limit)
            return Error(ErrorKind::Invalid, "A(z) " + shown + " nagyobb a megengedettnél (" + std::to_string(limit) + " bájt).");
        out.append(buf, size_t(n));
        at += n;
    }
    return out;
}

Status copy(const Fd& from, const std::string& shown, const std::string& to, bool* write_failed) {
    if (write_failed) *write_failed = false;
    auto wrote = [&](Error e) {
        if (write_failed) *write_failed = true;
        return e;
    };
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (out < 0) {
        const int e = errno;
        if (e == ELOOP) return wrote(refused(to, Kind::Link, "ezért nem írom felül"));
        return wrote(os_error(ErrorKind::Io, "A(z) " + to + " nem írható", e));
    }
    Fd guard(out);
    struct stat st {};
    if (::fstat(out, &st) != 0 || !S_ISREG(st.st_mode)) return wrote(refused(to, kind_from(st), "ezért nem írom felül"));
    std::vector<char> buf(size_t(1) << 20);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from.get(), buf.data(), buf.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            return os_error(ErrorKind::Io, "A(z) " + shown + " nem olvasható", e);
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(out, buf.data() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                const int e = w < 0 ? errno : ENOSPC;
                return wrote(os_error(ErrorKind::Io, "A(z) " + to + " nem írható", e));
            }
            done += w;
        }
        at += n;
    }
    if (::close(guard.release()) != 0) {
        const int e = errno;
        return wrote(os_error(ErrorKind::Io, "A(z) " + to + " nem írható", e));
    }
    return {};
}

Status copy_file(const std::string& from, const std::string& to) {
    auto f = open_file(from);
    if (!f) return f.error();
    return copy(*f, from, to);
}

Result<std::string> program_to_start(const std::string& path) {
    if (path.empty()) return Error(ErrorKind::NotFound, "Nincs megadva program.");
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    auto [folder, name] = split(absolute);
    if (name.empty()) return Error(ErrorKind::NotFound, "Nem található: " + path);
    char real[PATH_MAX];
    if (!::realpath(folder.c_str(), real)) {
        const int e = errno;
        return Error(ErrorKind::NotFound, "Nem található a(z) " + folder + " mappa", e);
    }
    const std::string canon = real;
    // The real folders from the root down, each one nobody else may change.
    auto cur = open_parent("/");
    if (!cur) return cur.error();
    auto check_folder = [](int fd, const std::string& shown) -> Status {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            const int e = errno;
            return os_error(ErrorKind::Io, "A(z) " + shown + " mappa nem olvasható", e);
        }
        if (!own(st))
            return Error(ErrorKind::Invalid, "A(z) " + shown + " mappa más felhasználóé, ezért a benne lévő programot nem indítom el.");
        if (others_may_write(st) && !(st.st_mode & S_ISVTX))
            return Error(ErrorKind::Invalid, "A(z) " + shown + " mappát mások is módosíthatják, ezért a benne lévő programot nem indítom el.");
        return {};
    };
    VEXO_TRY(check_folder(cur->get(), "/"));
    std::string shown;
    for (size_t i = 1; i <= canon.size();) {
        size_t j = canon.find('/', i);
        if (j == std::string::npos) j = canon.size();
        const std::string part = canon.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        shown += "/" + part;
        const int fd = ::openat(cur->get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int e = errno;
            if (e == ELOOP || e == ENOTDIR) return refused(shown, Kind::Link, "ezért a benne lévő programot nem indítom el");
            return os_error(ErrorKind::Io, "A(z) " + shown + " mappa nem nyitható meg", e);
        }
        *cur = Fd(fd);
        VEXO_TRY(check_folder(cur->get(), shown));
    }
    const std::string program = (canon == "/" ? "" : canon) + "/" + name;
    struct stat st;
    if (::fstatat(cur->get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int e = errno;
        if (e == ENOENT) return Error(ErrorKind::NotFound, "Nem található: " + path, e);
        return os_error(ErrorKind::Io, "A(z) " + path + " nem olvasható", e);
    }
    if (Kind k = kind_from(st); k != Kind::Regular) return refused(path, k, "ezért nem indítom el");
    if (!own(st)) return Error(ErrorKind::Invalid, "A(z) " + path + " más felhasználóé, ezért nem indítom el.");
    if (others_may_write(st)) return Error(ErrorKind::Invalid, "A(z) " + path + " fájlt mások is módosíthatják, ezért nem indítom el.");
    return program;
}

}  // namespace vexo::safe
