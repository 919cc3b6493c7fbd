#pragma once
// What the program reads or starts from a place others can write (the data folder, a backup
// place, an outside medium, the form program's folder the shared settings name) is taken by one
// rule: no link is followed, only a regular file is taken (never a FIFO, a device or a folder in
// a file's place), and what is checked is what is used: the file is looked at without following
// a link, opened without following one, checked again on the open descriptor (the same file, a
// regular one) and read through that descriptor. Folders below a place are walked one name at a
// time with openat, none of them through a link. The place itself is taken as the user chose it.
//
// A program is started only from folders nobody but the user (or the system) can change: the
// file and every folder above it owned by the user or by root and writable by nobody else (a
// folder everyone may write only with the sticky bit, as /tmp, whose entries only their owners
// can replace). The start then goes through the folders that were checked, so that nobody can
// put another program under the name between the check and the start.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace vexo::safe {

// An open descriptor, closed with the object.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    // The descriptor handed over: the object no longer closes it.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_ = -1;
};

// What lies under a name, seen without following a link.
enum class Kind { Missing, Regular, Folder, Link, Other };
// The kind as a message names it: "hivatkozás (link)", "mappa", "nem közönséges fájl (FIFO,
// eszköz vagy foglalat)".
std::string kind_text(Kind k);

// What lies under `name` in an open folder; Missing also when it cannot be looked at.
Kind kind_at(const Fd& folder, std::string_view name);
// What lies at a path, the last name not followed.
Kind kind_of(const std::string& path);

struct Entry {
    std::string name;
    Kind kind = Kind::Missing;
};

// The folder `root` as the user chose it, then each folder of `below` ("ABCD2014", or
// "a/b"), none of them through a link. The error names the folder and what lies there.
Result<Fd> open_folder(const std::string& root, std::string_view below = {});
// The entries of an open folder ("." and ".." left out) with their kinds, sorted by name.
// `shown` names the folder in an error.
Result<std::vector<Entry>> entries(const Fd& folder, const std::string& shown);

// Opens `name` of an open folder for reading: a regular file, never through a link; a link, a
// folder, a FIFO or a device is refused before it is opened, named by `shown` and its kind.
Result<Fd> open_file(const Fd& folder, std::string_view name, const std::string& shown);
// The same for a path: its last name never through a link (its folders as given); with
// `writable` for reading and writing (the table engine's opening of its files).
Result<Fd> open_file(const std::string& path, bool writable = false);

// The bytes of an open file, at most `limit` of them (a longer file is an error naming
// `shown`).
Result<std::string> read_all(const Fd& file, const std::string& shown, size_t limit = SIZE_MAX);
// The bytes of an open file from its start written as the new content of `to` (created, or an
// existing regular file replaced; a link there is not followed). `shown` names the source in an
// error; `write_failed`, when given, tells whether the failure was the writing of `to`.
Status copy(const Fd& from, const std::string& shown, const std::string& to, bool* write_failed = nullptr);
// A file of a place copied to `to`, by the rule above: the drop-in for a copy that would follow
// a link or block on a FIFO.
Status copy_file(const std::string& from, const std::string& to);

// The program a setting names (a start script, an executable), checked for a start as the
// header says: the error names the file or folder and why it is refused; NotFound when there
// is no file of that name. Gives the path to start: the real path of its folder and its name.
Result<std::string> program_to_start(const std::string& path);

}  // namespace vexo::safe
