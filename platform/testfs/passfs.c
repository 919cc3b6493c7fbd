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
//   power    a local disk that loses power: locks passed and pages dropped on a lock as in
//            dropped mode, and the taking down of the mount is the power cut (see below)
//
// A lock is the server's (an open-file-description lock of the backing file) in every mode but
// nolocks, and goes when its descriptor closes; the library's own table of the locks, which
// answers a test for a lock (F_GETLK) on the mount that took it, keeps one that its process
// neither gave back nor could (killed while it held it) until the mount goes: ask from the other
// mount, as another computer would, where a killed process held locks.
//
// The process stays in the foreground until the mount is taken down (fusermount3 -u, umount).
//
// Power mode keeps, beside the files, what a disk would still hold after a power cut, by what
// POSIX promises and nothing more: a file's data as of its last fsync or fdatasync (nothing of a
// file never flushed), a folder's entries as of the folder's last fsync (a name made, renamed or
// removed since is as it was then; a folder whose own name was never flushed in its parent is
// gone with all it held). No order of a journaling file system is assumed. Everything at the
// mount's start counts as flushed. When the mount is taken down, the backing folder is made
// what the disk would hold: the cut. Options after the mount point:
//   cut=N       the power goes at the N-th change (counted from 1: each write, truncation,
//               allocation, creation, link, removal, rename and flush of a file or folder): that
//               change and every later one fail with EIO and count for nothing, and the process
//               that asked for it is killed at once (SIGKILL), as a computer stops
//   fail=PATH[#K]  flushes (fsync, fdatasync, a folder's fsync) of the file or folder PATH, as
//               the mount names it ("/ABCD2014/.lvegyseg"; shell wildcards match, a '*' never
//               across a '/': "/.lvcsere-*"), fail with EIO and keep nothing, from the K-th such
//               flush on (the first by default); several may be given
//   log=FILE    each change is written to FILE as it comes: "<n> <what> <path> [<path>]", what
//               one of write truncate allocate create mkdir mknod symlink link unlink rmdir
//               rename fsync fdatasync fsyncdir, or fsync-failed, fdatasync-failed,
//               fsyncdir-failed for a flush made to fail
//   state=DIR   where the flushed contents are kept (made when missing; default a folder beside
//               the backing folder); it must be on the backing folder's file system
//
// With LEDVORA_PASSFS_READS naming a file of the local disk, the mount counts the bytes its
// reads hand over (what crossed the network from the server): a 64-bit number at the file's
// start, kept in a shared mapping of it, so that a test reads it as it grows.

#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <fuse.h>
#include <limits.h>
#include <signal.h>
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

enum mode { KEPT, DROPPED, NOLOCKS, NOCACHE, NORENAME, ATTRCACHE, OWNINO, POWER };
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

// ---- power mode: what the disk holds ----
//
// Every file and folder is a node, numbered by the model (a backing inode number can come back
// for a new file once the old one is gone, while the disk still holds the old one under its
// flushed name). A file's flushed content is the backing file itself while it was not changed
// since the mount ('i'), a copy made at its last flush ('s'), or nothing ('e': never flushed); a
// folder's flushed entries are a list of names and nodes; a symbolic link is whole when made.

struct pm_ent {
    char* name;
    uint64_t id;
};
struct pm_node {
    char type;  // 'f' file, 'd' folder, 'l' symbolic link, 'o' anything else
    char dur;   // files: 'i', 's', 'e' as above
    mode_t mode;
    dev_t dev;
    ino_t ino;
    struct pm_ent* ents;  // folders: the flushed entries
    size_t nents;
    char* target;  // links
};
struct pm_slot {
    dev_t dev;
    ino_t ino;
    uint64_t id;  // 0: free
};

static pthread_mutex_t g_pm = PTHREAD_MUTEX_INITIALIZER;
static struct pm_node* g_nodes;
static size_t g_nnodes, g_capnodes;  // id 0 is never used
static struct pm_slot* g_slots;
static size_t g_capslots;
static char g_state[PATH_MAX];
static long g_ops, g_cut;
static int g_frozen;
static FILE* g_log;
struct pm_fail {
    char* pattern;
    long from, seen;
};
static struct pm_fail g_fails[32];
static int g_nfails;

static size_t pm_hash(dev_t dev, ino_t ino) {
    uint64_t x = ((uint64_t)ino * 0x9E3779B97F4A7C15ull) ^ (uint64_t)dev;
    return (size_t)(x ^ (x >> 31));
}

