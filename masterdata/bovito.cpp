#include "masterdata/bovito.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "masterdata/evszabaly.h"
#include "masterdata/ugyfelbe.h"
#include "platform/core/path.h"
#include "platform/table/structure.h"
#include "platform/years/evtabla.h"
#include "shell/bovito.h"
#include "shell/exprfunctions.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/ugyfval.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::Ikon;
using table::Cursor;
using table::OpenMode;

namespace {

std::string stem(const std::string& name) { return shell::text::lower_ascii(name.substr(0, name.rfind('.'))); }

bool empty_value(const Value& v) {
    if (v.is_null()) return true;
    if (v.is_text()) return shell::text::trim(v.text()).empty();
    if (v.is_numeric()) return v.as_decimal().is_zero();
    if (v.type() == ValueType::Date) return v.date().is_empty();
    if (v.type() == ValueType::DateTime) return v.datetime().is_empty();
    if (v.type() == ValueType::Logical) return !v.logical();
    return false;
}

// Marks deleted every shown record whose field is empty (or, with `filled`, not empty).
Result<int> delete_where_empty(Cursor& c, std::string_view field, bool filled = false) {
    int at = c.field_index(field);
    if (at < 0) return 0;
    int n = 0;
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        auto v = c.get(at);
        if (!v) return v.error();
        if (empty_value(*v) != filled) {
            VEXO_TRY(c.delete_record());
            ++n;
        }
        VEXO_TRY(c.skip());
    }
    return n;
}

// The index files of a folder whose table is not among `tables` (lower-case stems).
std::vector<std::string> orphan_indexes(const fs::path& folder, const std::set<std::string>& tables) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if ((kiterjesztesu(name, ".lvx") || kiterjesztesu(name, ".cdx")) && !tables.count(stem(name)) &&
            e.is_regular_file(ec))
            out.push_back(e.path().string());
    }
    return out;
}

// Every table of the staged folder put in place of its namesake, and the index files of the
// target folder left without a table removed.
Status put_folder_tables(swap::FileSwap& s, const fs::path& staged, const fs::path& target) {
    std::set<std::string> stems;
    for (const std::string& t : tablak(staged)) {
        stems.insert(stem(t));
        VEXO_TRY(s.put_table((target / t).string()));
    }
    for (const std::string& orphan : orphan_indexes(target, stems)) VEXO_TRY(s.remove_file(orphan));
    return {};
}

// Every table of a folder held for exclusive use (all or none), the folder marked unfinished
// (`field` of the first record of `marker` blanked) so that a run that dies is run again, and
// every table copied into the swap's work folder. The staged folder.
Result<fs::path> stage_folder(swap::FileSwap& s, const fs::path& folder, const char* marker, const char* field) {
    std::vector<std::string> paths;
    for (auto& t : tablak(folder)) paths.push_back((folder / t).string());
    VEXO_TRY(s.hold(paths));
    std::string mark = (folder / marker).string();
    if (s.held(mark)) {
        auto c = s.open_held(mark);
        if (c && c->field_index(field) >= 0 && c->go_top().ok() && !c->eof())
            VEXO_TRY(c->set(field, Value(std::string())));
    }
    for (auto& p : paths) VEXO_TRY(s.stage_copy(p, p));
    auto staged = s.staged_folder(folder.string());
    if (!staged) return staged.error();
    // A table saved without a code-page mark (by a spreadsheet program's dBASE filter) is read
    // in the books' code page; its copy is marked so.
    for (auto& t : tablak(*staged)) {
        auto marked = table::mark_codepage((fs::path(*staged) / t).string());
        if (!marked) return marked.error();
    }
    return fs::path(*staged);
}

shell::SchemaPass pass_over(const Karbantartas& k, const fs::path& target, bool master) {
    shell::SchemaPass pass;
    pass.target = target;
    pass.dictionary = k.adatmappa / (master ? "structt.dbf" : "struct.dbf");
    pass.master = master;
    pass.template_folder = k.adatmappa;
    pass.collation = k.g.collation;
    pass.wait = k.wait;
    return pass;
}

