#include "platform/core/wholefile.h"
#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "shell/frissit.h"

#include <sys/stat.h>

#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/core/safefile.h"
#include "platform/core/syserror.h"
#include "platform/table/cursor.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The entry of `folder` named `name` in any letter case, as on the FAT media packages
// come on; nullopt when there is none.
std::optional<fs::path> any_case(const fs::path& folder, const fs::path& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return folder / name;
    std::string want = lower(name.string());
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (lower(it->path().filename().string()) == want) return it->path();
    return std::nullopt;
}

// `rel` below `folder`, each part matched in any letter case.
std::optional<fs::path> find_below(const fs::path& folder, const fs::path& rel) {
    fs::path at = folder;
    for (auto& part : rel) {
        auto next = any_case(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    return at;
}

// A name of the file list as a relative path: nullopt for an empty, absolute or drive name
// and for one with "..".
std::optional<fs::path> plain_name(std::string_view name) {
    std::string s = text::trim(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    if (s.empty() || s.front() == '/' || s.find(':') != std::string::npos) return std::nullopt;
    fs::path rel(s);
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel;
}

Status masol_fajl(const fs::path& src, const fs::path& dst) {
    // The package's file as it lies on the medium: never through a link, only a regular file.
    auto in = safe::open_file(src.string());
    if (!in) return in.error();
    struct stat st;
    if (::fstat(in->get(), &st) != 0) {
        const int e = errno;
        return os_error(ErrorKind::Io, "A(z) " + src.string() + " nem olvasható", e);
    }
    auto data = safe::read_all(*in, src.string());
    if (!data) return data.error();
    std::error_code ec;
    fs::create_directories(dst.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed copy leaves the old file.
    VEXO_TRY(write_whole_file(dst.string(), *data));
    // The package's permissions, but never writable by others: a program file others may
    // change is one the launcher would no longer start.
    fs::permissions(dst, fs::perms(st.st_mode & 0755), ec);
    return {};
}

// Copies one row of the list; the line of the failure report when it could not.
std::optional<std::string> masol(const CsomagSor& sor, const fs::path& forras, const fs::path& cel) {
    auto src = plain_name(sor.f1);
    auto dst = csomag_ut(cel, sor.f2);
    if (!src || !dst) return sor.f2 + ": nem a programkönyvtáron belüli állománynév (" + sor.f1 + ")";
    std::error_code ec;
    if (fs::exists(*dst, ec) && !sor.atir) return std::nullopt;
    auto found = find_below(forras, *src);
    if (!found) return sor.f2 + ": nem található a frissítőcsomagban (" + sor.f1 + ")";
    if (auto st = masol_fajl(*found, *dst); !st.ok())
        return sor.f2 + ": nem sikerült átmásolni (" + error_phrase(st.error().kind, st.error().sys_errno) + ")";
    return std::nullopt;
}

}  // namespace

std::vector<fs::path> csomag_helyek() {
#ifdef _WIN32
    return {"A:/", "B:/"};
#else
    std::vector<fs::path> v;
    for (const QStorageInfo& vol : QStorageInfo::mountedVolumes()) {
        QString root = vol.rootPath();
        if (vol.isValid() && vol.isReady() &&
            (root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/")))
            v.emplace_back(root.toStdString());
    }
    std::sort(v.begin(), v.end());
    return v;
#endif
}

std::optional<fs::path> csomag_keres(const std::vector<fs::path>& helyek) {
    for (auto& h : helyek)
        if (any_case(h, "install.wvexo")) return h;
    return std::nullopt;
}

Result<Csomag> csomag_olvas(const fs::path& forras) {
    auto list = any_case(forras, "install.wvexo");
    if (!list) return Error(ErrorKind::NotFound, "Nem találtam meg az állományt!");
    auto c = table::Cursor::open(list->string(), table::OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "Az install.wvexo nem olvasható: " + c.error().message);
    Csomag csomag{forras, {}, {}};
    VEXO_TRY(c->go_top());
    for (; !c->eof(); ) {
        CsomagSor s{table::rtrimmed_of(*c, "f1"), table::rtrimmed_of(*c, "f2"), Decimal(), false};
        // A size the list holds as no number refuses the list (named with its record), never read as 0.
        if (auto m = c->get("meret"); m && m->is_numeric()) s.meret = m->as_decimal();
        else if (!m && m.error().kind != ErrorKind::NotFound)
            return Error(m.error().kind, "Az install.wvexo nem olvasható: " + m.error().message);
        if (auto a = c->get("atir"); a && a->type() == ValueType::Logical) s.atir = a->logical();
        csomag.sorok.push_back(std::move(s));
        VEXO_TRY(c->skip());
    }
    if (auto notes = any_case(forras, "uzenet.dbf")) {
        auto u = table::Cursor::open(notes->string(), table::OpenMode::ReadOnly);
        if (u && u->go_top().ok() && !u->eof()) csomag.uzenet = table::rtrimmed_of(*u, "uzenet");
    }
    return csomag;
}

std::optional<fs::path> csomag_ut(const fs::path& folder, std::string_view name) {
    auto rel = plain_name(name);
    if (!rel) return std::nullopt;
    return folder / *rel;
}

Haladas::Haladas(const std::vector<CsomagSor>& sorok) {
    for (auto& s : sorok) osszes_ += s.meret;
}

int Haladas::lep(const Decimal& d) {
    n_ += d;
    if (osszes_ <= Decimal(0)) return 0;
    return int(vexo::int_of(Decimal(kHossz) * n_ / osszes_));
}

std::vector<std::string> frissites(const Csomag& csomag, const fs::path& cel, const std::function<void(int)>& bar) {
    std::vector<std::string> hibak;
    Haladas h(csomag.sorok);
    for (auto& sor : csomag.sorok) {
        Decimal fel = sor.meret / Decimal(2);
        bar(h.lep(fel));
        if (auto hiba = masol(sor, csomag.forras, cel)) hibak.push_back(*hiba);
        bar(h.lep(sor.meret - fel));
    }
    return hibak;
}

}  // namespace vexo::shell
