#pragma once
// Insurance-suspension periods of one employee ("Biztosítás szünetelése, vagy munkabérrel
// ellátatlanság"): the list `berkieskez` and its two dialogs `berkiesuj` (a new period) and
// `berkiesmod` (a change). They work on the caller's open tables (the period table `kiesoido`
// and the suspension code table), hand the period over as a value, run the checks of "Mentés"
// in their order and write each change at once (the period table is not buffered).
//
// Months before `honapx` (the month after the employee's last computed month; 13 after
// December) are computed and closed: a period touching them is not deleted, its dates there are
// fixed in `berkiesmod`, and saving one asks first.
//
//     payroll::KiesoKornyezet k{kiesoido, kieso, sorsz, "Kiss Anna", honapx, "2014", prompter};
//     payroll::berkieskez::run(k);              // the list window (payroll/registers/codes_view.h)

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/prompter.h"

namespace vexo::payroll {

// One period as the dialogs exchange it (kiesokodx, kiesdattolx, kiesdatigx).
struct KiesoIdoszak {
    std::string kod;
    Date tol, ig;
};

// The days of a period within month `ho` of year `ev`, as the monthly returns report them: the
// later of its first day and the month's first, the earlier of its last day and the month's
// last. A period without a last day (books of older versions kept an ongoing one so) runs to the
// month's end. Nothing for a period without a first day or one that does not touch the month.
std::optional<KiesoIdoszak> honapra(const KiesoIdoszak& p, int ev, int ho);

// What the list and its dialogs work on: the caller's tables and values.
struct KiesoKornyezet {
    table::Cursor& kiesoido;  // the period table (any filter of the caller's is ignored)
    table::Cursor& kieso;     // the suspension code table
    Decimal sorsz;            // the employee
    std::string nev;          // shown above the list
    int honapx = 1;
    int ev = 0;  // the books' year
    shell::Prompter& prompter;
};

// Which dialog a check runs for.
enum class KiesoDialog { Uj, Modositas };

// Where the cursor goes when "Mentés" stops: the code box, "Dátumtól:" or "Dátumig:".
enum class KiesoMezo { Kod, Tol, Ig };

// The code's name in the code table (blanks at both ends ignored); nullopt when it lacks it.
std::optional<std::string> kieso_nev(table::Cursor& kieso, std::string_view kod);

// The start values of `berkiesuj`: code "11", both dates the first day of month `honapx` (empty
// with `honapx` 13).
KiesoIdoszak uj_kezdoertek(int honapx, int ev);

// The code a new period starts with.
inline constexpr const char* kKiesoAlapKod = "11";

// The check of a typed code: the code's name when the code table holds it; the dialog's own
// start code (`kKiesoAlapKod`) is accepted with an empty name even where a folder's code table
// lacks it, so that a new period can always be saved as the dialog offers it; any other code
// missing from the table is refused (nullopt).
std::optional<std::string> kieso_elfogad(table::Cursor& kieso, std::string_view kod);

// The date inputs of `berkiesmod` that stay enabled, with the notices their locking shows.
struct ModositasZar {
    bool tol = true, ig = true;
};
ModositasZar modositas_zar(const KiesoIdoszak& p, int honapx);

// The checks of "Mentés" in their order. `masok`: the employee's other periods in record order
// (berkiesmod leaves out the one being changed). `valasz` shows each box (icon, title, text,
// Yes-is-default) and answers Yes (true); a message box's answer is ignored. nullopt: the period
// may be stored (with the corrections made); else where the cursor goes.
std::optional<KiesoMezo> kieso_ellenoriz(
    KiesoIdoszak& p, KiesoDialog dialog, bool tol_engedelyezett, int honapx, int ev,
    const std::vector<KiesoIdoszak>& masok,
    const std::function<bool(shell::Ikon, const std::string&, const std::string&, bool)>& valasz);

// The list's model.
class Berkieskez {
public:
    explicit Berkieskez(KiesoKornyezet& k) : k_(k) {}
    KiesoKornyezet& kornyezet() { return k_; }

    // The employee's periods (record numbers) in record order; deleted ones are not counted.
    Result<std::vector<uint32_t>> sorok();
    Result<KiesoIdoszak> idoszak(uint32_t recno);
    // "Módosítás" and "Törlés" enabled (gombok).
    bool van_idoszak();
    // The other periods of the employee, leaving out `kiveve` (0: none).
    Result<std::vector<KiesoIdoszak>> masok(uint32_t kiveve);

    // Writes at once. A write that fails is reported to the user and answered with its error.
    Status uj(const KiesoIdoszak& p);
    Status modosit(uint32_t recno, const KiesoIdoszak& p);
    // "Törlés": the computed-month refusal, "Biztos benne?", the deletion; true when deleted.
    bool torol(uint32_t recno);

private:
    KiesoKornyezet& k_;
};

}  // namespace vexo::payroll