// "&" defaults see the shell's functions and variables.
struct WithEnv {
    shell::GlobalsSource vars;
    explicit WithEnv(const shell::Globals& g) : vars(g) {}
    void into(shell::SchemaPass& p) const {
        p.env.functions = &shell::shell_functions();
        p.env.variables = &vars;
    }
};

const std::vector<std::string>& pay_title_fields() {
    static const std::vector<std::string> f = {"jckod",  "megnev",    "jc",        "szja25",   "szja54",
                                               "szja16", "szja162",   "gyaribeall", "jovalapja", "szammod",
                                               "jovszorzo", "tavdijszam", "jovtip08"};
    return f;
}

// Copies the named fields of the source's current record into the target's, those both have.
Status copy_fields(const Cursor& from, Cursor& to, const std::vector<std::string>& fields) {
    table::FieldValues values;
    for (auto& f : fields) {
        if (from.field_index(f) < 0 || to.field_index(f) < 0) continue;
        auto v = from.get(f);
        if (!v) return v.error();
        values.emplace_back(f, *v);
    }
    return to.replace(values);
}

// The first shown record of each trimmed code.
Result<std::map<std::string, uint32_t>> records_by_code(Cursor& c, std::string_view field) {
    std::map<std::string, uint32_t> out;
    VEXO_TRY(minden(c, [&]() -> Status {
        out.emplace(shell::field_text(c, field), c.recno());
        return {};
    }));
    return out;
}

Result<int> count_own(Cursor& c) {
    int n = 0;
    VEXO_TRY(minden(c, [&]() -> Status {
        if (!shell::field_bool(c, "gyaribeall")) ++n;
        return {};
    }));
    return n;
}

}  // namespace

bool azonosito_szabalyos(std::string_view azonosito) { return shell::azonosito_ervenyes(azonosito); }