static void pm_map(dev_t dev, ino_t ino, uint64_t id) {
    if (2 * (g_nnodes + 1) >= g_capslots) {
        size_t cap = g_capslots ? 2 * g_capslots : 1024;
        struct pm_slot* old = g_slots;
        size_t oldcap = g_capslots;
        g_slots = calloc(cap, sizeof *g_slots);
        g_capslots = cap;
        for (size_t i = 0; i < oldcap; ++i)
            if (old[i].id) {
                size_t h = pm_hash(old[i].dev, old[i].ino) % cap;
                while (g_slots[h].id) h = (h + 1) % cap;
                g_slots[h] = old[i];
            }
        free(old);
    }
    size_t h = pm_hash(dev, ino) % g_capslots;
    while (g_slots[h].id && !(g_slots[h].dev == dev && g_slots[h].ino == ino)) h = (h + 1) % g_capslots;
    g_slots[h].dev = dev;
    g_slots[h].ino = ino;
    g_slots[h].id = id;
}

static uint64_t pm_lookup(dev_t dev, ino_t ino) {
    if (!g_capslots) return 0;
    size_t h = pm_hash(dev, ino) % g_capslots;
    while (g_slots[h].id) {
        if (g_slots[h].dev == dev && g_slots[h].ino == ino) return g_slots[h].id;
        h = (h + 1) % g_capslots;
    }
    return 0;
}

static char pm_type(mode_t m) { return S_ISREG(m) ? 'f' : S_ISDIR(m) ? 'd' : S_ISLNK(m) ? 'l' : 'o'; }

// A new node for the backing inode of `st` (it replaces whatever the number stood for).
static uint64_t pm_new(const struct stat* st, char dur) {
    if (g_nnodes + 1 >= g_capnodes) {
        g_capnodes = g_capnodes ? 2 * g_capnodes : 1024;
        g_nodes = realloc(g_nodes, g_capnodes * sizeof *g_nodes);
    }
    uint64_t id = ++g_nnodes;
    struct pm_node* n = &g_nodes[id];
    memset(n, 0, sizeof *n);
    n->type = pm_type(st->st_mode);
    n->dur = dur;
    n->mode = st->st_mode;
    n->dev = st->st_dev;
    n->ino = st->st_ino;
    pm_map(st->st_dev, st->st_ino, id);
    return id;
}

// The node of a backing inode; one that the model never saw (made behind the mount's back)
// counts as never flushed.
static uint64_t pm_of(const struct stat* st) {
    uint64_t id = pm_lookup(st->st_dev, st->st_ino);
    return id ? id : pm_new(st, 'e');
}

static char* pm_link_target(const char* p) {
    char buf[PATH_MAX];
    ssize_t n = readlink(p, buf, sizeof buf - 1);
    if (n < 0) n = 0;
    buf[n] = '\0';
    return strdup(buf);
}

// A folder's entries as they are now become its flushed ones.
static void pm_take_entries(uint64_t id, const char* dir) {
    struct pm_node* n = &g_nodes[id];
    for (size_t i = 0; i < n->nents; ++i) free(n->ents[i].name);
    free(n->ents);
    n->ents = NULL;
    n->nents = 0;
    DIR* d = opendir(dir);
    if (!d) return;
    size_t cap = 0;
    for (struct dirent* e; (e = readdir(d));) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        uint64_t child = pm_of(&st);
        n = &g_nodes[id];  // pm_of may move the table
        if (n->nents == cap) {
            cap = cap ? 2 * cap : 16;
            n->ents = realloc(n->ents, cap * sizeof *n->ents);
        }
        n->ents[n->nents].name = strdup(e->d_name);
        n->ents[n->nents].id = child;
        n->nents++;
    }
    closedir(d);
}

// The tree at the mount's start: all of it on the disk.
static void pm_walk(uint64_t id, const char* dir) {
    pm_take_entries(id, dir);
    for (size_t i = 0; i < g_nodes[id].nents; ++i) {
        uint64_t child = g_nodes[id].ents[i].id;
        char p[PATH_MAX];
        snprintf(p, sizeof p, "%s/%s", dir, g_nodes[id].ents[i].name);
        struct pm_node* c = &g_nodes[child];
        if (c->type == 'f') c->dur = 'i';
        else if (c->type == 'l') c->target = pm_link_target(p);
        else if (c->type == 'd') pm_walk(child, p);
    }
}

