#pragma once
// The payroll month form's year modules: what one frame (berb.h) needs to know of a year beyond
// its computation (the computation's generation is the year's YearRules): its name and its
// declaration, the tables it opens, and which boxes take entries, which controls are shown and
// which buttons can be pressed. berb_profile.cpp holds the profiles of 2001 to 2014; a year the year table
// adds in a generation without a profile of its own takes the nearest earlier year's under its
// row's names, and a year that differs adds its own there (and its pages in berb_pages.cpp), not
// branches in the frame.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payrollcore/computation/ceiling.h"
#include "payrollcore/computation/entries.h"
#include "payrollcore/computation/rules.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

class Berb;

struct BerbProfile {
    int year = 0;
    std::string_view name;                 // "berb2012"
    std::string_view declaration;          // the monthly declaration opened after a save: "1208m"
    std::string_view declaration_caption;  // "Mentés + 1208"
    std::string_view titles;               // the pay-title table: "jogcim", "jogcim2"
    std::string_view type_names;           // the allowance types' short names ("" none)
    bool income_lines = false;             // the month's income lines (`berjov`) beside its record
    bool import = false;                   // the time-tracking import of a new month
    // A cancelled attendance dialog still recounts the days and recomputes the month.
    bool recount_on_cancel = false;

    bool (*editable)(const Berb& form, std::string_view field) = nullptr;
    bool (*visible)(const Berb& form, std::string_view control) = nullptr;
    bool (*enabled)(const Berb& form, std::string_view control) = nullptr;

    // 2001-2006: whether the employee's suspension periods (`kiesoido`) are read, the attendance dialog and its code set, the
    // year's day counts and leave checks, and the save's questions; the declaration button is
    // enabled from `declaration_from` and captioned `declaration_caption_late` from month
    // `declaration_late_from`. Unset members keep the behaviour of 2011-2014.
    bool suspensions = true;
    std::string_view attendance_form = "jelenlet09";
    void (*count_days)(Ber& b, int month_days) = nullptr;
    // The leave notices of the day counts (the form's leave used so far given).
    // The leave notices of the day counts; `whole_entitlement`: the month against the whole year's
    // entitlement (a stored month's opening), else against what the earlier months left.
    Notices (*leave_checks)(const Berb& form, bool whole_entitlement) = nullptr;
    // The leave kinds summed over the earlier months (a field of the payroll record each, "" none).
    std::string_view leave_sums[5] = {"alapszab", "gyszab", "rendszab", "tanszab", "bszn"};
    std::vector<SaveQuestion> (*save_questions)(const Month& m, const Inputs& in) = nullptr;
    // "Előző hónap alapján" of the income page (`income`) or of the benefit page, and what the
    // pension-ceiling dialog is opened with (nullptr: those of 2011-2012).
    Outcome (*copy_previous)(Month& m, const Inputs& in, const Ber& previous, bool income) = nullptr;
    CeilingInput (*ceiling)(const Month& m, const Inputs& in) = nullptr;
    int declaration_from = 1;
    std::string_view declaration_caption_late = {};
    int declaration_late_from = 13;
    // A form of the year with rules of its own (the January leavers of 2010); nullptr: the year's.
    const YearRules& (*rules)() = nullptr;
    // The page a "Nem" to the credit limit's question brings up after "Mentés + ..." (0-based).
    int declaration_credit_page = 5;
    // The form of the year that computed a stored month whose rows are not this form's ("" this
    // one's): such a month is only shown (the January 2010 forms).
    std::string_view (*computed_by)(const Ber& b) = nullptr;
    // 2001-2006: a viewed month's leave used so far is that of every stored month of the year,
    // the viewed and the later ones included.
    bool view_leave_whole_year = false;
    // The help topic the form sets when it opens (0: the entry screen's stays).
    int help_topic = 0;
    // The boxes whose values the year's form does not have (2013-2014: each year lacks the
    // other's): they take no entries.
    std::span<const std::string_view> absent_boxes{};
    // 2013: the hour divisor takes entries always (shown for the hourly computation, mode 4), and
    // the divisor button opens the absence fee alone ("Távolléti díj módosítható").
    bool divisor_open = false;
    // The year whose pages the form shows (berb_pages.h); 0: its own. A year that opens as the
    // year before shows that year's pages.
    int pages_year = 0;
};

// The profile of the month form a year's row names (`berb`, with the rules of its `berev`): a
// year without a profile of its own takes that of the nearest earlier year of its generation,
// under the row's names; nullptr for a year no month form serves.
const BerbProfile* berb_profile(const years::Ev& ev);
const BerbProfile* berb_profile(int year);  // of the row of `year`
// The profile of a form by its name ("berb2010_1"); nullptr for a name the program lacks. A name
// that serves several years ("berb2004" serves 2004 and 2005, "berb2002" 2002 and 2003) gives the
// profile of the year of `ev` (of `year`) where it serves that year, else the first of the name.
const BerbProfile* berb_profile_named(std::string_view name, const years::Ev& ev);
const BerbProfile* berb_profile_named(std::string_view name, int year = 0);

// Why the form `name` cannot open in the books of the year of `ev` (a form of one generation
// asked in another year; the books' payroll in another table than `ber.dbf`, which the forms to
// 2009 read, named); "" when it can.
std::string form_refusal(std::string_view name, const years::Ev& ev);

}  // namespace vexo::payroll
