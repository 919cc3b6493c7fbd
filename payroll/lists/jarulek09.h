#pragma once
// The contribution payments of the 2009 payslips: what the employer owed for the previous month
// per tax type and how much of it was paid.
//
// The month dialog copies every employee's previous-month amounts into his record of the chosen
// month and, when everything or nothing was paid, the paid amounts and shares too (elozo_havi).
// When only part was paid, the payment table `megfizjar` (one row per tax type, copied once
// from the 2009 summary template's payslip rows and kept from month to month) holds each
// month's amount due, computed from the template's expressions over the payroll, company-car
// and phone months of the year, and what the user records as paid; applying it gives every
// employee his share of each tax type (Megfizetes::alkalmaz).
//
// Everything is written straight into the shared tables, a record at a time; a record another
// user holds at that moment is left and counted.
//
// The windows are jarulek09_view.h.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payroll/lists/osszesito.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll::lists {

// One tax type of the payslip: its amount field (the previous month's amount), paid field and
// percent field, and the previous month's fields that make the amount (a name written with
// "-" before it is taken away).
struct Jarulek {
    const char* osszeg;
    const char* fizetve;
    const char* szazalek;
    std::vector<const char*> mezok;
};
const std::vector<Jarulek>& jarulekok();

// The payment status of the month dialog.
enum class Befizetes { Teljes = 1, Semmi = 2, Reszben = 3 };

// What a write over the payroll records did: the records set, and those another user held.
struct Irasok {
    int irt = 0;
    int zarolt = 0;
};

// The previous month's amounts into every record of month `honap` (2-12) whose employee has a
// record of the month before; with Teljes every paid field its amount and every share 100,
// with Semmi both 0, with Reszben neither (the payment table sets them). January writes nothing.
Result<Irasok> elozo_havi(table::Cursor& ber, int honap, Befizetes statusz);

// The payment table of the payment dialog for month `honap` (2-12), whose previous month p the
// grid shows and edits.
class Megfizetes {
public:
    // A tax type: the summary row of its expressions (`sablonsor` its record number in the
    // payment table) and each month's amount due, paid and share.
    struct Sor : lists::Sor {
        std::array<Decimal, 12> fiz{}, fiztenyl{}, szazalek{};
    };

    // Opens `megfizjar.dbf` and the payroll table of the books `ktar`; an empty payment table
    // gets the template's payslip rows (`sablon`), a kept one its four older sum expressions
    // brought up to date. Template faults go to `u`.
    static Result<std::unique_ptr<Megfizetes>> nyit(const std::string& ktar, int honap, const std::string& sablon,
                                                    const std::string& beallitas, Uzenetek& u);

    int honap() const { return honap_; }
    int elozo() const { return honap_ - 1; }
    // The rows shown: every row with `osszes`, else those with an amount due in month p.
    std::vector<const Sor*> mutatott() const;
    bool osszes() const { return osszes_; }
    // The tick "Mutassa az összes járulékot": every change runs the fill.
    Status osszes_be(bool be);

    // "Előző havi adatok feltöltése": every row's twelve amounts from its expressions, the shown
    // rows flagged for it rounded to thousands with carry.
    Status feltolt();
    // "Megfizetett adatok feltöltése 100%-ra" and "Megfizetett adatok törlése" on the shown rows.
    Status mind_megfizetve();
    Status mind_torol();

    // The edits of a shown row's month p; each gives the message to show when the value was
    // refused and put right.
    Result<std::optional<std::string>> fiz_be(const Sor* s, const Decimal& a);
    Result<std::optional<std::string>> fiztenyl_be(const Sor* s, const Decimal& b);
    Result<std::optional<std::string>> szazalek_be(const Sor* s, const Decimal& q);

    // "Tovább": every record of the month gets the previous month's amounts and, per tax type,
    // the share of the first shown row whose sum expression holds its search text.
    Result<Irasok> alkalmaz();

private:
    Megfizetes() = default;
    Status ir(Sor& s);
    Sor& sajat(const Sor* s);

    int honap_ = 2;
    bool osszes_ = false;
    std::string sablon_;
    Uzenetek* u_ = nullptr;
    Forrasok f_;  // the payroll, car and phone months and the settings, no relations
    std::optional<table::Cursor> megfiz_, berw_;
    std::vector<Sor> sorok_;
};

}  // namespace vexo::payroll::lists
