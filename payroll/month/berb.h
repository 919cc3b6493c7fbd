#pragma once
// The payroll month forms of every year with payroll (`berb2001` .. `berb2014`, and `berb2010_1` of
// the January leavers of 2010): one frame, the year's rules from the computation core (payrollcore/computation/, the chain of the year's generation) and its
// tables of the year, the year's differences on the form in its profile (berb_profile.h).
// Opened on the employee `n` and the month `honapx` of the process-wide state, in one of three
// modes:
//   1 a new month (the employee's next one), prefilled and computed;
//   2 a change of the employee's latest stored month;
//   3 a view of an earlier month: nothing takes an entry, "Mentés" writes nothing.
//
// The form works on its own cursors. The month's payroll record (`ber10`, up to 2009 `ber`) and, from
// 2013, its income lines (`berjov`) are held in the form until a save: a new month is written only by
// "Mentés", so "Mégsem" leaves nothing; a stored month is locked at its first change (the
// other user is told who holds it and the change is dropped) and written back under that lock.
// Second cursors on both tables (`ber1`, `berjov1`) read committed records only: the leave
// used so far, the previous month's lines, the check of the save.
//
// A save writes the income lines first and then the payroll record, as one unit: when the
// second write fails the first is undone and the form stays open. A new month is checked again
// under the payroll table's append lock, so that two users cannot store one month twice; an
// income-line record left without its payroll record is reused, never doubled. A changed month
// must still be the employee's latest when it is saved.
//
// Written at once, outside the unit: the absence-fee correction rows (`tavdijkorr`, 2014) when
// the form opens and when a month is saved, and the suspension periods of a time-tracking
// import (`kiesoido`), each under its table's append lock, all or none.
//
// Every change the user makes goes through the computation's entry table (type(), leave());
// the notices the computation gives are shown through the prompter.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/chain.h"
#include "payrollcore/computation/entries.h"
#include "payrollcore/computation/import.h"
#include "payroll/month/berb_profile.h"
#include "payroll/reference/bertavdijkorr.h"
#include "payroll/reference/jelenlet.h"
#include "payroll/reference/tavdij.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "platform/years/evtabla.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/lockholder.h"
#include "shell/prompter.h"

namespace vexo::payroll {

// What the form opens besides itself. The view fills them with the dialogs of the program;
// tests with scripts.
struct BerbHivasok {
    // The attendance dialog (`jelenlet09`): the month's string, the mode, the month, the company
    // member flag and the leave still available; the string it hands back ("" for "Kilépés").
    std::function<std::string(const std::string& jelenment, int paramment, int honapx, bool tarsasvall,
                              const Allowances& available)>
        jelenlet;
    // The absence-fee correction (`bertavdijkorr`) on the form's correction rows of the
    // employee; the fee it hands back.
    std::function<Decimal(table::Cursor& tavdijkorr, const TavdijEmployee& employee, int ev, int honapx,
                          Decimal havioraoszto, Decimal akttavdijo)>
        tavdijkorr;
    // A form opened by name with its arguments (the monthly declaration); false when the
    // program has no such form.
    std::function<bool(const std::string& form, const std::vector<Value>& args)> urlap;
    // The pay-title picker with its category selector: the code chosen, four blanks for none.
    std::function<std::string(int valaszto)> jogcimkiv;
    // A passing notice (the wait window's line); "" takes it away.
    std::function<void(const std::string&)> jelez;
};

class Berb {
public:
    struct Kornyezet {
        shell::Globals& g;           // ev (checked at the opening), ktar, aktazon, kivasx, evasx, n, honapx
        shell::Prompter& prompter;
        std::filesystem::path mappa;  // the data folder
        BerbHivasok hivasok;
    };

    // Opens the form of the year's row `ev` (the year table's, found once by the caller) in `mode`.
    // A missing table, setting, calendar, employee or month is an error whose message names it:
    // the form does not open.
    static Result<std::unique_ptr<Berb>> open(const years::Ev& ev, int mode, Kornyezet env);
    // The same for the row of `year` (the demo books, the tests, the benchmarks).
    static Result<std::unique_ptr<Berb>> open(int year, int mode, Kornyezet env);
    // Opens the form by its name in the year of `ev`: a form of the year with rules of its own
    // ("berb2010_1", the January leavers of 2010) or the year's form.
    static Result<std::unique_ptr<Berb>> open(std::string_view form, const years::Ev& ev, int mode, Kornyezet env);
    // The form of the years to 2001 viewing a month of the books of `ev` whose payroll is `ber.dbf`
    // (the pension-fund payment list): the bookkeeping year's records with the settings, brackets,
    // allowances and calendar of 2002 (of 2001 for the years to 2001); nothing is computed.
    static Result<std::unique_ptr<Berb>> open_view_2001(const years::Ev& ev, Kornyezet env);
    ~Berb();
    Berb(const Berb&) = delete;
    Berb& operator=(const Berb&) = delete;

