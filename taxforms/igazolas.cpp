/*
 * Runs a form from opening to closing, steered by its IgazolasLeiras. nyit builds the model,
 * feltolt fills the record, and printing or export reads it. The record is either a one-record
 * file of the form's own or the employee's record in the caller's table; adatlap_ points to it in
 * both cases, and rekord_valtozat tells which rules apply. In the second case edits stay pending
 * until visszair stores them, so nyomtat_rekordok and exportal call it before they produce output,
 * while kilep saves or reverts.
 */
#include "taxforms/igazolas.h"

#include "payrollcore/loader/loader.h"
#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "platform/report/document.h"
#include "shell/exprfunctions.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "shell/nyexport.h"
#include "taxforms/export.h"
#include "taxforms/olvaso.h"
#include "taxforms/urlaprekord.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

// With two layouts and "lap.pdf", i = 0 keeps the path and gets the part "1/2. lap", while i = 1
// gets "lap_2.pdf" and "2/2. lap". A single layout leaves the job unchanged.
report::PrintJob sorszamozott(const report::PrintJob& job, size_t i, size_t n) {
    report::PrintJob one = job;
    // The dialogs of several sheets in a row say which sheet each is.
    if (n > 1) one.part = std::to_string(i + 1) + "/" + std::to_string(n) + ". lap";
    if (i > 0 && job.destination == report::Destination::Pdf) {
        fs::path p(job.pdf_path);
        // extension() carries its own dot, so the number goes between stem and extension:
        // "a.b.pdf" becomes "a.b_2.pdf".
        one.pdf_path = (p.parent_path() / (p.stem().string() + "_" + std::to_string(i + 1) + p.extension().string())).string();
    }
    return one;
}

std::string KeziKitoltes::ugyfel() const { return shell::ugyfel_azonosito(ws); }

// A field that cannot be read comes back as an empty Value, not as an error. Only spaces are cut
// from the end of a text.
Value KeziKitoltes::mezo(std::string_view nev) const {
    auto v = adatlap.get(nev);
    if (!v) return Value();
    if (v->is_text()) {
        std::string s = v->text();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return Value(std::move(s));
    }
    return *v;
}

Status KeziKitoltes::beir(std::string_view nev, Value v) {
    if (adatlap.field_index(nev) < 0) return {};  // a field the type's rows do not give stays unfilled
    return adatlap.set(nev, std::move(v));
}

// The description, the globals and the prompter are kept by reference, so they must outlive the
// form, as must the caller's workspace, which is held by pointer.
Igazolas::Igazolas(const IgazolasLeiras& leiras, shell::Workspace& caller, shell::Globals& g, const fs::path& adatmappa,
                   shell::Prompter& prompter)
    : leiras_(leiras), ws_(&caller), g_(g), adatmappa_(adatmappa), prompter_(prompter) {}

// Also runs when nyit fails halfway, so adatlap_ may still be null. The filler and kezi_ go first
// because kezi_ refers to the record that is closed below.
Igazolas::~Igazolas() {
    kitolto_.reset();
    kezi_.reset();
    if (adatlap_ && rekord_valtozat()) {
        // The caller's table stays open; what was neither saved nor discarded is discarded.
        if (adatlap_->has_changes()) adatlap_->revert();
    } else if (adatlap_) {
        adatlap_->close();  // the form record's file goes with its last cursor
    }
    // The shared slot is cleared only while it still holds this form's file name; a name put there
    // since by someone else stays.
    if (!tempf2_.empty() && g_.tempf[1] == tempf2_) g_.tempf[1].clear();
}