static void pm_shadow(char out[PATH_MAX], uint64_t id) { snprintf(out, PATH_MAX, "%s/d%llu", g_state, (unsigned long long)id); }

// The bytes readable through `src` into a new file `to`; 0 or an errno.
static int pm_copy(int src, const char* to) {
    char tmp[PATH_MAX];
    snprintf(tmp, sizeof tmp, "%s.uj", to);
    int out = open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) return errno;
    char buf[1 << 16];
    off_t at = 0;
    int err = 0;
    for (;;) {
        ssize_t r = pread(src, buf, sizeof buf, at);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            err = errno;
            break;
        }
        if (r == 0) break;
        if (write(out, buf, (size_t)r) != r) {
            err = errno ? errno : EIO;
            break;
        }
        at += r;
    }
    close(out);
    if (!err && rename(tmp, to) != 0) err = errno;
    if (err) unlink(tmp);
    return err;
}

// A readable descriptor of the file a descriptor or a path names (a descriptor opened for
// writing only is opened again through /proc).
static int pm_reader(int fd, const char* path) {
    if (fd >= 0) {
        char p[64];
        snprintf(p, sizeof p, "/proc/self/fd/%d", fd);
        return open(p, O_RDONLY);
    }
    return open(path, O_RDONLY | O_NOFOLLOW);
}

// The file's flushed content becomes what it holds now.
static void pm_flush_file(uint64_t id, int fd, const char* path) {
    int r = pm_reader(fd, path);
    if (r < 0) return;
    char to[PATH_MAX];
    pm_shadow(to, id);
    struct stat st;
    if (fstat(r, &st) == 0) g_nodes[id].mode = st.st_mode;
    if (pm_copy(r, to) == 0) g_nodes[id].dur = 's';
    close(r);
}

// Before a file whose flushed content is still the backing file itself is changed or loses its
// last name, that content is kept aside.
static void pm_keep(int fd, const char* path) {
    struct stat st;
    if ((fd >= 0 ? fstat(fd, &st) : lstat(path, &st)) != 0 || !S_ISREG(st.st_mode)) return;
    uint64_t id = pm_lookup(st.st_dev, st.st_ino);
    if (!id || g_nodes[id].dur != 'i') return;
    pm_flush_file(id, fd, path);
}

// One change: counted, written to the log, and the cut where it falls. Nonzero (-EIO) when the
// power is gone.
static int pm_change(const char* what, const char* p1, const char* p2) {
    long n = ++g_ops;
    if (g_log) {
        fprintf(g_log, "%ld %s %s%s%s\n", n, what, p1 ? p1 : "-", p2 ? " " : "", p2 ? p2 : "");
        fflush(g_log);
    }
    if (!g_frozen && g_cut > 0 && n >= g_cut) {
        g_frozen = 1;
        pid_t pid = fuse_get_context()->pid;
        if (pid > 0) kill(pid, SIGKILL);
    }
    return g_frozen ? -EIO : 0;
}

static int pm_fails(const char* path) {
    int fail = 0;
    for (int i = 0; path && i < g_nfails; ++i)
        if (fnmatch(g_fails[i].pattern, path, FNM_PATHNAME) == 0 && ++g_fails[i].seen >= g_fails[i].from) fail = 1;
    return fail;
}

// The disk after the cut, built beside the backing folder and then put in its place.
static void pm_build(uint64_t dir_id, const char* to, char* visiting, char** placed) {
    visiting[dir_id] = 1;
    struct pm_node* d = &g_nodes[dir_id];
    for (size_t i = 0; i < d->nents; ++i) {
        uint64_t id = d->ents[i].id;
        struct pm_node* n = &g_nodes[id];
        char dst[PATH_MAX];
        snprintf(dst, sizeof dst, "%s/%s", to, d->ents[i].name);
        if (n->type == 'd') {
            if (visiting[id]) continue;  // a folder inside itself: no disk holds that
            if (mkdir(dst, n->mode & 07777 ? n->mode & 07777 : 0755) == 0) pm_build(id, dst, visiting, placed);
        } else if (n->type == 'l') {
            if (symlink(n->target ? n->target : "", dst) != 0) perror(dst);
        } else if (n->type == 'f') {
            if (placed[id]) {
                if (link(placed[id], dst) != 0) perror(dst);
                continue;
            }
            int out = -1;
            if (n->dur == 'e') {
                out = open(dst, O_WRONLY | O_CREAT | O_EXCL, 0600);
            } else {
                char src[PATH_MAX];
                if (n->dur == 's') pm_shadow(src, id);
                else snprintf(src, sizeof src, "%s/i%llu", g_state, (unsigned long long)id);
                int in = open(src, O_RDONLY);
                if (in >= 0) {
                    if (pm_copy(in, dst) != 0) perror(dst);
                    close(in);
                } else {
                    fprintf(stderr, "ledvora_passfs: the flushed content of %s is missing\n", dst);
                    out = open(dst, O_WRONLY | O_CREAT | O_EXCL, 0600);
                }
            }
            if (out >= 0) close(out);
            chmod(dst, n->mode & 07777);
            placed[id] = strdup(dst);
        }
    }
    visiting[dir_id] = 0;
}