    // ---- what the form is ----
    // The year of the form's profile (2001 for the form of the years to 2001).
    int year() const { return profile_->year; }
    // The row of the year table of the books the form works on: the one year of the form, which
    // its loaders, its computation's context and its writes take.
    const years::Ev& ev() const { return ev_; }
    int mode() const { return mode_; }
    bool view() const { return mode_ > 2; }
    std::string name() const { return std::string(profile_->name); }
    const BerbProfile& profile() const { return *profile_; }
    // "Béradatok felvitele - március"
    std::string caption() const;
    // "Mentés + 1408" / "Mentés + 1308" / "Mentés + 1208" / "Mentés + 1108"
    std::string declaration_caption() const;
    const Month& month() const { return m_; }
    Inputs inputs() const { return {rules_, emp_, status_, ctx_, titles_}; }
    const Employee& employee() const { return emp_; }
    const Rules& rules() const { return rules_; }
    const MonthContext& context() const { return ctx_; }
    // The employee's suspension periods of the year, in table order (the list of "Jelenlétek").
    const std::vector<SuspensionPeriod>& periods() const { return periods_; }
    // The employee has a stored month (the pay brought in counts).
    bool has_stored() const { return has_stored_; }
    // The leave of kind i (the profile's `leave_sums`) used in the employee's earlier months.
    int leave_before(int i) const { return i >= 0 && i < 5 ? leave_before_[i] : 0; }
    bool import_shown() const { return import_shown_; }
    bool divisor_unlocked() const { return divisor_unlocked_; }

    // ---- the controls ----
    // The source of a box bound to a field of the month (or the 2013 wage box "alapber"):
    // reading shows the month, writing is a change the user made (type()).
    shell::SourcePtr source(std::string_view field);
    // The value of an unbound box: "n7", "n8", the leave used before the month ("aszeddig",
    // "gyszeddig", "rszeddig", "tszeddig", "bszeddig"), the entitlements ("alkalm.alapszab"...),
    // the working values ("jara", "levj", "mujaro", "npber", "lesz1", "lesz2", "szaksz1",
    // "szaksz2"), the rate boxes ("nyjszaz", "nyj3", "nyj3p", "mepijsz", "mnypszaz", "ehoszaz",
    // "kkbjarsz", "szkj", "tejadosz", "oak1", "oeak1", "oehok", "tbnybsz", "st0sz", "st1sz",
    // "st2sz", "khsz").
    Value value(std::string_view name) const;
    // Whether a box takes entries now (nothing does in a view).
    bool editable(std::string_view field) const;
    // Whether a control is shown: "importalas", "mkeret", "kompenzacio", "oraoszto", "ctd"
    // (the "i" button), "osztoszam_gomb", "elozo_jov", "elozo_jutt", "onkmnykod", "mnypszaz",
    // "lesz1", "lesz2", "szocadoinf".
    bool visible(std::string_view control) const;
    // Whether a button can be pressed: "elozo_jov", "elozo_jutt".
    bool enabled(std::string_view control) const;
    // The absence-fee correction is not 0 (the "i" button in red).
    bool correction_shown() const { return !m_.w.tavdij_korr.is_zero(); }
    // "Osztószám/Táv.díj módosítható" until pressed, then "Eredeti osztószám/távolléti díj"
    // (2013: "Távolléti díj módosítható").
    std::string divisor_button_caption() const;

    // Tells the view that the month changed (it shows every box again).
    void on_change(std::function<void()> f) { changed_ = std::move(f); }
    // The dialogs the form opens (the view gives its own once its window stands).
    BerbHivasok& hivasok() { return env_.hivasok; }

    // ---- what the user does ----
    // Typed into a box: false when the change was refused (a view, a lock another user holds,
    // a value that does not suit the box); the month stays as it was then.
    bool type(std::string_view field, const Value& v);
    // Leaving a box: its check; true when the focus must stay in it.
    bool leave(std::string_view field);
    // The pay-title picker of a code box ("jc01".."jc12", "naj1".., "nnaj1".., "lej1"..):
    // the chosen code written and checked.
    void pick(std::string_view field);

    // "Mentés" (with `declaration`, "Mentés + 1408"/"+ 1308"): true when the form closes. A
    // negative payout asks first (the view brings up "Kifizetett bér" before).
    bool negative_payout() const;
    // When the hours of the month's income lines together pass what its working days (and the
    // rest days worked) hold at the Labour Code's longest day of twelve hours: the first line that
    // holds hours and the question that asks about them (naming the line when it is the only
    // one); empty when they do not.
    std::pair<std::string, std::string> implausible_hours() const;
    bool mentes(bool declaration = false);
    // "Mégsem", Esc and the close box: nothing of the month is kept.
    void megsem();
    // Whether anything typed would be dropped by megsem(): the month stores otherwise than it did
    // as the form opened, or the base wage was changed.
    bool valtozott() const;
    // Where the form's messages and questions go.
    shell::Prompter& prompter() const { return env_.prompter; }

