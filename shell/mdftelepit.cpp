#include "shell/mdftelepit.h"

#include "platform/core/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/core/syserror.h"
#include "platform/core/wholefile.h"
#include "platform/table/fields.h"
#include "platform/table/lock.h"
#include "platform/table/unit.h"
#include "shell/fields.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/shipped.h"

namespace vexo::shell {

namespace fs = std::filesystem;
using table::Cursor;

namespace {

constexpr std::string_view kParokJel = ";parok ";  // the kept file's line before its pairs
constexpr std::string_view kVegeJel = ";vege\r\n";  // its last line: a kept copy cut short has none

std::mutex& forras_zar() {
    static std::mutex m;
    return m;
}
std::vector<std::pair<std::string, MdfForras>>& forrasok() {
    static std::vector<std::pair<std::string, MdfForras>> v;
    return v;
}

// The folder that keeps the installed forms' lines.
fs::path tarolo(const fs::path& adatmappa) { return adatmappa / ".mdf"; }

// A form's name as a file name: letters and digits only.
std::string fajlnev(std::string_view urlap) {
    std::string s;
    for (char c : urlap)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) s += c;
    return s.empty() ? "urlap" : s;
}

// A kept file's bytes: a regular file of at most a field-definition file's size, never a FIFO, a
// device or a link someone put in `.mdf/` (read as empty, so nothing installs from it).
std::string beolvas(const fs::path& p) {
    auto f = safe::open_file(p.string());
    if (!f) return {};
    auto bytes = safe::read_all(*f, p.string(), kMdfLegnagyobb);
    return bytes ? *bytes : std::string();
}

// The file's raw lines by number (1 the header), as mdf_olvas counts them.
std::map<int, std::string_view> nyers_sorok(std::string_view b) {
    std::map<int, std::string_view> m;
    for (const auto& [n, sor] : mdf_sorok(b)) m.emplace(n, sor);
    return m;
}

bool sajat_sor(const MdfUrlap& u, const MdfSor& s) {
    for (const std::string& k : u.kodok)
        if (text::lower_ascii(text::trim(k)) == text::lower_ascii(s.nyomtatvany)) return true;
    return false;
}

// The kept copy of one form: its lines as the file had them, under the file's header, then the
// pairs applied (UTF-8; the lines above are the file's ISO-8859-2).
std::string tarolt_tartalom(const MdfEredmeny& r, std::string_view bajtok, const MdfFajl& fajl) {
    auto m = nyers_sorok(bajtok);
    std::string out(m.count(1) ? m[1] : std::string_view());
    out += "\r\n";
    for (const MdfSor& s : fajl.sorok)
        if (sajat_sor(*r.urlap, s) && m.count(s.sorszam)) {
            out += m[s.sorszam];
            out += "\r\n";
        }
    if (!r.parok.empty()) {
        out += std::string(kParokJel) + r.urlap->nev + "\r\n";
        for (const MdfPar& p : r.parok) out += p.cel + "\t" + p.sor + "\r\n";
    }
    return out + std::string(kVegeJel);
}

// A file written and flushed to the disk, in place: the folder's lock keeps every other installer
// away, and a copy cut short lacks its last line.
Status kiir(const fs::path& p, std::string_view b) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return os_error(ErrorKind::Io, "A(z) " + p.string() + " fájl nem írható", errno);
    size_t at = 0;
    while (at < b.size()) {
        const ssize_t n = ::write(fd, b.data() + at, b.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(p.c_str());
            return os_error(ErrorKind::Io, "A(z) " + p.string() + " fájl nem írható", e);
        }
        at += size_t(n);
    }
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(p.c_str());
        return os_error(ErrorKind::Io, "A(z) " + p.string() + " fájl nem írható lemezre", e);
    }
    ::close(fd);
    return {};
}

Status lock(Cursor& c) {
    auto st = c.lock_table();
    if (!st.ok() && st.error().kind == ErrorKind::Locked)
        return Error(ErrorKind::Locked, "A(z) " + c.schema().file_name() +
                                            " táblát most más használja; próbálja újra egy kis idő múlva.");
    return st;
}