// `fn` for each entry of the folder `dir` (not . and ..), with its path and the folder `to`'s
// path of the same name.
static void pm_each(const char* dir, const char* to, void (*fn)(const char* path, const char* to)) {
    DIR* d = opendir(dir);
    if (!d) return;
    for (struct dirent* e; (e = readdir(d));) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        char p[PATH_MAX], q[PATH_MAX];
        snprintf(p, sizeof p, "%s/%s", dir, e->d_name);
        snprintf(q, sizeof q, "%s/%s", to ? to : "", e->d_name);
        fn(p, q);
    }
    closedir(d);
}

static void pm_remove_tree(const char* p, const char* unused) {
    struct stat st;
    if (lstat(p, &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        pm_each(p, NULL, pm_remove_tree);
        rmdir(p);
        return;
    }
    unlink(p);
}

static void pm_move(const char* from, const char* to) {
    if (rename(from, to) != 0) perror(to);
}

// The files whose flushed content is still the backing file, under names the build reads
// (the state folder's "i<node>"): `path` and what it holds.
static void pm_link_initial(const char* path, const char* unused) {
    struct stat st;
    if (lstat(path, &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        pm_each(path, NULL, pm_link_initial);
        return;
    }
    uint64_t id = pm_lookup(st.st_dev, st.st_ino);
    if (!id || g_nodes[id].dur != 'i') return;
    char to[PATH_MAX];
    snprintf(to, sizeof to, "%s/i%llu", g_state, (unsigned long long)id);
    if (access(to, F_OK) != 0 && link(path, to) != 0) perror(to);
}

static void pm_cut(void) {
    char tree[PATH_MAX];
    snprintf(tree, sizeof tree, "%s/tree", g_state);
    pm_remove_tree(tree, NULL);
    if (mkdir(tree, 0755) != 0) {
        perror(tree);
        return;
    }
    pm_link_initial(g_root, NULL);
    char* visiting = calloc(g_nnodes + 1, 1);
    char** placed = calloc(g_nnodes + 1, sizeof *placed);
    pm_build(1, tree, visiting, placed);
    // The backing folder emptied, and the disk's tree moved in.
    pm_each(g_root, NULL, pm_remove_tree);
    pm_each(tree, g_root, pm_move);
    for (size_t i = 0; i <= g_nnodes; ++i) free(placed[i]);
    free(placed);
    free(visiting);
    // What the model kept goes; the state folder stays for the next mount.
    pm_each(g_state, NULL, pm_remove_tree);
}

static void pm_start(void) {
    struct stat st;
    if (lstat(g_root, &st) != 0) return;
    uint64_t root = pm_new(&st, 'e');
    pm_walk(root, g_root);
}

// Power mode's part of a change: the lock held for its whole (the changes one after the other),
// the cut, and what is kept. `P` gives the change its result.
#define PM_BEGIN(what, p1, p2)                        \
    int pm_on = g_mode == POWER;                     \
    if (pm_on) {                                     \
        pthread_mutex_lock(&g_pm);                   \
        int gone = pm_change(what, p1, p2);          \
        if (gone) {                                  \
            pthread_mutex_unlock(&g_pm);             \
            return gone;                             \
        }                                            \
    }
#define PM_END(result)                               \
    do {                                             \
        int r_ = (result);                           \
        if (pm_on) pthread_mutex_unlock(&g_pm);      \
        return r_;                                   \
    } while (0)

// Metadata changes the model does not keep are still refused once the power is gone.
static int pm_gone(void) {
    if (g_mode != POWER) return 0;
    pthread_mutex_lock(&g_pm);
    int gone = g_frozen;
    pthread_mutex_unlock(&g_pm);
    return gone ? -EIO : 0;
}

// A node for what a path names now, made after it was made.
static void pm_made(const char* p, char dur) {
    struct stat st;
    if (lstat(p, &st) != 0) return;
    uint64_t id = pm_new(&st, dur);
    if (g_nodes[id].type == 'l') g_nodes[id].target = pm_link_target(p);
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

// Modes whose client drops its cached pages of a file when a lock of it is taken.
static int drops_on_lock(void) { return g_mode == DROPPED || g_mode == POWER; }

static void* pfs_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    cfg->use_ino = 1;
    cfg->attr_timeout = g_mode == ATTRCACHE ? g_attr_seconds : 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->kernel_cache = g_mode == KEPT || g_mode == NORENAME;
    cfg->direct_io = g_mode == KEPT || g_mode == NORENAME || g_mode == NOCACHE || g_mode == OWNINO;
    if (g_mode == POWER) {
        // A removal is a removal (no hidden name for a file still open); a file still open after
        // it is reached by its descriptor.
        cfg->hard_remove = 1;
    }
    if (g_mode == NOLOCKS) conn->want &= ~(unsigned)(FUSE_CAP_POSIX_LOCKS | FUSE_CAP_FLOCK_LOCKS);
    if (drops_on_lock() || g_mode == ATTRCACHE) conn->want |= FUSE_CAP_AUTO_INVAL_DATA;
    return NULL;
}

static void pfs_destroy(void* data) {
    if (g_mode != POWER) return;
    pthread_mutex_lock(&g_pm);
    g_frozen = 1;
    pm_cut();
    if (g_log) fclose(g_log);
    g_log = NULL;
    pthread_mutex_unlock(&g_pm);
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

// A change that makes a name: what it names is a node of the model's from then on.
#define MAKING_OP(name, what, call)                      \
    static int name {                                    \
        char p[PATH_MAX];                                \
        backing(p, path);                                \
        PM_BEGIN(what, path, NULL);                      \
        int r = (call) == 0 ? 0 : -errno;                \
        if (pm_on && r == 0) pm_made(p, 'e');            \
        PM_END(r);                                       \
    }

MAKING_OP(pfs_mkdir(const char* path, mode_t mode), "mkdir", mkdir(p, mode))
MAKING_OP(pfs_mknod(const char* path, mode_t mode, dev_t rdev), "mknod", mknod(p, mode, rdev))
MAKING_OP(pfs_symlink(const char* target, const char* path), "symlink", symlink(target, p))


static int pfs_unlink(const char* path) {
    char p[PATH_MAX];
    backing(p, path);
    PM_BEGIN("unlink", path, NULL);
    struct stat st;
    if (pm_on && lstat(p, &st) == 0 && st.st_nlink <= 1) pm_keep(-1, p);
    PM_END(unlink(p) == 0 ? 0 : -errno);
}

static int pfs_rmdir(const char* path) {
    char p[PATH_MAX];
    backing(p, path);
    PM_BEGIN("rmdir", path, NULL);
    PM_END(rmdir(p) == 0 ? 0 : -errno);
}

static int pfs_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    if (path) backing(p, path);
    PM_BEGIN("truncate", path, NULL);
    if (pm_on) pm_keep(fi ? (int)fi->fh : -1, p);
    PM_END((fi ? ftruncate((int)fi->fh, size) : truncate(p, size)) == 0 ? 0 : -errno);
}

#define META_OP(name, call)                  \
    static int name {                        \
        char p[PATH_MAX];                    \
        if (path) backing(p, path);          \
        if (pm_gone()) return -EIO;          \
        return (call) == 0 ? 0 : -errno;     \
    }

META_OP(pfs_chmod(const char* path, mode_t mode, struct fuse_file_info* fi), fi ? fchmod((int)fi->fh, mode) : chmod(p, mode))
META_OP(pfs_chown(const char* path, uid_t u, gid_t g, struct fuse_file_info* fi),
        fi ? fchown((int)fi->fh, u, g) : lchown(p, u, g))
META_OP(pfs_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi),
        fi ? futimens((int)fi->fh, tv) : utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW))

