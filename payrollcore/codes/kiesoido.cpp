/*
 * Holds the rules for an employee's suspension periods and the list model that stores them. The
 * free functions work on values: they supply start values, clip a period to a month, look up codes
 * and run the checks before saving, asking the user through a callback. Berkieskez reads and
 * writes the period table through the caller's own cursor, which its methods move, so rows are
 * addressed by record number and not by the current position. Its write methods do not run the
 * checks; kieso_ellenoriz() has to have answered nullopt before.
 */
#include "payrollcore/codes/kiesoido.h"

#include <algorithm>

#include "platform/table/fields.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::payroll {

using shell::Ikon;

namespace {

// With `honapx` 4, 31 March is closed and 1 April open; with 13 the whole year is closed. An empty
// date counts as open. The year is not compared, so kieso_ellenoriz() settles the year before it
// asks this.
bool szamfejtett(Date d, int honapx) { return !d.is_empty() && d.month() < honapx; }

// A missing or non-numeric identifier reads as 0, so such a row is not listed under an employee
// with another number.
Decimal azonosito_of(const table::Record& r) {
    auto v = r.get("azonosito");
    return v && v->is_numeric() ? v->as_decimal() : Decimal(0);
}

}  // namespace

std::optional<KiesoIdoszak> honapra(const KiesoIdoszak& p, int ev, int ho) {
    if (p.tol.is_empty() || ho < 1 || ho > 12) return std::nullopt;
    const auto eleje = Date::from_ymd(ev, ho, 1);
    const auto vege = Date::from_ymd(ev, ho, Date::days_in_month(ev, ho));
    if (!eleje || !vege) return std::nullopt;
    const Date tol = std::max(p.tol, *eleje);
    // For 20 January to 10 March, February gives its first to last day and March gives 1-10. For
    // April the end, 10 March, lies before the start, 1 April, and the test below answers nullopt.
    const Date ig = std::min(p.ig.is_empty() ? *vege : p.ig, *vege);
    if (ig < tol) return std::nullopt;
    return KiesoIdoszak{p.kod, tol, ig};
}

// Moves the code table's cursor to the row found. A failed search gives the same nullopt as a
// missing code.
std::optional<std::string> kieso_nev(table::Cursor& kieso, std::string_view kod) {
    const std::string k = shell::text::trim(kod);
    if (k.empty()) return std::nullopt;
    auto found = kieso.locate([&](const table::Record& r) {
        auto v = r.get("kod");
        return v && v->is_text() && shell::text::trim(v->text()) == k;
    });
    if (!found || !*found) return std::nullopt;
    return shell::field_text(kieso, "megnev");
}

// Callers must tell an empty name (accepted) from nullopt (refused). The table is asked first, so
// the start code gets its real name where the table has one.
std::optional<std::string> kieso_elfogad(table::Cursor& kieso, std::string_view kod) {
    if (auto n = kieso_nev(kieso, kod)) return n;
    if (shell::text::trim(kod) == kKiesoAlapKod) return std::string();
    return std::nullopt;
}

KiesoIdoszak uj_kezdoertek(int honapx, int ev) {
    KiesoIdoszak p;
    p.kod = kKiesoAlapKod;
    // Month 13 has no first day, so both dates stay empty and the save check asks for them.
    if (honapx >= 1 && honapx <= 12)
        if (auto d = Date::from_ymd(ev, honapx, 1)) p.tol = p.ig = *d;
    return p;
}

// True means the input stays enabled. With `honapx` 4, a period from 10 March to 20 April has its
// first date locked and its last date open.
ModositasZar modositas_zar(const KiesoIdoszak& p, int honapx) {
    return {!szamfejtett(p.tol, honapx), !szamfejtett(p.ig, honapx)};
}