bool ures_tabla(Cursor& c) {
    if (!c.go_top().ok()) return false;
    return c.eof();
}

Status folder_sync(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    ::fsync(fd);
    ::close(fd);
    return {};
}

// A code that must fit a column: the error names the field and the code, cut.
Status befer(Cursor& c, const std::string& mezo, const std::string& kod, const std::string& mi, const std::string& tabla) {
    const int fi = c.field_index(mezo);
    if (fi < 0) return Error(ErrorKind::Format, "A(z) " + tabla + " táblában nincs " + mezo + " oszlop.");
    if (int(kod.size()) > c.schema().field(fi).width)
        return Error(ErrorKind::Format, mi + ": a(z) " + mdf_rovid(kod) + " kód (" + std::to_string(kod.size()) +
                                            " jel) nem fér el a(z) " + tabla + " tábla " + mezo + " oszlopában (" +
                                            std::to_string(c.schema().field(fi).width) + " jel); semmi sem töltődött be.");
    return {};
}

// Writes the unit of a form: its codes, the codes it loses and the rows made from the file.
Result<MdfTelepitve> egyseg(const fs::path& adatmappa, const MdfEredmeny& r) {
    MdfTelepitve t;
    const MdfUrlap& u = *r.urlap;
    std::map<std::string, std::unique_ptr<Cursor>> tablak;
    auto nyit = [&](const std::string& nev) -> Result<Cursor*> {
        auto it = tablak.find(text::lower_ascii(nev));
        if (it != tablak.end()) return it->second.get();
        auto c = Cursor::open((adatmappa / nev).string(), table::OpenMode::Shared);
        if (!c) return Error(c.error().kind, "A(z) " + nev + " tábla nem nyitható meg: " + c.error().message, c.error().sys_errno);
        auto p = std::make_unique<Cursor>(std::move(*c));
        VEXO_TRY(lock(*p));
        VEXO_TRY(p->set_buffering(table::Buffering::TableOptimistic));
        Cursor* raw = p.get();
        tablak.emplace(text::lower_ascii(nev), std::move(p));
        return raw;
    };
    const std::string masik = "Másik felhasználó időközben megváltoztatta a(z) " + u.nev +
                              " nyomtatvány mezőazonosítóit. Töltse be újra a fájlt.";
    auto ir = [&](const MdfCel& cel, const std::string& kod) -> Status {
        auto c = nyit(cel.tabla);
        if (!c) return c.error();
        VEXO_TRY((*c)->go_to(cel.recno));
        const std::string most = field_text(**c, cel.mezo);
        if (most != text::trim(cel.jelenlegi)) return Error(ErrorKind::Conflict, masik);
        if (most == kod) return {};
        VEXO_TRY(befer(**c, cel.mezo, kod, cel.leiras, cel.tabla));
        VEXO_TRY((*c)->set((*c)->field_index(cel.mezo), Value(kod)));
        ++(kod.empty() ? t.torolt : t.kodok);
        return {};
    };
    for (const MdfEredmeny::Talalat& ta : r.egyezo) VEXO_TRY(ir(u.celok[ta.cel], ta.kod));
    // A field the file does not name loses the code of an earlier file: the form is the new file's whole.
    for (size_t c : r.sor_nelkul)
        if (!text::trim(u.celok[c].jelenlegi).empty()) VEXO_TRY(ir(u.celok[c], ""));
    if (!r.uj_sorok.empty()) {
        for (size_t i = 0; i < u.sortabla.tablak.size(); ++i) {
            auto c = nyit(u.sortabla.tablak[i]);
            if (!c) return c.error();
            if (!ures_tabla(**c)) {
                if (i == 0) return Error(ErrorKind::Conflict, masik);
                continue;  // a table of offered rows that already has rows keeps them
            }
            // The columns the table has: the return's own rows hold the codes, a table of
            // offered rows only the numbers; every row is offered. Every value is checked against
            // its column first: a code cut to its column would be installed wrong.
            auto van = [&](const char* m) { return (*c)->field_index(m) >= 0; };
            const std::string& tn = u.sortabla.tablak[i];
            for (const MdfUjSor& s : r.uj_sorok) {
                const std::string mi = u.nev + " " + s.sorszam + ". sor";
                VEXO_TRY(befer(**c, "sorszam", s.sorszam, mi, tn));
                table::FieldValues f = {{"sorszam", Value(s.sorszam)}};
                if (van("expalap")) {
                    VEXO_TRY(befer(**c, "expalap", s.expalap, mi + " adóalapja", tn));
                    f.emplace_back("expalap", Value(s.expalap));
                }
                if (van("expafa")) {
                    VEXO_TRY(befer(**c, "expafa", s.expafa, mi + " adója", tn));
                    f.emplace_back("expafa", Value(s.expafa));
                }
                if (van("kivalaszt")) f.emplace_back("kivalaszt", Value(true));
                if (van("rovsorba")) f.emplace_back("rovsorba", Value(true));
                VEXO_TRY((*c)->append(f));
            }
            if (i == 0) {
                t.sorok = int(r.uj_sorok.size());
                for (const MdfUjSor& s : r.uj_sorok) t.kodok += int(!s.expalap.empty()) + int(!s.expafa.empty());
            }
        }
    }
    std::vector<Cursor*> v;
    for (auto& [n, c] : tablak)
        if (c->has_changes()) v.push_back(c.get());
    if (!v.empty()) VEXO_TRY(table::write_back_all(v));
    for (auto& [n, c] : tablak) c->unlock_all();
    return t;
}

