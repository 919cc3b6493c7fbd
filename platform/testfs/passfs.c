// A pass-through FUSE file system for the tests: a folder mounted as a client of a file server
// would show it to one computer. Two mounts over one folder are two computers on one share.
// Byte-range locks go to the backing files as open-file-description locks, so that every open
// of a mount is a locker of its own, between the mounts as within one.
//
//   ledvora_passfs <mode> <backing folder> <mount point>
//
// Modes (how the client treats its page cache and the locks):
//   kept     locks passed to the server; read() and write() go to the server, shared mappings
//            are served from pages this client keeps until it drops them of its own accord
//            (a client that does not drop its cache when a lock is taken)
//   dropped  locks passed; the client's cached pages of a file are dropped whenever a lock
//            of it is taken (a client that revalidates on a lock)
//   nolocks  the client keeps locks to itself: the other mount never sees them
//   nocache  locks passed, no page cache at all: shared mappings are refused
//   norename locks passed as in kept mode, but a file open on this mount is not renamed,
//            neither as the source nor as the target (ETXTBSY, as a client with the
//            server's Windows sharing rules answers)
//   attrcacheN  locks passed, nothing dropped on a lock; reads, mapped or not, are served from
//            the client's page cache, and a file's size and times from its attribute cache,
//            for N seconds (attrcache1, attrcache10); an open of the file drops its cached
//            pages and looks its attributes up again (close-to-open, as an NFS client does)
//   ownino   locks passed, no page cache; the client numbers the files itself, so that one
//            file has another inode number on each mount (as smbnetfs does)
//
// A lock is the server's (an open-file-description lock of the backing file) in every mode but
// nolocks, and goes when its descriptor closes; the library's own table of the locks, which
// answers a test for a lock (F_GETLK) on the mount that took it, keeps one that its process
// neither gave back nor could (killed while it held it) until the mount goes: ask from the other
// mount, as another computer would, where a killed process held locks.
//
// The process stays in the foreground until the mount is taken down (fusermount3 -u, umount).
//
// With LEDVORA_PASSFS_READS naming a file of the local disk, the mount counts the bytes its
// reads hand over (what crossed the network from the server): a 64-bit number at the file's
// start, kept in a shared mapping of it, so that a test reads it as it grows.

#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

enum mode { KEPT, DROPPED, NOLOCKS, NOCACHE, NORENAME, ATTRCACHE, OWNINO };
static enum mode g_mode;
static int g_attr_seconds;
static char g_root[PATH_MAX];
static uint64_t g_ino_salt;  // ownino: this mount's own numbering

// ownino: the number this client gives a file of the server (never 0, never the server's).
static ino_t own_ino(ino_t server) {
    if (g_mode != OWNINO) return server;
    uint64_t x = ((uint64_t)server + 1) * 0x9E3779B97F4A7C15ull ^ g_ino_salt;
    x ^= x >> 29;
    return (ino_t)((x & 0x7FFFFFFFFFFFull) | 0x100000000ull);
}

// LEDVORA_PASSFS_READS: the count of the bytes read, or NULL.
static uint64_t* g_reads;

static void count_reads(void) {
    const char* file = getenv("LEDVORA_PASSFS_READS");
    if (!file || !*file) return;
    int fd = open(file, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, sizeof(uint64_t)) != 0) {
        perror(file);
        exit(2);
    }
    void* m = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (m == MAP_FAILED) {
        perror(file);
        exit(2);
    }
    g_reads = m;
}

static void backing(char out[PATH_MAX], const char* path) { snprintf(out, PATH_MAX, "%s%s", g_root, path); }

// The backing files open on this mount (norename mode): inode numbers, one entry per open.
#include <pthread.h>
static pthread_mutex_t g_open_lock = PTHREAD_MUTEX_INITIALIZER;
static ino_t g_open[4096];
static int g_opens;

static void note_open(int fd, int delta) {
    struct stat st;
    if (g_mode != NORENAME || fstat(fd, &st) != 0) return;
    pthread_mutex_lock(&g_open_lock);
    if (delta > 0 && g_opens < 4096) g_open[g_opens++] = st.st_ino;
    for (int i = 0; delta < 0 && i < g_opens; ++i)
        if (g_open[i] == st.st_ino) {
            g_open[i] = g_open[--g_opens];
            break;
        }
    pthread_mutex_unlock(&g_open_lock);
}

static int is_open(const char* p) {
    struct stat st;
    if (g_mode != NORENAME || lstat(p, &st) != 0) return 0;
    pthread_mutex_lock(&g_open_lock);
    int found = 0;
    for (int i = 0; i < g_opens && !found; ++i) found = g_open[i] == st.st_ino;
    pthread_mutex_unlock(&g_open_lock);
    return found;
}