static int pfs_access(const char* path, int mask) {
    char p[PATH_MAX];
    backing(p, path);
    return access(p, mask) == 0 ? 0 : -errno;
}

static int pfs_statfs(const char* path, struct statvfs* st) {
    char p[PATH_MAX];
    backing(p, path);
    return statvfs(p, st) == 0 ? 0 : -errno;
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
    PM_BEGIN("rename", from, to);
    struct stat st;
    if (pm_on && !(flags & RENAME_EXCHANGE) && lstat(b, &st) == 0 && st.st_nlink <= 1) pm_keep(-1, b);
    PM_END(syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, flags) == 0 ? 0 : -errno);
}

static int pfs_link(const char* from, const char* to) {
    char a[PATH_MAX], b[PATH_MAX];
    backing(a, from);
    backing(b, to);
    PM_BEGIN("link", from, to);
    PM_END(link(a, b) == 0 ? 0 : -errno);
}

static int pfs_open(const char* path, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    backing(p, path);
    int pm_on = g_mode == POWER && (fi->flags & O_TRUNC);
    if (pm_on) {
        pthread_mutex_lock(&g_pm);
        int gone = pm_change("truncate", path, NULL);
        if (gone) {
            pthread_mutex_unlock(&g_pm);
            return gone;
        }
        pm_keep(-1, p);
    }
    int fd = open(p, fi->flags & ~O_NOFOLLOW);
    int r = fd < 0 ? -errno : 0;
    if (pm_on) pthread_mutex_unlock(&g_pm);
    if (fd < 0) return r;
    note_open(fd, 1);
    fi->fh = (uint64_t)fd;
    return 0;
}

