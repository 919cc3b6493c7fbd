#pragma once
// `berfelad`, "Béradatok automatikus könyvelése": a month's payroll into the cash book as two
// entries, the month's gross pay as an expense on the wage-cost code (`conf.berfelrov`) and
// its deductions as an income on the deductions code (`conf.berlevrov`), dated at the end of
// the month, document number "BÉR mm/yyyy".
//
// Opening ticks every payroll record of the year (month 0 too); the ticks are written through
// one record at a time, only where they change, each under its record's lock. A record another
// user holds keeps its stored tick, this form counts the choice made here, and says so once.
// The two codes are a held change of the shared `conf` record, locked at the first change
// (held by another user: told who, refused); "Könyvelés" writes it back, "Kilépés" drops it.
//
// The booking builds both entries through the cash book's core and writes them in one
// write-back under the append lock, after the question about a month posted before. The search
// for an earlier posting is made again under the append lock: a month another user posted since
// brings the question then (the lock let go while it is asked), so that two users never post one
// month twice unasked. The re-sort
// mark is set before they are written, so that a re-sort another user blocks leaves the books
// marked until one succeeds. The view runs the re-sort (`rendez`) once this model is closed.
//
// The view is berfelad_view.h.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/lockholder.h"
#include "payroll/lists/pipak.h"
#include "shell/prompter.h"

namespace vexo::payroll::lists {

inline constexpr const char* kNemLetezoRovat = "Nem létező rovatszám!";

// "BÉR 03/2014".
std::string berfelad_bizszam(int honap, int ev);
// The default booking date of a month: its last day (31 December for December).
Date berfelad_datum(int honap, int ev);

class Berfelad {
public:
    // One payroll record of the chosen month, in name order.
    struct Sor {
        uint32_t recno = 0;
        std::string nev;
        Decimal brutto, levonas;
        bool felad = true;
    };
    // A ledger column code of the form.
    struct Rovat {
        std::string kod, nev;
        int oszlop = 0;
        bool van = false;  // found in `rovatok`
    };
    enum Melyik { Koltseg = 0, Levonas = 1 };

    // Opens the tables of the books of `g`, ticks the year's payroll records and refreshes for
    // January. A stored code that names no ledger column (or none yet, in a new client) is not
    // told here: rovat_hiany() says it in the window, which asks for the code.
    static Result<std::unique_ptr<Berfelad>> nyit(const shell::Globals& g, shell::Prompter& p);
    ~Berfelad();

    int honap() const { return honap_; }
    // The month refresh: date, rows, amounts (amounts typed before are overwritten).
    void honap_be(int honap);
    void frissit() { honap_be(honap_); }
    const std::vector<Sor>& sorok() const { return sorok_; }

    const Date& datum() const { return datum_; }
    // A date outside the bookkeeping year is refused with "Hibás dátum!" and the month
    // refreshed; false then.
    bool datum_be(const Date& d);

    // A tick of row i (written through), then the refresh.
    void pipa(size_t i, bool felad);
    // "Mindent kijelöl" / "Mindent töröl".
    void mind(bool felad);

    const Rovat& rovat(Melyik m) const { return rovat_[m]; }
    // What the window says beside a code that names no ledger column: asks for a code not given
    // yet, "Nem létező rovatszám! (9999)" for one that names none; "" for a known code.
    std::string rovat_hiany(Melyik m) const;
    // A code typed or picked: looked up; an unknown one is told ("Nem létező rovatszám!") and
    // false returned (the field keeps the focus). A known one becomes the held change of `conf`;
    // when another user holds that record it is told who, and the stored code stays.
    // With `szol` false the caller tells the refusal itself.
    bool rovat_be(Melyik m, const std::string& kod, bool szol = true);

    const Decimal& osszeg(Melyik m) const { return osszeg_[m]; }
    void osszeg_be(Melyik m, const Decimal& d) { osszeg_[m] = d; }
    bool konyvelheto() const { return !(osszeg_[0] + osszeg_[1]).is_zero(); }

    // "Könyvelés". True when the two entries are stored: the caller closes this model and runs
    // the re-sort. False when the booking stopped (told to the user; `fokusz` says where).
    bool konyvel();
    std::optional<Melyik> fokusz() const { return fokusz_; }
    // After a booking: what was booked (document number, date, both entries with their amounts
    // and codes), for the window to tell.
    const std::string& konyvelt() const { return konyvelt_; }
    // "Kilépés": the held change of `conf` is dropped.
    void kilep();
    // Every table closed (before the re-sort).
    void lezar();

    // How many records this form ticked or unticked that another user held.
    int zarolt_pipak() const { return pipak_ ? pipak_->zarolt() : 0; }

private:
    Berfelad(const shell::Globals& g, shell::Prompter& p);
    Status tabla_nyit();
    void rovat_keres(Melyik m, const std::string& kod);

    const shell::Globals& g_;
    shell::Prompter& p_;
    std::optional<table::Cursor> ber_, rovatok_, conf_;
    int f_nyomtat_ = -1, f_ho_ = -1, f_nev_ = -1, f_brutto_ = -1, f_lev_ = -1;
    shell::LockNotes notes_;
    bool conf_tartja_ = false;  // this form holds the change of `conf`
    int honap_ = 1;
    Date datum_;
    std::vector<Sor> sorok_;
    std::array<Rovat, 2> rovat_;
    std::array<Decimal, 2> osszeg_;
    std::optional<Melyik> fokusz_;
    std::optional<Pipak> pipak_;
    std::string konyvelt_;
};

}  // namespace vexo::payroll::lists