Result<std::unique_ptr<Igazolas>> Igazolas::nyit(const IgazolasLeiras& leiras, shell::Workspace& caller,
                                                 shell::Globals& g, const fs::path& adatmappa,
                                                 shell::Prompter& prompter) {
    // The constructor is private, hence the plain new. Each early return below destroys f, and the
    // destructor then undoes what has been built so far.
    std::unique_ptr<Igazolas> f(new Igazolas(leiras, caller, g, adatmappa, prompter));
    auto dictionary = bevstr_megnyit(adatmappa);
    if (!dictionary) return dictionary.error();
    auto rows = taxforms::mezok(*dictionary, leiras.tipus, Egyezes::Elotag);
    if (!rows) return rows.error();
    // The rows get their final place before kitolto_ and kezi_ are made: kezi_ keeps a pointer to
    // this vector, so it must not be replaced while the form is open.
    f->mezok_ = std::move(*rows);
    f->ws_.own("bevstr", std::move(*dictionary));
    if (f->rekord_valtozat()) {
        VEXO_TRY(f->rekord_keres());
    } else {
        auto record = egyrekordos(adatmappa, f->mezok_, f->tempf2_);
        if (!record) return record.error();
        g.tempf[1] = f->tempf2_;
        f->adatlap_ = &f->ws_.own(kAdatlap, std::move(*record));
    }
    f->ws_.select(kAdatlap);
    for (const SajatTabla& t : leiras.sajat_tablak) {
        const fs::path folder = t.konyvekben ? adatmappa / g.ktar : adatmappa;
        auto c = table::Cursor::open((folder / t.fajl).string(), table::OpenMode::ReadOnly);
        if (!c) {
            std::string text = "A(z) " + t.fajl + " tábla nem nyitható meg: " + c.error().message;
            // A table without a fallback text is required and ends the opening; one with such a
            // text only warns, and the form goes on without its alias.
            if (t.hianyaban.empty()) return Error(c.error().kind, text);
            prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, text + "\n" + t.hianyaban);
            continue;
        }
        f->ws_.own(t.alias, std::move(*c));
    }
    // Made after the form's own tables have joined the workspace, so that the scope handed over
    // has them.
    f->kitolto_ = std::make_unique<Kitolto>(f->mezok_, *f->adatlap_, f->ws_.scope(), leiras.kitoltes);
    // The source starts at 1 when the description offers a choice and at 0 otherwise, matching the
    // numbering forras_valaszt accepts.
    f->kezi_.reset(new KeziKitoltes{f->ws_, *f->adatlap_, g, adatmappa, prompter, &f->mezok_,
                                    leiras.forrasok.empty() ? 0 : 1, nullptr});
    // A record of the table is zeroed only when it is new (its empty numbers are 0 then).
    if (!f->rekord_valtozat() || f->uj_) VEXO_TRY(nullak(*f->adatlap_, f->kotesi_terv(), leiras.kotes));
    return f;
}

// Needs the caller's table and an alkalm cursor standing on a person, since the key is taken from
// that person's number.
Status Igazolas::rekord_keres() {
    table::Cursor* t = ws_.cursor(leiras_.rekordtabla);
    table::Cursor* alkalm = ws_.cursor("alkalm");
    if (!t || !alkalm || alkalm->eof())
        return Error(ErrorKind::NotFound, "A nyomtatvány a Bér adatszolgáltatás listájából nyitható meg.");
    auto szemely = payroll::checked_person_from(alkalm->record());
    if (!szemely) return szemely.error();
    const int64_t sorsz = szemely->sorsz;
    auto found = t->locate([sorsz](const table::Record& r) {
        auto v = r.get("fsorszam");
        return v && vexo::int_of(table::decimal_of(*v)) == sorsz;
    });
    if (!found) return found.error();
    if (!*found) {
        VEXO_TRY(t->append({{"fsorszam", Value(Decimal(sorsz))}}));
        // The two flags part later: uj_ stays true for the life of the form, while fuggo_uj_ falls
        // once the record has been stored.
        uj_ = fuggo_uj_ = true;
    }
    adatlap_ = t;
    // The same cursor gets a second alias, so code that looks for the form record by kAdatlap
    // works in both variants.
    ws_.add(kAdatlap, *t);
    return {};
}

Status Igazolas::visszair() {
    if (!rekord_valtozat() || !adatlap_->has_changes()) return {};
    auto k = adatlap_->get("fsorszam");
    // The key is read before the write, because the record is looked up by it afterwards.
    const int64_t sorsz = k ? vexo::int_of(table::decimal_of(*k)) : 0;
    Status st;
    if (fuggo_uj_) {
        // The employee's record goes in under the append lock, and only while the table has none
        // of another user's, stored since this one was appended at the opening.
        st = adatlap_->lock_append();
        // The lock covers both the check and the write; without it another user could store the
        // same employee's record between the two.
        if (st.ok()) {
            // A second cursor looks at the stored table. A search through adatlap_ would meet the
            // pending record itself and report a conflict every time.
            auto most = table::Cursor::open(adatlap_->path(), table::OpenMode::ReadOnly);
            if (!most) st = most.error();
            // If the table could not be opened, van is only a placeholder and st already carries
            // the error, which is why each later step tests st first.
            auto van = most ? most->locate([sorsz](const table::Record& r) {
                auto v = r.get("fsorszam");
                return v && vexo::int_of(table::decimal_of(*v)) == sorsz;
            })
                            : Result<bool>(false);
            if (st.ok() && !van) st = van.error();
            if (st.ok() && *van)
                st = Error(ErrorKind::Conflict, "A dolgozó nyomtatványát közben más felhasználó már rögzítette, ezért "
                                                "ez nem menthető másodszor. Lépjen ki mentés nélkül, és nyissa meg "
                                                "újra a nyomtatványt!");
            if (st.ok()) st = adatlap_->write_back();
            // Released after a failed check or write as well, once the lock was obtained.
            adatlap_->unlock_append();
        }
        // After a failure the flag stays set, so the next attempt goes through the lock and the
        // duplicate check again.
        if (st.ok()) fuggo_uj_ = false;
        if (!st.ok()) return st;
        return ujra_keres(sorsz);
    }
    st = adatlap_->write_back();
    if (!st.ok()) {
        if (st.error().kind == ErrorKind::Conflict)
            return Error(ErrorKind::Conflict, "A dolgozó nyomtatványát közben más felhasználó módosította, ezért a "
                                              "változtatások nem menthetők. Lépjen ki mentés nélkül, és nyissa meg "
                                              "újra a nyomtatványt!");
        return st;
    }
    // A record appended at the opening has its number only now: found again by its key.
    return ujra_keres(sorsz);
}