static int pfs_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    backing(p, path);
    PM_BEGIN("create", path, NULL);
    struct stat st;
    int existed = lstat(p, &st) == 0;
    if (pm_on && existed && (fi->flags & O_TRUNC)) pm_keep(-1, p);
    int fd = open(p, fi->flags, mode);
    if (fd < 0) PM_END(-errno);
    if (pm_on && !existed) pm_made(p, 'e');
    note_open(fd, 1);
    fi->fh = (uint64_t)fd;
    PM_END(0);
}

static int pfs_read(const char* path, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    ssize_t n = pread((int)fi->fh, buf, size, off);
    if (n > 0 && g_reads) __atomic_add_fetch(g_reads, (uint64_t)n, __ATOMIC_RELAXED);
    return n < 0 ? -errno : (int)n;
}

static int pfs_write(const char* path, const char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
    PM_BEGIN("write", path, NULL);
    if (pm_on) pm_keep((int)fi->fh, NULL);
    ssize_t n = pwrite((int)fi->fh, buf, size, off);
    PM_END(n < 0 ? -errno : (int)n);
}

static int pfs_release(const char* path, struct fuse_file_info* fi) {
    note_open((int)fi->fh, -1);
    close((int)fi->fh);
    return 0;
}

static int pfs_fsync(const char* path, int datasync, struct fuse_file_info* fi) {
    if (g_mode != POWER) {
        int r = datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh);
        return r == 0 ? 0 : -errno;
    }
    pthread_mutex_lock(&g_pm);
    int fail = pm_fails(path);
    int r = pm_change(fail ? (datasync ? "fdatasync-failed" : "fsync-failed") : (datasync ? "fdatasync" : "fsync"), path, NULL);
    if (r == 0 && fail) r = -EIO;
    if (r == 0) {
        // The backing disk's own flush is nothing the model needs: what it keeps is its copy.
        struct stat st;
        if (fstat((int)fi->fh, &st) == 0 && S_ISREG(st.st_mode)) pm_flush_file(pm_of(&st), (int)fi->fh, NULL);
    }
    pthread_mutex_unlock(&g_pm);
    return r;
}

static int pfs_fsyncdir(const char* path, int datasync, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    backing(p, path ? path : "/");
    if (g_mode != POWER) {
        int fd = open(p, O_RDONLY | O_DIRECTORY);
        if (fd < 0) return -errno;
        int r = fsync(fd) == 0 ? 0 : -errno;
        close(fd);
        return r;
    }
    pthread_mutex_lock(&g_pm);
    int fail = pm_fails(path);
    int r = pm_change(fail ? "fsyncdir-failed" : "fsyncdir", path, NULL);
    if (r == 0 && fail) r = -EIO;
    struct stat st;
    if (r == 0 && lstat(p, &st) == 0 && S_ISDIR(st.st_mode)) pm_take_entries(pm_of(&st), p);
    pthread_mutex_unlock(&g_pm);
    return r;
}

