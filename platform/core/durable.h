#pragma once
// What the writers rely on the disk for: POSIX's promises and nothing more. A file's data is on
// the disk once fsync() or fdatasync() of it has returned; a name made, renamed or removed in a
// folder is on the disk once fsync() of the folder has returned (the file's own flush does not
// put its name there). No order of a journaling file system is assumed, so every name a save
// relies on is flushed in its folder before the step that relies on it, and a flush that fails is
// an error of the save.

#include <string>

namespace vexo {

// The entries of the folder `dir` on the disk: 0, or the errno of the failure (a folder that
// cannot be opened included). A file system that cannot flush a folder by itself (EINVAL,
// ENOTSUP) keeps its entries with its files: 0.
int flush_folder(const std::string& dir);

}  // namespace vexo