// The order carries meaning: empty dates go before the year test, and the year before the month
// comparisons. `p` may be changed even when the answer is a stop, so the caller has to show its
// dates again.
std::optional<KiesoMezo> kieso_ellenoriz(
    KiesoIdoszak& p, KiesoDialog dialog, bool tol_engedelyezett, int honapx, int ev,
    const std::vector<KiesoIdoszak>& masok,
    const std::function<bool(Ikon, const std::string&, const std::string&, bool)>& valasz) {
    auto hiba = [&](const char* szoveg, KiesoMezo hol) {
        valasz(Ikon::Figyelmeztetes, "Hibás érték", szoveg, true);
        return std::optional<KiesoMezo>(hol);
    };
    if (shell::text::trim(p.kod).empty()) return hiba("Nem adta meg a kódot!", KiesoMezo::Kod);
    if (p.tol.is_empty()) return hiba("Nem adta meg a kezdő dátumot!", KiesoMezo::Tol);
    if (p.ig.is_empty()) return hiba("Nem adta meg a végdátumot!", KiesoMezo::Ig);
    if (p.tol.year() != ev) {
        // The date is corrected and the save still stops: in the books of 2014, 30 December 2013
        // becomes 1 January 2014 and the user has to save again. If both dates are outside the
        // year, the last one is corrected at the next attempt.
        p.tol = *Date::from_ymd(ev, 1, 1);
        return hiba("A dátumnak az adott könyvelési évben kell lennie!", KiesoMezo::Tol);
    }
    if (p.ig.year() != ev) {
        p.ig = *Date::from_ymd(ev, 12, 31);
        return hiba("A dátumnak az adott könyvelési évben kell lennie!", KiesoMezo::Ig);
    }
    if (p.tol > p.ig) return hiba("A végdátum nem lehet nagyobb a kezdő dátumnál!", KiesoMezo::Ig);
    // Moving an open start into a closed month is refused outright. A start that was already
    // locked there is exempt, since otherwise its period could not be saved at all; it gets the
    // question below instead.
    if (dialog == KiesoDialog::Modositas && tol_engedelyezett && szamfejtett(p.tol, honapx))
        return hiba("A megadott intervallum nem érinthet már leszámfejtett, lezárt hónapot!", KiesoMezo::Tol);
    if (szamfejtett(p.tol, honapx) || szamfejtett(p.ig, honapx)) {
        if (!valasz(Ikon::Figyelmeztetes, "Kieső idő",
                    "A megadott intervallum egy már leszámfejtett, lezárt hónapot érint! Folytassuk a rögzítést (a már "
                    "leszámfejtett bérekre nem lesz hatása, szükség esetén módosítani kell azt)?",
                    true))
            return KiesoMezo::Tol;
    }
    // An overlap is asked before a containment; a Yes to it asks nothing more.
    bool atfedes_igen = false;
    for (const KiesoIdoszak& m : masok) {
        // Both ends count as inside: a stored 5-10 May and a new 10-15 May overlap on the 10th.
        // The question comes once, at the first such period.
        auto tartalmaz = [&](Date d) { return m.tol <= d && m.ig >= d; };
        if (tartalmaz(p.tol) || tartalmaz(p.ig)) {
            if (!valasz(Ikon::Figyelmeztetes, "Kieső idő",
                        "A megadott intervallum átfedésben van egy korábban rögzített intervallummal! Folytassuk a "
                        "rögzítést?",
                        true))
                return KiesoMezo::Tol;
            atfedes_igen = true;
            break;
        }
    }
    if (!atfedes_igen) {
        for (const KiesoIdoszak& m : masok) {
            // Catches what the first loop cannot see: with a stored 5-10 May and a new 1-20 May,
            // neither end of the new period lies in the stored one.
            if (m.tol >= p.tol && m.ig <= p.ig) {
                if (!valasz(Ikon::Figyelmeztetes, "Kieső idő",
                            "A megadott intervallum egy korábban rögzített intervallumot magába foglal! Folytassuk a "
                            "rögzítést?",
                            true))
                    return KiesoMezo::Tol;
                break;
            }
        }
    }
    return std::nullopt;
}

// ---- the list ----