static int pfs_fallocate(const char* path, int mode, off_t off, off_t len, struct fuse_file_info* fi) {
    PM_BEGIN("allocate", path, NULL);
    if (pm_on) pm_keep((int)fi->fh, NULL);
    PM_END(fallocate((int)fi->fh, mode, off, len) == 0 ? 0 : -errno);
}

// The locks of one open go to its own backing descriptor: an open-file-description lock there
// is that open's lock on the server.
static int pfs_lock(const char* path, struct fuse_file_info* fi, int cmd, struct flock* fl) {
    int ofd = cmd == F_GETLK ? F_OFD_GETLK : cmd == F_SETLKW ? F_OFD_SETLKW : F_OFD_SETLK;
    fl->l_pid = 0;
    if (fcntl((int)fi->fh, ofd, fl) != 0) return -errno;
    if (drops_on_lock() && cmd != F_GETLK && fl->l_type != F_UNLCK && path) fuse_invalidate_path(fuse_get_context()->fuse, path);
    return 0;
}

static int pfs_flock(const char* path, struct fuse_file_info* fi, int op) {
    return flock((int)fi->fh, op) == 0 ? 0 : -errno;
}

static const struct fuse_operations ops = {
    .init = pfs_init,
    .destroy = pfs_destroy,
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
    .fsyncdir = pfs_fsyncdir,
    .fallocate = pfs_fallocate,
    .lock = pfs_lock,
    .flock = pfs_flock,
};

// Power mode's options after the mount point; nonzero for one it does not know.
static int power_options(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        if (!strncmp(a, "cut=", 4)) {
            g_cut = atol(a + 4);
        } else if (!strncmp(a, "fail=", 5) && g_nfails < 32) {
            char* pat = strdup(a + 5);
            long from = 1;
            char* hash = strrchr(pat, '#');
            if (hash) {
                *hash = '\0';
                from = atol(hash + 1) > 0 ? atol(hash + 1) : 1;
            }
            g_fails[g_nfails].pattern = pat;
            g_fails[g_nfails].from = from;
            g_fails[g_nfails].seen = 0;
            g_nfails++;
        } else if (!strncmp(a, "log=", 4)) {
            g_log = fopen(a + 4, "w");
            if (!g_log) {
                perror(a + 4);
                return 1;
            }
        } else if (!strncmp(a, "state=", 6)) {
            snprintf(g_state, sizeof g_state, "%s", a + 6);
        } else {
            fprintf(stderr, "ledvora_passfs: unknown option %s\n", a);
            return 1;
        }
    }
    if (!g_state[0]) {
        snprintf(g_state, sizeof g_state, "%s-power-XXXXXX", g_root);
        if (!mkdtemp(g_state)) {
            perror(g_state);
            return 1;
        }
    } else if (mkdir(g_state, 0700) != 0 && errno != EEXIST) {
        perror(g_state);
        return 1;
    }
    pm_start();
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4 || (argc > 4 && strcmp(argv[1], "power") != 0)) {
        fprintf(stderr,
                "usage: %s kept|dropped|nolocks|nocache|norename|attrcacheN|ownino <backing folder> <mount point>\n"
                "       %s power <backing folder> <mount point> [cut=N] [fail=PATH[#K]]... [log=FILE] [state=DIR]\n",
                argv[0], argv[0]);
        return 2;
    }
    if (!strcmp(argv[1], "kept")) g_mode = KEPT;
    else if (!strcmp(argv[1], "dropped")) g_mode = DROPPED;
    else if (!strcmp(argv[1], "nolocks")) g_mode = NOLOCKS;
    else if (!strcmp(argv[1], "nocache")) g_mode = NOCACHE;
    else if (!strcmp(argv[1], "norename")) g_mode = NORENAME;
    else if (!strcmp(argv[1], "power")) g_mode = POWER;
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
    if (g_mode == POWER && power_options(argc - 4, argv + 4) != 0) return 2;
    char fsname[PATH_MAX + 16];
    snprintf(fsname, sizeof fsname, "fsname=ledvora-%s", argv[1]);
    char* args[] = {argv[0], "-f", "-o", fsname, "-o", "max_threads=16", "-o", "subtype=ledvorapass,default_permissions", argv[3], NULL};
    if (getuid() == 0) args[7] = "subtype=ledvorapass,default_permissions,allow_other";
    return fuse_main(9, args, &ops, NULL);
}