// The kernel's answer to INIT is where a client says it lets shared mappings of files read
// without the cache (kept mode); libfuse 3.14 cannot say it, so its reply is amended on the way.
#define INIT_EXT (1u << 30)
#define DIRECT_IO_ALLOW_MMAP_HI (1u << 4)  // bit 36 of the flags: bit 4 of flags2
static int g_init_done;
ssize_t writev(int fd, const struct iovec* iov, int count) {
    if (!__atomic_load_n(&g_init_done, __ATOMIC_ACQUIRE) && count >= 2 && iov[1].iov_len >= 36) {
        __atomic_store_n(&g_init_done, 1, __ATOMIC_RELEASE);
        if (g_mode == KEPT || g_mode == NORENAME) {
            unsigned char* init = iov[1].iov_base;
            uint32_t flags, flags2;
            memcpy(&flags, init + 12, 4);
            memcpy(&flags2, init + 32, 4);
            if (flags & INIT_EXT) {
                flags2 |= DIRECT_IO_ALLOW_MMAP_HI;
                memcpy(init + 32, &flags2, 4);
            }
        }
    }
    return syscall(SYS_writev, fd, iov, count);
}

static void* pfs_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    cfg->use_ino = 1;
    cfg->attr_timeout = g_mode == ATTRCACHE ? g_attr_seconds : 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->kernel_cache = g_mode == KEPT || g_mode == NORENAME;
    cfg->direct_io = g_mode == KEPT || g_mode == NORENAME || g_mode == NOCACHE || g_mode == OWNINO;
    if (g_mode == NOLOCKS) conn->want &= ~(unsigned)(FUSE_CAP_POSIX_LOCKS | FUSE_CAP_FLOCK_LOCKS);
    if (g_mode == DROPPED || g_mode == ATTRCACHE) conn->want |= FUSE_CAP_AUTO_INVAL_DATA;
    return NULL;
}

static int pfs_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    int r = fi ? fstat((int)fi->fh, st) : ({
        char p[PATH_MAX];
        backing(p, path);
        lstat(p, st);
    });
    if (r != 0) return -errno;
    st->st_ino = own_ino(st->st_ino);
    return 0;
}

static int pfs_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t off, struct fuse_file_info* fi,
                       enum fuse_readdir_flags flags) {
    char p[PATH_MAX];
    backing(p, path);
    DIR* d = opendir(p);
    if (!d) return -errno;
    for (struct dirent* e; (e = readdir(d));) {
        struct stat st;
        memset(&st, 0, sizeof st);
        st.st_ino = own_ino(e->d_ino);
        st.st_mode = (mode_t)DTTOIF(e->d_type);
        if (fill(buf, e->d_name, &st, 0, 0)) break;
    }
    closedir(d);
    return 0;
}

#define PATH_OP(name, call)                  \
    static int name {                        \
        char p[PATH_MAX];                    \
        backing(p, path);                    \
        return (call) == 0 ? 0 : -errno;     \
    }

PATH_OP(pfs_mkdir(const char* path, mode_t mode), mkdir(p, mode))
PATH_OP(pfs_unlink(const char* path), unlink(p))
PATH_OP(pfs_rmdir(const char* path), rmdir(p))
PATH_OP(pfs_chmod(const char* path, mode_t mode, struct fuse_file_info* fi), fi ? fchmod((int)fi->fh, mode) : chmod(p, mode))
PATH_OP(pfs_chown(const char* path, uid_t u, gid_t g, struct fuse_file_info* fi),
        fi ? fchown((int)fi->fh, u, g) : lchown(p, u, g))
PATH_OP(pfs_truncate(const char* path, off_t size, struct fuse_file_info* fi),
        fi ? ftruncate((int)fi->fh, size) : truncate(p, size))
PATH_OP(pfs_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi),
        fi ? futimens((int)fi->fh, tv) : utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW))
PATH_OP(pfs_mknod(const char* path, mode_t mode, dev_t rdev), mknod(p, mode, rdev))
PATH_OP(pfs_access(const char* path, int mask), access(p, mask))
PATH_OP(pfs_statfs(const char* path, struct statvfs* st), statvfs(p, st))

static int pfs_symlink(const char* target, const char* path) {
    char p[PATH_MAX];
    backing(p, path);
    return symlink(target, p) == 0 ? 0 : -errno;
}

static int pfs_readlink(const char* path, char* buf, size_t size) {
    char p[PATH_MAX];
    backing(p, path);
    ssize_t n = readlink(p, buf, size - 1);
    if (n < 0) return -errno;
    buf[n] = '\0';
    return 0;
}

static int pfs_rename(const char* from, const char* to, unsigned int flags) {
    char a[PATH_MAX], b[PATH_MAX];
    backing(a, from);
    backing(b, to);
    if (is_open(a) || is_open(b)) return -ETXTBSY;
    return syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, flags) == 0 ? 0 : -errno;
}

static int pfs_link(const char* from, const char* to) {
    char a[PATH_MAX], b[PATH_MAX];
    backing(a, from);
    backing(b, to);
    return link(a, b) == 0 ? 0 : -errno;
}