Result<std::string> betolt_parokkal(const fs::path& adatmappa, std::string_view bajtok, const MdfParok& parok);

// Runs `futas` holding `.mdf/`'s lock: a byte-range lock on its file `.zar`, the kind every
// computer of a shared data folder sees (as the tables' locks). Another installer holding it
// longer than `var_ms`: Locked.
Status tarolo_zarva(const fs::path& d, const std::function<Status()>& futas, int var_ms) {
    const fs::path zar = d / ".zar";
    if (const int fd = ::open(zar.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644); fd >= 0) ::close(fd);
    auto l = table::Locker::open(zar.string(), true);
    if (!l) return Error(l.error().kind, "A(z) " + d.string() + " mappa nem írható: " + l.error().message, l.error().sys_errno);
    Status st = l->lock(0, 1, true, var_ms, "A(z) " + d.string() + " mappa");
    if (!st.ok()) return st;
    Status r = futas();
    l->unlock(0, 1);
    return r;
}

// The work files of `.mdf/`, the folder's lock held: a kept copy a killed installer left under
// `.uj` goes into place when the tables hold its codes (its unit was written), else it goes.
Status rendbe_zarva(const fs::path& adatmappa) {
    const fs::path d = tarolo(adatmappa);
    finish_dead_writers(d.string());
    std::error_code ec;
    std::vector<fs::path> ujak;
    for (const auto& e : fs::directory_iterator(d, ec))
        if (e.path().extension() == ".uj") ujak.push_back(e.path());
    for (const fs::path& p : ujak) {
        const std::string b = beolvas(p);
        const MdfTarolt t = mdf_tarolt_olvas(b);
        bool helyere = false;
        const bool egesz = b.size() >= kVegeJel.size() && b.compare(b.size() - kVegeJel.size(), kVegeJel.size(), kVegeJel) == 0;
        if (auto f = mdf_olvas(t.fajl); egesz && f) {
            auto u = mdf_urlapok(adatmappa);
            if (!u) return u.error();  // a table not readable now: the file waits for the next time
            MdfParok parok;
            std::string nev = t.urlap;
            const std::string tzs = p.filename().string().substr(0, p.filename().string().find('.'));
            for (const MdfUrlap& x : *u)
                if (nev.empty() && fajlnev(x.nev) == tzs) nev = x.nev;
            parok[nev] = t.parok;
            if (auto e = mdf_egyeztet(*f, *u, parok); e)
                for (const MdfEredmeny& r : e->urlapok)
                    if (r.urlap->nev == nev) helyere = !r.semmi() && !r.valtozik();
        }
        const fs::path cel = d / (p.filename().string().substr(0, p.filename().string().find('.')) + ".csv");
        if (helyere) {
            fs::rename(p, cel, ec);
        } else {
            fs::remove(p, ec);
        }
    }
    if (!ujak.empty()) VEXO_TRY(folder_sync(d));
    return {};
}

