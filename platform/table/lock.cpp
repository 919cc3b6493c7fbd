#include "platform/table/lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <random>
#include <thread>

#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"

namespace vexo::table {

namespace {

int g_lock_wait_ms = 500;

struct flock range(short type, off_t start, off_t length) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return fl;
}

}  // namespace

void set_lock_wait_ms(int ms) { g_lock_wait_ms = ms < 0 ? 0 : ms; }
int lock_wait_ms() { return g_lock_wait_ms; }

bool range_held(int fd, off_t start, off_t length) {
    struct flock fl = range(F_WRLCK, start, length);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool on_local_file_system(int fd) {
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0x794C7630:  // overlayfs
        case 0xF2F52010:  // f2fs
        case 0x2FC12FC1:  // zfs
        case 0x3153464A:  // jfs
        case 0x52654973:  // reiserfs
            return true;
        default:
            return false;
    }
}

void revalidate(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

Locker::Locker(Locker&& o) noexcept { *this = std::move(o); }

// Every lock given back before the descriptor closes: closing the last descriptor of the
// description drops its locks on any file system, but a client may tell the others later (a
// FUSE client that tracks the locks itself never learns of the close).
void Locker::close_fd() {
    if (fd_ < 0) return;
    if (locked_) {
        struct flock fl = range(F_UNLCK, 0, 0);
        ::fcntl(fd_, F_OFD_SETLK, &fl);
    }
    ::close(fd_);
    fd_ = -1;
    locked_ = false;
}

Locker& Locker::operator=(Locker&& o) noexcept {
    if (this != &o) {
        close_fd();
        if (held_ && !ranges_.empty()) held_->fetch_sub(1);
        fd_ = o.fd_;
        locked_ = o.locked_;
        inode_ = o.inode_;
        path_ = std::move(o.path_);
        local_ = o.local_;
        held_ = std::move(o.held_);
        ranges_ = std::move(o.ranges_);
        o.fd_ = -1;
        o.held_.reset();
        o.ranges_.clear();
    }
    return *this;
}

Locker::~Locker() {
    close_fd();
    if (held_ && !ranges_.empty()) held_->fetch_sub(1);
}

void Locker::track(std::shared_ptr<std::atomic<int>> held) {
    if (held_ && !ranges_.empty()) held_->fetch_sub(1);
    held_ = std::move(held);
    if (held_ && !ranges_.empty()) held_->fetch_add(1);
}

void Locker::noted(off_t start, off_t length, bool taken) {
    if (!held_) return;
    bool before = !ranges_.empty();
    if (taken) {
        ranges_[start] = std::max(ranges_[start], length);
    } else {
        // Every range that lies within the one given back goes with it.
        for (auto it = ranges_.lower_bound(start); it != ranges_.end() && it->first < start + length;) {
            if (it->first + it->second <= start + length) it = ranges_.erase(it);
            else ++it;
        }
    }
    bool after = !ranges_.empty();
    if (after && !before) held_->fetch_add(1);
    if (before && !after) held_->fetch_sub(1);
}

Result<Locker> Locker::open(const std::string& path, bool writable) {
    Locker l;
    // A table of a shared folder: never through a link, never anything but a regular file.
    auto f = safe::open_file(path, writable);
    if (!f) {
        const Error& e = f.error();
        if (e.kind == ErrorKind::NotFound) return Error(ErrorKind::NotFound, "Nem található a(z) " + file_name_of(path) + " tábla (" + path + ")", ENOENT);
        if (e.kind == ErrorKind::Io) return os_error(ErrorKind::Io, "A(z) " + file_name_of(path) + " tábla nem nyitható meg", e.sys_errno);
        return e;
    }
    l.fd_ = f->release();
    struct stat st;
    if (::fstat(l.fd_, &st) != 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(path) + " tábla nem olvasható", e);
    }
    l.inode_ = uint64_t(st.st_ino);
    l.path_ = path;
    return l;
}

Result<Locker> Locker::create(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(path) + " fájl nem nyitható meg", e);
    }
    Locker l;
    l.fd_ = fd;
    struct stat st;
    if (::fstat(fd, &st) == 0) l.inode_ = uint64_t(st.st_ino);
    l.path_ = path;
    return l;
}

bool Locker::try_lock(off_t start, off_t length, bool exclusive) {
    struct flock fl = range(short(exclusive ? F_WRLCK : F_RDLCK), start, length);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) return false;
    locked_ = true;
    // The use lock, held for as long as a table is open, says nothing about the data.
    if (start != lockbyte::kUse) {
        noted(start, length, true);
        if (local_ < 0) local_ = on_local_file_system(fd_) ? 1 : 0;
        if (!local_) revalidate(path_);
    }
    return true;
}

Status Locker::lock(off_t start, off_t length, bool exclusive, int wait_ms, const std::string& what) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    int pause_us = 200;
    for (;;) {
        if (try_lock(start, length, exclusive)) return {};
        if (errno != EAGAIN && errno != EACCES) {
            int e = errno;
            return os_error(ErrorKind::Io, what + " nem zárolható", e);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return Error(ErrorKind::Locked, what + " zárolva van: más felhasználó dolgozik vele");
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us));
        pause_us = std::min(pause_us * 2, 20000);
    }
}

void Locker::unlock(off_t start, off_t length) {
    struct flock fl = range(F_UNLCK, start, length);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
    noted(start, length, false);
}

// ---- slots ----

namespace {

constexpr off_t kSlotBase = (off_t(1) << 62) + (off_t(1) << 32);
constexpr uint64_t kSlots = uint64_t(1) << 40;

}  // namespace

Result<SlotLock> SlotLock::take(const std::string& lock_file) {
    auto l = Locker::create(lock_file);
    if (!l.ok()) return l.error();
    SlotLock s;
    s.locker_ = std::move(*l);
    std::random_device random;  // drawn anew: a forked process must not draw its parent's numbers
    for (int attempt = 0; attempt < 64; ++attempt) {
        uint64_t k = 1 + ((uint64_t(random()) << 32) ^ random()) % (kSlots - 1);
        if (s.locker_.try_lock(kSlotBase + off_t(k), 1, true)) {
            s.slot_ = k;
            return s;
        }
    }
    return Error(ErrorKind::Io, "A(z) " + file_name_of(lock_file) + " zárolófájlban nincs szabad hely");
}

uint64_t SlotLock::in_name(const std::string& name) {
    size_t z = name.rfind("-z");
    if (z == std::string::npos) return 0;
    uint64_t v = 0;
    size_t i = z + 2;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && v < kSlots; ++i) v = v * 10 + uint64_t(name[i] - '0');
    if (i == z + 2 || i >= name.size() || name[i] != '.' || v == 0 || v >= kSlots) return 0;
    return v;
}

std::optional<Locker> SlotLock::claim(const std::string& lock_file, uint64_t slot) {
    auto l = Locker::open(lock_file, true);
    if (!l.ok() || !l->try_lock(kSlotBase + off_t(slot), 1, true)) return std::nullopt;
    return std::move(*l);
}

bool SlotLock::held(const std::string& lock_file, uint64_t slot) {
    int fd = ::open(lock_file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool h = range_held(fd, kSlotBase + off_t(slot), 1);
    ::close(fd);
    return h;
}

}  // namespace vexo::table
