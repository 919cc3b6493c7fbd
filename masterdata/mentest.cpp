#include "masterdata/mentest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "masterdata/titkok.h"
#include "platform/core/syserror.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/ugyfval.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::Ikon;

namespace {

std::string absolute_of(const fs::path& p) { return fs::absolute(p).lexically_normal().string(); }

struct Csoport {
    const char* nincs;   // asked when the place has none of the group
    const char* kerdes;  // asked before the group is copied
};
// By group number: collection plans, collectors, ledger column codes, clients.
const std::array<Csoport, 4> kCsoportok = {{
    {"Kigyűjtések nem találhatóak a megadott helyen! Folytatja?", "Kigyűjtések bemásolhatóak?"},
    {"Gyűjtő törzs nem található a megadott helyen! Folytatja?", "Gyűjtő törzs bemásolható?"},
    {"Rovat törzs nem található a megadott helyen! Folytatja?", "Rovat törzs bemásolható?"},
    {"Ügyfél törzs nem található a megadott helyen! Folytatja?", "Ügyfél törzs bemásolható?"},
}};

// A table or its memo file, the files that are copied.
bool copied(const std::string& name) { return kiterjesztesu(name, ".dbf") || kiterjesztesu(name, ".fpt"); }

// The group's files in a folder: regular files (no links) of its expected names, by name.
std::vector<fs::path> files_of(const fs::path& folder, int group) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) {
        struct stat st;
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (torzs_csoport(e.path().filename().string()) == group) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int torzs_csoport(std::string_view file_name) {
    std::string l = shell::text::lower_ascii(std::string(file_name));
    size_t dot = l.rfind('.');
    if (dot == std::string::npos) return -1;
    std::string stem = l.substr(0, dot), ext = l.substr(dot);
    if (ext != ".dbf" && ext != ".fpt" && ext != ".cdx") return -1;
    if (stem == "gyujtok") return 1;
    if (stem == "rovatok") return 2;
    if (stem == "vallalk") return 3;
    if (stem == "kigyterv" || stem == "kigyetal") return 0;
    if (stem.size() == 8 && stem.rfind("kigy", 0) == 0 &&
        std::all_of(stem.begin() + 4, stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return -1;
}

bool azonos_mappa(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    fs::path ca = fs::weakly_canonical(fs::absolute(a), ea), cb = fs::weakly_canonical(fs::absolute(b), eb);
    auto text = [](fs::path p) {
        std::string s = p.lexically_normal().string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return text(ea ? a : ca) == text(eb ? b : cb);
}

bool Mentest::mentes(const fs::path& hely) {
    shell::Prompter& p = k_.prompter;
    if (azonos_mappa(hely, k_.adatmappa)) {
        p.message(Ikon::Hiba, "Mentés", "A mentés helye nem lehet a program könyvtára! Válasszon másik könyvtárat");
        return false;
    }
    std::vector<fs::path> files;
    for (int g = 0; g < 4; ++g)
        for (auto& f : files_of(k_.adatmappa, g))
            if (copied(f.filename().string())) files.push_back(f);
    std::error_code ec;
    szukseges = 0;
    for (auto& f : files) szukseges += int64_t(fs::file_size(f, ec));
    rendelkezesre = m_.szabad(hely);
    if (meretek) meretek();
    if (rendelkezesre < 0 || szukseges > rendelkezesre) {
        p.message(Ikon::Hiba, "HIBA!", "Nincs elég hely a lemezen!");
        return false;
    }
    // The registers held while they are copied, so that the copies belong together; the copies
    // are made under work names at the place and put in place together, so that a failure or a
    // kill leaves the previous backup there whole (platform/swap).
    auto s = swap::FileSwap::begin(k_.adatmappa);
    std::vector<std::string> tables;
    for (auto& f : files)
        if (shell::text::lower_ascii(f.extension().string()) == ".dbf") tables.push_back(f.string());
    Status st = s ? s->hold(tables) : Status(s.error());
    if (st.ok()) (void)swap::recover(hely);
    auto at = st.ok() ? swap::FileSwap::begin(hely) : Result<swap::FileSwap>(st.error());
    if (!at) st = at.error();
    for (size_t i = 0; st.ok() && i < files.size(); ++i) {
        if (k_.wait) k_.wait(files[i].filename().string() + " mentése");
        const std::string target = (hely / files[i].filename()).string();
        auto to = at->staged(target);
        if (!to) {
            st = to.error();
            break;
        }
        fs::copy_file(files[i], *to, fs::copy_options::overwrite_existing, ec);
        if (ec) st = os_error(ErrorKind::Io, "A(z) " + files[i].filename().string() + " nem másolható ide: " + hely.string(), ec.value());
        if (st.ok()) st = at->put_file(target);
    }
    if (st.ok()) st = at->commit();
    if (!st.ok() && at) st = at->for_user(st.error());  // the place's files, never its work folder
    if (k_.wait) k_.wait("");
    if (!st.ok()) {
        p.message(Ikon::Hiba, "Mentés",
                  hiba_szoveg("A mentés nem sikerült", st.error()) + "\nA mentés helyén a korábbi mentés nem változott.");
        return false;
    }
    p.message(Ikon::Informacio, "Mentés", "A mentés befejeződött!");
    return true;
}

bool Mentestv::visszatoltes(const fs::path& hely) {
    shell::Prompter& p = k_.prompter;
    if (azonos_mappa(hely, k_.adatmappa)) {
        p.message(Ikon::Hiba, "Törzsadatok visszatöltése",
                  "A visszatöltés helye nem lehet a program könyvtára! Válasszon másik könyvtárat");
        return false;
    }
    bool vege = false, ugyfelek = false;
    Status st = futas(hely, vege, ugyfelek);
    if (k_.wait) k_.wait("");
    if (!st.ok()) {
        p.message(Ikon::Hiba, "Törzsadatok visszatöltése",
                  hiba_szoveg("A visszatöltés nem sikerült", st.error()) + "\nA törzsadatok nem változtak.");
        return false;
    }
    if (ugyfelek && !kihagyott_.empty()) {
        std::string list;
        for (auto& k : kihagyott_) list += "\n" + k;
        p.message(Ikon::Figyelmeztetes, "Törzsadatok visszatöltése",
                  "Az ügyfél törzs alábbi sorai hibás azonosítójuk miatt nem kerültek vissza (az azonosító 1-4 "
                  "karakter lehet, csak az angol ABC nagybetűivel és számokkal):" + list);
    }
    if (ugyfelek)
        if (auto moved = titkok_atvetele(k_.adatmappa, keys_); !moved)
            p.message(Ikon::Figyelmeztetes, "Törzsadatok visszatöltése",
                      "A visszatöltött ügyfél törzs online számla jelszavai nem vihetők át a védett tárolóba: " +
                          moved.error().message);
    if (vege) p.message(Ikon::Informacio, "Törzsadatok visszatöltése", "A visszatöltés befejeződött!");
    return true;
}

// A client whose identifier could name a folder outside the data folder (or none) is left out
// of a restored client table: its row is deleted there and named to the user afterwards.
Status Mentestv::hibas_ugyfelek_ki(const std::string& staged) {
    auto c = table::Cursor::open(staged, table::OpenMode::Exclusive);
    if (!c) return c.error();
    if (c->field_index("azonosito") < 0) return {};
    return minden(*c, [&]() -> Status {
        auto v = c->get("azonosito");
        std::string id = v && v->is_text() ? v->text() : std::string();
        if (shell::text::trim(id).empty() || shell::azonosito_ervenyes(id)) return {};
        kihagyott_.push_back("\"" + shell::text::trim(id) + "\" (" + shell::field_text(*c, "nev") + ")");
        return c->delete_record();
    });
}

Status Mentestv::futas(const fs::path& hely, bool& vege, bool& ugyfelek) {
    kihagyott_.clear();
    (void)swap::recover(hely);  // a backup killed while it put its copies in place is finished first
    auto s = swap::FileSwap::begin(k_.adatmappa);
    if (!s) return s.error();
    Status st = futas(*s, hely, vege, ugyfelek);
    return st.ok() ? st : Status(s->for_user(st.error()));
}

Status Mentestv::futas(swap::FileSwap& swap, const fs::path& hely, bool& vege, bool& ugyfelek) {
    shell::Prompter& p = k_.prompter;
    swap::FileSwap* s = &swap;
    bool any = false;
    vege = true;
    for (int g : {1, 2, 3, 0}) {
        auto files = files_of(hely, g);
        if (files.empty()) {
            if (!p.question(Ikon::Hiba, "Törzsadatok visszatöltése", kCsoportok[size_t(g)].nincs, false)) {
                vege = false;
                break;
            }
            continue;
        }
        if (!p.question(Ikon::Kerdes, "Törzsadatok visszatöltése", kCsoportok[size_t(g)].kerdes, false)) continue;
        for (auto& f : files) {
            if (!copied(f.filename().string())) continue;
            if (k_.wait) k_.wait(f.filename().string() + " mentése");
            auto to = s->staged((k_.adatmappa / shell::text::lower_ascii(f.filename().string())).string());
            if (!to) return to.error();
            // A failure names both ends as the user knows them: the backup and the register.
            const fs::path cel = k_.adatmappa / shell::text::lower_ascii(f.filename().string());
            int in = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
            if (int e = errno; in < 0) return os_error(ErrorKind::Io, "A mentett " + f.string() + " nem olvasható", e);
            ::close(in);
            std::error_code ec;
            fs::copy_file(f, *to, fs::copy_options::overwrite_existing, ec);
            if (ec)
                return os_error(ErrorKind::Io, "A(z) " + absolute_of(cel) + " nem írható (visszatöltés innen: " + f.string() + ")",
                                ec.value());
        }
        for (auto& f : files) {
            std::string name = shell::text::lower_ascii(f.filename().string());
            if (!kiterjesztesu(name, ".dbf")) continue;
            auto staged = s->staged((k_.adatmappa / name).string());
            if (!staged) return staged.error();
            if (g == 3) VEXO_TRY(hibas_ugyfelek_ki(*staged));
            VEXO_TRY(szotar_szerint(k_, *staged, true));
            VEXO_TRY(s->put_table((k_.adatmappa / name).string()));
            any = true;
        }
        ugyfelek = ugyfelek || g == 3;
    }
    if (!any) {
        ugyfelek = false;
        return {};
    }
    return s->commit();
}

}  // namespace vexo::masterdata