// Installs one form: its kept copy written whole beside the kept one, the unit, the copy put in
// place; all under the folder's lock, so a copy found waiting belongs to a killed installer.
// A code names one box of a form: a result that would give one code to two fields is refused,
// naming both, and nothing of the form is written.
Status egyszer_egy_kod(const MdfEredmeny& r) {
    std::map<std::string, std::string> kinel;
    auto vegyel = [&](const std::string& kod, const std::string& ki) -> Status {
        if (text::trim(kod).empty()) return {};
        auto [it, uj] = kinel.emplace(text::trim(kod), ki);
        if (uj) return {};
        return Error(ErrorKind::Conflict, "A(z) " + r.urlap->nev + " nyomtatvány " + mdf_rovid(text::trim(kod)) +
                                              " kódját két mező kapná (" + it->second + "; " + ki +
                                              "): egy kód a nyomtatvány egy mezőjéé, semmi sem töltődött be.");
    };
    for (const MdfEredmeny::Talalat& t : r.egyezo) VEXO_TRY(vegyel(t.kod, r.urlap->celok[t.cel].leiras));
    for (const MdfUjSor& s : r.uj_sorok) {
        VEXO_TRY(vegyel(s.expalap, s.sorszam + ". sor alap"));
        VEXO_TRY(vegyel(s.expafa, s.sorszam + ". sor adó"));
    }
    return {};
}

Result<MdfTelepitve> telepit_urlap(const fs::path& adatmappa, const MdfEredmeny& r, std::string_view bajtok, const MdfFajl& fajl) {
    if (!r.valtozik()) return MdfTelepitve{};
    VEXO_TRY(egyszer_egy_kod(r));
    std::error_code ec;
    const fs::path d = tarolo(adatmappa);
    fs::create_directories(d, ec);
    // The work copy's name is the installer's own (a share whose locks did not reach every
    // computer would otherwise let two installers write one file).
    static int sorszam = 0;
    const std::string nev = fajlnev(r.urlap->nev);
    const fs::path uj = d / (nev + "." + std::to_string(::getpid()) + "-" + std::to_string(++sorszam) + ".uj");
    const fs::path kesz = d / (nev + ".csv");
    const std::string tartalom = tarolt_tartalom(r, bajtok, fajl);
    Result<MdfTelepitve> out = MdfTelepitve{};
    Status st = tarolo_zarva(d, [&]() -> Status {
        VEXO_TRY(rendbe_zarva(adatmappa));
        if (Status w = kiir(uj, tartalom); !w.ok())
            return Error(w.error().kind, "A(z) " + r.urlap->nev + " sorai nem menthetők el, semmi sem töltődött be: " +
                                             w.error().message, w.error().sys_errno);
        out = egyseg(adatmappa, r);
        std::error_code e2;
        if (!out) {
            fs::remove(uj, e2);
            return {};
        }
        fs::rename(uj, kesz, e2);
        if (e2 && !kiir(kesz, tartalom).ok())
            return Error(ErrorKind::Io, "A(z) " + r.urlap->nev + " azonosítói betöltődtek, de a sorai nem menthetők el (" +
                                            e2.message() + "); a program következő indításakor teszi meg.");
        return folder_sync(d);
    }, 10000);
    if (!st.ok()) return st.error();
    return out;
}

