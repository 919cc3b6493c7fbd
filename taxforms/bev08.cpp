// The monthly declaration of a year: tables, record, fill and saving.
#include "taxforms/bev08.h"

#include <algorithm>

#include "payrollcore/loader/loader.h"
#include "platform/table/fields.h"
#include "platform/core/path.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "shell/nyexport.h"
#include "platform/table/structure.h"
#include "platform/swap/swap.h"
#include "platform/table/unit.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev08seged.h"
#include "taxforms/olvaso.h"
#include "taxforms/urlaprekord.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

namespace {

// A value of the set as a field of its row's type takes it.
Value mezo_erteke(const Mezo& r, const Value& v) {
    // The dictionary type of the row decides the conversion, whatever type the value arrives in:
    // numeric types are tested first, then 'D' for dates and 'L' for logicals, and the rest become
    // text. A value that is text already passes through as it is; another kind goes through szoveg
    // first. Both olvas and ir use this, so the two sides of their comparison always have the same
    // type.
    if (r.szam()) return Value(szam(v));
    if (r.field_type == 'D') return Value(datum(v));
    if (r.field_type == 'L') return Value(table::bool_of(v));
    return Value(v.is_text() ? v.text() : szoveg(v));
}

}  // namespace

// ---- tables --------------------------------------------------------------------------------------

std::string foglalt08(const Ev08& ev, const std::optional<shell::LockNote>& holder) {
    // Joins the table names with commas, so two tables read as "a.dbf, b.dbf". With no known
    // holder the text gains a bracketed hint about what usually keeps the tables open, since there
    // is nobody to name.
    std::string fajlok;
    for (const Tabla08& t : ev.tablak) fajlok += (fajlok.empty() ? "" : ", ") + t.fajl;
    std::string s = "A havi adatszolgáltatás táblái (" + fajlok + ") most nem nyithatók meg, mert " +
                    shell::holder_text(holder) + " dolgozik velük";
    if (!holder) s += " (nyitva van nála a havi lista vagy egy nyomtatvány)";
    return s + ". Próbálja újra később!";
}

// Reads the field rows from the dictionary by prefix match on the declaration's code, so that the
// companion forms' rows come along with the main form's, and hands them to the other nyit. The
// data folder is passed on, which is what makes that overload keep lock notes.
Result<std::unique_ptr<Tablak08>> Tablak08::nyit(const Ev08& ev, const fs::path& adatmappa, const fs::path& ktar,
                                                 const char* urlap, const Nevreszek08* ugyfel) {
    auto d = bevstr_megnyit(adatmappa);
    if (!d) return d.error();
    auto rows = taxforms::mezok(*d, ev.kod, Egyezes::Elotag);
    if (!rows) return rows.error();
    return nyit(ev, std::move(*rows), ktar, adatmappa, urlap, ugyfel);
}

Result<Nevreszek08> nevreszek08(const fs::path& adatmappa, const shell::Globals& g) {
    auto u = shell::ugyfel_adatok(adatmappa, g);
    if (!u) return u.error();
    return Nevreszek08{u->nev_t, u->nev_v, u->nev_k};
}

// Adds the three name part columns to the main table, whichever of them are not there yet, by
// rewriting the table through atir08. Gives false when the table already has all three, and true
// when it was rewritten.
Result<bool> nevoszlopok08(const Ev08& ev, const fs::path& ktar, const Nevreszek08& ugyfel) {
    const std::string fajl = ev.tablak[0].fajl;
    const std::pair<table::FieldDef, std::string> oszlopok[] = {
        {{"f003at", 'C', 8, 0}, shell::text::trim(ugyfel.nev_t)},
        {{"f003av", 'C', 30, 0}, shell::text::trim(ugyfel.nev_v)},
        {{"f003ak", 'C', 30, 0}, shell::text::trim(ugyfel.nev_k)},
    };
    // atir08 calls this plan twice, first on read-only cursors and again under the hold, so it
    // builds everything from the schema it is given and keeps nothing between calls. An empty plan
    // means there is nothing to do.
    const Terv08 terv = [&](std::vector<table::Cursor>& t) -> Result<std::vector<Atiras08>> {
        std::vector<Atiras08> v;
        Atiras08 a{fajl, {}, nullptr};
        std::vector<std::pair<std::string, std::string>> ertekek;
        bool ures_nev = false;
        for (const auto& [d, resz] : oszlopok)
            if (t[0].schema().find(d.name) < 0) {
                a.uj.push_back(d);
                ertekek.emplace_back(d.name, resz);
                // Set only when a part that really has text goes into a new column. A client whose
                // parts are all blank therefore keeps the joined name in f003a.
                if (!resz.empty()) ures_nev = true;
            }
        if (a.uj.empty()) return v;
        // Runs once for each old record, after its values are copied, so every record gets the
        // same client name parts. The values are captured by copy because the function outlives
        // this call of the plan: atir08 uses it after the plan has returned.
        a.rekord = [ertekek, ures_nev](const table::Schema& s, std::vector<Value>& r) {
            for (const auto& [nev, resz] : ertekek)
                if (const int i = s.find(nev); i >= 0) r[size_t(i)] = Value(resz);
            // The joined name is emptied once its parts have columns of their own; a table without
            // f003a is left alone by the index test.
            if (const int i = s.find("f003a"); ures_nev && i >= 0) r[size_t(i)] = Value(std::string());
        };
        v.push_back(std::move(a));
        return v;
    };
    return atir08(ktar, {fajl}, terv);
}

// Adds later columns to existing tables in place, one at a time, and returns the names of those
// added. Unlike atir08 there is no staging: if a column fails, the ones before it stay in the
// table, and the error names the table and the column.
Result<std::vector<std::string>> potlas08(const Ev08& ev, const fs::path& ktar) {
    std::vector<std::string> hozzaadott;
    for (const Potlas08& p : ev.potlas) {
        const fs::path fajl = ktar / ev.tablak[size_t(p.tabla)].fajl;
        std::vector<table::FieldDef> hianyzik;
        const std::string& nev = ev.tablak[size_t(p.tabla)].fajl;
        auto nem_nyithato = [&](const Error& e) {
            return Error(e.kind, "A(z) " + nev + " tábla nem nyitható meg: " + e.message);
        };
        {
            auto c = table::Cursor::open(fajl.string(), table::OpenMode::ReadOnly);
            if (!c) return nem_nyithato(c.error());
            // The marker column decides for the whole step: when the table has it, the step is
            // skipped without looking at its other columns. Otherwise only the columns not found
            // are collected, so a column already present is not added twice.
            if (c->field_index(p.ha_nincs) >= 0) continue;
            for (const table::FieldDef& d : p.oszlopok)
                if (c->field_index(d.name) < 0) hianyzik.push_back(d);
        }
        if (hianyzik.empty()) continue;
        // The read-only cursor above is closed by the end of its block before the exclusive one is
        // opened. Exclusive access is asked for only when a column is really to be added, so a
        // table that is up to date can pass this step while others read it.
        auto c = table::Cursor::open(fajl.string(), table::OpenMode::Exclusive);
        if (!c) return nem_nyithato(c.error());
        for (const table::FieldDef& d : hianyzik) {
            table::RecordFunction nulla;
            // Numeric columns are filled with 0 in the existing records; other types are added
            // with an empty function, which leaves their content to add_column.
            if (d.type == 'N') nulla = [](const table::Record&) -> Result<Value> { return Value(Decimal(0)); };
            if (Status st = table::add_column(*c, d, nulla); !st.ok())
                return Error(st.error().kind, "A(z) " + nev + " táblához nem sikerült hozzáadni a(z) " + d.name +
                                                  " oszlopot: " + st.error().message);
            hozzaadott.push_back(d.name);
        }
    }
    return hozzaadott;
}

