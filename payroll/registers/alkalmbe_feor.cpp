// The register's FEOR-93 conversion: the employees' FEOR-93 codes written as their FEOR-08 codes
// through the conversion table `feor`.
#include "payroll/registers/alkalmbe.h"

#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/lockholder.h"

namespace vexo::payroll {

using shell::Ikon;
using shell::Torzs;
using table::Cursor;

// Reads the whole conversion table into memory in the cursor's order. A table that can't be had or
// positioned gives an empty vector, which `feor_konvertalas` tests through `feor_kulcs_van` before
// it touches an employee.
std::vector<alk::FeorPar> Alkalmbe::feor_kulcs() {
    std::vector<alk::FeorPar> v;
    Cursor* c = tabla("feor");
    if (!c || !c->go_top().ok()) return v;
    for (; !c->eof();) {
        v.push_back({shell::field_text(*c, "feor"), shell::field_text(*c, "munkakor"), shell::field_text(*c, "feor08"),
                     shell::field_text(*c, "munkakor08")});
        // A failed skip ends the loop with the rows read so far; without this exit the loop could
        // stay on the same row forever.
        if (!c->skip().ok()) break;
    }
    return v;
}

// Writes one employee's code straight to the table under a record lock. It moves the register's
// own cursor to `recno` and leaves it there, so the caller has to restore the position. `ki`
// matters only on false: it names who holds the record.
bool Alkalmbe::feor08_iras(uint32_t recno, const std::string& feor08, std::string& ki) {
    Cursor& c = t_->cursor();
    // Filled before the first exit, so that every failure leaves the caller a text to show; only a
    // lock conflict replaces it with the noted holder.
    ki = shell::holder_text(std::nullopt);
    if (!c.go_to(recno).ok()) return false;
    if (auto st = c.lock_record(recno); !st.ok()) {
        // The register's copies note who holds an employee they edit.
        if (st.error().kind == ErrorKind::Locked)
            ki = shell::holder_text(shell::LockNotes(t_->env().mappa, t_->leiras().nev).holder(c, recno));
        return false;
    }
    Status st = c.set("feor08", Value(feor08));
    if (st.ok()) st = c.write_back();
    // Drops the field value set but not stored, so it doesn't linger in the cursor; the unlock
    // below runs after success and failure alike.
    if (!st.ok()) c.revert();
    c.unlock_record(recno);
    return st.ok();
}

// Three courses: during editing the code goes only into the edited field, otherwise the current
// row is written at once, or with `mind` each listed row. `valaszt` is asked only in the first
// two, and an empty answer means nothing is written.
void Alkalmbe::feor_konvertalas(bool mind, const FeorValaszto& valaszt) {
    Torzs& t = *t_;
    const char* cim = "FEOR konvertálás";
    auto uzen = [&](const std::string& s) { t.prompter().message(Ikon::Figyelmeztetes, cim, s); };
    const std::vector<alk::FeorPar> kulcs = feor_kulcs();
    if (!alk::feor_kulcs_van(kulcs)) return uzen(alk::kFeorKulcsHianyzik);
    auto nev = [](const alk::FeorPar& p, bool uj) {
        return shell::text::trim(uj ? p.feor08 : p.feor) + " - " + shell::text::trim(uj ? p.munkakor08 : p.munkakor);
    };
    // Finds the new code for one old code and reports failures itself, so callers just stop on
    // false.
    auto egy = [&](std::string_view feor93, std::string& uj) -> bool {
        if (shell::text::trim(feor93).empty()) return uzen("Nincs kitöltve a FEOR mező, nincs mit konvertálni!"), false;
        auto j = alk::feor_jeloltek(kulcs, feor93);
        if (j.empty()) {
            // A valid old code that the key pairs with nothing: the user picks from every FEOR-08 code.
            const alk::FeorPar* sor = alk::feor93_sora(kulcs, feor93);
            if (!sor) return uzen("Az eredeti FEOR nem található a törzsben!"), false;
            uzen(alk::feor_par_nelkul(*sor));
            uj = valaszt ? shell::text::trim(valaszt(j)) : std::string();
            return !uj.empty();
        }
        // One candidate is taken unasked; with two, `valaszt` decides, and without a `valaszt` the
        // result is empty, hence false.
        uj = j.size() == 1 ? shell::text::trim(j[0]->feor08) : (valaszt ? shell::text::trim(valaszt(j)) : std::string());
        return !uj.empty();
    };
    if (t.szerkeszt()) {
        std::string uj;
        if (egy(szoveg("feor"), uj)) set("feor08", Value(uj));
        t.frissit();
        return;
    }
    if (t.lista().sorok() == 0 || t.cursor().eof()) return;
    // Kept because `feor08_iras` moves this cursor; the last step returns to it.
    const uint32_t elotte = t.cursor().recno();
    if (!mind) {
        std::string uj;
        const std::string feor93 = szoveg("feor");
        if (egy(feor93, uj)) {
            std::string ki;
            if (!feor08_iras(elotte, uj, ki)) uzen(shell::text::trim(szoveg("nev")) + ": " + ki +
                                                  " éppen módosítja, a FEOR-08 nem lett beírva.");
            else {
                const alk::FeorPar* regi = alk::feor93_sora(kulcs, feor93);
                const alk::FeorPar* ujsor = alk::feor08_sora(kulcs, uj);
                uzen("Eredeti FEOR: \n" + (regi ? nev(*regi, false) : feor93) + "\n\nFEOR-08: \n" +
                     (ujsor ? nev(*ujsor, true) : uj));
            }
        }
    } else {
        alk::FeorOsszesites o;
        for (const AlkSor& s : lista_sorai()) {
            // Reading goes through a second cursor, which stays on the employee while
            // `feor08_iras` works on the register's own, so the name can still be read for the
            // `foglalt` entry.
            auto view = t.cursor().again();
            if (!view || !view->go_to(s.recno).ok()) continue;
            const std::string feor93 = shell::field_text(*view, "feor"), feor08 = shell::field_text(*view, "feor08");
            const auto j = alk::feor_jeloltek(kulcs, feor93);
            switch (alk::feor_eset(feor93, feor08, j.size())) {
                case alk::FeorEset::Kitoltve: ++o.kitoltve; break;
                case alk::FeorEset::Ures: ++o.ures; break;
                case alk::FeorEset::NincsKulcs: ++o.nincs_kulcs; break;
                case alk::FeorEset::Tobb: ++o.tobb; break;
                case alk::FeorEset::Egy: {
                    std::string ki;
                    if (feor08_iras(s.recno, shell::text::trim(j[0]->feor08), ki)) ++o.kesz;
                    else o.foglalt.push_back(shell::text::trim(shell::field_text(*view, "nev")) + " (" + ki + ")");
                    break;
                }
            }
        }
        // Outcomes are only counted in the loop and reported here, so no message interrupts the
        // run between employees.
        for (const std::string& m : alk::feor_uzenetek(o)) uzen(m);
    }
    (void)t.ujraolvas();
    (void)t.ugrik(elotte);
}

}  // namespace vexo::payroll