std::string osszegzes(const MdfEredmeny& r, const MdfTelepitve& t) {
    if (r.semmi()) return r.urlap->nev + ": egyetlen sora sem illeszkedik, nem változott.";
    if (!r.valtozik()) return r.urlap->nev + ": nincs változás.";
    std::string s = r.urlap->nev + ": " + std::to_string(t.kodok) + " mezőazonosító betöltve";
    if (t.torolt) s += ", " + std::to_string(t.torolt) + " régi azonosító törölve (az új fájl nem adja)";
    if (t.sorok) s += ", " + std::to_string(t.sorok) + " bevallási sor létrehozva";
    return s + ".";
}

// Installs the forms of a match one by one. A form that made rows into a table another form of
// the file shares (the returns 2012 and 2013) has the forms after it matched again over the
// tables as they now stand, so that they take codes into those rows instead of making them twice.
Result<std::string> telepit_mind(const fs::path& adatmappa, std::string_view bajtok, const MdfFajl& fajl,
                                 std::vector<MdfUrlap>& urlapok, MdfEgyeztetes e, const MdfParok& parok,
                                 std::string_view hibaelotag) {
    std::string s;
    std::set<std::string> kesz;
    for (bool ujra = true; ujra;) {
        ujra = false;
        for (const MdfEredmeny& r : e.urlapok) {
            if (!kesz.insert(r.urlap->nev).second) continue;
            auto t = telepit_urlap(adatmappa, r, bajtok, fajl);
            if (!t)
                return Error(t.error().kind, (s.empty() ? "" : "Betöltve:\n" + s + "\n") + std::string(hibaelotag) +
                                                 t.error().message);
            s += osszegzes(r, *t) + "\n";
            if (t->sorok > 0) {
                ujra = true;
                break;
            }
        }
        if (!ujra) break;
        auto u = mdf_urlapok(adatmappa);
        if (!u) return Error(u.error().kind, s + u.error().message);
        urlapok = std::move(*u);
        auto e2 = mdf_egyeztet(fajl, urlapok, parok);
        if (!e2) return Error(e2.error().kind, s + e2.error().message);
        e = std::move(*e2);
    }
    return s;
}

Result<std::string> betolt_parokkal(const fs::path& adatmappa, std::string_view bajtok, const MdfParok& parok) {
    auto f = mdf_olvas(bajtok);
    if (!f) return f.error();
    auto u = mdf_urlapok(adatmappa);
    if (!u) return u.error();
    auto e = mdf_egyeztet(*f, *u, parok);
    if (!e) return e.error();
    return telepit_mind(adatmappa, bajtok, *f, *u, std::move(*e), parok, "");
}

}  // namespace

MdfTarolt mdf_tarolt_olvas(std::string_view b) {
    MdfTarolt t;
    if (b.size() >= kVegeJel.size() && b.substr(b.size() - kVegeJel.size()) == kVegeJel) b.remove_suffix(kVegeJel.size());
    size_t at = std::string_view::npos;
    for (size_t i = 0; i < b.size();) {
        if (b.substr(i, kParokJel.size()) == kParokJel) {
            at = i;
            break;
        }
        size_t j = b.find('\n', i);
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    t.fajl = std::string(b.substr(0, at));
    if (at == std::string_view::npos) return t;
    bool elso = true;
    for (const auto& [n, sor] : mdf_sorok(b.substr(at))) {
        if (elso) {
            t.urlap = text::trim(sor.substr(kParokJel.size()));
            elso = false;
            continue;
        }
        const size_t tab = sor.find('\t');
        if (tab == std::string_view::npos || tab == 0 || tab + 1 >= sor.size()) continue;
        t.parok.push_back({std::string(sor.substr(0, tab)), std::string(sor.substr(tab + 1))});
    }
    return t;
}

Result<std::vector<MdfHely>> mdf_helyek(const fs::path& adatmappa) {
    auto c = Cursor::open((adatmappa / kMdfHelyTabla).string(), table::OpenMode::ReadOnly);
    if (!c)
        return Error(c.error().kind, std::string("A nyomtatványok mezőinek helyét leíró tábla (") + kMdfHelyTabla +
                                         ") nem olvasható: " + c.error().message);
    std::vector<MdfHely> v;
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        auto t = [&](const char* m) { return table::trimmed_of(*c, m); };
        v.push_back({t("nyomtatv"), t("bevtip"), t("mezo"), t("lap"), t("oldal"), t("sor"), t("oszlop"), t("felirat"),
                     table::bool_of(*c, "rejtett")});
        VEXO_TRY(c->skip());
    }
    return v;
}

