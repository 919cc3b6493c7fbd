#include "masterdata/mentes.h"

#include "shell/ugyfval.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"
#include "platform/core/wholefile.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/exprfunctions.h"
#include "shell/fields.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"
#include "shell/prompter.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

// A plain table file name: letters, digits, '_' and '-' before .dbf, .fpt or .dbt; nothing
// that names a folder.
bool plain_table_file(const std::string& name) {
    if (!(kiterjesztesu(name, ".dbf") || kiterjesztesu(name, ".fpt") || kiterjesztesu(name, ".dbt"))) return false;
    for (size_t i = 0; i + 4 < name.size(); ++i) {
        char c = name[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return name.size() > 4;
}

bool regular_not_link(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file of the data folder copied by the rule of platform/core/safefile.h: the file looked at
// is the file read, never through a link.
Status masol(const fs::path& from, const fs::path& to) {
    Status st = safe::copy_file(from.string(), to.string());
    if (!st.ok() && st.error().kind == ErrorKind::Io)
        return os_error(ErrorKind::Io, "A(z) " + from.filename().string() + " nem másolható ide: " + to.parent_path().string(),
                        st.error().sys_errno);
    return st;
}

// The memo file of a table file, when it has one.
std::optional<fs::path> memo_of(const fs::path& dbf) {
    for (const char* ext : {".fpt", ".dbt"}) {
        fs::path m = sibling_path(dbf.string(), ext);
        if (regular_not_link(m)) return m;
    }
    return std::nullopt;
}

// A table with its memo file into a folder, as its files lie.
Status copy_table(const fs::path& dbf, const fs::path& folder) {
    VEXO_TRY(masol(dbf, folder / dbf.filename()));
    if (auto m = memo_of(dbf)) VEXO_TRY(masol(*m, folder / m->filename()));
    return {};
}

std::string raw_id(const Cursor& c) {
    auto v = c.get("azonosito");
    std::string s = v && v->is_text() ? v->text() : std::string();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The client's name in the client table; nullopt when it has no such client.
Result<std::optional<std::string>> client_name(const fs::path& data, const std::string& id) {
    auto c = Cursor::open((data / "vallalk.dbf").string(), OpenMode::ReadOnly);
    if (!c) return c.error();
    std::optional<std::string> out;
    VEXO_TRY(minden(*c, [&]() -> Status {
        if (!out && shell::field_text(*c, "azonosito") == id) out = shell::field_text(*c, "nev");
        return {};
    }));
    return out;
}

std::string first_chars(const std::string& utf8, size_t n) {
    std::u32string u = shell::text::to_u32(utf8);
    return shell::text::to_utf8(u.substr(0, n));
}

// Writes the catalogue row of this client and year into the catalogue table at `path`.
Status write_row(const std::string& path, const MentesSor& s) {
    if (!exists_nocase(path))
        VEXO_TRY(table::create_table(path, {{"azonosito", 'C', 4}, {"nev", 'C', 25}, {"diskno", 'N', 2, 0},
                                            {"kovdisk", 'L'}, {"konyvev", 'C', 4}, {"datum", 'T'}}));
    auto c = Cursor::open(path, OpenMode::Exclusive);
    if (!c) return c.error();
    if (c->field_index("diskno") < 0) VEXO_TRY(table::add_column(*c, {"diskno", 'N', 2, 0}));
    if (c->field_index("kovdisk") < 0) VEXO_TRY(table::add_column(*c, {"kovdisk", 'L'}));
    auto found = c->locate([&](const table::Record& r) {
        auto id = r.get("azonosito");
        auto ev = r.get("konyvev");
        return id && ev && id->is_text() && ev->is_text() && trim(id->text()) == s.azonosito && trim(ev->text()) == s.konyvev;
    });
    if (!found) return found.error();
    if (!*found) VEXO_TRY(c->append_blank());
    return c->replace({{"azonosito", Value(s.azonosito)}, {"nev", Value(first_chars(s.nev, 25))},
                       {"diskno", Value(Decimal(s.diskno))}, {"kovdisk", Value(s.kovdisk)},
                       {"konyvev", Value(s.konyvev)}, {"datum", Value(s.datum)}});
}

DateTime now() {
    auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    auto d = Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return DateTime::from_parts(d.value_or(Date()), tm.tm_hour, tm.tm_min, tm.tm_sec).value_or(DateTime());
}

// The marker of the disk in the drive: "<run> <disk>"; "" when it has none (or what stands under
// its name is no small regular file).
std::string read_marker(const fs::path& place) {
    auto f = safe::open_file((place / kLemezJel).string());
    auto text = f ? safe::read_all(*f, kLemezJel, 256) : Result<std::string>(f.error());
    std::istringstream in(text ? *text : std::string());
    std::string run, disk;
    in >> run >> disk;
    return run.empty() ? std::string() : run + " " + disk;
}

std::string lower(std::string_view s) { return shell::text::lower_ascii(std::string(s)); }

// A list of names for a message, one a line.
std::string nevsor(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += "\n  " + n;
    return out;
}

Status write_marker(const fs::path& place, const std::string& run, int disk) {
    return write_whole_file((place / kLemezJel).string(), run + " " + std::to_string(disk) + "\n");
}

// The room a backup of the books in `source` needs: its tables and their memo files, and 50000
// bytes.
int64_t konyv_meret(const fs::path& source) {
    std::error_code ec;
    int64_t n = 50000;
    for (const std::string& t : tablak(source)) {
        n += int64_t(fs::file_size(source / t, ec));
        if (auto m = memo_of(source / t)) n += int64_t(fs::file_size(*m, ec));
    }
    return n;
}

}  // namespace

std::string MentesMappa::tarsa(const std::string& fajl, std::string_view ext) const {
    const std::string stem = lower(fajl.substr(0, fajl.rfind('.')));
    for (const std::string& f : fajlok) {
        const size_t dot = f.rfind('.');
        if (dot != std::string::npos && lower(f.substr(0, dot)) == stem && lower(f.substr(dot)) == lower(ext)) return f;
    }
    return {};
}

Status MentesMappa::masol(const std::string& fajl, const fs::path& cel) const {
    auto f = safe::open_file(fd, fajl, nev(fajl));
    if (!f) return f.error();
    return safe::copy(*f, nev(fajl), cel.string());
}

Result<MentesMappa> mentes_mappa(const fs::path& hely, std::string_view mappa, const std::function<bool(const std::string&)>& vesz) {
    MentesMappa m;
    std::string place = hely.string();
    while (place.size() > 1 && place.back() == '/') place.pop_back();
    m.shown = mappa.empty() ? place : place + "/" + std::string(mappa);
    auto fd = safe::open_folder(place, mappa);
    if (!fd) return fd.error();
    m.fd = std::move(*fd);
    auto list = safe::entries(m.fd, m.shown);
    if (!list) return list.error();
    std::map<std::string, std::string> by_lower;
    for (const safe::Entry& e : *list) {
        if (!vesz(e.name)) continue;
        if (e.kind != safe::Kind::Regular) {
            m.kihagyott.push_back(e.name + " (" + safe::kind_text(e.kind) + ")");
            continue;
        }
        auto [it, fresh] = by_lower.emplace(lower(e.name), e.name);
        if (!fresh)
            return Error(ErrorKind::Invalid, "A(z) " + m.shown + " mappában két fájl neve csak kis- és nagybetűben különbözik: " +
                                                 it->second + " és " + e.name +
                                                 ". Nem dönthető el, melyik tartozik a mentéshez: távolítsa el az egyiket.");
        m.fajlok.push_back(e.name);
    }
    return m;
}

Status mentes_ep(const fs::path& staged, const std::function<std::string(const std::string&)>& nev) {
    for (const std::string& t : tablak(staged)) {
        Status st = table::check_table((staged / t).string());
        if (!st.ok())
            return Error(st.error().kind == ErrorKind::Io ? ErrorKind::Io : ErrorKind::Format,
                         "A mentésben a(z) " + nev(t) + " tábla nem olvasható: " + st.error().message, st.error().sys_errno);
    }
    return {};
}

bool adatmappan_belul(const fs::path& hely, const fs::path& adatmappa) {
    std::error_code ec;
    auto canon = [&](const fs::path& p) {
        fs::path c = fs::weakly_canonical(fs::absolute(p), ec);
        std::string s = (ec ? fs::absolute(p).lexically_normal() : c).string();
        if (s.empty() || s.back() != '/') s += '/';
        return s;
    };
    std::string h = canon(hely), d = canon(adatmappa);
    return h.compare(0, d.size(), d) == 0;
}

Result<std::vector<MentesSor>> katalogus(const fs::path& hely) {
    // A backup killed while it put a disk in place is finished first (or its work removed).
    (void)swap::recover(hely);
    const Error none(ErrorKind::NotFound, "A megadott könyvtár nem tartalmaz mentési információkat!");
    // The catalogue as the place holds it: two whose names differ only in case are refused.
    auto at = mentes_mappa(hely, "", [](const std::string& name) { return lower(name) == kKatalogus; });
    if (!at) return at.error().kind == ErrorKind::NotFound ? none : at.error();
    if (at->fajlok.empty() && at->kihagyott.empty()) return none;
    if (at->fajlok.empty()) return Error(ErrorKind::Invalid, "A(z) " + at->nev(at->kihagyott.front()) + ", ezért nem olvasom.");
    const std::string path = (hely / at->fajlok.front()).string();
    auto c = Cursor::open(path, OpenMode::ReadOnly);
    if (!c) return c.error();
    std::vector<MentesSor> out;
    VEXO_TRY(minden(*c, [&]() -> Status {
        MentesSor s;
        s.azonosito = raw_id(*c);
        s.nev = shell::field_text(*c, "nev");
        s.diskno = shell::field_int(*c, "diskno");
        s.kovdisk = shell::field_bool(*c, "kovdisk");
        s.konyvev = shell::field_text(*c, "konyvev");
        auto d = c->get("datum");
        if (d && d->type() == ValueType::DateTime) s.datum = d->datetime();
        out.push_back(std::move(s));
        return {};
    }));
    return out;
}

bool sor_szabalyos(const MentesSor& s) { return azonosito_szabalyos(s.azonosito) && ev_szabalyos(s.konyvev); }

// ---- backup ----

bool Mentes::mentes(const MentesAdat& a) {
    shell::Prompter& p = k_.prompter;
    if (adatmappan_belul(a.hely, k_.adatmappa)) {
        p.message(Ikon::Hiba, "Mentés", "A mentés helye nem lehet a program könyvtára! Válasszon másik könyvtárat!");
        return false;
    }
    const std::string id = trim(a.azonosito), ev = std::to_string(a.ev);
    const fs::path source = k_.adatmappa / (id + ev);
    std::error_code ec;
    if (!azonosito_szabalyos(id) || !ev_szabalyos(ev) || !fs::is_directory(source, ec) || fs::is_symlink(source, ec)) {
        // Whose books of which year, and the years the client has books of.
        std::string mit = "Nem találom a megadott könyvelést!";
        if (azonosito_szabalyos(id) && ev_szabalyos(ev)) {
            auto nev = client_name(k_.adatmappa, id);
            mit += "\n" + shell::nincs_konyveles(nev ? nev->value_or("") : "", id, a.ev, shell::konyvelt_evek(k_.adatmappa, id));
        }
        p.message(Ikon::Hiba, "HIBA!", mit);
        return false;
    }
    rendelkezesre = m_.szabad(a.hely);
    szukseges = 0;
    if (meretek) meretek();
    if (rendelkezesre < 0) {
        p.message(Ikon::Hiba, "Mentés", "A lemez hibás, vagy nem rakott be lemezt!");
        return false;
    }
    szukseges = konyv_meret(source);
    if (meretek) meretek();
    if (szukseges > rendelkezesre &&
        !p.question(Ikon::Kerdes, "HIBA!",
                    "Nincs elég hely a lemezen! Szeretné több lemezre tördelni az adatállományokat? (Ha igen, "
                    "lehetőleg üres lemezeket használjon!)",
                    true))
        return false;
    auto nev = client_name(k_.adatmappa, id);
    bool kesz = false;
    Status st = nev ? futas(a, nev->value_or(""), kesz) : Status(nev.error());
    if (k_.wait) k_.wait("");
    if (!st.ok()) {
        if (st.error().kind != ErrorKind::Cancelled) p.message(Ikon::Hiba, "Mentés", hiba_szoveg("A mentés nem sikerült", st.error()));
        return false;
    }
    if (kesz) p.message(Ikon::Informacio, "Mentés", "A mentés befejeződött!");
    return kesz;
}

void Mentes::becsles(const MentesAdat& a) {
    const std::string id = trim(a.azonosito), ev = std::to_string(a.ev);
    const fs::path source = k_.adatmappa / (id + ev);
    std::error_code ec;
    szukseges = azonosito_szabalyos(id) && ev_szabalyos(ev) && fs::is_directory(source, ec) && !fs::is_symlink(source, ec)
                    ? konyv_meret(source)
                    : 0;
    rendelkezesre = m_.szabad(a.hely);
    if (meretek) meretek();
}

Status Mentes::futas(const MentesAdat& a, const std::string& nev, bool& kesz) {
    shell::Prompter& p = k_.prompter;
    const std::string id = trim(a.azonosito), ev = std::to_string(a.ev), name = id + ev;
    const fs::path source = k_.adatmappa / name, place = a.hely, folder = place / name;
    // The books held for exclusive use while they are copied, all or none.
    auto s = swap::FileSwap::begin(k_.adatmappa);
    if (!s) return s.error();
    std::vector<std::string> tables;
    for (auto& t : tablak(source)) tables.push_back((source / t).string());
    VEXO_TRY(s->hold(tables));

    std::mt19937_64 rng(std::random_device{}());
    const std::string run = std::to_string(rng());
    const Error cancelled(ErrorKind::Cancelled, "");
    // Each disk's backup is written under work names beside what the disk holds (platform/swap)
    // and put in place whole with its catalogue row and marker: the disk's previous backup
    // stays until then. `lemez` is the disk being written, `kesz_lemez` the last one put in
    // place while it may still be in the drive: its previous backup is kept, so that a run that
    // cannot go on to the next disk gives it back.
    std::optional<swap::FileSwap> lemez, kesz_lemez;
    int kesz_szam = 0;
    fs::path staged;
    auto failed = [&] {
        if (kesz_lemez && read_marker(place) == run + " " + std::to_string(kesz_szam)) {
            Status st = kesz_lemez->undo();
            kesz_lemez.reset();
            if (st.ok()) {
                p.message(Ikon::Hiba, "Mentés",
                          "A mentés nem volt sikeres, mert nem folytatható a következő lemezen. A lemezen a korábbi "
                          "mentés változatlanul megmaradt.");
                return cancelled;
            }
        }
        p.message(Ikon::Hiba, "Mentés", "A mentés nem volt sikeres, törölje az elkészült lemezeket, és kezdje előlről!!");
        return cancelled;
    };
    // The backup folder of the disk in the drive, begun under work names; false when the user
    // keeps its content.
    auto prepare = [&](int disk) -> Result<bool> {
        (void)swap::recover(place);  // what a run that died on this disk left
        std::error_code ec;
        if (fs::exists(folder, ec) &&
            !p.question(Ikon::Kerdes, "Mentés", "Könyvtár létezik! Tartalma felülírható?", false))
            return false;
        auto w = swap::FileSwap::begin(place);
        if (!w) return w.error();
        lemez.emplace(std::move(*w));
        auto sf = lemez->staged_folder(folder.string());
        if (!sf) return sf.error();
        staged = *sf;
        (void)disk;
        return true;
    };
    // The disk's catalogue row and marker, then the disk in place whole.
    auto finish = [&](int disk, bool more) -> Status {
        const std::string cat = (place / kKatalogus).string();
        if (exists_nocase(cat)) VEXO_TRY(lemez->stage_copy(resolve_nocase(cat), cat));
        auto staged_cat = lemez->staged(cat);
        if (!staged_cat) return staged_cat.error();
        VEXO_TRY(write_row(*staged_cat, MentesSor{id, nev, disk, more, ev, now()}));
        auto root = lemez->staged_folder(place.string());
        if (!root) return root.error();
        VEXO_TRY(write_marker(fs::path(*root).lexically_normal(), run, disk));
        VEXO_TRY(lemez->put_file((place / kLemezJel).string()));
        VEXO_TRY(lemez->put_table(cat));
        VEXO_TRY(lemez->replace_folder(folder.string()));
        if (more) lemez->keep_old();
        VEXO_TRY(lemez->commit());
        if (more) {
            kesz_lemez = std::move(lemez);
            kesz_szam = disk;
        }
        lemez.reset();
        return {};
    };

    // A failure of the disk's staging names the files of the place, never its work folder.
    // A table's error names only its file: the place is added.
    auto helyen = [&](Status st) -> Status {
        if (st.ok() || !lemez) return st;
        Error e = lemez->for_user(st.error());
        if (e.message.find(place.string()) == std::string::npos) e.message += " (a mentés helye: " + place.string() + ")";
        return e;
    };

    auto first = prepare(1);
    if (!first) return first.error();
    if (!*first) return cancelled;
    int disk = 1;
    for (const std::string& t : tablak(source)) {
        if (k_.wait) k_.wait(t + " mentése");
        auto c = s->open_held((source / t).string());
        if (!c) return c.error();
        const int64_t header = c->schema().header_length(), reclen = c->schema().record_length();
        const int64_t count = c->record_count();
        std::error_code ec;
        int64_t memo = 0;
        if (auto m = memo_of(source / t)) memo = int64_t(fs::file_size(*m, ec));
        // Each record's share of the memo file travels with it.
        const int64_t per_record = reclen + (count > 0 ? (memo + count - 1) / count : 0);
        int64_t room = m_.szabad(place) - 20000;
        if (header + reclen * count + memo <= room) {
            VEXO_TRY(helyen(copy_table(source / t, staged)));
            continue;
        }
        int64_t copied = 0;
        bool fresh_disk = false;
        for (;;) {
            int64_t n = std::max<int64_t>(0, (room - header) / per_record);
            n = std::min(n, count - copied);
            if (n > 0) {
                table::CopyOptions slice;
                slice.first = uint32_t(copied + 1);
                slice.last = uint32_t(copied + n);
                slice.keep_deleted = true;
                VEXO_TRY(helyen(table::copy_to(*c, (staged / t).string(), slice)));
                copied += n;
            } else if (fresh_disk && copied < count) {
                return Error(ErrorKind::Io, "A(z) " + t + " egyetlen rekordja sem fér el egy üres lemezen: a lemez túl kicsi");
            }
            if (copied >= count) break;
            VEXO_TRY(helyen(finish(disk, true)));
            ++disk;
            p.message(Ikon::Informacio, "Könyvelési adatok mentése",
                      "Tegye be a meghajtóba a következő lemezt! (" + std::to_string(disk) + ". lemez)");
            m_.lemezcsere(place);
            for (;;) {
                std::string problem;
                if (m_.szabad(place) < 0)
                    problem = "A lemez hibás, vagy nem rakott be lemezt!";
                else if (read_marker(place).rfind(run + " ", 0) == 0)
                    problem = "Ez a lemez már ennek a mentésnek egy része! Tegye be a következő, lehetőleg üres lemezt!";
                if (problem.empty()) break;
                if (p.ask(Ikon::Hiba, "Mentés", problem, {"&Ismét", "&Mégse"}, 0, 1) != 0) return failed();
                m_.lemezcsere(place);
            }
            // Another disk is in the drive: the one before can no longer be taken back.
            kesz_lemez.reset();
            auto next = prepare(disk);
            if (!next) return next.error();
            if (!*next) return failed();
            room = m_.szabad(place) - 1000;
            fresh_disk = true;
        }
    }
    VEXO_TRY(helyen(finish(disk, false)));
    kesz = true;
    return {};
}

// ---- restore ----

Visszatoltes::Visszatoltes(Karbantartas k, shell::Adathordozo& hordozo) : k_(std::move(k)), m_(hordozo) {}
Visszatoltes::~Visszatoltes() = default;

bool Visszatoltes::megnyit() {
    auto c = Cursor::open((k_.adatmappa / "mentes.dbf").string(), OpenMode::Exclusive);
    if (!c) {
        k_.prompter.message(Ikon::Hiba, "Adatok visszatöltése",
                            c.error().kind == ErrorKind::Locked
                                ? "Most más felhasználó tölt vissza mentést; egyszerre csak egy visszatöltés futhat."
                                : c.error().message);
        return false;
    }
    munka_ = std::make_unique<Cursor>(std::move(*c));
    if (Status st = table::zap(*munka_); !st.ok()) {
        k_.prompter.message(Ikon::Hiba, "Adatok visszatöltése", st.error().message);
        return false;
    }
    return true;
}

bool Visszatoltes::kereses(const fs::path& hely) {
    sorok_.clear();
    hely_ = hely;
    if (munka_) (void)table::zap(*munka_);
    auto rows = katalogus(hely);
    if (!rows) {
        k_.prompter.message(Ikon::Hiba, "HIBA",
                            rows.error().kind == ErrorKind::NotFound ? rows.error().message
                                                                     : hiba_szoveg("A mentési katalógus nem olvasható", rows.error()));
        return false;
    }
    sorok_ = std::move(*rows);
    if (munka_)
        for (auto& s : sorok_)
            (void)munka_->append({{"azonosito", Value(s.azonosito)}, {"nev", Value(first_chars(s.nev, 25))},
                                  {"diskno", Value(Decimal(s.diskno))}, {"kovdisk", Value(s.kovdisk)},
                                  {"konyvev", Value(s.konyvev)}, {"datum", Value(s.datum)}});
    return !sorok_.empty();
}

bool Visszatoltes::visszatoltes(size_t index) {
    if (index >= sorok_.size()) return false;
    bool kesz = false;
    std::string figyelem;
    Status st = futas(sorok_[index], kesz, figyelem);
    if (k_.wait) k_.wait("");
    if (!st.ok()) {
        if (st.error().kind != ErrorKind::Cancelled)
            k_.prompter.message(Ikon::Hiba, "Adatok visszatöltése",
                                kudarc_szoveg("A visszatöltés", st.error(), "A könyvelés nem változott."));
        return false;
    }
    if (!kesz) return false;
    if (!figyelem.empty()) k_.prompter.message(Ikon::Figyelmeztetes, "Adatok visszatöltése", figyelem);
    k_.prompter.message(Ikon::Informacio, "Mentés", "A visszatöltés befejeződött!");
    return true;
}

Status Visszatoltes::futas(const MentesSor& sor, bool& kesz, std::string& figyelem) {
    shell::Prompter& p = k_.prompter;
    const Error cancelled(ErrorKind::Cancelled, "");
    const fs::path data = k_.adatmappa;
    if (sor.diskno > 1) {
        p.message(Ikon::Informacio, "Adatok visszatöltése",
                  "Ez egy több lemezre készült mentés " + std::to_string(sor.diskno) +
                      ". részlete. A visszatöltéshez keresse meg az első lemezt, és azzal indítsa el a visszatöltést.");
        return {};
    }
    const std::string name = sor.azonosito + sor.konyvev;
    const fs::path target = data / name;
    std::error_code ec;
    if (!sor_szabalyos(sor) || fs::is_symlink(target, ec) || (fs::exists(target, ec) && !fs::is_directory(target, ec))) {
        p.message(Ikon::Hiba, "Adatok visszatöltése",
                  "A mentési katalógus sora hibás (azonosító: \"" + sor.azonosito + "\", év: \"" + sor.konyvev +
                      "\"), ezért ez a mentés nem tölthető vissza.");
        return {};
    }
    // The client.
    auto known = client_name(data, sor.azonosito);
    if (!known) return known.error();
    bool add_client = false;
    if (*known) {
        if (first_chars(**known, 25) != first_chars(sor.nev, 25) &&
            !p.question(Ikon::Kerdes, "Adatok visszatöltése",
                        "Ezzel az azonosítóval " + **known + " szerepel. Folytassam a betöltést?", false))
            return {};
    } else {
        if (!p.question(Ikon::Kerdes, "Adatok visszatöltése", sor.nev + " nem szerepel az ügyfél törzsben. Felvegyem?", false))
            return {};
        add_client = true;
    }

    auto s = swap::FileSwap::begin(data);
    if (!s) return s.error();
    std::vector<std::string> hold;
    if (fs::is_directory(target, ec))
        for (auto& t : tablak(target)) hold.push_back((target / t).string());
    if (add_client) hold.push_back((data / "vallalk.dbf").string());
    VEXO_TRY(s->hold(hold));
    auto staged_folder = s->staged_folder(target.string());
    if (!staged_folder) return staged_folder.error();
    const fs::path staged = *staged_folder;

    // Gathers one disk's backup folder into the work folder; the number of tables taken. What
    // stands under a table's name but is no file is noted in `kihagyott`.
    std::vector<std::string> kihagyott;
    std::string shown;
    auto gather = [&](const fs::path& from) -> Result<int> {
        auto folder = mentes_mappa(from.parent_path(), from.filename().string(), plain_table_file);
        if (!folder) return folder.error();
        shown = folder->shown;
        for (auto& k : folder->kihagyott) kihagyott.push_back(folder->nev(k));
        int n = 0;
        for (const std::string& fname : folder->fajlok) {
            if (!kiterjesztesu(fname, ".dbf")) continue;
            if (k_.wait) k_.wait(fname + " másolása");
            // The table with its memo file, from the very files that were listed.
            auto copy_in = [&](const fs::path& dbf) -> Status {
                VEXO_TRY(folder->masol(fname, dbf));
                for (const char* ext : {".fpt", ".dbt"})
                    if (std::string m = folder->tarsa(fname, ext); !m.empty())
                        VEXO_TRY(folder->masol(m, dbf.parent_path() / (dbf.stem().string() + fs::path(m).extension().string())));
                return {};
            };
            fs::path have = resolve_nocase((staged / fname).string());
            if (fs::exists(have)) {
                // A slice of a table begun on an earlier disk: its records follow, taken from a
                // copy of the slice in the work folder.
                const fs::path slice = staged / ("resz." + lower(fname));  // a name no backed-up table has
                VEXO_TRY(copy_in(slice));
                Status st = [&]() -> Status {
                    auto into = Cursor::open(have.string(), OpenMode::Exclusive);
                    if (!into) return into.error();
                    table::CopyOptions all;
                    all.keep_deleted = true;
                    return table::append_from(*into, slice.string(), all);
                }();
                std::error_code ec;
                for (const char* ext : {".dbf", ".fpt", ".dbt"}) fs::remove(sibling_path(slice.string(), ext), ec);
                VEXO_TRY(st);
            } else {
                VEXO_TRY(copy_in(staged / fname));
            }
            ++n;
        }
        return n;
    };
    auto none_found = [&] {
        p.message(Ikon::Hiba, "Adatok visszatöltése",
                  "Állományok nem találhatóak!" +
                      (kihagyott.empty() ? std::string() : "\nNem fájl, ezért nem olvastam:" + nevsor(kihagyott)));
        return cancelled;
    };
    auto taken = gather(hely_ / name);
    if (!taken) return taken.error();
    if (*taken == 0) return none_found();
    if (sor.kovdisk || sor.diskno == 0) {
        bool more = sor.kovdisk;
        for (int next = 2; more;) {
            if (p.ask(Ikon::Informacio, "Könyvelési adatok visszatöltése",
                      "Kérem a " + std::to_string(next) + ". lemezt!", {"OK", "&Mégse"}, 0, 1) != 0) {
                p.message(Ikon::Hiba, "Könyvelési adatok visszatöltése", "Visszatöltés sikertelen!");
                return cancelled;
            }
            m_.lemezcsere(hely_);
            auto rows = katalogus(hely_);
            if (!rows) {
                p.message(Ikon::Hiba, "HIBA", "A megadott könyvtár nem tartalmaz mentési információkat!");
                continue;
            }
            const MentesSor* found = nullptr;
            for (auto& r : *rows)
                if (r.azonosito == sor.azonosito && r.konyvev == sor.konyvev && r.diskno == next) found = &r;
            if (!found) {
                p.message(Ikon::Hiba, "HIBA", "A megadott könyvtár nem tartalmazza az adott mentés következő részletét!");
                continue;
            }
            auto part = gather(hely_ / name);
            if (!part) return part.error();
            if (*part == 0) return none_found();
            more = found->kovdisk;
            ++next;
        }
    }
    // The backup whole before anything is replaced: every table readable to its last memo.
    VEXO_TRY(mentes_ep(staged, [&](const std::string& t) { return shown + "/" + t; }));
    // What the restore would leave empty: the books' tables with records that the backup lacks,
    // or, without books, the dictionary's tables it lacks.
    std::vector<std::string> hianyzik;
    if (fs::is_directory(target, ec)) {
        for (const std::string& t : tablak(target)) {
            if (exists_nocase((staged / t).string())) continue;
            auto c = s->open_held((target / t).string());
            const uint32_t n = c ? c->record_count() : 0;
            if (!c) hianyzik.push_back(t + " (nem olvasható: " + c.error().message + ")");
            else if (n > 0) hianyzik.push_back(t + " (a jelenlegi könyvelésben " + std::to_string(n) + " rekord)");
        }
    } else {
        auto nevek = shell::szotar_tablai((data / "struct.dbf").string());
        if (!nevek) return nevek.error();
        for (const std::string& t : *nevek)
            if (!exists_nocase((staged / t).string())) hianyzik.push_back(lower(t));
    }
    if (!hianyzik.empty() || !kihagyott.empty()) {
        std::string mi;
        if (!hianyzik.empty()) mi += "A mentésből hiányzik:" + nevsor(hianyzik) + "\n";
        if (!kihagyott.empty()) mi += "A mentés helyén nem fájl, ezért nem olvastam:" + nevsor(kihagyott) + "\n";
        if (!p.question(Ikon::Kerdes, "Adatok visszatöltése",
                        mi + "A visszatöltés a hiányzó táblákat újonnan hozza létre, jelenlegi adataik elvesznek. Folytatja?", false))
            return {};
    }
    if (fs::is_directory(target, ec) &&
        !p.question(Ikon::Kerdes, "Adatok visszatöltése",
                    "A bemásolás befejeződött! Felülírhatóak a jelenlegi adatok a visszamásolt adatokkal?", false))
        return {};

    // The rebuild: the schema pass with the restore's options.
    Decimal penzbev, bankbev;
    bool have_opening = false;
    if (std::string nyito = resolve_nocase((staged / "nyito.dbf").string()); fs::exists(nyito)) {
        auto c = Cursor::open(nyito, OpenMode::ReadOnly);
        if (c && c->go_top().ok() && !c->eof()) {
            auto a = c->get("penzbev"), b = c->get("bankbev");
            penzbev = a && a->is_numeric() ? a->as_decimal() : Decimal();
            bankbev = b && b->is_numeric() ? b->as_decimal() : Decimal();
            have_opening = true;
        }
    }
    const bool pb_missing = !exists_nocase((staged / "pb.dbf").string());
    shell::SchemaPass pass;
    pass.target = staged;
    pass.dictionary = data / "struct.dbf";
    pass.template_folder = data;
    pass.collation = k_.g.collation;
    pass.wait = k_.wait;
    pass.erase_indexes = true;
    pass.templates = {{"NYITO.DBF", "nyetalon.dbf"},
                      {"OSZLOPOK.DBF", "oszletal.dbf"},
                      {"MERLEG.DBF", "merletal.dbf"},
                      {"EREDMLEV.DBF", "eredetal.dbf"}};
    shell::GlobalsSource vars(k_.g);
    pass.env.functions = &shell::shell_functions();
    pass.env.variables = &vars;
    VEXO_TRY(shell::schema_pass(pass));
    if (pb_missing && have_opening) {
        auto pb = Cursor::open((staged / "pb.dbf").string(), OpenMode::Exclusive);
        if (!pb) return pb.error();
        uint32_t n = pb->record_count();
        if (n >= 1) {
            VEXO_TRY(pb->go_to(1));
            VEXO_TRY(pb->set("nyito", Value(penzbev)));
        }
        if (n >= 2) {
            VEXO_TRY(pb->go_to(2));
            VEXO_TRY(pb->set("nyito", Value(bankbev)));
        } else if (!bankbev.is_zero()) {
            figyelem = "A bank nyitó összege (" + bankbev.to_string() +
                       " Ft) nem került be a pénztár-bank törzsbe, mert a mentésben nem volt pénztár-bank törzs, és "
                       "az újonnan létrehozottban nincs bankszámla. Vegye fel a bankszámlát a Pénztár törzs "
                       "kezelésében, és adja meg a nyitó összegét!";
        }
    }
    VEXO_TRY(shell::record_version(staged, k_.g.aktprgver, true));
    if (k_.wait) k_.wait("Rendezés vége!");

    if (add_client) {
        std::string vallalk = (data / "vallalk.dbf").string();
        VEXO_TRY(s->stage_copy(vallalk, vallalk));
        auto v = s->staged(vallalk);
        if (!v) return v.error();
        {
            auto c = Cursor::open(*v, OpenMode::Exclusive);
            if (!c) return c.error();
            table::FieldValues fields;
            for (auto& [f, v] : table::FieldValues{{"azonosito", Value(sor.azonosito)}, {"nev", Value(sor.nev)},
                                                   {"afas", Value(true)}, {"vsz", Value(true)}})
                if (c->field_index(f) >= 0) fields.emplace_back(f, v);
            VEXO_TRY(c->append(fields));
        }
        VEXO_TRY(szotar_szerint(k_, *v, true));
        VEXO_TRY(s->put_table(vallalk));
    }
    VEXO_TRY(s->replace_folder(target.string()));
    VEXO_TRY(s->commit());
    kesz = true;
    return {};
}

}  // namespace vexo::masterdata
