#include "platform/core/durable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vexo {

int flush_folder(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno ? errno : EIO;
    int err = ::fsync(fd) == 0 ? 0 : (errno ? errno : EIO);
    if (err == EINVAL || err == ENOTSUP) err = 0;
    ::close(fd);
    return err;
}

}  // namespace vexo