Result<std::vector<MdfHely>> mdf_helyek_szallitott(const fs::path& szallitott_mappa) {
    auto t = load_shipped_table(szallitott_mappa / "mdfhely.txt");
    if (!t) return t.error();
    int o[9];
    const char* nevek[9] = {"nyomtatv", "bevtip", "mezo", "lap", "oldal", "sor", "oszlop", "felirat", "rejtett"};
    for (int i = 0; i < 9; ++i)
        if ((o[i] = t->field_index(nevek[i])) < 0)
            return Error(ErrorKind::Format, std::string("A nyomtatványok mezőinek helyét leíró táblából hiányzik a(z) ") +
                                                nevek[i] + " mező.");
    std::vector<MdfHely> v;
    for (const std::vector<Value>& r : t->rows) {
        auto s = [&](int i) { return table::trimmed_of(r[size_t(o[i])]); };
        v.push_back({s(0), s(1), s(2), s(3), s(4), s(5), s(6), s(7), table::bool_of(r[size_t(o[8])])});
    }
    return v;
}

MdfParok mdf_tarolt_parok(const fs::path& adatmappa) {
    MdfParok p;
    std::error_code ec;
    for (const auto& d : fs::directory_iterator(tarolo(adatmappa), ec)) {
        if (d.path().extension() != ".csv") continue;
        MdfTarolt t = mdf_tarolt_olvas(beolvas(d.path()));
        for (MdfPar& x : t.parok) p[t.urlap].push_back(std::move(x));
    }
    return p;
}

Status mdf_tarolo_rendbe(const fs::path& adatmappa) {
    std::error_code ec;
    if (!fs::is_directory(tarolo(adatmappa), ec)) return {};
    Status st = tarolo_zarva(tarolo(adatmappa), [&] { return rendbe_zarva(adatmappa); }, 0);
    if (!st.ok() && st.error().kind == ErrorKind::Locked) return {};  // another installer at work: its files are its own
    return st;
}

void mdf_forras_bejegyez(const std::string& nev, MdfForras forras) {
    std::lock_guard<std::mutex> g(forras_zar());
    for (auto& [n, f] : forrasok())
        if (n == nev) {
            f = std::move(forras);
            return;
        }
    forrasok().emplace_back(nev, std::move(forras));
}

Result<std::vector<MdfUrlap>> mdf_urlapok(const fs::path& adatmappa) {
    std::vector<std::pair<std::string, MdfForras>> f;
    {
        std::lock_guard<std::mutex> g(forras_zar());
        f = forrasok();
    }
    std::vector<MdfUrlap> v;
    for (auto& [n, forras] : f) {
        auto u = forras(adatmappa);
        if (!u) return u.error();
        for (MdfUrlap& x : *u) v.push_back(std::move(x));
    }
    return v;
}

Result<MdfTelepitve> mdf_telepit(const fs::path& adatmappa, const MdfEredmeny& r, std::string_view bajtok) {
    auto f = mdf_olvas(bajtok);
    if (!f) return f.error();
    return telepit_urlap(adatmappa, r, bajtok, *f);
}

Result<std::string> mdf_betolt(const fs::path& adatmappa, std::string_view bajtok) {
    (void)mdf_tarolo_rendbe(adatmappa);  // an install puts it in order again under its lock
    return betolt_parokkal(adatmappa, bajtok, mdf_tarolt_parok(adatmappa));
}

