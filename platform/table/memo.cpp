#include "platform/table/memo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"
#include "platform/table/lock.h"

namespace vexo::table {

namespace {

constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kDbtBlock = 512;

uint32_t be32(const char* p) {
    return uint32_t(uint8_t(p[0])) << 24 | uint32_t(uint8_t(p[1])) << 16 | uint32_t(uint8_t(p[2])) << 8 | uint32_t(uint8_t(p[3]));
}
void put_be32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (24 - 8 * i));
}
uint32_t le32(const char* p) {
    return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 | uint32_t(uint8_t(p[3])) << 24;
}
void put_le32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i));
}

}  // namespace

Result<MemoData> memo_data(const Schema& schema, const Field& f, const Value& v) {
    MemoData d;
    d.binary = f.type == 'G' || f.binary || v.type() == ValueType::Binary;
    if (v.type() == ValueType::Binary) {
        d.bytes = v.bytes().data;
    } else if (!v.is_text()) {
        return Error(ErrorKind::Invalid, schema.where() + " " + f.name + " mezője: memóba csak szöveg írható, ez nem: " + v.debug_string());
    } else if (d.binary) {
        d.bytes = v.text();
    } else {
        auto conv = from_utf8(v.text(), schema.codepage());
        if (!conv.ok()) return Error(ErrorKind::Invalid, schema.where() + " " + f.name + " mezője: " + conv.error().message);
        d.bytes = std::move(*conv);
    }
    return d;
}

MemoFile::MemoFile(MemoFile&& o) noexcept { *this = std::move(o); }

MemoFile& MemoFile::operator=(MemoFile&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(o.path_);
        kind_ = o.kind_;
        fd_ = o.fd_;
        local_ = o.local_;
        block_size_ = o.block_size_;
        size_ = o.size_;
        o.fd_ = -1;
    }
    return *this;
}

MemoFile::~MemoFile() {
    if (fd_ >= 0) ::close(fd_);
}

Error MemoFile::fault(const std::string& what) const {
    return Error(ErrorKind::Format, "A(z) " + file_name_of(path_) + " memófájl hibás: " + what);
}

Error MemoFile::io_error(const char* what, int err) const {
    return os_error(ErrorKind::Io, "A(z) " + file_name_of(path_) + " memófájl " + what, err);
}

Status MemoFile::create(const std::string& path, MemoKind kind, uint16_t block_size) {
    std::string h(kHeaderSize, '\0');
    if (kind == MemoKind::Dbt) {
        put_le32(&h[0], 1);
    } else {
        if (block_size == 0) block_size = 64;
        put_be32(&h[0], (kHeaderSize + block_size - 1) / block_size);
        h[6] = char(block_size >> 8);
        h[7] = char(block_size);
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + file_name_of(path) + " memófájl nem hozható létre", e);
    }
    int err = write_all(fd, h.data(), h.size(), 0);
    ::close(fd);
    if (err) return os_error(ErrorKind::Io, "A(z) " + file_name_of(path) + " memófájl nem írható", err);
    return {};
}

Result<MemoFile> MemoFile::open(const std::string& path, MemoKind kind, bool writable) {
    MemoFile m;
    m.path_ = path;
    m.kind_ = kind;
    auto opened = safe::open_file(path, writable);
    if (!opened) {
        const Error& e = opened.error();
        if (e.kind == ErrorKind::NotFound) return Error(ErrorKind::NotFound, "Nem található a(z) " + file_name_of(path) + " memófájl", ENOENT);
        if (e.kind == ErrorKind::Io) return m.io_error("nem nyitható meg", e.sys_errno);
        return e;
    }
    m.fd_ = opened->release();
    struct stat st;
    if (::fstat(m.fd_, &st) != 0) return m.io_error("nem olvasható", errno);
    m.size_ = uint64_t(st.st_size);
    m.local_ = on_local_file_system(m.fd_);
    char h[8];
    if (::pread(m.fd_, h, sizeof h, 0) != ssize_t(sizeof h)) return m.fault("a fejléce csonka");
    if (kind == MemoKind::Dbt) {
        m.block_size_ = kDbtBlock;
    } else {
        m.block_size_ = uint32_t(uint8_t(h[6])) << 8 | uint8_t(h[7]);
        if (m.block_size_ == 0) return m.fault("a blokkmérete 0");
    }
    return m;
}