// Rewrites tables with extra columns as one change: plan, hold the files, plan again, build each
// new table beside the old one, then swap them all in a single commit. Gives false when the plan
// is empty and true after a commit. The cursors reach the plan in the order of fajlok, so t[0] is
// the first file named.
Result<bool> atir08(const fs::path& ktar0, const std::vector<std::string>& fajlok, const Terv08& terv,
                    const std::function<void(const std::vector<std::string>&)>& tartva) {
    // One absolute, normalized folder is used throughout, so the path strings given to hold,
    // staged and put_table for a file are the same.
    const fs::path ktar = fs::absolute(ktar0).lexically_normal();
    // A conversion that died halfway is finished (or dropped) before anything looks at the tables.
    if (auto r = swap::recover(ktar); !r) return r.error();
    auto nem_nyithato = [](const std::string& f, const Error& e) {
        return Error(e.kind, "A(z) " + f + " tábla nem nyitható meg: " + e.message);
    };
    {
        // A first look with read-only cursors, so that the usual case, with nothing to convert,
        // never takes the files from other users. The block closes these cursors before the hold
        // is attempted.
        std::vector<table::Cursor> most;
        for (const std::string& f : fajlok) {
            auto c = table::Cursor::open((ktar / f).string(), table::OpenMode::ReadOnly);
            if (!c) return nem_nyithato(f, c.error());
            most.push_back(std::move(*c));
        }
        auto t = terv(most);
        if (!t) return t.error();
        if (t->empty()) return false;
    }
    auto s = swap::FileSwap::begin(ktar);
    if (!s) return s.error();
    std::vector<std::string> utak;
    for (const std::string& f : fajlok) utak.push_back((ktar / f).string());
    VEXO_TRY(s->hold(utak));
    // The optional callback runs while the files are held but before they are opened and planned
    // again, and receives their full paths. A caller can use it to record who holds them.
    if (tartva) tartva(utak);
    std::vector<table::Cursor> tartott;
    for (const std::string& u : utak) {
        auto c = s->open_held(u);
        if (!c) return c.error();
        tartott.push_back(std::move(*c));
    }
    // Under the hold the plan is made again: another user may have converted them meanwhile.
    auto t = terv(tartott);
    if (!t) return t.error();
    if (t->empty()) return false;
    for (const Atiras08& a : *t) {
        // The position of the name in fajlok is also the index of its open cursor. A plan that
        // names a file outside the list is refused, because that file is neither held nor open
        // here.
        const auto it = std::find(fajlok.begin(), fajlok.end(), a.fajl);
        if (it == fajlok.end()) return Error(ErrorKind::Invalid, "A(z) " + a.fajl + " tábla nem része az átalakításnak.");
        table::Cursor& regi = tartott[size_t(it - fajlok.begin())];
        auto hiba = [&](const Error& e) {
            return Error(e.kind, "A(z) " + a.fajl + " tábla átalakítása nem sikerült, a táblák változatlanok: " +
                                     e.message);
        };
        auto hova = s->staged((ktar / a.fajl).string());
        if (!hova) return hiba(hova.error());
        // The old columns come first in their old order and the new ones follow. The copy below
        // depends on this: with 50 old and 3 new columns, indexes 0 to 49 are copied one to one
        // and 50 to 52 start empty.
        std::vector<table::FieldDef> defs = regi.schema().defs();
        defs.insert(defs.end(), a.uj.begin(), a.uj.end());
        table::CreateOptions o;
        // Format and code page are taken over from the old table, so that the copied text is
        // stored in the same encoding and other readers find the same kind of file.
        o.format = regi.schema().format();
        o.codepage = regi.schema().codepage();
        if (Status st = table::create_table(*hova, defs, o); !st.ok()) return hiba(st.error());
        {
            auto uj = table::Cursor::open(*hova, table::OpenMode::Exclusive);
            if (!uj) return hiba(uj.error());
            const int regi_n = regi.schema().field_count(), n = uj->schema().field_count();
            std::vector<Value> v(static_cast<size_t>(n));
            std::vector<std::pair<int, Value>> mezok(static_cast<size_t>(n));
            const uint32_t db = regi.record_count();
            // Records are copied by number from 1, deleted ones included with their mark, so each
            // keeps its record number in the new table. Dropping the deleted ones here would shift
            // the numbers of all that follow.
            for (uint32_t r = 1; r <= db; ++r) {
                if (Status st = regi.go_to(r); !st.ok()) return hiba(st.error());
                const table::Record rec = regi.record();
                for (int i = 0; i < n; ++i) {
                    if (i < regi_n) {
                        // A value that cannot be read stops the whole conversion instead of being
                        // copied as empty. Nothing has been swapped yet, so the old tables stay as
                        // they were.
                        if (Status st = rec.get_into(i, v[size_t(i)]); !st.ok()) return hiba(st.error());
                    } else {
                        v[size_t(i)] = ures_ertek(uj->schema().field(i).type);
                    }
                }
                // Called last, with the new schema and the full row, so it may replace copied
                // values as well as fill the new columns. A plan may leave it empty, and then the
                // new columns keep their type's empty value.
                if (a.rekord) a.rekord(uj->schema(), v);
                for (int i = 0; i < n; ++i) mezok[size_t(i)] = {i, v[size_t(i)]};
                if (Status st = uj->append_fields(mezok, rec.deleted()); !st.ok()) return hiba(st.error());
            }
        }
        // The block above has closed the new table by now. This only enters it into the swap; the
        // old file is replaced by the commit, after every table of the plan has been built.
        if (Status st = s->put_table((ktar / a.fajl).string()); !st.ok()) return hiba(st.error());
    }
    // The cursors on the old files must go before the commit puts other files in their place.
    tartott.clear();
    // A failed commit has two outcomes, and the message tells them apart: either the swap took
    // place and only the disk's confirmation is lacking, or the tables are unchanged.
    if (Status st = s->commit(); !st.ok())
        return Error(st.error().kind, std::string(s->committed() ? "A táblák átalakítása megtörtént, de a lemez nem igazolta: "
                                                                 : "A táblák átalakítása nem sikerült, a táblák változatlanok: ") +
                                          st.error().message);
    return true;
}