static int pfs_open(const char* path, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    backing(p, path);
    int fd = open(p, fi->flags & ~O_NOFOLLOW);
    if (fd < 0) return -errno;
    note_open(fd, 1);
    fi->fh = (uint64_t)fd;
    return 0;
}

static int pfs_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    backing(p, path);
    int fd = open(p, fi->flags, mode);
    if (fd < 0) return -errno;
    note_open(fd, 1);
    fi->fh = (uint64_t)fd;
    return 0;
}

static int pfs_read(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    ssize_t n = pread((int)fi->fh, buf, size, off);
    if (n > 0 && g_reads) __atomic_add_fetch(g_reads, (uint64_t)n, __ATOMIC_RELAXED);
    return n < 0 ? -errno : (int)n;
}

static int pfs_write(const char* path, const char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    ssize_t n = pwrite((int)fi->fh, buf, size, off);
    return n < 0 ? -errno : (int)n;
}

static int pfs_release(const char* path, struct fuse_file_info* fi) {
    note_open((int)fi->fh, -1);
    close((int)fi->fh);
    return 0;
}

static int pfs_fsync(const char* path, int datasync, struct fuse_file_info* fi) {
    int r = datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh);
    return r == 0 ? 0 : -errno;
}

static int pfs_fallocate(const char* path, int mode, off_t off, off_t len, struct fuse_file_info* fi) {
    return fallocate((int)fi->fh, mode, off, len) == 0 ? 0 : -errno;
}

// The locks of one open go to its own backing descriptor: an open-file-description lock there
// is that open's lock on the server.
static int pfs_lock(const char* path, struct fuse_file_info* fi, int cmd, struct flock* fl) {
    int ofd = cmd == F_GETLK ? F_OFD_GETLK : cmd == F_SETLKW ? F_OFD_SETLKW : F_OFD_SETLK;
    fl->l_pid = 0;
    if (fcntl((int)fi->fh, ofd, fl) != 0) return -errno;
    if (g_mode == DROPPED && cmd != F_GETLK && fl->l_type != F_UNLCK) fuse_invalidate_path(fuse_get_context()->fuse, path);
    return 0;
}

static int pfs_flock(const char* path, struct fuse_file_info* fi, int op) {
    return flock((int)fi->fh, op) == 0 ? 0 : -errno;
}

static const struct fuse_operations ops = {
    .init = pfs_init,
    .getattr = pfs_getattr,
    .readdir = pfs_readdir,
    .mkdir = pfs_mkdir,
    .unlink = pfs_unlink,
    .rmdir = pfs_rmdir,
    .symlink = pfs_symlink,
    .readlink = pfs_readlink,
    .rename = pfs_rename,
    .link = pfs_link,
    .chmod = pfs_chmod,
    .chown = pfs_chown,
    .truncate = pfs_truncate,
    .utimens = pfs_utimens,
    .mknod = pfs_mknod,
    .access = pfs_access,
    .statfs = pfs_statfs,
    .open = pfs_open,
    .create = pfs_create,
    .read = pfs_read,
    .write = pfs_write,
    .release = pfs_release,
    .fsync = pfs_fsync,
    .fallocate = pfs_fallocate,
    .lock = pfs_lock,
    .flock = pfs_flock,
};

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s kept|dropped|nolocks|nocache|norename|attrcacheN|ownino <backing folder> <mount point>\n",
                argv[0]);
        return 2;
    }
    if (!strcmp(argv[1], "kept")) g_mode = KEPT;
    else if (!strcmp(argv[1], "dropped")) g_mode = DROPPED;
    else if (!strcmp(argv[1], "nolocks")) g_mode = NOLOCKS;
    else if (!strcmp(argv[1], "nocache")) g_mode = NOCACHE;
    else if (!strcmp(argv[1], "norename")) g_mode = NORENAME;
    else if (!strncmp(argv[1], "attrcache", 9) && atoi(argv[1] + 9) > 0) {
        g_mode = ATTRCACHE;
        g_attr_seconds = atoi(argv[1] + 9);
    } else if (!strcmp(argv[1], "ownino")) {
        g_mode = OWNINO;
        for (const char* c = argv[3]; *c; ++c) g_ino_salt = (g_ino_salt ^ (unsigned char)*c) * 1099511628211ull;
    } else {
        fprintf(stderr, "%s: unknown mode %s\n", argv[0], argv[1]);
        return 2;
    }
    count_reads();
    if (!realpath(argv[2], g_root)) {
        perror(argv[2]);
        return 2;
    }
    char fsname[PATH_MAX + 16];
    snprintf(fsname, sizeof fsname, "fsname=ledvora-%s", argv[1]);
    char* args[] = {argv[0], "-f", "-o", fsname, "-o", "max_threads=16", "-o", "subtype=ledvorapass,default_permissions", argv[3], NULL};
    if (getuid() == 0) args[7] = "subtype=ledvorapass,default_permissions,allow_other";
    return fuse_main(9, args, &ops, NULL);
}