Result<std::string> mdf_ujratelepit(const fs::path& adatmappa, const std::vector<std::string>& irt) {
    VEXO_TRY(mdf_tarolo_rendbe(adatmappa));
    if (irt.empty()) return std::string();
    std::error_code ec;
    if (!fs::is_directory(tarolo(adatmappa), ec)) return std::string();
    std::string s;
    std::vector<fs::path> fajlok;
    for (const auto& d : fs::directory_iterator(tarolo(adatmappa), ec))
        if (d.path().extension() == ".csv") fajlok.push_back(d.path());
    std::sort(fajlok.begin(), fajlok.end());
    std::optional<Error> hiba;
    for (const fs::path& p : fajlok) {
        const MdfTarolt t = mdf_tarolt_olvas(beolvas(p));
        MdfParok parok;
        if (!t.parok.empty()) parok[t.urlap] = t.parok;
        auto r = betolt_parokkal(adatmappa, t.fajl, parok);
        if (!r) {
            // One kept copy that cannot be installed keeps none of the others from theirs.
            if (!hiba) hiba = Error(r.error().kind, "");
            hiba->message += (hiba->message.empty() ? "" : "\n") + p.filename().string() + ": " + r.error().message;
            continue;
        }
        s += *r;
    }
    if (hiba) return *hiba;
    return s;
}

Status MdfBetoltes::fajl(const fs::path& ut) {
    // The user's file as it lies: never through a link, only a regular file, read by the
    // descriptor whose size was looked at.
    auto f = safe::open_file(ut.string());
    if (!f) {
        if (f.error().kind == ErrorKind::Invalid) return f.error();
        return os_error(ErrorKind::Io, "A fájl (" + ut.string() + ") nem olvasható", f.error().sys_errno);
    }
    struct stat st;
    if (::fstat(f->get(), &st) != 0) {
        const int e = errno;
        return os_error(ErrorKind::Io, "A fájl (" + ut.string() + ") nem olvasható", e);
    }
    if (uint64_t(st.st_size) > kMdfLegnagyobb) return mdf_meret_hiba(uint64_t(st.st_size));
    auto bytes = safe::read_all(*f, ut.string(), kMdfLegnagyobb);
    if (!bytes) return bytes.error();
    return bajtok(std::move(*bytes));
}

Status MdfBetoltes::bajtok(std::string b) {
    e_.reset();
    auto f = mdf_olvas(b);
    if (!f) return f.error();
    (void)mdf_tarolo_rendbe(adatmappa_);  // a folder this user cannot write still gets its report
    auto u = mdf_urlapok(adatmappa_);
    if (!u) return u.error();
    bajtok_ = std::move(b);
    fajl_ = std::move(*f);
    urlapok_ = std::move(*u);
    parok_ = mdf_tarolt_parok(adatmappa_);
    VEXO_TRY(egyeztet());
    if (e_->urlapok.empty()) {
        std::string mik;
        size_t n = 0;
        for (const auto& [k, db] : e_->kihagyott)
            if (++n <= 6) mik += (mik.empty() ? "" : ", ") + mdf_rovid(k);
        e_.reset();
        return Error(ErrorKind::NotFound, "A fájlból semmi sem töltődik be: egyetlen sora sem a program által exportált "
                                          "nyomtatványé (a fájl " + std::to_string(fajl_.sorok.size()) +
                                              " sora ezeké: " + mik + (n > 6 ? ", …" : "") + ").");
    }
    return {};
}

Status MdfBetoltes::egyeztet() {
    auto e = mdf_egyeztet(fajl_, urlapok_, parok_);
    if (!e) return e.error();
    // The pairs that no longer apply are not kept for the next time.
    for (const MdfEredmeny& r : e->urlapok) parok_[r.urlap->nev] = r.parok;
    e_ = std::move(*e);
    return {};
}