// Prepares the tables and then takes them for exclusive use. All changes of structure come first,
// because those steps open the files themselves and would be shut out by the exclusive cursors
// opened at the end. An error on the way destroys the half-built object, and the cursors it had
// collected go with it.
Result<std::unique_ptr<Tablak08>> Tablak08::nyit(const Ev08& ev, std::vector<Mezo> mezok, const fs::path& ktar,
                                                 const fs::path& adatmappa, const char* urlap,
                                                 const Nevreszek08* ugyfel) {
    // The lock notes exist only when a data folder is given. Without one the tables still open,
    // but a message about a locked table cannot name its holder.
    std::unique_ptr<Tablak08> t(new Tablak08(ev));
    if (!adatmappa.empty())
        t->jegyek_ = std::make_unique<shell::LockNotes>(adatmappa, urlap ? std::string(urlap) : ev.urlap);
    t->mezok_ = std::move(mezok);
    const size_t n = ev.tablak.size();
    t->sajat_.resize(n);
    t->kulcs_.resize(n);
    // Two groupings of the same rows: here a row goes to the table that tabla_indexe finds for its
    // type, while the structure below is made only from rows whose trimmed type equals the
    // table's. Rows without a field name describe no column and are left out of both.
    for (const Mezo& m : t->mezok_)
        if (!m.field_name.empty()) t->sajat_[size_t(ev.tabla_indexe(m.bevtip))].push_back(m);
    for (size_t i = 0; i < n; ++i) {
        // The table of its exact type only; a missing type is no declaration at all.
        std::vector<Mezo> pontos;
        for (const Mezo& m : t->mezok_)
            if (!m.field_name.empty() && shell::text::trim(m.bevtip) == ev.tablak[i].tipus) pontos.push_back(m);
        if (pontos.empty())
            return Error(ErrorKind::NotFound, "A nyomtatványtörzsben nincsenek a(z) " + ev.tablak[i].tipus +
                                                  " nyomtatvány mezői.");
        auto made = tartos_tabla(ktar / ev.tablak[i].fajl, pontos, false);
        if (!made) return made.error();
    }
    auto foglalt = [&](const fs::path& fajl) {
        return Error(ErrorKind::Locked, foglalt08(ev, t->jegyek_ ? t->jegyek_->table_holder(fajl) : std::nullopt));
    };
    // The year's own conversion works on several tables and its error does not say which one was
    // locked. The tables are therefore asked in turn, the first with a noted holder gives the
    // message, and if none has one the general text is used.
    if (ev.atalakit)
        if (Status st = ev.atalakit(ev, t->mezok_, adatmappa, ktar, t->jegyek_.get()); !st.ok()) {
            if (st.error().kind != ErrorKind::Locked) return st.error();
            // Named by whoever holds one of them.
            for (const Tabla08& tb : ev.tablak)
                if (t->jegyek_)
                    if (auto h = t->jegyek_->table_holder(ktar / tb.fajl)) return Error(ErrorKind::Locked, foglalt08(ev, h));
            return Error(ErrorKind::Locked, foglalt08(ev, std::nullopt));
        }
    // Done only when the year wants the name columns and the caller has supplied the name parts.
    // Only the main table is rewritten, so a lock is reported on that one.
    if (ev.nev_oszlopok && ugyfel) {
        auto r = nevoszlopok08(ev, ktar, *ugyfel);
        if (!r) {
            if (r.error().kind == ErrorKind::Locked) return foglalt(ktar / ev.tablak[0].fajl);
            return r.error();
        }
    }
    if (!ev.potlas.empty()) {
        auto p = potlas08(ev, ktar);
        if (!p) {
            if (p.error().kind == ErrorKind::Locked) return foglalt(ktar / ev.tablak[size_t(ev.potlas[0].tabla)].fajl);
            return p.error();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const fs::path fajl = ktar / ev.tablak[i].fajl;
        // The exclusive cursors stay in c_ as long as this object lives, so the record numbers in
        // the key map cannot be changed by another user in the meantime.
        auto c = table::Cursor::open(fajl.string(), table::OpenMode::Exclusive);
        if (!c) {
            if (c.error().kind == ErrorKind::Locked) return foglalt(fajl);
            return Error(c.error().kind, "A(z) " + ev.tablak[i].fajl + " tábla nem nyitható meg: " + c.error().message);
        }
        t->c_.push_back(std::move(*c));
        // A note that cannot be written leaves the tables held all the same.
        if (t->jegyek_) (void)t->jegyek_->hold_table(fajl);
        // Row buffering keeps edits in memory until they are written back or reverted. Bevallas08
        // relies on it: ment writes the buffers of all the tables together and elvet drops them.
        VEXO_TRY(t->c_[i].set_buffering(table::Buffering::RowPessimistic));
        VEXO_TRY(t->terkep(int(i)));
    }
    return t;
}

// Builds the map from (fsorszam, ho) to record number by one pass over the table; keres, honap and
// torol read it instead of searching the file. For example, if (12, 3) stands at records 5 and 9,
// the map holds 5 and record 9 is not reached through it. A table without either key column is an
// error.
Status Tablak08::terkep(int i) {
    table::Cursor& c = c_[size_t(i)];
    auto& k = kulcs_[size_t(i)];
    k.clear();
    const int fs_i = c.field_index("fsorszam"), ho_i = c.field_index("ho");
    if (fs_i < 0 || ho_i < 0)
        return Error(ErrorKind::Invalid, "A(z) " + ev_.tablak[size_t(i)].fajl + " táblából hiányzik a kulcs.");
    VEXO_TRY(c.go_top());
    while (!c.eof()) {
        auto a = c.get(fs_i), b = c.get(ho_i);
        if (!a) return a.error();
        if (!b) return b.error();
        k.emplace(std::make_pair(table::int_of(*a), table::int_of(*b)), c.recno());  // the first of a key wins
        VEXO_TRY(c.skip());
    }
    return {};
}

// Looks only in the map, so a record appended but not yet saved is not found until ment has
// entered it with felvesz.
std::optional<uint32_t> Tablak08::keres(int i, int fsorszam, int ho) const {
    const auto& k = kulcs_[size_t(i)];
    auto it = k.find({fsorszam, ho});
    if (it == k.end()) return std::nullopt;
    return it->second;
}

// Lists a month's declarations as pairs of fsorszam and record number, taken from the main table's
// keys. The map is ordered by key, so the sort restores the order of the table: 3 at record 10 and
// 7 at record 4 come out as (7, 4), (3, 10).
std::vector<std::pair<int, uint32_t>> Tablak08::honap(int ho) const {
    std::vector<std::pair<int, uint32_t>> v;
    for (const auto& [key, recno] : kulcs_[0])
        if (key.second == ho) v.emplace_back(key.first, recno);
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return v;
}

Status Tablak08::torol(int fsorszam, int ho) {
    // The declaration's records of the tables go together (platform/table/unit.h).
    std::vector<table::Cursor*> cs;
    // Goes from the last companion down to the main table, so the main record is also the last in
    // the list handed to write_back_all. A table without a record for this key is skipped, which
    // is not an error.
    for (int i = tablak() - 1; i >= 0; --i) {
        auto r = keres(i, fsorszam, ho);
        if (!r) continue;
        table::Cursor& c = c_[size_t(i)];
        Status st = c.go_to(*r);
        if (st.ok()) st = c.delete_record();
        // The deletions so far are only in the row buffers, so a failure is undone by reverting
        // the earlier tables and this one, which is not in the list yet.
        if (!st.ok()) {
            for (table::Cursor* d : cs) d->revert();
            c.revert();
            return st;
        }
        cs.push_back(&c);
    }
    if (Status st = table::write_back_all(cs); !st.ok()) {
        for (table::Cursor* d : cs) d->revert();
        return st;
    }
    // The keys leave the maps only after the write has succeeded; until then the map still matches
    // the disk. Erasing a key that a table never had does nothing.
    for (auto& k : kulcs_) k.erase({fsorszam, ho});
    return {};
}

// ---- the declaration -------------------------------------------------------------------------------

Status Bevallas08::megnyit(int fsorszam, int ho) {
    // Puts each table on the declaration's record, or appends one carrying only the key where
    // there is none. An appended record stays in the row buffer until ment writes it, and uj_
    // remembers which tables it concerns.
    fsorszam_ = fsorszam;
    ho_ = ho;
    for (int k = 1; k <= t_.tablak(); ++k) {
        // The remainder turns the count into the order: with three tables k = 1, 2, 3 gives 1, 2,
        // 0, and with a single table k = 1 gives 0.
        const int i = k % t_.tablak();  // the companions first, the main table last
        table::Cursor& c = t_.tabla(i);
        uj_[size_t(i)] = false;
        if (auto r = t_.keres(i, fsorszam, ho)) {
            VEXO_TRY(c.go_to(*r));
            continue;
        }
        VEXO_TRY(c.append({{"fsorszam", Value(Decimal(fsorszam))}, {"ho", Value(Decimal(ho))}}));
        uj_[size_t(i)] = true;
    }
    return {};
}

// True when a record had to be appended in some table, with one exception. In March a new record
// in the July table alone gives false, while in August the same record makes the declaration new.
// The form fills itself at opening only when this is true.
bool Bevallas08::ujnev() const {
    // A record of the year's July table created before July leaves the declaration as it was.
    for (size_t i = 0; i < uj_.size(); ++i)
        if (uj_[i] && !(int(i) == t_.ev().julius_tabla && ho_ < 7)) return true;
    return false;
}

// Collects the fields of all tables into one set, keyed by table and field through kulcs. A value
// that cannot be read is replaced by the empty value of its type and no error is given, so a
// caller that must not lose such a value asks olvashato as well.
Mezok08 Bevallas08::olvas() const {
    Mezok08 m;
    for (int i = 0; i < t_.tablak(); ++i) {
        table::Cursor& c = t_.tabla(i);
        for (const Mezo& r : t_.mezok(i)) {
            auto v = c.get(r.field_name);
            m.set(t_.ev().kulcs(i, r.field_name), v ? mezo_erteke(r, *v) : ures_ertek(r.field_type));
        }
    }
    return m;
}

// Writes back only what differs from the record. Fields without a value in the set, or without a
// column in the table, are passed over, so a partial set leaves the rest of the declaration alone.
// The changes go into the row buffers; ment puts them on disk.
Status Bevallas08::ir(const Mezok08& m) {
    for (int i = 0; i < t_.tablak(); ++i) {
        table::Cursor& c = t_.tabla(i);
        for (const Mezo& r : t_.mezok(i)) {
            const Value* v = m.ertek(t_.ev().kulcs(i, r.field_name));
            if (!v) continue;
            const int col = c.field_index(r.field_name);
            if (col < 0) continue;
            auto most = c.get(col);
            const Value uj = mezo_erteke(r, *v);
            if (most && egyenlo(*most, uj)) continue;
            // A value another program damaged reads as empty: handed back so, it stays as it lies
            // on the disk (the exports name it); a value typed in its place replaces it.
            if (!most && egyenlo(mezo_erteke(r, ures_ertek(r.field_type)), uj)) continue;
            VEXO_TRY(c.set(col, uj));
        }
    }
    return {};
}

Status Bevallas08::ment() {
    // The records are one unit on disk (platform/table/unit.h): all written or none. A failure
    // leaves the buffers as they are, so that the form keeps what was typed, the next "Mentés"
    // stores the whole declaration and "Kilépés" still leaves it as it was.
    const int n = t_.tablak();
    std::vector<table::Cursor*> cs;
    for (int i = 0; i < n; ++i) cs.push_back(&t_.tabla(i));
    // The names of all the tables are given to the message, since they are written as one unit and
    // the failure concerns them together.
    if (Status st = table::write_back_all(cs); !st.ok()) {
        std::vector<std::string> tablak;
        for (const table::Cursor* c : cs) tablak.push_back(file_name_of(c->path()));
        return Error(st.error().kind, shell::mentes_hiba("A nyomtatvány", st.error(), tablak));
    }
    // The written ones are now stored: the key map takes the new ones and the buffers, from here
    // on, hold only later edits.
    for (int i = 0; i < n; ++i) {
        // Only appended records need a new key; for existing ones the map already holds the
        // number. Clearing the flag makes ujnev false after a save and keeps a second save from
        // entering the same record again.
        if (uj_[size_t(i)]) t_.felvesz(i, fsorszam_, ho_, t_.tabla(i).recno());
        uj_[size_t(i)] = false;
    }
    return {};
}

// Gives the first read error among the fields, the counterpart of olvas, which hides such errors
// behind empty values. A field with no column in the table (NotFound) is not damage and is let
// through.
Status Bevallas08::olvashato() const {
    for (int i = 0; i < t_.tablak(); ++i)
        for (const Mezo& r : t_.mezok(i))
            if (auto v = t_.tabla(i).get(r.field_name); !v && v.error().kind != ErrorKind::NotFound) return v.error();
    return {};
}

// Drops the buffered edits of every table, including those kept after a failed ment. What an
// earlier ment has written stays.
void Bevallas08::elvet() {
    for (int i = 0; i < t_.tablak(); ++i) t_.tabla(i).revert();
}

// ---- figures and inputs -----------------------------------------------------------------------------

Result<Szabaly08> szabaly08_betolt(const Ev08& ev, const fs::path& adatmappa) {
    // Gathers the year's figures from two places: the year's settings table, if it has one, and
    // the rows of berszabaly.dbf for that year. It fails when the minimum wage in the settings is
    // zero or when a key the year requires has no row.
    Szabaly08 sz;
    const std::string evs = std::to_string(ev.ev);
    // A year without settings of its own in the data folder takes the minimum wage and the dividend
    // tax from the rule figures too.
    if (!ev.beallitas.empty()) {
        auto c = table::Cursor::open((adatmappa / ev.beallitas).string(), table::OpenMode::ReadOnly);
        if (!c)
            return Error(c.error().kind, "A " + evs + ". évi bérbeállítás (" + ev.beallitas + ") nem nyitható meg: " +
                                             c.error().message);
        VEXO_TRY(c->go_top());
        sz.minimalber = szam(mezoje(&*c, "minimalber"));
        sz.osztalekado = szam(mezoje(&*c, "oak1"));
    }
    if (!ev.beallitas.empty() && sz.minimalber.is_zero())
        return Error(ErrorKind::Invalid,
                     "A " + evs + ". évi bérbeállításban (" + ev.beallitas + ") nincs kitöltve a minimálbér.");
    auto c = table::Cursor::open((adatmappa / "berszabaly.dbf").string(), table::OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A bérszabályok (berszabaly.dbf) nem nyithatók meg: " + c.error().message);
    auto rows = rekordok(*c, "ev", Value(evs), {"kulcs", "kod", "ertek", "maxert"});
    if (!rows) return rows.error();
    // Every key met is noted, known or not, for the check of required keys at the end.
    std::vector<std::string> volt;
    for (size_t i = 0; i < rows->size(); ++i) {
        const std::string kulcs = szoveg(rows->get(i, "kulcs"));
        volt.push_back(kulcs);
        // A later row of the same key overwrites the earlier one, except M08KEDV, whose rows are
        // collected in a list. MINBER and OSZTADO count only for a year without its own settings
        // table, so they cannot replace the figures read above. Keys not named here are passed
        // over.
        if (kulcs == "MINOSZTO") sz.minoszto = szam(rows->get(i, "ertek"));
        else if (kulcs == "SZOCADO") sz.szocado = szam(rows->get(i, "ertek"));
        else if (kulcs == "ADOAKIEG") sz.adoalapkieg = szam(rows->get(i, "ertek"));
        else if (kulcs == "MINBER" && ev.beallitas.empty()) sz.minimalber = szam(rows->get(i, "ertek"));
        else if (kulcs == "OSZTADO" && ev.beallitas.empty()) sz.osztalekado = szam(rows->get(i, "ertek"));
        else if (kulcs == "KULONADO") sz.kulonado = szam(rows->get(i, "ertek"));
        else if (kulcs == "KULONJAR") sz.kulonado_jarulek = szam(rows->get(i, "ertek"));
        else if (kulcs == "KIVONTADO") sz.kivont_ado = szam(rows->get(i, "ertek"));
        else if (kulcs == "INGATLADO") sz.ingatlan_ado = szam(rows->get(i, "ertek"));
        else if (kulcs == "EHOORAMIN") sz.eho_ora_min = szam(rows->get(i, "ertek"));
        else if (kulcs == "EHOORAMAX") sz.eho_ora_max = szam(rows->get(i, "ertek"));
        else if (kulcs == "EHORESZ") sz.eho_teljes = szam(rows->get(i, "ertek"));
        else if (kulcs == "EHONAPOK") sz.eho_napok = szam(rows->get(i, "ertek"));
        else if (kulcs == "OSZTADO431") sz.osztalek431 = szam(rows->get(i, "ertek"));
        else if (kulcs == "OSZTADO432") sz.osztalek432 = szam(rows->get(i, "ertek"));
        else if (kulcs == "M08KEDV") {
            Szabaly08::Kedvezmeny k;
            // The row number of the form is the code plus 600, so code "5" or "05" gives row 605.
            // A code that does not begin with a number counts as 0 and gives 600.
            k.sor = std::atoi(szoveg(rows->get(i, "kod")).c_str()) + 600;
            k.arany = szam(rows->get(i, "ertek"));
            k.fizetendo = szam(rows->get(i, "maxert"));
            sz.kedvezmenyek.push_back(k);
        }
    }
    // The check is for the presence of the row, not for its value: a required key whose figure is
    // 0 passes. All the absent keys are listed in one message.
    std::string hianyzik;
    for (const std::string& k : ev.szabalyok)
        if (std::find(volt.begin(), volt.end(), k) == volt.end()) hianyzik += (hianyzik.empty() ? "" : ", ") + k;
    if (!hianyzik.empty())
        return Error(ErrorKind::Invalid,
                     "A bérszabályokból (berszabaly.dbf) hiányzik a " + evs + ". év " + hianyzik + " sora.");
    return sz;
}

// Copies everything the calculation needs out of the workspace's tables into one structure, so
// that the year's module works on plain values and does not touch cursors. The tables it reads by
// employee number are skipped when there is no employee record, and their lists then stay empty.
Result<Bemenet08> bemenet08(const shell::Workspace& ws, int ev, int ho, const Szabaly08& sz, bool evi_berek) {
    Bemenet08 be;
    be.ev = ev;
    be.ho = ho;
    be.sz = sz;
    const table::Cursor* alkalm = ws.cursor("alkalm");
    auto a = [&](const char* f) { return mezoje(alkalm, f); };
    Alkalmazott08& al = be.alkalm;
    // Assigns only the base part of the object, the data shared with payroll; the fields added by
    // Alkalmazott08 are filled one by one below.
    static_cast<payroll::Person&>(al) = payroll::person_from(alkalm);
    al.jogvssz = szoveg(a("jogvssz"));
    al.nykod2012 = szoveg(a("nykod2012"));
    al.nykod2013 = szoveg(a("nykod2013"));
    al.ovassz11 = szoveg(a("ovassz11"));
    al.nyugdijkod = szoveg(a("nyugdijkod"));
    al.ovassz = szoveg(a("ovassz"));
    al.nyktgmod = table::int_of(a("nyktgmod"));
    al.nyptbatlep = datum(a("nyptbatlep"));
    al.szjamod = table::int_of(a("szjamod"));
    al.feor08 = szoveg(a("feor08"));
    al.feor = szoveg(a("feor"));
    al.tarsasvall = table::bool_of(a("tarsasvall"));
    al.hetiora = szam(a("hetiora"));
    al.starterv = datum(a("starterv"));
    al.karkedvtol = datum(a("karkedvtol"));
    al.karkedvig = datum(a("karkedvig"));
    al.rmkedvtol = datum(a("rmkedvtol"));
    al.rmkedvig = datum(a("rmkedvig"));
    al.jarkedvdat = datum(a("jarkedvdat"));
    al.rbkedvtol = datum(a("rbkedvtol"));
    al.rbkedvig = datum(a("rbkedvig"));
    al.gyedmv = table::bool_of(a("gyedmv"));
    al.gyesmv = table::bool_of(a("gyesmv"));
    al.gyedmvtol = datum(a("gyedmvtol"));
    al.gyedmvig = datum(a("gyedmvig"));
    al.gyesmvtol = datum(a("gyesmvtol"));
    al.gyesmvig = datum(a("gyesmvig"));
    al.alkmvtip = table::int_of(a("alkmvtip"));
    auto logikai = [&](const char* f) { return table::bool_of(a(f)); };
    al.kulonadofn = logikai("kulonadofn");
    al.startkar = logikai("startkar");
    al.startkarp = logikai("startkarp");
    al.startkare = logikai("startkare");
    al.tkod = szoveg(a("tkod"));
    al.nkod = szoveg(a("nkod"));
    // Null when the employee table is not there or stands past its end. The queries below test it,
    // so they do not run with a meaningless number.
    const Value sorsz = alkalm && !alkalm->eof() ? Value(Decimal(al.sorsz)) : Value();
    idoszak08(ev, ho, al.belepdat, al.kilepdat, be.dattol, be.datig);

    const table::Cursor* ber = ws.cursor("ber");
    auto b = [&](const char* f) { return szam(mezoje(ber, f)); };
    be.ber.ho = table::int_of(mezoje(ber, "ho"));
    be.ber.jelenlet = table::text_of(mezoje(ber, "jelenlet"));
    be.ber.anyugjar = b("anyugjar");
    be.ber.amnyugjar = b("amnyugjar");
    be.ber.bruttober = b("bruttober");
    be.ber.ovadoalap = b("ovadoalap");
    be.ber.otb1 = b("otb1");
    be.ber.otk1 = b("otk1");
    be.ber.otj1 = b("otj1");
    be.ber.otny1 = b("otny1");
    be.ber.aaakieg = b("aaakieg");
    be.ber.tmkedv = b("tmkedv");
    be.ber.tmkedva = b("tmkedva");
    be.ber.rbkedv = b("rbkedv");
    be.ber.atbnyj = b("atbnyj");
    be.ber.ovoe = b("ovoe");
    be.ber.szjacsok = b("szjacsok");
    be.ber.adojovo = b("adojovo");
    be.ber.astart0 = b("astart0");
    be.ber.astart1 = b("astart1");
    be.ber.astart2 = b("astart2");
    be.ber.khkedv = b("khkedv");
    be.ber.armkedv = b("armkedv");
    be.ber.rmkedv = b("rmkedv");
    be.ber.szocado = b("szocado");
    be.ber.kulonado = b("kulonado");
    be.ber.akulonado = b("akulonado");
    be.ber.kiegfiz = b("kiegfiz");
    be.ber.astart12 = b("astart12");
    be.ber.astart22 = b("astart22");
    // Without a settings record ehonap keeps the default it has in the structure.
    if (const table::Cursor* beall = ws.cursor("berbeall"); beall && !beall->eof())
        be.ehonap = szam(mezoje(beall, "ehonap"));

    const table::Cursor* berjov = ws.cursor("berjov");
    // The column names carry two digits, jc01 to jc12, and land at index 0 to 11. Revenue and cost
    // columns (bev, ktg, ktgtip) are read for rows 11 and 12 only, so in the other rows those
    // members keep their defaults.
    for (int i = 1; i <= 12; ++i) {
        char n[8];
        std::snprintf(n, sizeof n, "%02d", i);
        Jovedelemsor& s = be.jovsorok[size_t(i - 1)];
        s.jc = szoveg(mezoje(berjov, std::string("jc") + n));
        s.jov = szam(mezoje(berjov, std::string("jov") + n));
        if (i >= 11) {
            s.bev = szam(mezoje(berjov, std::string("bev") + n));
            s.ktg = szam(mezoje(berjov, std::string("ktg") + n));
            s.ktgtip = szoveg(mezoje(berjov, std::string("ktgtip") + n));
        }
    }
    // The employee's months of the year, for the proportional service time of a leaving month
    // or of December.
    const bool kilep = al.kilepdat.year() == ev && al.kilepdat.month() == ho;
    if (evi_berek && ber && !sorsz.is_null() && (ho == 12 || kilep)) {
        auto r = rekordok(*ber, "sorsz", sorsz, {"ho", "jelenlet", "bruttober", "anyugjar", "amnyugjar"});
        if (!r) return r.error();
        for (size_t i = 0; i < r->size(); ++i) {
            BerHo08 h;
            h.ho = table::int_of(r->get(i, "ho"));
            // A row with a month outside 1 to 12 is dropped, so users of the list may rely on that
            // range.
            if (h.ho < 1 || h.ho > 12) continue;
            h.jelenlet = table::text_of(r->get(i, "jelenlet"));
            h.bruttober = szam(r->get(i, "bruttober"));
            h.anyugjar = szam(r->get(i, "anyugjar"));
            h.amnyugjar = szam(r->get(i, "amnyugjar"));
            be.evi_berek.push_back(std::move(h));
        }
    }
    if (const table::Cursor* jogcim = ws.cursor("jogcim")) {
        auto r = rekordok(*jogcim, "", Value(), {"jckod", "jovtip08"});
        if (!r) return r.error();
        for (size_t i = 0; i < r->size(); ++i)
            be.jovtip08.emplace(szoveg(r->get(i, "jckod")), szoveg(r->get(i, "jovtip08")));
    }
    // All the employee's absences are taken, whatever their dates; there is no narrowing to the
    // month here, so whoever uses the list has to compare it with dattol and datig.
    if (const table::Cursor* k = ws.cursor("kiesoido"); k && !sorsz.is_null()) {
        auto r = rekordok(*k, "azonosito", sorsz, {"kiesokod", "kiesdtol", "kiesdig"});
        if (!r) return r.error();
        for (size_t i = 0; i < r->size(); ++i)
            be.kiesok.push_back({szoveg(r->get(i, "kiesokod")), datum(r->get(i, "kiesdtol")), datum(r->get(i, "kiesdig"))});
    }
    // The daily columns jov01 to jov31 and belyeg01 to belyeg31 go to index 0 to 30, so day 5 is
    // at index 4. All 31 are read whatever the length of the month.
    if (const table::Cursor* mv = ws.cursor("alkmv"); mv && !sorsz.is_null()) {
        std::vector<std::string> f = {"ho", "ossznap"};
        for (int d = 1; d <= 31; ++d) {
            char n[8];
            std::snprintf(n, sizeof n, "%02d", d);
            f.push_back(std::string("jov") + n);
            f.push_back(std::string("belyeg") + n);
        }
        auto r = rekordok(*mv, "azonosito", sorsz, f);
        if (!r) return r.error();
        for (size_t i = 0; i < r->size(); ++i) {
            // The first row of the wanted month is taken and the loop ends there; later rows of
            // the same month are not added to it. With no such row alkmv stays unset.
            if (table::int_of(r->get(i, "ho")) != ho) continue;
            Egyszerusitett e;
            e.ossznap = table::int_of(r->get(i, "ossznap"));
            for (int d = 1; d <= 31; ++d) {
                char n[8];
                std::snprintf(n, sizeof n, "%02d", d);
                e.jov[size_t(d - 1)] = szam(r->get(i, std::string("jov") + n));
                e.belyeg[size_t(d - 1)] = szam(r->get(i, std::string("belyeg") + n));
            }
            be.alkmv = e;
            break;
        }
    }
    return be;
}

// ---- the workspace the caller hands over --------------------------------------------------------------

namespace {

// Opens a shared cursor of the workspace's own under the alias, so the form can move it without
// moving the caller's. A file that does not exist is accepted and leaves the alias out; any other
// failure is returned.
Status sajat(shell::Workspace& ws, const char* alias, const fs::path& path, uint32_t recno) {
    auto c = table::Cursor::open(path.string(), table::OpenMode::Shared);
    if (!c && c.error().kind == ErrorKind::NotFound) return {};
    if (!c) return Error(c.error().kind, "A(z) " + path.filename().string() + " tábla nem nyitható meg: " + c.error().message);
    table::Cursor& k = ws.own(alias, std::move(*c));
    // With 20 records, recno 5 stands on record 5 and recno 25, out of range, on the first. Zero
    // means that there is no current record: the cursor goes past the end, which Urlap08::nyit
    // recognizes with eof. For "vallalk" and "conf" zero gives the first record instead.
    if (recno && recno <= k.record_count()) (void)k.go_to(recno);
    else if (recno == 0 && std::string(alias) != "vallalk" && std::string(alias) != "conf") {
        (void)k.go_bottom();
        if (!k.eof()) (void)k.skip();  // past the last record
    } else (void)k.go_top();
    return {};
}

}  // namespace

// Opens the tables for the form at the positions handed over in the structure and returns the
// folder of the employee table. That folder is where alkmv.dbf is looked for too, while the common
// tables come from the data folder.
Result<fs::path> munkaterulet08(shell::Workspace& ws, const Ev08& ev, const payroll::Atadas08& a,
                                const fs::path& adatmappa, const shell::Globals& g) {
    const fs::path alkalm = a.alkalm.tabla;
    const fs::path ktar = alkalm.parent_path();
    VEXO_TRY(sajat(ws, "alkalm", alkalm, a.alkalm.recno));
    VEXO_TRY(sajat(ws, "ber", a.ber.tabla, a.ber.recno));
    VEXO_TRY(sajat(ws, "berjov", a.berjov.tabla, a.berjov.recno));
    VEXO_TRY(sajat(ws, "kiesoido", a.kiesoido, 1));
    VEXO_TRY(sajat(ws, "alkmv", ktar / "alkmv.dbf", 1));
    VEXO_TRY(sajat(ws, "nyp", adatmappa / "nyp.dbf", 1));
    // The year's own tables for the dictionary's rules.
    for (const EvTabla08& e : ev.ev_tablai) VEXO_TRY(sajat(ws, e.alias.c_str(), adatmappa / e.fajl, 1));
    VEXO_TRY(sajat(ws, "conf", adatmappa / "conf.dbf", 1));
    VEXO_TRY(sajat(ws, "vallalk", adatmappa / "vallalk.dbf", 1));
    // Moves the client table from its first record to the client the workspace names, because the
    // form and the export read the employer from the current record.
    if (table::Cursor* v = ws.cursor("vallalk")) VEXO_TRY(shell::ugyfelre_all(*v, shell::ugyfel_azonosito(ws)));
    return ktar;
}

// ---- the form's model --------------------------------------------------------------------------------

Urlap08::Urlap08(shell::Workspace& caller, Tablak08& t, const Szabaly08& sz, int ev, int ho, shell::Prompter& p)
    : ws_(&caller), t_(t), sz_(sz), ev_(ev), ho_(ho), prompter_(p), bev_(t) {}

// Opens the form in a fixed order: variables, current employee, records, then the fillers that use
// them. The Tablak08 is kept by reference and its cursors are only lent to the workspace, so it
// must outlive the form.
Result<std::unique_ptr<Urlap08>> Urlap08::nyit(shell::Workspace& caller, Tablak08& tablak, const Szabaly08& sz,
                                                   int ev, int ho, bool berboljott, shell::Prompter& prompter) {
    std::unique_ptr<Urlap08> f(new Urlap08(caller, tablak, sz, ev, ho, prompter));
    shell::Workspace& ws = f->ws_;
    for (int i = 0; i < tablak.tablak(); ++i) ws.add(tablak.ev().tablak[size_t(i)].alias, tablak.tabla(i));
    ws.set_variable("akthonapx", Value(Decimal(ho)));
    ws.set_variable("ujnev", Value(false));
    // The pension fund of the month, for the rules.
    if (table::Cursor* nyp = ws.cursor("nyp")) {
        // Finds the fund whose number equals the code in the wage record. Both sides are compared
        // as text. The result is not examined, so a code without a fund does not keep the form
        // from opening.
        const std::string kod = szoveg(mezoje(ws.cursor("ber"), "mnykod"));
        (void)nyp->locate([&](const table::Record& r) {
            auto v = r.get("sorsz");
            return v && szoveg(*v) == kod;
        });
    }
    const table::Cursor* alkalm = ws.cursor("alkalm");
    // Without an employee there is no key for the declaration, so this must be settled before
    // megnyit, which would otherwise append records.
    if (!alkalm || alkalm->eof())
        return Error(ErrorKind::NotFound, "A nyomtatvány csak egy alkalmazotton állva nyitható meg.");
    const payroll::Person szemely = payroll::person_from(alkalm->record());
    const int sorsz = szemely.sorsz;
    VEXO_TRY(f->bev_.megnyit(sorsz, ho));
    // The variable was false until the records were found or appended; from here the dictionary's
    // rules see the real state. It is set before the fillers are created and run.
    ws.set_variable("ujnev", Value(f->bev_.ujnev()));
    // The notice appears only when the main record already existed and the form was opened from
    // the wages. Nothing is refilled then; the stored values stay until the user asks for it.
    if (f->bev_.fo_letezett() && berboljott)
        prompter.message(shell::Ikon::Informacio, "Létező nyomtatvány", letezo08(tablak.ev()));
    idoszak08(ev, ho, szemely.belepdat, szemely.kilepdat, f->dattol_, f->datig_);
    ws.set_variable("dattol08m", Value(f->dattol_));
    ws.set_variable("datig08m", Value(f->datig_));
    KitoltesMod mod;
    mod.datum_is = true;
    mod.ures_oldalak = tablak.ev().ures_lapok(ho);
    // One filler for each table, each with that table's own fields, all sharing the same workspace
    // scope and the same mode.
    for (int i = 0; i < tablak.tablak(); ++i)
        f->kitolto_.push_back(std::make_unique<Kitolto>(tablak.mezok(i), tablak.tabla(i), ws.scope(), mod));
    if (f->bev_.ujnev()) {
        // A new record's numbers show 0.
        Mezok08 m = f->bev_.olvas();
        // Writing back what was just read is not idle: olvas turns each blank into a value of its
        // type, and ir stores it wherever it differs from the record.
        VEXO_TRY(f->bev_.ir(m));
        VEXO_TRY(f->feltolt());
        // feltolt sets the keys itself, but it returns before that when the year's check refuses
        // the filling, so they are set here too.
        VEXO_TRY(f->kulcsok());
    }
    return f;
}

// Restores the key columns in every table. The filling may have written over any field, and a
// record with another fsorszam or ho would no longer be found as part of this declaration.
Status Urlap08::kulcsok() {
    for (int i = 0; i < t_.tablak(); ++i) {
        VEXO_TRY(t_.tabla(i).set("fsorszam", Value(Decimal(bev_.fsorszam()))));
        VEXO_TRY(t_.tabla(i).set("ho", Value(Decimal(ho_))));
    }
    return {};
}

// Fills the declaration in two stages: first the dictionary's rules, table by table, then the
// year's module, which sees their results and can correct them. Everything stays in the row
// buffers; saving is left to ment.
Status Urlap08::feltolt() {
    const Modul08& modul = ev().modul;
    auto be = bemenet08(ws_, ev_, ho_, sz_, ev().evi_berek);
    if (!be) return be.error();
    // The check comes before any field is touched. When it objects, the message is shown, the
    // record stays as it was and the call still counts as successful, so a new form opens without
    // figures.
    if (modul.ellenoriz)
        if (auto u = modul.ellenoriz(*be)) {
            prompter_.message(u->ikon, u->cim, u->szoveg);
            return {};
        }
    std::vector<std::string> hibas;
    for (auto& k : kitolto_) {
        auto r = k->futtat();
        if (!r) return r.error();
        // Fields whose rule failed are collected from all the tables and named in one warning at
        // the end; they do not stop the filling.
        hibas.insert(hibas.end(), r->begin(), r->end());
    }
    Mezok08 m = bev_.olvas();
    // A year without a kitolt function gives an empty result, and the values from the dictionary's
    // rules are written back as they are.
    const Kimenet08 ki = modul.kitolt ? modul.kitolt(m, *be) : Kimenet08{};
    VEXO_TRY(bev_.ir(m));
    VEXO_TRY(kulcsok());
    for (const Uzenet08& u : ki.uzenetek) prompter_.message(u.ikon, u.cim, u.szoveg);
    if (!hibas.empty()) prompter_.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kitoltes_hiba(hibas));
    return {};
}

// The order matters: everything that can refuse the export is tested first, then the file name is
// asked, and only then is the declaration saved and written out. Cancelling the dialog therefore
// leaves the edits unsaved. Each error is shown here before it is returned, so the caller need not
// show it again.
Status Urlap08::exportal(shell::FileDialog& dialog, const shell::AbevBeallitas& abev) {
    const auto hianyzik = azonosito_nelkuli_lapok(ev(), t_.mezok());
    if (!hianyzik.empty()) {
        prompter_.message(shell::Ikon::Figyelmeztetes, "Export", azonosito_hiany(hianyzik));
        // The user is told which pages have no identifiers and is offered the installation that
        // can supply them; this export ends either way, with an empty error text because the
        // message has been shown.
        shell::mdf_felajanl(prompter_);
        return Error(ErrorKind::NotFound, "");
    }
    // The employer as it stands now: a client another user deleted is named, and nothing is asked.
    const auto ceg = shell::ugyfel_adatai(ws_);
    if (!ceg) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, ceg.error().message);
        return ceg.error();
    }
    Egyedi08 a;
    a.cegnev = ceg->nev;
    const payroll::Person szemely = payroll::person_from(ws_.cursor("alkalm"));
    a.nev = szemely.nev;
    a.adoazon = szemely.adoazon;
    a.ho = ho_;
    auto path = dialog.save("File neve:", egyedi08_nev(ev(), shell::ugyfel_azonosito(ws_), a), "imp");
    if (!path) return Error(ErrorKind::Cancelled, "");
    if (Status st = ment(); !st.ok()) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    // A value that cannot be read is never written as empty.
    if (Status st = bev_.olvashato(); !st.ok()) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    // Built from the values as they stand after the save, so the file agrees with the stored
    // declaration.
    const auto f = egyedi08(ev(), t_.mezok(), olvas(), a);
    if (!f) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, f.error().message);
        return f.error();
    }
    if (Status st = f->ment(*path); !st.ok()) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    prompter_.message(shell::Ikon::Informacio, "Export", "Exportálás a megadott fájlba megtörtént!");
    // The import file is complete at this point. Declining the question is a success, and a
    // failure in the steps below does not remove the file.
    if (!prompter_.question(shell::Ikon::Kerdes, "Importálás az ABEV-be",
                            "Kívánja az elkészült importfájlt automatikusan betölteni az ABEV programba?\n\n", true))
        return {};
    auto lista = shell::abev2006lista_ment(*path);
    if (!lista) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, lista.error().message);
        return lista.error();
    }
    return shell::abevexport(*lista, ev().abev_valaszt, true, abev, prompter_);
}

std::string letezo08(const Ev08& ev) {
    return "A munkavállalónak erre a hónapra már volt rögzített " + ev.kod +
           " nyomtatványa. Ha szeretné aktualizálni, nyomja meg a Feltölt gombot!";
}

// Gives the window title as code, employee's name and month, joined by " - ". The name is read
// from the current employee record at each call.
std::string Urlap08::felirat() const {
    return ev().kod + " - " + payroll::person_from(ws_.cursor("alkalm")).nev + " - " + shell::honap(ho_);
}

}  // namespace vexo::taxforms