Status MemoFile::read(uint32_t block, std::string& out) const {
    out.clear();
    if (block == 0) return {};
    uint64_t at = uint64_t(block) * block_size_;
    if (at < kHeaderSize) return fault("a(z) " + std::to_string(block) + ". blokkra mutató memó a fejlécbe esik");
    auto refresh_size = [&]() {
        // A memo another computer wrote since: a file server's client may keep the size it
        // saw until it asks the server again.
        if (!local_) revalidate(path_);
        struct stat st;
        if (::fstat(fd_, &st) == 0) size_ = uint64_t(st.st_size);
    };
    if (kind_ == MemoKind::Dbt) {
        // dBASE III: the text runs to its end mark (0x1A), block after block.
        refresh_size();
        if (at >= size_) return fault("a(z) " + std::to_string(block) + ". blokkra mutató memó a fájl végén túl van");
        char buf[kDbtBlock];
        while (at < size_) {
            size_t want = size_t(std::min<uint64_t>(kDbtBlock, size_ - at));
            ssize_t n = ::pread(fd_, buf, want, off_t(at));
            if (n < 0) return io_error("nem olvasható", errno);
            if (n == 0) break;
            const char* end = static_cast<const char*>(std::memchr(buf, 0x1A, size_t(n)));
            if (end) {
                out.append(buf, size_t(end - buf));
                return {};
            }
            out.append(buf, size_t(n));
            at += uint64_t(n);
        }
        return {};
    }
    if (at + 8 > size_) refresh_size();
    if (at + 8 > size_) return fault("a(z) " + std::to_string(block) + ". blokkra mutató memó a fájl végén túl van");
    char h[8];
    if (::pread(fd_, h, 8, off_t(at)) != 8) return io_error("nem olvasható", errno);
    uint32_t len = be32(h + 4);
    if (at + 8 + len > size_) refresh_size();
    if (at + 8 + len > size_)
        return fault("a(z) " + std::to_string(block) + ". blokk memójának hossza (" + std::to_string(len) + ") túlnyúlik a fájl végén");
    out.resize(len);
    size_t got = 0;
    while (got < len) {
        ssize_t n = ::pread(fd_, out.data() + got, len - got, off_t(at + 8 + got));
        if (n < 0) return io_error("nem olvasható", errno);
        if (n == 0) return fault("a(z) " + std::to_string(block) + ". blokk memója csonka");
        got += size_t(n);
    }
    return {};
}

Status MemoFile::flush() {
    if (fd_ >= 0 && ::fdatasync(fd_) != 0 && errno != EINVAL) return io_error("nem írható lemezre", errno);
    return {};
}

Result<uint32_t> MemoFile::append(std::string_view data, bool binary) {
    if (data.empty()) return uint32_t(0);
    if (!local_) revalidate(path_);
    char h[4];
    ssize_t got = ::pread(fd_, h, 4, 0);
    if (got < 0) return io_error("nem olvasható", errno);
    if (got != 4) return fault("a fejléce csonka");
    // The next free block as the header says, but never inside the header nor below the
    // blocks the file already holds: a damaged header must not send a memo over others.
    uint32_t next = kind_ == MemoKind::Dbt ? le32(h) : be32(h);
    struct stat st;
    if (::fstat(fd_, &st) != 0) return io_error("nem olvasható", errno);
    size_ = uint64_t(st.st_size);
    uint64_t in_file = (size_ + block_size_ - 1) / block_size_;
    uint64_t first_free = (kHeaderSize + block_size_ - 1) / block_size_;
    uint64_t at = std::max<uint64_t>({next, in_file, first_free});
    std::string buf;
    if (kind_ == MemoKind::Dbt) {
        buf.assign(data);
        buf += "\x1A\x1A";
    } else {
        buf.resize(8);
        put_be32(&buf[0], binary ? 0 : 1);
        put_be32(&buf[4], uint32_t(data.size()));
        buf.append(data);
    }
    uint64_t blocks = (buf.size() + block_size_ - 1) / block_size_;
    if (at + blocks > UINT32_MAX) return fault("megtelt");
    buf.resize(size_t(blocks * block_size_), '\0');
    if (int e = write_all(fd_, buf.data(), buf.size(), off_t(at * block_size_))) return io_error("nem írható", e);
    uint32_t after = uint32_t(at + blocks);
    if (kind_ == MemoKind::Dbt) put_le32(h, after);
    else put_be32(h, after);
    if (int e = write_all(fd_, h, 4, 0)) return io_error("nem írható", e);
    size_ = std::max<uint64_t>(size_, uint64_t(after) * block_size_);
    return uint32_t(at);
}

}  // namespace vexo::table