// Puts the cursor back on the first record with this key. Only a failed search is an error; a key
// that is not found still returns success.
Status Igazolas::ujra_keres(int64_t sorsz) {
    auto found = adatlap_->locate([sorsz](const table::Record& r) {
        auto v = r.get("fsorszam");
        return v && vexo::int_of(table::decimal_of(*v)) == sorsz;
    });
    if (!found) return found.error();
    return {};
}

Status Igazolas::kilep(bool ment) {
    if (!rekord_valtozat()) return {};
    if (ment) return visszair();
    adatlap_->revert();
    return {};
}

// A failed write-back prints nothing, so paper and table do not differ.
Status Igazolas::nyomtat_rekordok(const report::PrintJob& job, const fs::path& elrendezesek, bool csak_o) {
    VEXO_TRY(visszair());
    auto s = adatlap_->get("fsorszam");
    const int64_t sorsz = s ? vexo::int_of(table::decimal_of(*s)) : 0;
    if (csak_o)
        adatlap_->set_filter([sorsz](const table::Record& r) {
            auto v = r.get("fsorszam");
            return v && vexo::int_of(table::decimal_of(*v)) == sorsz;
        });
    Status st;
    const std::vector<std::string> nevek = elrendezes_lista();
    for (size_t i = 0; i < nevek.size() && st.ok(); ++i)
        st = rekord_nyomtat(ws_, *adatlap_, leiras_.rekordtabla, g_, nevek[i], sorszamozott(job, i, nevek.size()), elrendezesek);
    // The cursor belongs to the caller, so the filter is lifted even when a layout failed. It has
    // to go before the look-up below, which restores the record the print moved away from.
    adatlap_->set_filter({});
    VEXO_TRY(ujra_keres(sorsz));
    return st;
}

// Builds the file in memory only; exportal does the writing. Without an identifier among the rows
// it stops before reading the client.
Result<Igazolas::ExportFajl> Igazolas::export_fajl() {
    if (!leiras_.abev) return Error(ErrorKind::Invalid, "A nyomtatvány nem exportálható.");
    if (!van_abev(mezok_)) return Error(ErrorKind::NotFound, kNincsAbev);
    const IgazolasLeiras::Export& e = *leiras_.abev;
    // The employer as it stands now: a client the table lacks is named and nothing is written.
    const auto ugyfel = shell::ugyfel_adatai(ws_);
    if (!ugyfel) return ugyfel.error();
    const std::string szemely = e.szemely ? payroll::person_from(ws_.cursor("alkalm")).nev : std::string();
    const std::string& ceg = ugyfel->nev;
    // With the client "123", the middle part "_k30_" and e.szemely set, the name handed on is
    // "123_k30_" followed by the employee's name; without e.szemely it ends after the middle part.
    ExportFajl out{shell::impfajlnev({kezi_->ugyfel() + e.fajlnev + szemely}, "imp"), shell::ImpFajl(e.kod, e.sorok)};
    out.fajl.d_lapok_szama(int(e.lapok.size()));
    // Sheets are numbered from 1, so lapok[0] is declared as sheet 1, each with a single page.
    for (size_t i = 0; i < e.lapok.size(); ++i) out.fajl.d_lap(int(i) + 1, e.lapok[i], 1);
    out.fajl.info(ceg + e.info + szemely);
    VEXO_TRY(egylapos(out.fajl, mezok_, *adatlap_, e.nulla ? Nulla::Nulla : Nulla::Ures));
    return out;
}