bool ev_szabalyos(std::string_view ev) {
    return ev.size() == 4 && std::all_of(ev.begin(), ev.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> tablak(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (kiterjesztesu(name, ".dbf") && e.is_regular_file(ec) && !e.is_symlink(ec)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string nagybetus(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool kiterjesztesu(std::string_view name, std::string_view ext) {
    return name.size() > ext.size() && shell::text::lower_ascii(name.substr(name.size() - ext.size())) == ext;
}

Status szotar_szerint(const Karbantartas& k, const fs::path& staged, bool master) {
    shell::SchemaPass pass = pass_over(k, staged.parent_path(), master);
    WithEnv env(k.g);
    env.into(pass);
    pass.only_table = nagybetus(staged.filename().string());
    return shell::schema_pass(pass);
}

Result<int> kodcsere(Cursor& c, const std::vector<std::string>& fields, const std::map<int, int>& map) {
    std::vector<int> at;
    for (auto& f : fields)
        if (int i = c.field_index(f); i >= 0) at.push_back(i);
    int n = 0;
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        std::vector<std::pair<int, Value>> changes;
        for (int i : at) {
            auto v = c.get(i);
            if (!v) return v.error();
            if (!v->is_numeric()) continue;
            auto code = v->as_decimal().to_int64();
            if (!code) continue;
            if (auto m = map.find(int(*code)); m != map.end()) changes.emplace_back(i, Value(Decimal(m->second)));
        }
        for (auto& [i, v] : changes) VEXO_TRY(c.set(i, v));
        n += int(changes.size());
        VEXO_TRY(c.skip());
    }
    return n;
}

Status minden(Cursor& c, const std::function<Status()>& f) {
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        VEXO_TRY(f());
        VEXO_TRY(c.skip());
    }
    return {};
}

std::string hiba_szoveg(const std::string& mi, const Error& e) {
    // A work folder of a swap in the data folder (the current folder) is told as the data folder.
    return mi + ": " + swap::for_user(fs::current_path(), e).message;
}

std::string kudarc_szoveg(const std::string& mi, const Error& e, const std::string& maradt) {
    if (swap::in_place(e)) return hiba_szoveg(mi + " megtörtént, de a lemez nem igazolta", e);
    return hiba_szoveg(mi + " nem sikerült", e) + (maradt.empty() ? "" : "\n" + maradt);
}

const std::map<int, int>& afakorr_terkep() {
    static const std::map<int, int> m = {{6, 2}, {5, 3}, {7, 5}, {8, 6}};
    return m;
}

// ---- pay titles ----

Status jogcim_frissites(const fs::path& folder, const fs::path& ebf_folder, const std::string& nev) {
    std::string live = (folder / (nev + ".dbf")).string(), copy = (ebf_folder / (nev + ".ebf")).string();
    if (!exists_nocase(live) || !exists_nocase(copy)) return {};
    auto t = Cursor::open(live, OpenMode::Exclusive);
    if (!t) return t.error();
    auto e = Cursor::open(copy, OpenMode::ReadOnly);
    if (!e) return e.error();
    std::vector<std::string> fields = pay_title_fields();
    if (nev == "jogcim4") fields.push_back("szja163");
    auto by_code = records_by_code(*t, "jckod");
    if (!by_code) return by_code.error();
    VEXO_TRY(e->go_top());
    while (!e->eof()) {
        std::string code = shell::field_text(*e, "jckod");
        if (auto it = by_code->find(code); it != by_code->end()) {
            VEXO_TRY(t->go_to(it->second));
        } else {
            VEXO_TRY(t->append_blank());
            by_code->emplace(code, t->recno());
        }
        VEXO_TRY(copy_fields(*e, *t, fields));
        VEXO_TRY(e->skip());
    }
    return {};
}

Status jogcim_atvitel(const fs::path& folder, const std::string& regi, const std::string& uj) {
    std::string from = (folder / (regi + ".dbf")).string(), to = (folder / (uj + ".dbf")).string();
    if (!exists_nocase(from) || !exists_nocase(to)) return {};
    auto o = Cursor::open(from, OpenMode::ReadOnly);
    if (!o) return o.error();
    auto n = Cursor::open(to, OpenMode::Exclusive);
    if (!n) return n.error();
    auto own_old = count_own(*o);
    if (!own_old) return own_old.error();
    auto own_new = count_own(*n);
    if (!own_new) return own_new.error();
    if (*own_old == 0 || *own_new > 0) return {};
    auto have = records_by_code(*n, "jckod");
    if (!have) return have.error();
    VEXO_TRY(o->go_top());
    while (!o->eof()) {
        std::string code = shell::field_text(*o, "jckod");
        if (!shell::field_bool(*o, "gyaribeall") && !have->count(code)) {
            VEXO_TRY(n->append_blank());
            VEXO_TRY(copy_fields(*o, *n, pay_title_fields()));
            have->emplace(code, n->recno());
        }
        VEXO_TRY(o->skip());
    }
    return {};
}

// ---- the form ----

void Bovito::log(const std::string& line) {
    naplo_.push_back(line);
    if (naplo_sor) naplo_sor(line);
}

Status Bovito::torzsek() {
    log("Törzsadatok frissítése");
    Status st = torzsek_csere();
    if (k_.wait) k_.wait("");
    if (!st.ok()) log(kudarc_szoveg("A törzsadatok rendezése", st.error(), ""));
    return st;
}

Status Bovito::csonkak(const fs::path& folder, bool torzs) {
    std::error_code ec;
    std::vector<fs::path> tablak;
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && shell::text::lower_ascii(e.path().extension().string()) == ".dbf") tablak.push_back(e.path());
    std::sort(tablak.begin(), tablak.end());
    for (const fs::path& t : tablak) {
        auto csonka = table::short_file(t.string());
        if (!csonka || !*csonka) continue;  // a table that cannot be read is told by the pass itself
        const fs::path nev = t.lexically_relative(k_.adatmappa);
        const std::string mi = "A(z) " + nev.generic_string() + " tábla fejléce szerint " +
                               std::to_string((*csonka)->header_count) + " rekordja van, de a fájlban csak " +
                               std::to_string((*csonka)->whole) + " teljes rekord van: egy másik program megrövidítette.";
        if (k_.prompter.question(Ikon::Kerdes, "Adatok rendezése",
                                 mi + "\nLevágja a tábla rekordszámát " + std::to_string((*csonka)->whole) + "-re? A meglévő " +
                                     std::to_string((*csonka)->whole) + " rekord megmarad, a hiányzók elvesznek.",
                                 false)) {
            VEXO_TRY(table::cut_to_file(t.string()));
            log(nev.generic_string() + ": a rekordszám " + std::to_string((*csonka)->whole) + "-re levágva");
            continue;
        }
        ++visszatoltendo_;
        return Error(ErrorKind::Format,
                     mi + " Ezen a rendezés megismétlése nem segít: " +
                         (torzs ? "a törzsadatokat a mentésükből lehet helyreállítani (Alapadatok menü, Mentés, Törzsadatok "
                                  "visszatöltése)"
                                : "a könyvelést a mentéséből lehet helyreállítani (Alapadatok menü, Mentés, Könyvelés "
                                  "visszatöltése)") +
                         ", vagy a rekordszám a rendezés újbóli indításakor levágható.");
    }
    return {};
}

Status Bovito::torzsek_csere() {
    const fs::path& data = k_.adatmappa;
    VEXO_TRY(csonkak(data, true));
    auto s = swap::FileSwap::begin(data);
    if (!s) return s.error();
    // Without their version the master data ask for this pass again at the next start.
    auto staged = stage_folder(*s, data, "conf.dbf", "aktver");
    if (!staged) return staged.error();
    shell::SchemaPass pass = pass_over(k_, *staged, true);
    pass.dictionary = *staged / "structt.dbf";  // the held dictionary is read in its copy
    WithEnv env(k_.g);
    env.into(pass);
    VEXO_TRY(shell::schema_pass(pass));
    VEXO_TRY(jogcim_frissites(*staged, data, "jogcim2"));
    VEXO_TRY(jogcim_frissites(*staged, data, "jogcim3"));
    VEXO_TRY(jogcim_atvitel(*staged, "jogcim2", "jogcim3"));
    VEXO_TRY(jogcim_frissites(*staged, data, "jogcim4"));
    VEXO_TRY(jogcim_atvitel(*staged, "jogcim3", "jogcim4"));
    {
        // The master data are of this program's version again.
        auto c = Cursor::open((*staged / "conf.dbf").string(), OpenMode::Exclusive);
        if (c && c->field_index("aktver") >= 0 && c->go_top().ok() && !c->eof())
            VEXO_TRY(c->set("aktver", Value(k_.g.aktprgver)));
    }
    VEXO_TRY(put_folder_tables(*s, *staged, data));
    if (k_.wait) k_.wait("Rendezés vége!");
    return s->commit();
}

Status Bovito::konyvek(const std::string& mappa, int ev) {
    const fs::path folder = k_.adatmappa / mappa;
    VEXO_TRY(csonkak(folder, false));
    auto s = swap::FileSwap::begin(k_.adatmappa);
    if (!s) return s.error();
    // Without their version the books are built again when they are next chosen.
    auto staged = stage_folder(*s, folder, "dbfver.dbf", "verzio");
    if (!staged) return staged.error();
    const fs::path st = *staged;
    shell::SchemaPass pass = pass_over(k_, st, false);
    WithEnv env(k_.g);
    env.into(pass);
    VEXO_TRY(shell::schema_pass(pass));
    // Records without their key.
    if (auto ber = Cursor::open((st / "ber.dbf").string(), OpenMode::Exclusive)) {
        auto n = delete_where_empty(*ber, "sorsz");
        if (!n) return n.error();
    }
    if (auto t = Cursor::open((st / "tavdijkorr.dbf").string(), OpenMode::Exclusive); t && t->field_index("sorszam") >= 0) {
        auto n = delete_where_empty(*t, "sorszam", true);
        if (!n) return n.error();
        VEXO_TRY(table::pack(*t));
    }
    if (auto v = Cursor::open((st / "vexo.dbf").string(), OpenMode::Exclusive)) {
        auto n = delete_where_empty(*v, "datum");
        if (!n) return n.error();
    }
    if (javitas_2021(ev)) VEXO_TRY(shell::fixups_2021(st));
    VEXO_TRY(shell::record_version(st, k_.g.aktprgver, true));
    VEXO_TRY(put_folder_tables(*s, st, folder));
    return s->commit();
}

Status Bovito::egykonyv() {
    if (!k_.g.has_books()) {
        log(shell::kNincsUgyfel);
        return Error(ErrorKind::NotFound, shell::kNincsUgyfel);
    }
    log(shell::text::trim(k_.g.kicsoda) + " - " + k_.g.kev + " évi könyvelés rendezése");
    Status st = konyvek(k_.g.ktar, k_.g.ev);
    if (k_.wait) k_.wait(st.ok() ? "Rendezés vége!" : "");
    if (!st.ok()) log(kudarc_szoveg("A könyvelés rendezése", st.error(), ""));
    return st;
}

int Bovito::osszkonyv(int tol, bool inaktiv) {
    struct Ugyfel {
        std::string nev;
        bool inaktiv = false;
    };
    std::map<std::string, Ugyfel> ugyfelek;
    auto c = Cursor::open((k_.adatmappa / "vallalk.dbf").string(), OpenMode::ReadOnly);
    Status read = c ? minden(*c, [&]() -> Status {
        ugyfelek.emplace(shell::field_text(*c, "azonosito"), Ugyfel{shell::field_text(*c, "nev"), shell::field_bool(*c, "inaktiv")});
        return {};
    })
                    : Status(c.error());
    if (!read.ok()) {
        log(hiba_szoveg("Az ügyfelek táblája nem olvasható", read.error()));
        return 1;
    }
    c->close();
    std::vector<std::string> mappak;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(k_.adatmappa, ec)) {
        std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.' || !e.is_directory(ec) || e.is_symlink(ec)) continue;
        mappak.push_back(name);
    }
    std::sort(mappak.begin(), mappak.end());
    int failed = 0;
    for (const std::string& name : mappak) {
        std::string id = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
        // The folder's year: its last four characters, when they are digits.
        const std::string evjegyek = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
        const int ev = ev_szabalyos(evjegyek) ? years::evszam(evjegyek) : 0;
        auto it = ugyfelek.find(id);
        if (id.empty() || it == ugyfelek.end() || !ev) {
            log("Ismeretlen könyvelés (" + name + ") - rendezés nem történt!");
            continue;
        }
        if (it->second.inaktiv && !inaktiv) {
            log(it->second.nev + " - " + name + " - inaktív könyvelés!");
            continue;
        }
        if (ev < tol) {
            log(it->second.nev + " - " + evjegyek + " évi könyvelés rendezés kihagyva");
            continue;
        }
        log(it->second.nev + " - " + evjegyek + " évi könyvelés rendezése");
        if (Status st = konyvek(name, ev); !st.ok()) {
            log(kudarc_szoveg(it->second.nev + " - " + evjegyek + " évi könyvelés rendezése", st.error(), ""));
            ++failed;
        }
    }
    if (k_.wait) k_.wait("");
    return failed;
}

void Bovito::rendezes(const BovitoBeallitas& b) {
    size_t from = naplo_.size();
    int failed = 0;
    visszatoltendo_ = 0;
    if (b.torzsadatok && !torzsek().ok()) ++failed;
    if (b.konyvelesek) {
        if (b.kor == BovitoBeallitas::Kor::Aktualis)
            failed += egykonyv().ok() ? 0 : 1;
        else
            failed += osszkonyv(b.kor == BovitoBeallitas::Kor::Evtol ? b.ev : 0, b.inaktiv);
    }
    if (k_.wait) k_.wait("");
    if (failed == 0) {
        k_.prompter.message(Ikon::Informacio, "Adatok rendezése", "Rendezés vége!");
        return;
    }
    std::string lines;
    for (size_t i = from; i < naplo_.size(); ++i)
        if (naplo_[i].find("nem sikerült") != std::string::npos || naplo_[i].find("nem igazolta") != std::string::npos)
            lines += "\n" + naplo_[i];
    // A repeat mends what another user or the disk stopped, not a table cut short.
    k_.prompter.message(Ikon::Figyelmeztetes, "Adatok rendezése",
                        failed == visszatoltendo_
                            ? "A rendezés nem sikerült mindenhol; ahol nem, ott semmi sem változott:" + lines
                            : "A rendezés nem sikerült mindenhol; ahol nem, ott semmi sem változott, és a rendezést meg "
                              "kell ismételni:" + lines);
}

bool Bovito::afakorr_lehet(const BovitoBeallitas& b) const {
    return !b.torzsadatok && b.konyvelesek && b.kor == BovitoBeallitas::Kor::Aktualis && k_.g.has_books() &&
           afakorrekcio(k_.g.ev);
}

void Bovito::afakorr_inditas() {
    if (!k_.prompter.question(Ikon::Kerdes, "Hibajavítás", "ÁFA-kód korrekció. Folytatja?", true)) return;
    const fs::path folder = k_.adatmappa / k_.g.ktar;
    int hibas = 0;
    for (const char* t : {"vexo.dbf", "szamlak.dbf", "kszamlak.dbf"}) {
        if (!exists_nocase((folder / t).string())) continue;
        auto c = Cursor::open((folder / t).string(), OpenMode::ReadOnly);
        Status st = c ? minden(*c, [&]() -> Status {
            for (const char* f : {"afakod1", "afakod2"})
                if (shell::field_int(*c, f) > 4) ++hibas;
            return {};
        })
                      : Status(c.error());
        if (!st.ok()) {
            k_.prompter.message(Ikon::Hiba, "Korrekció", st.error().message);
            return;
        }
    }
    if (hibas == 0) {
        k_.prompter.message(Ikon::Informacio, "Korrekció", "Nem találtam hibás áfakódot!");
        return;
    }
    if (Status st = afakorr(); !st.ok())
        k_.prompter.message(st.error().kind == ErrorKind::Invalid ? Ikon::Informacio : Ikon::Hiba, "Korrekció",
                            st.error().message);
}

Status Bovito::afakorr() {
    log(shell::text::trim(k_.g.kicsoda) + " - " + k_.g.kev + " évi könyvelés áfa korrekció");
    const fs::path folder = k_.adatmappa / k_.g.ktar;
    auto ver = shell::folder_version(folder);
    if (!ver) return ver.error();
    if (ver->empty() || shell::verhasonlit(shell::verkonvert(*ver), "V04.00") < 0) return {};
    const std::string dbfver = (folder / "dbfver.dbf").string();
    {
        auto c = Cursor::open(dbfver, OpenMode::ReadOnly);
        if (c && c->go_top().ok() && !c->eof() && shell::field_bool(*c, "afakorr"))
            return Error(ErrorKind::Invalid,
                         "Ezen a könyvelésen az áfakódok javítása már megtörtént. Újabb futtatása a már javított "
                         "kódokat is átírná, ezért nem indítható el még egyszer.");
    }
    auto s = swap::FileSwap::begin(k_.adatmappa);
    if (!s) return s.error();
    std::vector<std::string> tables;
    for (const char* t : {"vexo.dbf", "szamlak.dbf", "kszamlak.dbf", "dbfver.dbf"})
        if (exists_nocase((folder / t).string())) tables.push_back((folder / t).string());
    VEXO_TRY(s->hold(tables));
    for (auto& t : tables) {
        VEXO_TRY(s->stage_copy(t, t));
        auto staged = s->staged(t);
        if (!staged) return staged.error();
        VEXO_TRY(szotar_szerint(k_, *staged));
        auto c = Cursor::open(*staged, OpenMode::Exclusive);
        if (!c) return c.error();
        if (kiterjesztesu(t, "/dbfver.dbf")) {
            if (c->field_index("afakorr") < 0) VEXO_TRY(table::add_column(*c, {"afakorr", 'L', 1}));
            VEXO_TRY(c->go_top());
            if (c->eof()) VEXO_TRY(c->append_blank());
            VEXO_TRY(c->set("afakorr", Value(true)));
        } else {
            auto n = kodcsere(*c, {"afakod1", "afakod2"}, afakorr_terkep());
            if (!n) return n.error();
        }
        c->close();
        VEXO_TRY(s->put_table(t));
    }
    VEXO_TRY(s->commit());
    if (k_.wait) k_.wait("Rendezés vége!");
    return {};
}

}  // namespace vexo::masterdata