    void jelenletek();
    void importalas();
    void mkeret();        // "Munkaidőkeret korrekció"
    void kompenzacio();   // "Távolléti díj komp."
    void osztoszam();     // the divisor and fee button
    void tavdij_info();   // "i"
    void elozo_jovedelem();
    void elozo_juttatas();
    // The employee's payroll record stored last (the committed months read in their order).
    Ber last_stored() const;
    // The information button of the net-wage preservation row (2012, 2013).
    void szocado_info();
    // "i" of "Levont járulékok" (2011, 2012): the yearly ceiling of the pension contribution.
    void jarulek_info();
    // The December buttons of a private-fund member (2011).
    void tagdij_nyugdijjarulekba();
    void nyugdijjarulek_tagdijba();
    // A button of the pages by its name (the page data name their buttons): false for a name
    // the form does not know.
    bool press(std::string_view button);
    // Where a button or a refused save wants the focus ("" nowhere) and which page to bring up
    // (-1 none); reading them clears them.
    std::string take_focus();
    int take_page();

    // The cursors the declaration form is opened on after a save (tests read them).
    table::Cursor& ber_cursor() { return *ber_; }
    table::Cursor& berjov_cursor() { return *berjov_; }

private:
    Berb(const BerbProfile* profile, const years::Ev& ev, int mode, Kornyezet env);
    static Result<std::unique_ptr<Berb>> open_profile(const BerbProfile* profile, const years::Ev& ev, int mode,
                                                      Kornyezet env);
    Status load();
    Status load_employee();
    Status load_correction();
    Status load_periods();
    Status ensure_correction_rows();
    Status open_new();
    // The stored month's records and the sums of the months before it (read with the employee).
    Status read_stored();
    Status open_stored();
    Status sums_before(int month_limit);
    // The day counts from the attendance string, by the year's codes.
    void recount();
    // Writes the month (not in a view) and opens the declaration; false when the write failed.
    bool write_and_close(bool declaration);
    // Whether the employee's stored months add up differently now than when a new month opened
    // (read again; what the month holds is left as it was).
    bool earlier_months_changed();
    // Locks the stored month (and the employee record of 2011-2013 for the wage box) at the
    // first change; false when another user holds it (told).
    bool take_locks(bool employee);
    // Why a typed value cannot go into the column that stores it (nullopt when it can).
    std::optional<std::string> refused_here(std::string_view field, const Value& v) const;
    void show(const Notices& n);
    // The settings a line of the month needed but found blank: told once each (the settings
    // offered), and named again by a refused save.
    void tell_lacking();
    std::string lacking_text() const;
    int settings_year() const;
    int reference_year() const;
    void notify();
    Status write_unit();
    // The month's absence-fee correction row (2014) put in the buffer of `tavdijkorr_` for the
    // month's unit, and the cursor unbuffered again after it.
    Status correction_row_buffered();
    void correction_row_done();
    std::optional<uint32_t> find_committed(table::Cursor& c, int month);
    std::optional<uint32_t> latest_after(int month);
    void wage_written();
    void open_declaration();
    std::filesystem::path company(std::string_view file) const;

    int mode_;
    const years::Ev& ev_;
    // The view of the years to 2001 on a later year's books (open_view_2001): the reference data
    // (settings, brackets, allowances, calendar) are 2002's, not the books' year's.
    bool view_2001_ = false;
    const BerbProfile* profile_;
    Kornyezet env_;
    int n_, honapx_;  // the employee and the month, as they were when the form opened
    shell::LockNotes notes_;
    Rules rules_;
    Employee emp_;
    StatusFlags status_;
    MonthContext ctx_;
    Titles titles_;
    std::map<std::string, std::string, std::less<>> type_names_;
    Month m_;
    Month opened_;  // the month as the form opened
    Month loaded_;  // the stored month as it was read (modes 2 and 3)
    std::vector<SuspensionPeriod> periods_;
    int leave_before_[5] = {0, 0, 0, 0, 0};
    bool has_stored_ = false;
    bool import_shown_ = false;
    bool divisor_unlocked_ = false;
    bool locked_ = false, employee_locked_ = false, wage_changed_ = false;
    bool saved_ = false;
    std::string focus_;
    int page_ = -1;

    std::unique_ptr<table::Cursor> alkalm_, ber_, ber1_, berjov_, berjov1_, tavdijkorr_, kiesoido_;
    uint32_t alkalm_recno_ = 0, ber_recno_ = 0, berjov_recno_ = 0;
    std::function<void()> changed_;
    std::vector<std::shared_ptr<shell::ControlSource>> sources_;
};

}  // namespace vexo::payroll