Result<std::vector<uint32_t>> Berkieskez::sorok() {
    std::vector<uint32_t> out;
    table::Cursor& c = k_.kiesoido;
    // The caller's filter and order are dropped and not put back; without that, periods could be
    // missing or come in index order. The cursor ends past the last row.
    c.set_filter({});
    VEXO_TRY(c.set_order(""));
    Status lepes = c.go_top();
    for (; lepes.ok() && !c.eof(); lepes = c.skip())
        if (azonosito_of(c.record()) == k_.sorsz) out.push_back(c.recno());
    if (!lepes.ok()) return lepes.error();
    return out;
}

Result<KiesoIdoszak> Berkieskez::idoszak(uint32_t recno) {
    table::Cursor& c = k_.kiesoido;
    VEXO_TRY(c.go_to(recno));
    return KiesoIdoszak{shell::field_text(c, "kiesokod"), table::date_of(c, "kiesdtol"), table::date_of(c, "kiesdig")};
}

// A read error counts as having no periods.
bool Berkieskez::van_idoszak() {
    auto s = sorok();
    return s && !s->empty();
}

// The record numbers are collected before idoszak() moves the same cursor. Record numbers start at
// 1, so 0 leaves out nothing.
Result<std::vector<KiesoIdoszak>> Berkieskez::masok(uint32_t kiveve) {
    auto s = sorok();
    if (!s) return s.error();
    std::vector<KiesoIdoszak> out;
    for (uint32_t r : *s) {
        if (r == kiveve) continue;
        auto p = idoszak(r);
        if (!p) return p.error();
        out.push_back(*p);
    }
    return out;
}

// The employee's number is written here, and it is what sorok() selects by.
Status Berkieskez::uj(const KiesoIdoszak& p) {
    Status st = k_.kiesoido.append({{"azonosito", Value(k_.sorsz)},
                                    {"kiesokod", Value(p.kod)},
                                    {"kiesdtol", Value(p.tol)},
                                    {"kiesdig", Value(p.ig)}});
    if (!st.ok()) k_.prompter.message(Ikon::Hiba, "HIBA!", "Az időszak mentése nem sikerült: " + st.error().message);
    return st;
}

// The employee's number is left as it is, so a changed period stays with its owner. A row locked
// by another user gets its own message, since trying again later can succeed.
Status Berkieskez::modosit(uint32_t recno, const KiesoIdoszak& p) {
    Status st = k_.kiesoido.go_to(recno);
    if (st.ok())
        st = k_.kiesoido.replace({{"kiesokod", Value(p.kod)}, {"kiesdtol", Value(p.tol)}, {"kiesdig", Value(p.ig)}});
    if (!st.ok())
        k_.prompter.message(Ikon::Hiba, "HIBA!",
                            st.error().kind == ErrorKind::Locked
                                ? "Az időszakot most egy másik felhasználó írja, próbálja meg később!"
                                : "Az időszak mentése nem sikerült: " + st.error().message);
    return st;
}

// The period is read again from the table, so the closed-month test judges the stored dates. False
// covers a refusal, a No and a failed deletion alike.
bool Berkieskez::torol(uint32_t recno) {
    auto p = idoszak(recno);
    if (!p) {
        k_.prompter.message(Ikon::Hiba, "HIBA!", p.error().message);
        return false;
    }
    if (szamfejtett(p->tol, k_.honapx) || szamfejtett(p->ig, k_.honapx)) {
        k_.prompter.message(Ikon::Figyelmeztetes, "Törlés",
                            "Nem törölhet olyan adatokat, amely leszámfejtett hónapot is érint!");
        return false;
    }
    if (!k_.prompter.question(Ikon::Kerdes, "Törlés", "Biztos benne?", false)) return false;
    // The cursor is placed again because it is the caller's as well, and the question box stood
    // open in between.
    Status st = k_.kiesoido.go_to(recno);
    if (st.ok()) st = k_.kiesoido.delete_record();
    if (!st.ok()) {
        k_.prompter.message(Ikon::Hiba, "HIBA!", "A törlés nem sikerült: " + st.error().message);
        return false;
    }
    return true;
}

}  // namespace vexo::payroll
