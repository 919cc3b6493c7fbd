/*
 * Copies the tables of a DOS folder into the data folder. Rows go from a DosTabla's private copy
 * through take or a loop of their own, with most fields checked by atvett, into staged files that
 * a FileSwap puts in place at its commit. mappa has to succeed first, because the import entry
 * points return at once while dos_ is empty. konyv_csere and torzs_csere do the writing, and their
 * callers turn the returned Status into log lines and messages. kilepes belongs at the end, since
 * importing books moves the global client and year.
 */
#include "masterdata/konvert.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"
#include "platform/years/evtabla.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/munkamappa.h"
#include "shell/ugyfval.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

// "<text><n right-aligned in width>".
std::string padded(long n, int width) {
    // A number longer than the width stays whole, since max stops the blank count from going
    // negative: padded(7, 4) gives three blanks and 7, padded(12345, 4) gives 12345.
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), ' ') + s;
}

// A DOS table read through the engine from a private copy whose header names code page 852:
// the DOS program wrote its files in 852 alone, so a header that names no code page, or another
// one (a table once opened by a Windows program may carry its mark on text it never converted),
// is read as 852, and `jelez` is told of the other one. Errors name the user's file, never the
// private copy.
class DosTabla {
public:
    // The order matters: copy the table, copy its memo files, mark the copy's header, and only
    // then open the cursor, which reads that header. A step that fails returns an Error, and the
    // destructor of `t` removes the copies listed in files_ so far.
    static Result<DosTabla> open(const fs::path& file, const std::function<void(const std::string&)>& jelez = {}) {
        // Together with the process id this gives each opened table a file name of its own, so two
        // DosTabla objects alive at once in the session folder do not share a copy.
        static int counter = 0;
        auto dir = shell::session_folder();
        if (!dir) return dir.error();
        DosTabla t;
        t.eredeti_ = file;
        fs::path copy = *dir / ("dos-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".dbf");
        // The DOS program's files are read as they lie: never through a link, only regular files.
        auto copied = [&](const std::string& from, const fs::path& to) -> Status {
            Status st = safe::copy_file(from, to.string());
            // Only an I/O error is reworded to name the user's file, keeping its errno; the other
            // kinds pass on as safe::copy_file made them.
            if (!st.ok() && st.error().kind == ErrorKind::Io)
                return os_error(ErrorKind::Io, "A(z) " + from + " nem olvasható", st.error().sys_errno);
            return st;
        };
        VEXO_TRY(copied(file.string(), copy));
        t.files_.push_back(copy);
        // A memo file is copied under the copy's own stem, so that it lies beside the table as the
        // original did. A missing one is no error, because a table without memo fields has none.
        for (const char* ext : {".dbt", ".fpt"}) {
            std::string memo = sibling_path(file.string(), ext);
            if (safe::kind_of(memo) == safe::Kind::Missing) continue;
            fs::path to = copy;
            to.replace_extension(ext);
            VEXO_TRY(copied(memo, to));
            t.files_.push_back(to);
        }
        const unsigned char cp852 = dbf_byte_from_codepage(CodePage::Cp852);
        // Byte 29 of a DBF header holds the code page mark. It is changed in the private copy, so
        // the user's file keeps its own mark.
        int fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
        unsigned char lang = 0;
        const bool olvasott = fd >= 0 && ::pread(fd, &lang, 1, 29) == 1;
        // The write is skipped when the mark already names 852. A file too short to have a byte 29
        // fails the read, and so ends in the Format error below.
        const bool jelolt = olvasott && (lang == cp852 || ::pwrite(fd, &cp852, 1, 29) == 1);
        if (fd >= 0) ::close(fd);
        if (!jelolt) return Error(ErrorKind::Format, "A(z) " + file.string() + " nem olvasható tábla (a fejléce nem olvasható).");
        // Zero means that the header names no code page, which is not worth a notice; only a mark
        // that contradicts 852 is reported.
        if (lang != 0 && lang != cp852 && jelez) {
            const CodePage cp = codepage_from_dbf_byte(lang);
            char b[8];
            std::snprintf(b, sizeof b, "0x%02X", lang);
            // The byte is turned into a code page and back to see whether it was recognised: if
            // the same byte returns, the page number is printed, otherwise the raw byte in
            // hexadecimal.
            jelez("A(z) " + file.filename().string() + " fejléce " +
                  (dbf_byte_from_codepage(cp) == lang ? "a(z) " + std::to_string(int(cp)) + "-es kódlapot jelöli"
                                                      : "ismeretlen kódlapot jelöl (" + std::string(b) + ")") +
                  ", de a DOS-os program 852-es kódlappal írt: a szövegei 852-es kódlap szerint kerülnek át.");
        }
        auto c = Cursor::open(copy.string(), OpenMode::ReadOnly);
        if (!c) return Error(ErrorKind::Format, "A(z) " + file.string() + " nem olvasható tábla: " + t.sajat(c.error()).message);
        // The cursor is held through a pointer, so a reference taken from c() stays good when the
        // DosTabla itself is moved, as it is on the way out of this function.
        t.c_ = std::make_unique<Cursor>(std::move(*c));
        return t;
    }
    // The error as the user reads it: the private copy named as the user's file.
    Error sajat(const Error& e) const {
        // Works on the text of the message: every mention of a copy in files_ is replaced, and a
        // message that names none of them comes back unchanged. Errors about the target table can
        // therefore pass through here too.
        std::string m = e.message;
        for (const fs::path& f : files_) {
            fs::path eredeti = eredeti_;
            if (f.extension() != ".dbf") eredeti = sibling_path(eredeti_.string(), f.extension().string());
            // The full path must be tried before the bare name, because the path contains the
            // name; the other way round would leave the session folder in front of the user's file
            // name.
            for (const std::string& mit : {f.string(), f.filename().string()})
                for (size_t at = m.find(mit); at != std::string::npos; at = m.find(mit, at + 1)) {
                    // The path is named whole; a bare name only where the path did not stand.
                    const std::string helyett = mit == f.string() ? eredeti.string() : eredeti.filename().string();
                    m.replace(at, mit.size(), helyett);
                    // Moves to the last character of the inserted text, so the next search starts
                    // behind it. Without this, a replacement that contains the searched name would
                    // be replaced again without end.
                    at += helyett.size() - 1;
                }
        }
        return Error(e.kind, std::move(m), e.sys_errno);
    }
    DosTabla() = default;
    // Moving empties the source's files_, so the destructor of the moved-from object deletes
    // nothing and the copies live on with the new owner.
    DosTabla(DosTabla&&) = default;
    DosTabla& operator=(DosTabla&&) = default;
    ~DosTabla() {
        // The cursor is closed before its files are deleted. A failed deletion is ignored through
        // the error_code, as a destructor must not throw.
        c_.reset();
        for (auto& f : files_) {
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
    Cursor& c() { return *c_; }

private:
    std::unique_ptr<Cursor> c_;
    std::vector<fs::path> files_;
    fs::path eredeti_;
};

// A value of a DOS table as it is taken over: a text without its control characters.
Value kulso(const Value& v) { return v.is_text() ? Value(shell::text::vezerlo_nelkul(v.text())) : v; }

// The DOS record's field for our column of the same name in `to`, read strictly: a number
// that is none, one that does not fit or would lose its decimals, a date that is none is
// named with its record and field, never stored as another value (nor as 0).
Result<Value> atvett(const Cursor& from, const Cursor& to, const std::string& f) {
    auto v = from.get(f);
    if (!v) return v.error();
    const int i = to.field_index(f);
    // With no such field in the target there is no layout to check against, so the value is
    // returned with only its control characters removed. take never gets here, since it asks only
    // for fields that both tables have.
    if (i < 0) return kulso(*v);
    auto w = table::strict_value(kulso(*v), to.schema().field(i));
    if (!w) return table::hibas_mezo(from.schema().file_name(), from.recno(), f, w.error());
    return w;
}

// Appends one record per shown record of `from` with the fields of `same` that both tables
// have, and what `extra` adds; the number of records written.
Result<int> take(Cursor& from, Cursor& to, const std::vector<std::string>& same,
                 const std::function<Status(table::FieldValues&)>& extra = {}) {
    // The common fields are worked out once, before the loop. A name missing from either table is
    // dropped silently, so an older DOS layout with fewer columns can still be taken over.
    std::vector<std::string> both;
    for (auto& f : same)
        if (from.field_index(f) >= 0 && to.field_index(f) >= 0) both.push_back(f);
    int n = 0;
    VEXO_TRY(minden(from, [&]() -> Status {
        table::FieldValues values;
        for (auto& f : both) {
            auto v = atvett(from, to, f);
            if (!v) return v.error();
            values.emplace_back(f, std::move(*v));
        }
        // `extra` sees the values already converted and may add any field; the filter after it
        // drops those that the target lacks. What it adds does not go through the strict check of
        // atvett.
        if (extra) VEXO_TRY(extra(values));
        table::FieldValues present;
        for (auto& [f, v] : values)
            if (to.field_index(f) >= 0) present.emplace_back(f, v);
        VEXO_TRY(to.append(present));
        ++n;
        return {};
    }));
    // Reached only when every record was written: the first field or append that fails ends the
    // walk and returns its error instead of a count.
    return n;
}

const std::vector<std::string> kVexoMezok = {
    "sorszam", "datum",  "bizszam", "cegkod", "cegnev",  "szoveg",  "adoszam",    "penzkod",    "gyujto",
    "rovat1",  "afakod1", "netto1",  "afa1",   "oszlop1", "rovat2",  "afakod2",    "netto2",     "afa2",
    "oszlop2", "nettossz", "afaossz", "bruttossz", "bevet", "gafabe", "gafavi", "penzegyenl", "bankegyenl",
    "go1",     "go2",    "go3",     "go4",    "go5",     "go6",     "go7"};
const std::vector<std::string> kAlkMezok = {"sorsz",  "nev",     "lanynev",  "anyjaneve", "irszam",   "varos",   "cim",
                                            "adoazon", "tajszam", "szulhely", "szulido",   "belepdat", "kilepdat"};
// Two more payroll fields are added in konyv_csere: the one whose name is spelled differently in
// the two tables, and the month's name, which is derived from `ho`.
const std::vector<std::string> kBerMezok = {"nev",      "ho",        "ledolgnap", "nemtnap", "alapber",
                                            "fizunnep", "kiegfiz",   "bruttober", "szjacsok", "szjaalap",
                                            "szja",     "nyugjar",   "mvalljar",  "kifiz"};
const std::vector<std::string> kPartMezok = {"partazon", "partnev", "partirsz",   "partvaros", "partcim",
                                             "partadosz", "partbank", "partszamla", "parttel",   "partfax"};
// The field `afas` is not in this list because torzs_csere works it out from the tax number.
const std::vector<std::string> kVallMezok = {"azonosito", "nev",      "lanynev", "anyjaneve", "szulhely",
                                             "szulido",   "vallkezd", "adoszam", "bank"};

struct DosUgyfel {
    std::string azonosito, nev;
};

// An identifier as stored, only its trailing blanks dropped: a leading blank breaks the rule.
std::string azonosito_of(const Cursor& c) {
    auto v = c.get("azonosito");
    // A missing field or a value that is not text gives an empty identifier, which breaks the rule
    // of 1 to 4 characters and is refused by the callers that check it.
    std::string s = v && v->is_text() ? v->text() : std::string();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Reads the whole client list into memory, so the private copy is gone again when this returns.
// Only mappa passes `jelez`; import and mind read the same table later without repeating the code
// page notice in the log.
Result<std::vector<DosUgyfel>> dos_ugyfelek(const fs::path& vallalk,
                                            const std::function<void(const std::string&)>& jelez = {}) {
    auto t = DosTabla::open(vallalk, jelez);
    if (!t) return t.error();
    std::vector<DosUgyfel> out;
    Status st = minden(t->c(), [&]() -> Status {
        out.push_back({azonosito_of(t->c()), shell::text::vezerlo_nelkul(shell::field_text(t->c(), "nev"))});
        return {};
    });
    if (!st.ok()) return t->sajat(st.error());
    return out;
}

}  // namespace

// VEXOAB1203.DBF is 14 characters long, so `rest` is the 6 characters AB1203, `yy` is 03 and `id`
// is AB12, which gives the year 2003. With 97 in place of 03 the year is 1997.
std::optional<DosKonyv> dos_konyv(std::string_view file_name) {
    std::string name = nagybetus(std::string(file_name));
    // The shortest length accepted is 10, which leaves at least two characters in `rest` and so
    // keeps the subtraction below from wrapping. A name with nothing before its year digits gets
    // an empty identifier and is refused there.
    if (name.size() < 4 + 2 + 4 || name.rfind("VEXO", 0) != 0 || name.substr(name.size() - 4) != ".DBF") return std::nullopt;
    std::string rest = name.substr(4, name.size() - 8);
    std::string yy = rest.substr(rest.size() - 2), id = rest.substr(0, rest.size() - 2);
    // The casts are needed because isdigit is undefined for a negative char, which an accented
    // letter in a file name can be.
    if (!std::isdigit(static_cast<unsigned char>(yy[0])) || !std::isdigit(static_cast<unsigned char>(yy[1])) ||
        !azonosito_szabalyos(id))
        return std::nullopt;
    // The turn of the century lies at 50: 49 becomes 2049 and 50 becomes 1950.
    const int ketjegyu = (yy[0] - '0') * 10 + (yy[1] - '0');
    return DosKonyv{id, (ketjegyu < 50 ? 2000 : 1900) + ketjegyu};
}

void Konvert::log(const std::string& line) {
    // The line is kept before the callback runs, so naplo() already contains it when naplo_sor is
    // called.
    naplo_.push_back(line);
    if (naplo_sor) naplo_sor(line);
}

// Finds the file whatever the case of its name on the disk. Something of that name that is not a
// regular file counts as missing, and callers treat nullopt as a table the client does not have.
std::optional<fs::path> Konvert::dos_file(const std::string& name) const {
    std::string p = resolve_nocase((dos_ / name).string());
    if (!exists_nocase(p) || !fs::is_regular_file(p)) return std::nullopt;
    return fs::path(p);
}

bool Konvert::mappa(const fs::path& dos) {
    std::error_code ec;
    if (!fs::is_directory(dos, ec) || !exists_nocase((dos / "vallalk.dbf").string())) {
        k_.prompter.message(Ikon::Figyelmeztetes, "Hiba!", "Ez a könyvtár NEM tartalmazza a pénztárkönyv programot!");
        return false;
    }
    // Has to be set before the next line, because dos_file looks for its names in dos_.
    dos_ = dos;
    auto clients = dos_ugyfelek(*dos_file("vallalk.dbf"), [this](const std::string& l) { log(l); });
    // The old list goes whether or not the new one could be read, and on failure dos_ is cleared
    // too, so no half-chosen folder remains. The refusal above, in contrast, leaves the earlier
    // choice in force.
    ugyfelek_.clear();
    if (!clients) {
        dos_.clear();
        k_.prompter.message(Ikon::Hiba, "Hiba!", clients.error().message);
        return false;
    }
    // The names stay in the order of the DOS table; import takes its `index` as a position in this
    // list.
    for (auto& c : *clients) ugyfelek_.push_back(c.nev);
    return true;
}

// Builds the four tables of a book from nothing in staging and swaps them in together. Records
// already in an existing book are not merged: they are replaced. For the client AB12 and the year
// 2003 the folder is AB122003 and the payroll file BEAB1203.DBF.
Status Konvert::konyv_csere(const Konyv& b) {
    const fs::path data = k_.adatmappa, folder = data / (b.azonosito + years::szoveg(b.ev));
    const std::string yy = years::szoveg(b.ev).substr(2);
    auto s = swap::FileSwap::begin(data);
    if (!s) return s.error();
    const std::vector<std::pair<const char*, const char*>> tables = {
        {"VEXO.DBF", "vexo.dbf"}, {"PARTNER.DBF", "partner.dbf"}, {"ALKALM.DBF", "alkalm.dbf"}, {"BER.DBF", "ber.dbf"}};
    std::vector<std::string> targets;
    for (auto& [_, f] : tables) targets.push_back((folder / f).string());
    // The version table is held with the others although no new one is staged, because the swap
    // removes it at the end.
    targets.push_back((folder / "dbfver.dbf").string());
    VEXO_TRY(s->hold(targets));

    log(b.cimke + " file-rendszer létrehozása");
    // Maps the final file name to its staged path. All four tables are created before any import,
    // so a DOS table that does not exist leaves an empty table in the book, not a gap.
    std::map<std::string, std::string> staged;
    for (auto& [name, f] : tables) {
        auto p = s->staged((folder / f).string());
        if (!p) return p.error();
        VEXO_TRY(shell::create_from_dictionary(data / "struct.dbf", name, *p, k_.g.collation));
        staged[f] = *p;
    }
    auto open = [&](const char* f) { return Cursor::open(staged[f], OpenMode::Exclusive); };
    auto naplo = [&](const std::string& line) { log(b.cimke + ": " + line); };
    auto count_line = [&](int n) { log(b.cimke + padded(n, 6) + " tétel importálva"); };

    log(b.cimke + " pénztárkönyv importálása");
    {
        // The cash book is the one table that must open; the other three are optional, and their
        // absence is only logged.
        auto d = DosTabla::open(b.vexo, naplo);
        if (!d) return d.error();
        auto t = open("vexo.dbf");
        if (!t) return t.error();
        auto n = take(d->c(), *t, kVexoMezok, [&](table::FieldValues& v) -> Status {
            // The DOS field list has no `afaesed`, so it starts out equal to the record's `datum`.
            auto datum = d->c().get("datum");
            if (datum) v.emplace_back("afaesed", *datum);
            return {};
        });
        if (!n) return d->sajat(n.error());
        count_line(*n);
    }

    log(b.cimke + " alkalmazottak importálása");
    // Stays empty when the client has no employee file; each payroll record is then logged below
    // as having no employee.
    std::vector<std::pair<std::string, Value>> employees;  // trimmed name, sorsz
    if (auto f = dos_file("ALK" + b.azonosito + ".DBF")) {
        auto d = DosTabla::open(*f, naplo);
        if (!d) return d.error();
        auto t = open("alkalm.dbf");
        if (!t) return t.error();
        auto n = take(d->c(), *t, kAlkMezok);
        if (!n) return d->sajat(n.error());
        count_line(*n);
        // Read back from the new table, not from the DOS one, so the payroll link uses `sorsz`
        // exactly as it was stored.
        VEXO_TRY(minden(*t, [&]() -> Status {
            auto sorsz = t->get("sorsz");
            employees.emplace_back(shell::field_text(*t, "nev"), sorsz ? *sorsz : Value());
            return {};
        }));
    } else {
        log("Fájl nem található, feldolgozás nem történt!");
    }

    log(b.cimke + " bérek importálása");
    // The payroll file carries the year in its name. The employee and partner files do not, so
    // every yearly book of a client receives the same employees and partners.
    if (auto f = dos_file("BE" + b.azonosito + yy + ".DBF")) {
        auto d = DosTabla::open(*f, naplo);
        if (!d) return d.error();
        auto t = open("ber.dbf");
        if (!t) return t.error();
        auto n = take(d->c(), *t, kBerMezok, [&](table::FieldValues& v) -> Status {
            // The source and target names differ in one accented letter, so take cannot pair them
            // by name and the value is carried over here.
            if (auto o = d->c().get("osszeslev")) v.emplace_back("összeslev", *o);
            v.emplace_back("honev", Value(shell::honap(shell::field_int(d->c(), "ho"))));
            return {};
        });
        if (!n) return d->sajat(n.error());
        count_line(*n);
        // The payroll link: the employee of the same name, else the first whose name begins
        // the record's name; a record left without an employee is said.
        VEXO_TRY(minden(*t, [&]() -> Status {
            std::string nev = shell::field_text(*t, "nev");
            // Points into `employees`, which does not change during this walk, so the pointer
            // stays valid until the set below.
            const Value* sorsz = nullptr;
            for (auto& [e, s] : employees)
                if (e == nev) {
                    sorsz = &s;
                    break;
                }
            // The prefix search runs only after the whole list was tried for an exact match. With
            // the employees Nagy and Nagy Anna, a record for Nagy Anna gets the second, while Nagy
            // Anna 2 gets Nagy, the first that fits. Empty names are skipped because they would
            // begin every name.
            if (!sorsz)
                for (auto& [e, s] : employees)
                    if (!e.empty() && nev.rfind(e, 0) == 0) {
                        sorsz = &s;
                        break;
                    }
            if (sorsz) return t->set("sorsz", *sorsz);
            // The record itself stays in the book; only its `sorsz` is left unset.
            log(b.cimke + ": a(z) " + nev + " bérrekordja (" + shell::field_text(*t, "honev") +
                ") egyik alkalmazotthoz sem köthető");
            return {};
        }));
    } else {
        log("Fájl nem található, feldolgozás nem történt!");
    }

    log(b.cimke + " partnerek importálása");
    if (auto f = dos_file("PART" + b.azonosito + ".DBF")) {
        auto d = DosTabla::open(*f, naplo);
        if (!d) return d.error();
        auto t = open("partner.dbf");
        if (!t) return t.error();
        auto n = take(d->c(), *t, kPartMezok);
        if (!n) return d->sajat(n.error());
        count_line(*n);
    } else {
        log("Fájl nem található, feldolgozás nem történt!");
    }

    // The cursors above ended with their blocks, so none of the staged tables is still open
    // exclusively when it is handed to the swap.
    for (auto& [_, f] : tables) VEXO_TRY(s->put_table((folder / f).string()));
    // No version record: the schema builder completes the book when it is first chosen.
    VEXO_TRY(s->remove_table((folder / "dbfver.dbf").string()));
    return s->commit();
}

// Runs the swap and turns its outcome into a log line and, unless `csendes`, a message. Callers
// must have checked the identifier already, because it becomes part of a folder name.
bool Konvert::egy_konyv(const Konyv& b, bool csendes) {
    Status st = konyv_csere(b);
    // Called on success and on failure alike, and before any message appears.
    if (k_.wait) k_.wait("");
    if (st.ok()) return true;
    const std::string mit = kudarc_szoveg(b.cimke + " importálása", st.error(), "A könyvelés mappája nem változott.");
    log(mit);
    if (!csendes) k_.prompter.message(Ikon::Hiba, "Hiba!", mit);
    // When the new files are in place although an error came back, the book counts as imported:
    // mind adds it to `done`, even though the error text was logged.
    return swap::in_place(st.error());  // imported, the disk not confirming it
}

// The list holds only names, so the client table is read again to find the identifier that goes
// with the chosen name. The year must have four digits, since its last two make up the DOS file
// name.
void Konvert::import(int index, int ev) {
    if (dos_.empty()) return;
    // The sign is tested before the cast, because -1, an empty selection, would turn into a huge
    // unsigned number.
    if (index < 0 || size_t(index) >= ugyfelek_.size()) {
        k_.prompter.message(Ikon::Figyelmeztetes, "Figyelmeztetés", "Válasszon ügyfelet a listából!");
        return;
    }
    const std::string entry = ugyfelek_[size_t(index)], year = std::to_string(ev);
    const std::string cimke = trim(entry) + " " + year;
    log(cimke + " importálása");
    auto clients = dos_ugyfelek(*dos_file("vallalk.dbf"));
    if (!clients) {
        k_.prompter.message(Ikon::Hiba, "Hiba!", clients.error().message);
        return;
    }
    std::string id;
    for (auto& c : *clients)
        if (c.nev == trim(entry)) {
            id = c.azonosito;
            break;
        }
    // Also catches a name that is no longer in the client table, as `id` is then still empty.
    if (!azonosito_szabalyos(id)) {
        log(cimke + ": az ügyfél azonosítója (" + id + ") nem lehet könyvelés neve, feldolgozás nem történt");
        k_.prompter.message(Ikon::Hiba, "Hiba!",
                            "A(z) " + trim(entry) + " ügyfél azonosítója (" + id +
                                ") nem szabályos: csak A-Z betűkből és számjegyekből állhat, legfeljebb 4 karakter.");
        return;
    }
    auto vexo = dos_file("VEXO" + id + year.substr(2) + ".DBF");
    if (!vexo) {
        k_.prompter.message(Ikon::Nincs, shell::kCimProgram, "Nincs ilyen állomány! - " + trim(entry) + "  - " + year);
        return;
    }
    // Set before the question, so the globals point at this book even when the user declines;
    // kilepes sets them back.
    k_.g.set_company_year(id, ev);
    // The question is asked only when the book's cash-book table exists. On a refusal nothing is
    // written.
    if (exists_nocase((k_.adatmappa / (id + year) / "vexo.dbf").string()) &&
        !k_.prompter.question(Ikon::Kerdes, "Figyelmeztetés",
                              "Már létező állomány! Kívánja felülírni az importált adatokkal?", false)) {
        log(cimke + " feldolgozás nem történt");
        return;
    }
    egy_konyv({id, ev, cimke, *vexo}, false);
}

// Works in two passes: the first collects the books and counts those that exist, the second
// imports. That way one question, asked before anything is written, covers the whole run.
void Konvert::mind() {
    if (dos_.empty()) return;
    auto clients = dos_ugyfelek(*dos_file("vallalk.dbf"));
    if (!clients) {
        k_.prompter.message(Ikon::Hiba, "Hiba!", clients.error().message);
        return;
    }
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an end iterator because of `ec`, so the run goes on
    // with no names and reports a total of 0.
    for (auto& e : fs::directory_iterator(dos_, ec)) {
        std::string n = e.path().filename().string();
        std::string u = nagybetus(n);
        // Wider than dos_konyv on purpose of the log: VEXO1.DBF passes here with its 9 characters,
        // is refused there for having fewer than 10, and so gets a line instead of vanishing.
        // VEXO.DBF itself, with 8, is left out.
        if (u.rfind("VEXO", 0) == 0 && u.size() > 8 && u.substr(u.size() - 4) == ".DBF" && e.is_regular_file(ec))
            names.push_back(n);
    }
    // The order in which a directory is listed is unspecified; sorting makes the order of the
    // imports and of the log repeatable.
    std::sort(names.begin(), names.end());
    struct Item {
        Konyv konyv;
        std::string nev, yy;
    };
    std::vector<Item> items;
    int existing = 0;
    for (const std::string& n : names) {
        auto b = dos_konyv(n);
        if (!b) {
            log("A(z) " + n + " nevéből nem képezhető könyvelés (az azonosító legfeljebb 4 karakter, A-Z és 0-9), "
                "feldolgozás nem történt");
            continue;
        }
        // The name serves only the log and the label. If no client's identifier begins with that
        // of the file, it stays empty and the book is imported all the same.
        std::string nev;
        for (auto& c : *clients)
            if (c.azonosito.rfind(b->azonosito, 0) == 0) {
                nev = c.nev;
                break;
            }
        const std::string ev = years::szoveg(b->ev);
        items.push_back({{b->azonosito, b->ev, nev + " " + ev, dos_ / n}, nev, ev.substr(2)});
        if (exists_nocase((k_.adatmappa / (b->azonosito + ev) / "vexo.dbf").string())) ++existing;
    }
    // With no existing book nothing is asked and `replace` is true. A refusal does not end the
    // run: it only spares the books already there.
    bool replace = existing == 0 ||
                   k_.prompter.question(Ikon::Kerdes, "Figyelmeztetés",
                                        std::to_string(existing) +
                                            " könyvelés már létezik az adatkönyvtárban. Felülírjam őket az importált "
                                            "adatokkal? (Ha nem, csak a még nem létezők importálódnak.)",
                                        false);
    int done = 0, failed = 0;
    for (const Item& it : items) {
        log(it.nev + " " + it.yy + " importálása");
        k_.g.set_company_year(it.konyv.azonosito, it.konyv.ev);
        // A book skipped here is counted neither as done nor as failed, so the final total can be
        // smaller than the number of files.
        if (!replace && exists_nocase((k_.adatmappa / (it.konyv.azonosito + years::szoveg(it.konyv.ev)) / "vexo.dbf").string())) {
            log(it.konyv.cimke + " feldolgozás nem történt");
            continue;
        }
        // Runs without a message for each failure, so one bad book does not stop the rest; the
        // closing message gives the number of failures.
        if (egy_konyv(it.konyv, true)) ++done;
        else ++failed;
    }
    std::string text = "Összesen" + padded(done, 4) + " könyvelés importálása megtörtént";
    if (failed > 0)
        text += "\n" + std::to_string(failed) + " könyvelés importálása nem sikerült (lásd az eseménylistát); ezek "
                                                 "mappái nem változtak.";
    k_.prompter.message(failed > 0 ? Ikon::Figyelmeztetes : Ikon::Informacio, "Ledvora", text);
}

// Adds to copies of the three registers and swaps them in together, so an error in the last one
// leaves the first two unchanged as well. The registers follow different rules for a code that
// already exists: collectors and clients keep their record, a column code is overwritten.
Status Konvert::torzs_csere() {
    const fs::path data = k_.adatmappa;
    auto s = swap::FileSwap::begin(data);
    if (!s) return s.error();
    // The order is fixed: the steps below open staged[0], staged[1] and staged[2] by position.
    const std::vector<std::string> targets = {(data / "gyujtok.dbf").string(), (data / "rovatok.dbf").string(),
                                              (data / "vallalk.dbf").string()};
    VEXO_TRY(s->hold(targets));
    std::vector<std::string> staged;
    for (auto& t : targets) {
        VEXO_TRY(s->stage_copy(t, t));
        auto p = s->staged(t);
        if (!p) return p.error();
        staged.push_back(*p);
    }
    // Maps each code to its record number. emplace keeps the first record when a code occurs
    // twice. Only the column codes use the number; the other two registers just ask whether the
    // code is there.
    auto codes_of = [](Cursor& c, std::string_view field) -> Result<std::map<std::string, uint32_t>> {
        std::map<std::string, uint32_t> out;
        VEXO_TRY(minden(c, [&]() -> Status {
            out.emplace(shell::field_text(c, field), c.recno());
            return {};
        }));
        return out;
    };

    auto naplo = [&](const std::string& line) { log(line); };
    log("Gyűjtő törzs importálása");
    if (auto f = dos_file("gyujtok.dbf")) {
        auto d = DosTabla::open(*f, naplo);
        if (!d) return d.error();
        auto t = Cursor::open(staged[0], OpenMode::Exclusive);
        if (!t) return t.error();
        auto have = codes_of(*t, "gyujtosz");
        if (!have) return have.error();
        if (Status st = minden(d->c(), [&]() -> Status {
                // The code is cleaned of control characters as the stored value will be, so that
                // the comparison with the register is like with like.
                std::string code = shell::text::vezerlo_nelkul(shell::field_text(d->c(), "gyujtosz"));
                if (have->count(code)) return {};
                // The 0 is a mere placeholder, as only the presence of the key is tested. It makes
                // a second DOS record with the same code be skipped, so the first one wins.
                have->emplace(code, 0);
                auto kod = atvett(d->c(), *t, "gyujtosz");
                if (!kod) return kod.error();
                auto nev = atvett(d->c(), *t, "gyujtonev");
                if (!nev) return nev.error();
                return t->append({{"gyujtosz", *kod}, {"gyujtonev", *nev}});
            });
            !st.ok())
            return d->sajat(st.error());
    } else {
        log("Fájl nem található, feldolgozás nem történt!");
    }
    log("Gyűjtő törzs importálása kész!");

    log("Rovat törzs importálása");
    // Asked before the DOS file is looked for. If that file is missing, the register keeps its
    // records whatever the answer was.
    bool empty_first = k_.prompter.question(
        Ikon::Kerdes, "Rovat törzs importálása",
        "Töröljem előbb a rovat törzset? Ha nem, a már létező rovatszámok felül lesznek írva az importált adatokkal!",
        false);
    if (auto f = dos_file("rovatok.dbf")) {
        auto d = DosTabla::open(*f, naplo);
        if (!d) return d.error();
        auto t = Cursor::open(staged[1], OpenMode::Exclusive);
        if (!t) return t.error();
        // Emptied first: the codes go into a work table of the same layout, which then takes
        // the register's place.
        std::string work = (fs::path(staged[1]).parent_path() / "rovatok_uj.dbf").string();
        std::optional<Cursor> w;
        if (empty_first) {
            table::CopyOptions none;
            // Refuses every record, so copy_to creates a table with the register's layout and no
            // rows.
            none.where = [](const table::Record&) { return false; };
            VEXO_TRY(table::copy_to(*t, work, none));
            auto c = Cursor::open(work, OpenMode::Exclusive);
            if (!c) return c.error();
            w.emplace(std::move(*c));
        }
        // From here on the loop does not care which case it is in: an emptied register starts with
        // no known codes, so each first occurrence is appended.
        Cursor& into = w ? *w : *t;
        auto have = codes_of(into, "rovatszam");
        if (!have) return have.error();
        if (Status st = minden(d->c(), [&]() -> Status {
                table::FieldValues v;
                for (const char* f : {"rovatszam", "rovatnev", "bevetel", "oszlop", "afas"})
                    if (d->c().field_index(f) >= 0 && into.field_index(f) >= 0) {
                        auto x = atvett(d->c(), into, f);
                        if (!x) return x.error();
                        v.emplace_back(f, std::move(*x));
                    }
                // Also set on records that are overwritten, so an imported column code ends up
                // with `modafa` false whatever it held before.
                if (into.field_index("modafa") >= 0) v.emplace_back("modafa", Value(false));
                std::string code = shell::text::vezerlo_nelkul(shell::field_text(d->c(), "rovatszam"));
                if (auto it = have->find(code); it != have->end()) {
                    VEXO_TRY(into.go_to(it->second));
                    return into.replace(v);
                }
                VEXO_TRY(into.append(v));
                // Noting the new record's number lets a later DOS record with the same code
                // overwrite it, so here the last one wins.
                have->emplace(code, into.recno());
                return {};
            });
            !st.ok())
            return d->sajat(st.error());
        if (w) {
            // The work table has to be closed before swap_in puts its file in the place of the
            // register's.
            w->close();
            VEXO_TRY(table::swap_in(*t, work));
        }
    } else {
        log("Fájl nem található, feldolgozás nem történt!");
    }
    log("Rovat törzs importálása kész!");

    log("Vállalkozó törzs importálása");
    if (auto f = dos_file("vallalk.dbf")) {
        auto d = DosTabla::open(*f, naplo);
        if (!d) return d.error();
        auto t = Cursor::open(staged[2], OpenMode::Exclusive);
        if (!t) return t.error();
        auto have = codes_of(*t, "azonosito");
        if (!have) return have.error();
        if (Status st = minden(d->c(), [&]() -> Status {
            // Uses azonosito_of so that a leading blank survives and fails the rule. Such a client
            // is logged and left out, and the import goes on with the next.
            std::string id = azonosito_of(d->c());
            if (!azonosito_szabalyos(id)) {
                log("A(z) " + shell::field_text(d->c(), "nev") + " ügyfél azonosítója (" + id +
                    ") nem szabályos, az ügyfél kimaradt");
                return {};
            }
            if (have->count(id)) return {};
            have->emplace(id, 0);
            table::FieldValues v;
            for (auto& fld : kVallMezok)
                if (d->c().field_index(fld) >= 0 && t->field_index(fld) >= 0) {
                    auto x = atvett(d->c(), *t, fld);
                    if (!x) return x.error();
                    v.emplace_back(fld, std::move(*x));
                }
            auto adoszam = d->c().get("adoszam");
            std::string a = adoszam && adoszam->is_text() ? adoszam->text() : std::string();
            // The test looks at the tenth character, index 9: 12345678-1-42 has a 1 there and
            // gives false, 12345678-2-42 gives true. A missing or shorter number also gives true.
            v.emplace_back("afas", Value(!(a.size() >= 10 && a[9] == '1')));
            return t->append(v);
        });
            !st.ok())
            return d->sajat(st.error());
    } else {
        log("Fájl nem található, feldolgozás nem történt!");
    }
    log("Vállalkozó törzs importálása kész!");

    // All three registers are handed over, even one whose DOS file was missing, and nothing takes
    // effect before the commit.
    for (size_t i = 0; i < targets.size(); ++i) {
        VEXO_TRY(szotar_szerint(k_, staged[i], true));
        VEXO_TRY(s->put_table(targets[i]));
    }
    return s->commit();
}

// Success shows no message of its own; the log lines written by torzs_csere are the only report.
// On failure the same text goes to the log and to the user.
void Konvert::torzsadatok() {
    if (dos_.empty()) return;
    Status st = torzs_csere();
    if (k_.wait) k_.wait("");
    if (st.ok()) return;
    const std::string mit = kudarc_szoveg("A törzsadatok importálása", st.error(), "A gyűjtő, a rovat és az ügyfél törzs nem változott.");
    log(mit);
    k_.prompter.message(Ikon::Hiba, "Hiba!", mit);
}

// Reads the current client from conf.dbf, sets the client's globals, then the year's, then the
// caption, and last fills the gaps in that book's folder. It stops early, without a message, when
// the client cannot be found.
void Konvert::kilepes(const std::function<void(const std::string&)>& caption) {
    shell::Globals& g = k_.g;
    std::string aktazon;
    if (auto conf = Cursor::open((k_.adatmappa / "conf.dbf").string(), OpenMode::ReadOnly);
        conf && conf->go_top().ok() && !conf->eof()) {
        aktazon = shell::field_text(*conf, "aktazon");
        // The fields b1 to b6 go to bx[0] to bx[5]. If conf.dbf cannot be opened or has no record,
        // the flags keep their present values.
        for (int i = 0; i < 6; ++i) g.bx[size_t(i)] = shell::field_bool(*conf, ("b" + std::to_string(i + 1)).c_str());
    }
    auto client = shell::find_client(aktazon);
    // Two cases end here: the search itself failed, or it ran and found no client.
    if (!client || !*client) return;
    const shell::ClientRecord& c = **client;
    shell::set_client_globals(g, c);
    // A client with no book year has no book folder to complete, so only the client's globals are
    // set.
    if (c.konyvev == 0) return;
    shell::set_year_globals(g, c, c.konyvev);
    if (caption) caption(shell::client_caption(g.aktprgver, c, c.konyvev));
    // The current book's missing tables, from the dictionary's rows.
    const fs::path folder = k_.adatmappa / g.ktar;
    std::error_code ec;
    // An error here is not reported on its own; it shows when the tables below cannot be created
    // in the folder.
    fs::create_directories(folder, ec);
    // Each table is checked by itself: one that exists, in any case of its name, is left alone,
    // and a failure gives a message without keeping the others from being made.
    for (auto [name, file] : {std::pair{"VEXO.DBF", "vexo.dbf"}, {"PARTNER.DBF", "partner.dbf"},
                              {"ALKALM.DBF", "alkalm.dbf"}, {"BER.DBF", "ber.dbf"}})
        if (!exists_nocase((folder / file).string()))
            if (Status st = shell::create_from_dictionary(k_.adatmappa / "struct.dbf", name, folder / file, g.collation);
                !st.ok())
                k_.prompter.message(Ikon::Hiba, "Hiba!", st.error().message);
}

}  // namespace vexo::masterdata