Status Igazolas::exportal(shell::FileDialog& d, shell::Prompter& p) {
    auto hiba = [&p](const Error& e) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
        return e;
    };
    // Tested here although export_fajl tests it too, because only this branch offers the install.
    if (!van_abev(mezok_)) {
        p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kNincsAbev);
        shell::mdf_felajanl(p);
        return Error(ErrorKind::NotFound, kNincsAbev);
    }
    // The first build supplies the default file name and brings up errors before the user is asked
    // for a path.
    auto f = export_fajl();
    if (!f) return hiba(f.error());
    auto ut = d.save("File neve:", f->nev, "imp");
    // A cancelled dialog returns without a message and before the write-back, so pending edits
    // stay pending.
    if (!ut || ut->empty()) return Error(ErrorKind::Cancelled, "");
    if (Status st = visszair(); !st.ok()) return hiba(st.error());
    f = export_fajl();  // the values as written back
    if (!f) return hiba(f.error());
    if (Status st = f->fajl.ment(*ut); !st.ok()) return hiba(st.error());
    p.message(shell::Ikon::Informacio, "Export", "Exportálás a megadott fájlba megtörtént!");
    return {};
}

std::vector<Kotes> Igazolas::kotesi_terv() const { return taxforms::kotesi_terv(mezok_, leiras_.kotes); }

Status Igazolas::feltolt() {
    // A record of the table is filled where it stands; a form record of its own has one record.
    if (!rekord_valtozat()) VEXO_TRY(adatlap_->go_top());
    if (leiras_.elotte) VEXO_TRY(leiras_.elotte(*kezi_));
    std::vector<std::string> failed;
    // When the form skips the dictionary fill, failed stays empty, but the steps before and after
    // it still run.
    if (!leiras_.szabalyokkal || leiras_.szabalyokkal(*kezi_)) {
        auto f = kitolto_->futtat();
        if (!f) return f.error();
        failed = std::move(*f);
    }
    if (rekord_valtozat()) {
        // The key stays the employee's whatever the fill gave it: the list finds him by it.
        auto szemely = payroll::checked_person_from(ws_.cursor("alkalm")->record());
        if (!szemely) return szemely.error();
        VEXO_TRY(adatlap_->set("fsorszam", Value(Decimal(szemely->sorsz))));
    }
    if (leiras_.kezi) VEXO_TRY(leiras_.kezi(*kezi_));
    // Failed rules are reported but do not make the fill fail. An error from the form's own fill
    // returns earlier, without this notice.
    if (!failed.empty()) prompter_.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kitoltes_hiba(failed));
    return {};
}

// With three sources, 1 to 3 are accepted and 0 or 4 is refused with the record untouched. The
// choice is stored before the fill, which may read it.
Status Igazolas::forras_valaszt(int forras) {
    if (leiras_.forrasok.empty() || forras < 1 || forras > int(leiras_.forrasok.size()))
        return Error(ErrorKind::Invalid, "Nincs ilyen adatforrás: " + std::to_string(forras));
    kezi_->forras = forras;
    return feltolt();
}

std::string Igazolas::elrendezes() const { return leiras_.elrendezes ? leiras_.elrendezes(*kezi_) : std::string(); }

// A fixed list wins over the computed layout. The result has at least one entry, so the print
// loops run at least once.
std::vector<std::string> Igazolas::elrendezes_lista() const {
    if (!leiras_.elrendezesek.empty()) return leiras_.elrendezesek;
    return {elrendezes()};
}

std::string Igazolas::felirat() const { return leiras_.felirat ? leiras_.felirat(g_) : std::string(); }

// A refusal in the form's own question counts as success with nothing printed. The first failing
// layout ends the loop.
Status Igazolas::nyomtat(const report::PrintJob& job, const fs::path& elrendezesek) {
    if (leiras_.nyomtatas_elott && !leiras_.nyomtatas_elott(*kezi_)) return {};
    Status st;
    const std::vector<std::string> names = elrendezes_lista();
    for (size_t i = 0; i < names.size() && st.ok(); ++i) {
        st = rekord_nyomtat(ws_, *adatlap_, kAdatlap, g_, names[i], sorszamozott(job, i, names.size()), elrendezesek);
        // Back on the record, as the screen shows it.
        VEXO_TRY(adatlap_->go_top());
    }
    return st;
}

// A form record with a layout, as the frame prints its own (the forms of their own window use it).
Status rekord_nyomtat(const shell::Workspace& ws, table::Cursor& rekord, std::string_view rekord_alias,
                      const shell::Globals& g, const std::string& elrendezes, const report::PrintJob& job,
                      const fs::path& elrendezesek) {
    report::Context ctx;
    ctx.env.functions = &shell::shell_functions();
    ctx.env.variables = ws.scope().variables();
    for (const auto& [alias, source] : ws.aliases())
        if (alias != rekord_alias) ctx.aliases.emplace_back(alias, source);
    ctx.datnyomtat = g.datnyomtat;
    ctx.komnyomtat = g.komnyomtat;
    // Fixed to off for these forms, unlike the two settings above, which follow the globals.
    ctx.hcsiknyomtat = false;
    return report::print_report(elrendezesek, elrendezes, rekord, ctx, job);
}

}  // namespace vexo::taxforms