Status MdfBetoltes::parosit(size_t urlap, size_t cel, const MdfSor* sor) {
    if (!e_ || urlap >= e_->urlapok.size()) return Error(ErrorKind::Invalid, "Nincs ilyen nyomtatvány a fájlban.");
    const MdfEredmeny& r = e_->urlapok[urlap];
    if (cel >= r.urlap->celok.size()) return Error(ErrorKind::Invalid, "Nincs ilyen mező.");
    const std::string nev = r.urlap->nev;
    const std::string kulcs = r.urlap->celok[cel].kulcs;
    std::vector<MdfPar>& p = parok_[nev];
    p.erase(std::remove_if(p.begin(), p.end(), [&](const MdfPar& x) { return x.cel == kulcs; }), p.end());
    if (!sor) return egyeztet();
    const std::string az = mdf_sor_azonosito(*sor);
    p.erase(std::remove_if(p.begin(), p.end(), [&](const MdfPar& x) { return x.sor == az; }), p.end());
    const MdfPar uj{kulcs, az};
    p.push_back(uj);
    VEXO_TRY(egyeztet());
    // A code names one field: a line whose code another field holds already is not paired.
    for (const MdfEredmeny& x : e_->urlapok) {
        if (x.urlap->nev != nev || std::find(x.kod_foglalt.begin(), x.kod_foglalt.end(), uj) == x.kod_foglalt.end()) continue;
        std::string masik;
        for (const MdfEredmeny::Talalat& t : x.egyezo)
            if (t.kod == (sor->dinamikus ? text::trim(sor->kod) + "[1]" : text::trim(sor->kod))) masik = x.urlap->celok[t.cel].leiras;
        parok_[nev].erase(std::remove(parok_[nev].begin(), parok_[nev].end(), uj), parok_[nev].end());
        VEXO_TRY(egyeztet());
        return Error(ErrorKind::Conflict, "A fájl " + std::to_string(sor->sorszam) + ". sorának kódját (" + mdf_rovid(text::trim(sor->kod)) +
                                              ") már " + (masik.empty() ? "másik mező" : "a(z) " + masik + " mező") +
                                              " kapta: egy kód a nyomtatvány egy mezőjéé.");
    }
    return {};
}

bool MdfBetoltes::valtozik() const {
    if (!e_) return false;
    for (const MdfEredmeny& r : e_->urlapok)
        if (r.valtozik()) return true;
    return false;
}

bool MdfBetoltes::semmi() const {
    if (!e_) return true;
    for (const MdfEredmeny& r : e_->urlapok)
        if (!r.semmi()) return false;
    return true;
}

Result<std::string> MdfBetoltes::telepit() {
    if (!e_) return Error(ErrorKind::Invalid, "Nincs betöltendő fájl.");
    MdfEgyeztetes e = std::move(*e_);
    e_.reset();  // the report's codes are the tables' now: a second install starts from the file again
    return telepit_mind(adatmappa_, bajtok_, fajl_, urlapok_, std::move(e), parok_, "Hiba: ");
}

bool mdf_felajanl(Prompter& p) {
    if (!forms().has(kMdfUrlap)) return false;
    if (!p.question(Ikon::Kerdes, kMdfMenupont,
                    "Betölti most a nyomtatványkitöltő program mezőleíró fájljából (mdf.csv) a mezőazonosítókat?", false))
        return false;
    forms().open(kMdfUrlap);
    return true;
}

Status mdf_olvas_zarolva(table::Cursor& c, const std::function<Status(table::Cursor&)>& olvas) {
    if (c.mode() == table::OpenMode::ReadOnly || c.exclusive()) return olvas(c);
    VEXO_TRY(lock(c));
    Status st = olvas(c);
    c.unlock_all();
    return st;
}

Status mdf_olvas_zarolva(const fs::path& ut, const std::function<Status(table::Cursor&)>& olvas) {
    auto c = Cursor::open(ut.string(), table::OpenMode::Shared);
    if (!c && c.error().kind != ErrorKind::NotFound) c = Cursor::open(ut.string(), table::OpenMode::ReadOnly);
    if (!c) return c.error();
    return mdf_olvas_zarolva(*c, olvas);
}

}  // namespace vexo::shell
