#include "payroll/month/berb_profile.h"

#include <deque>
#include <string>
#include <vector>

#include "payrollcore/computation/line_names.h"
#include "payrollcore/computation/lines.h"
#include "payrollcore/computation/y0406.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/computation/y1112.h"
#include "payroll/month/berb.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll {

namespace {

bool is_one_of(std::string_view f, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (f == n) return true;
    return false;
}

// ---- 2013-2014 ----

// The boxes whose values a year's form does not have (`BerbProfile::absent_boxes`).
constexpr std::string_view kAbsent2013[] = {"besorber",  "amnyugjar",  "amnyugjar3", "amnyugj3p",
                                            "mnyugjar",  "mnyugjar3",  "mnyugjar3p", "memepjar"};
constexpr std::string_view kAbsent2014[] = {"amepjar", "mepjar", "alapber"};

bool not_in_year(std::string_view field, const BerbProfile& p) {
    for (std::string_view n : p.absent_boxes)
        if (field == n) return true;
    return false;
}

bool editable_2013_2014(const Berb& f, std::string_view field) {
    const Inputs in = f.inputs();
    const Month& m = f.month();
    const Employee& e = f.employee();
    if (not_in_year(field, f.profile())) return false;
    if (int l = income_line_of(field, "jc"); l >= 0) return line_boxes(m, in, l).code;
    if (int l = income_line_of(field, "ora"); l >= 0) return line_boxes(m, in, l).hours_days;
    if (int l = income_line_of(field, "nap"); l >= 0) return line_boxes(m, in, l).hours_days;
    if (int l = income_line_of(field, "jov"); l >= 0) return line_boxes(m, in, l).amount;
    for (const char* p : {"bev", "ktgtip", "ktg"})
        if (int l = income_line_of(field, p); l >= 10) return line_boxes(m, in, l).activity;
    if (field == "tavdijo") return f.divisor_unlocked();
    if (field == "oraoszto") return f.profile().divisor_open || f.divisor_unlocked();
    for (const char* p : {"leo", "levkedv", "levkuld"})
        if (int l = deduction_line_of(field, p); l >= 0) return !trimmed(m.ber.*kDeductionLines[size_t(l)].code).empty();
    for (const char* p : {"nao", "nnao"})
        if (int l = deduction_line_of(field, p); l >= 0)
            return !trimmed(m.ber.*kBenefitLines[size_t(l + (p[1] == 'n' ? 3 : 0))].code).empty();
    if (is_one_of(field, {"astart0", "astart1", "astart2", "start0", "start1", "start2"}))
        return start_rows_enabled(e, f.context());
    if (field == "akhkedv" || field == "khkedv") return e.karrierhid;
    if (field == "armkedv" || field == "rmkedv") return m.w.type_row_enabled;
    if (field == "arbkedv" || field == "rbkedv") return false;
    if (field == "amepjar" || field == "mepjar") return e.szadokedv;
    return find_entry(f.rules().year, field) != nullptr;
}

bool visible_2013_2014(const Berb& f, std::string_view c) {
    const Employee& e = f.employee();
    const Month& m = f.month();
    const YearRules& y = f.rules().year;
    const int mode = e.szfejtmod;
    if (c == "importalas") return f.import_shown();
    if (c == "mkeret") return y.frame_check && m.w.frame_button;
    if (c == "kompenzacio") return y.compensation && m.w.compensation_button;
    if (c == "oraoszto") return f.profile().divisor_open ? mode == 4 : mode < 3;
    if (c == "ctd") return y.absence_fee_correction && mode > 1 && !f.view();
    if (c == "osztoszam_gomb") return e.jovtip == 1;
    if (c == "elozo_jov" || c == "elozo_jutt") return f.mode() == 1;
    if (c == "onkmnykod") return !trimmed(m.ber.onkmnykod).empty();
    if (c == "mnykod") return false;
    if (c == "mnypszaz") return !e.mnypszaz.is_zero();
    if (c == "lesz1") return !m.w.lesz1.is_zero();
    if (c == "lesz2") return !m.w.lesz2.is_zero();
    if (c == "szocadoinf") return y.preservation_allowance && m.w.preservation_info;
    return true;
}

bool enabled_2013_2014(const Berb& f, std::string_view c) {
    if (c == "elozo_jov") return f.has_stored() && !f.employee().csakjar && !f.view();
    if (c == "elozo_jutt") return f.has_stored() && !f.view();
    if (c == "osztoszam_gomb") return !f.view();
    return true;
}

// ---- 2011-2012 ----

// An amount box of a line: open while its line holds an accepted code, a stored or a copied
// amount (the computation keeps the set).
bool line_box(std::string_view field) {
    for (const char* p : {"eo", "no", "nao", "nnao", "leo"})
        if (deduction_line_of(field, p) >= 0) return true;
    return is_one_of(field, {"otny1", "otb1", "otk1"});
}

bool editable_2011_2012(const Berb& f, std::string_view field) {
    const Month& m = f.month();
    const Employee& e = f.employee();
    const MonthContext& ctx = f.context();
    const YearRules& y = f.rules().year;
    const bool activity = trimmed(e.ovassz11) == "365";
    const Date first = ctx.first_day();
    if (is_one_of(field, {"alapber", "fizunnep", "bsz", "ej1", "ej2", "ej3", "nj1", "nj2", "nj3"}))
        return !e.csakjar && !activity;
    if (field == "otjc1") return !e.csakjar;
    if (line_box(field)) return m.w.open.contains(field);
    for (const char* p : {"levkedv", "levkuld"})
        if (int l = deduction_line_of(field, p); l >= 0) return m.w.open.contains("leo" + std::to_string(l + 1));
    if (is_one_of(field, {"astart0", "astart1", "astart2", "start0", "start1", "start2"}))
        return start_rows_enabled(e, ctx);
    // The job seeker's rows while the allowance lasts (2011: its base; a changed month opens it).
    if (field == "tmkedva" || field == "tmkedv")
        return (y.tax_credit && f.mode() == 2) || (e.jarkedv && !(e.jarkedvdat < first));
    if (field == "akhkedv" || field == "khkedv") return e.karrierhid;
    // 2011: the employer's labour-market contribution; 2012: the net-wage preservation row.
    if (field == "amepjar" || field == "mepjar") return y.tax_credit || e.szadokedv;
    if (field == "armkedv" || field == "rmkedv") return e.reszmkedv;
    if (field == "arbkedv" || field == "rbkedv") return e.rehabkar;
    return find_entry(y, field) != nullptr;
}

bool visible_2011_2012(const Berb& f, std::string_view c) {
    const Employee& e = f.employee();
    const Month& m = f.month();
    if (c == "elozo_jov" || c == "elozo_jutt") return f.mode() == 1;
    if (c == "onkmnykod") return !trimmed(m.ber.onkmnykod).empty();
    if (c == "mnykod") return trimmed(m.ber.mnykod) != "0000";
    if (c == "mnypszaz") return !e.mnypszaz.is_zero();
    if (c == "lesz1") return !m.w.lesz1.is_zero();
    if (c == "lesz2") return !m.w.lesz2.is_zero();
    if (c == "szocadoinf") return f.rules().year.preservation_allowance && m.w.preservation_info;
    if (c == "fund_buttons") return !f.view() && y1112::fund_buttons(e, f.context(), f.rules().year);
    return true;
}

bool enabled_2011_2012(const Berb& f, std::string_view c) {
    if (c == "elozo_jov") return f.has_stored() && !f.employee().csakjar && !f.view();
    if (c == "elozo_jutt") return f.has_stored() && !f.view();
    return true;
}

// ---- 2004-2006 ----

// Whether the START rows take entries: a card with a period ending on or after the month's first
// day.
bool start_rows_2006(const Employee& e, const MonthContext& ctx) {
    const Date first = ctx.first_day();
    auto from_first = [&](const Date& d) { return !d.is_empty() && !(d < first); };
    return e.startkar && (from_first(e.start1kat) || from_first(e.start2kat));
}

// The locks of the month (`letilt200609`): the rows of either side of the September switch,
// the minimum base and the employer-paid column, the START rows; a line's amount, beneficiary
// and address while its code is accepted.
bool editable_2006(const Berb& f, std::string_view field) {
    const Month& m = f.month();
    const Employee& e = f.employee();
    const MonthContext& ctx = f.context();
    const bool sep = f.rules().year.september_switch && ctx.honapx >= 9;
    for (const char* p : {"eo", "no", "nao", "nnao", "leo"})
        if (deduction_line_of(field, p) >= 0) return m.w.open.contains(field);
    for (const char* p : {"levkedv", "levkuld"})
        if (deduction_line_of(field, p) >= 0) return m.w.open.contains(field);
    if (is_one_of(field, {"minjara", "amnyugjar", "amnyugjar2", "amnyugjar3", "amnyugj3p", "mnyugjar", "mnyugjar2",
                          "mnyugjar3", "mnyugjar3p"}))
        return sep && e.minjara;
    if (is_one_of(field, {"anyugjar3p", "nyugjar3p", "atbebt", "tbebt", "atbebp", "tbebp", "aeuszj", "euszj"}))
        return sep;
    if (is_one_of(field, {"atbeb", "tbeb", "aebjar", "ebjar"})) return !sep;
    if (is_one_of(field, {"astart1", "astart2", "start1", "start2"})) return start_rows_2006(e, ctx);
    return find_entry(f.rules().year, field) != nullptr;
}

bool visible_2006(const Berb& f, std::string_view c) {
    const Month& m = f.month();
    if (c == "elozo_jov" || c == "elozo_jutt") return f.mode() == 1;
    if (c == "mnypszaz") return !f.employee().mnypszaz.is_zero();
    if (c == "lesz1") return !m.w.lesz1.is_zero();
    if (c == "lesz2") return !m.w.lesz2.is_zero();
    return true;
}

bool enabled_2006(const Berb& f, std::string_view c) {
    if (c == "elozo_jov" || c == "elozo_jutt") return f.has_stored() && !f.view();
    if (c == "mentes_nyomtatvany") return f.context().honapx >= f.profile().declaration_from;
    return true;
}

// The leave checks of the day counts: a company member has no entitlement.
Notices leave_checks_2006(const Berb& f, bool whole) {
    const Employee& e = f.employee();
    const int sick = e.tarsasvall ? 0 : int(f.rules().settings.maxbsz.to_int64().value_or(0));
    const int paid = e.tarsasvall ? 0 : e.fizszab;
    return y0406::leave_checks(f.month().ber, sick - (whole ? 0 : f.leave_before(4)),
                               paid - (whole ? 0 : f.leave_before(0)));
}

// ---- the forms of 2011-2014, and the years taken from them ----

// A form taken from another for a year: its name and declaration, the rest as the other's.
constexpr BerbProfile of_year(BerbProfile p, int year, std::string_view name, std::string_view declaration,
                              std::string_view caption) {
    p.year = year;
    p.name = name;
    p.declaration = declaration;
    p.declaration_caption = caption;
    return p;
}

// A form with the boxes that take entries, the controls shown and the buttons pressed of its own.
constexpr BerbProfile with_boxes(BerbProfile p, bool (*editable)(const Berb&, std::string_view),
                                 bool (*visible)(const Berb&, std::string_view),
                                 bool (*enabled)(const Berb&, std::string_view)) {
    p.editable = editable;
    p.visible = visible;
    p.enabled = enabled;
    return p;
}

// 2011: the record `ber10` alone, the pay titles of `jogcim`, no import; a cancelled attendance
// dialog recounts the month.
constexpr BerbProfile profile_2011() {
    return {.year = 2011,
            .name = "berb2011",
            .declaration = "1108m",
            .declaration_caption = "Mentés + 1108",
            .titles = "jogcim",
            .recount_on_cancel = true,
            .editable = editable_2011_2012,
            .visible = visible_2011_2012,
            .enabled = enabled_2011_2012};
}

// 2012: 2011's form.
constexpr BerbProfile profile_2012() { return of_year(profile_2011(), 2012, "berb2012", "1208m", "Mentés + 1208"); }

// 2013: the income lines (`berjov`) beside the record, the pay titles of `jogcim2` and the
// allowance types of `szakedv13`, the time-tracking import; a cancelled attendance dialog leaves
// the month as it stood.
constexpr BerbProfile profile_2013() {
    BerbProfile p = of_year(profile_2012(), 2013, "berb2013", "1308m", "Mentés + 1308");
    p.titles = "jogcim2";
    p.type_names = "szakedv13";
    p.income_lines = true;
    p.import = true;
    p.recount_on_cancel = false;
    p = with_boxes(p, editable_2013_2014, visible_2013_2014, enabled_2013_2014);
    p.absent_boxes = kAbsent2013;
    p.divisor_open = true;
    return p;
}

// 2014: 2013's form with the allowance types of `szakedv14`.
constexpr BerbProfile profile_2014() {
    BerbProfile p = of_year(profile_2013(), 2014, "berb2014", "1408m", "Mentés + 1408");
    p.type_names = "szakedv14";
    p.absent_boxes = kAbsent2014;
    p.divisor_open = false;
    return p;
}

// ---- 2010 ----

// The amount boxes of a line open while its code is accepted (or a stored amount is not 0); the
// START rows while a period lasts into the month; the job seeker's base while the relief does, and
// always in a changed month; the employer-paid rows only with the minimum base. What is shown and
// which buttons can be pressed are 2011's.
bool editable_2010(const Berb& f, std::string_view field) {
    const Month& m = f.month();
    const Employee& e = f.employee();
    const MonthContext& ctx = f.context();
    for (const char* p : {"eo", "no", "nao", "nnao", "leo"})
        if (deduction_line_of(field, p) >= 0) return m.w.open.contains(field);
    for (const char* p : {"levkedv", "levkuld"})
        if (int l = deduction_line_of(field, p); l >= 0) return m.w.open.contains("leo" + std::to_string(l + 1));
    if (is_one_of(field, {"astart0", "astart1", "astart2", "start1", "start2"})) return start_rows_enabled(e, ctx);
    if (field == "tmkedva") return f.mode() == 2 || (e.jarkedv && !(e.jarkedvdat < ctx.first_day()));
    if (is_one_of(field, {"minjara", "amnyugjar", "amnyugjar2", "amnyugjar3", "amnyugj3p", "mnyugjar", "mnyugjar2",
                          "mnyugjar3", "mnyugjar3p", "amemepjar", "memepjar"}))
        return e.minjara;
    // The January leavers' rows of 2009: the employer-paid employee contribution with the minimum
    // base; the START lines of the reduced band by the START rule in a new month, open in a change.
    if (f.rules().year.leavers_2009) {
        if (is_one_of(field, {"ammvalljar", "mmvalljar"})) return e.minjara;
        if (is_one_of(field, {"astart12", "astart22", "start12", "start22"}))
            return f.mode() == 2 || start_rows_enabled(e, ctx);
    }
    return find_entry(f.rules().year, field) != nullptr;
}

// January 2010: a month holds the rows of the form that computed it, the leavers' form those of
// 2009, the year's form the labour-market and percentage EHO rows.
std::string_view computed_by_leavers_form(const Ber& b) {
    if (b.ho != Decimal(1)) return {};
    for (const Decimal* d : {&b.amvalljar, &b.amadjar, &b.amadjar2, &b.atbebt2, &b.alevvallj, &b.alevvallj2, &b.aktgvallj,
                             &b.aktgvallj2, &b.astart12, &b.astart22, &b.euhozzn})
        if (!d->is_zero()) return "berb2010_1";
    return {};
}
std::string_view computed_by_year_form(const Ber& b) {
    if (b.ho != Decimal(1)) return {};
    for (const Decimal* d : {&b.aemepjar, &b.amemepjar, &b.amepjar, &b.aeuhozz})
        if (!d->is_zero()) return "berb2010";
    return {};
}

// The two forms of 2010: the year's and the January leavers' (with its rules, the page its credit
// question brings up after the declaration button, and how it knows a January of the other form);
// 2011's form but for the boxes that take entries.
constexpr BerbProfile profile_2010(std::string_view name, const YearRules& (*rules)(), int credit_page,
                                   std::string_view (*computed_by)(const Ber&)) {
    BerbProfile p = of_year(profile_2011(), 2010, name, "1008m", "Mentés + 1008");
    p.editable = editable_2010;
    p.rules = rules;
    p.declaration_credit_page = credit_page;
    p.computed_by = computed_by;
    return p;
}

// ---- 2007-2009 ----

bool editable_2007_2009(const Berb& f, std::string_view field) {
    const Month& m = f.month();
    const Employee& e = f.employee();
    const MonthContext& ctx = f.context();
    const YearRules& y = f.rules().year;
    // A line's amount (and a deduction's beneficiary) while the line is open: its code accepted,
    // a standing deduction or a copied amount, in a changed month a stored amount (a deduction's
    // code).
    for (const char* p : {"eo", "no", "nao", "nnao", "leo"})
        if (deduction_line_of(field, p) >= 0) return m.w.open.contains(field);
    for (const char* p : {"levkedv", "levkuld"})
        if (int l = deduction_line_of(field, p); l >= 0) return m.w.open.contains("leo" + std::to_string(l + 1));
    // The minimum base and the employer's shortfall rows while the employee asks for it.
    if (is_one_of(field, {"minjara", "amnyugjar", "amnyugjar2", "amnyugjar3", "amnyugj3p", "mnyugjar", "mnyugjar2",
                          "mnyugjar3", "mnyugjar3p", "ammvalljar", "mmvalljar"}))
        return e.minjara;
    // The July lines and the refund from July; the family-benefit half from September to November.
    if (is_one_of(field, {"alevvallj2", "levvallj2", "atbebt2", "tbebt2", "amadjar2", "madjar2", "aktgvallj2",
                          "ktgvallj2", "astart12", "start12", "astart22", "start22", "szjavi09"}))
        return ctx.honapx >= 7 && find_entry(y, field) != nullptr;
    if (field == "nyj25") return ctx.honapx >= 9 && ctx.honapx <= 11;
    if (is_one_of(field, {"astart0", "astart1", "astart2", "start1", "start2", "astart12", "astart22", "start12",
                          "start22"}))
        return start_rows_enabled(e, ctx);
    // The job seeker's base while the relief lasts; a changed month always takes it.
    if (field == "tmkedva") return f.mode() == 2 || (e.jarkedv && !(e.jarkedvdat < ctx.first_day()));
    return find_entry(y, field) != nullptr;
}

// 2011's, but a blank fund code hides its box too, and the preservation notice and the fund
// buttons of 2011 always stand.
bool visible_2007_2009(const Berb& f, std::string_view c) {
    if (c == "mnykod") return !trimmed(f.month().ber.mnykod).empty() && visible_2011_2012(f, c);
    if (c == "szocadoinf" || c == "fund_buttons") return true;
    return visible_2011_2012(f, c);
}

// 2007 has no declaration form: its "Mentés + 0708" cannot be pressed.
bool enabled_2007(const Berb& f, std::string_view c) {
    if (c == "mentes_nyomtatvany") return false;
    return enabled_2011_2012(f, c);
}

// 2007-2008: the month's paid leave and sick leave against the year's entitlement less what the
// earlier months used; a stored month too is checked once the earlier months are summed, not
// against the whole year.
Notices leave_checks_0708(const Berb& f, bool) {
    auto days = [&](std::string_view name) { return int(f.value(name).as_decimal().to_int64().value_or(0)); };
    return y0406::leave_checks(f.month().ber, days("n11") - f.leave_before(4), days("n9") - f.leave_before(0));
}

// A year of 2007-2009: 2011's form on the record `ber`, with the boxes and controls of its own. 2007
// and 2008 have no suspension periods, their own attendance dialog and leave sums, the leave checks
// of the day counts, and set the payroll help topic when they open.
constexpr BerbProfile profile_0709(int year, std::string_view name, std::string_view declaration,
                                   std::string_view caption, bool (*enabled)(const Berb&, std::string_view),
                                   bool own_attendance) {
    BerbProfile p = of_year(profile_2011(), year, name, declaration, caption);
    p = with_boxes(p, editable_2007_2009, visible_2007_2009, enabled);
    p.ceiling = y0709::ceiling_input;
    if (own_attendance) {
        p.suspensions = false;
        p.attendance_form = "jelenlet";
        p.leave_checks = leave_checks_0708;
        const std::string_view sums[5] = {"nemtnap", "", "", "", "bszn"};
        for (int i = 0; i < 5; ++i) p.leave_sums[i] = sums[i];
        p.help_topic = 25;
    }
    return p;
}

// ---- 2001-2003 ----

// Every amount, the credit's tick and the health-care days; the base wage only shows.
bool editable_0103(const Berb& f, std::string_view field) {
    if (field == f.rules().year.wage_box) return false;
    if (field == "madjar") return f.rules().year.status_flags;
    return find_entry(f.rules().year, field) != nullptr;
}

bool visible_0103(const Berb& f, std::string_view c) {
    const bool accident = f.rules().year.accident_by_status && f.inputs().status.baleseti;
    if (c == "baleseti") return accident;
    if (c == "tbszaz") return !accident;
    if (c == "mnypszaz") return !f.employee().mnypszaz.is_zero();
    if (c == "madjar") return f.rules().year.status_flags;
    return true;
}

bool enabled_0103(const Berb&, std::string_view) { return true; }

// The leave checks of the one-page years: the same messages as 2006.
Notices leave_checks_0103(const Berb& f, bool whole) {
    const int sick = int(f.rules().settings.maxbsz.to_int64().value_or(0));
    return y0406::leave_checks(f.month().ber, sick - (whole ? 0 : f.leave_before(4)),
                               f.employee().fizszab - (whole ? 0 : f.leave_before(0)));
}

// The one-page form: 2011's frame on the record `ber` with no declaration, the attendance dialog
// of its years, their day counts and leave checks; a viewed month's leave is the whole year's.
constexpr BerbProfile one_page(int year, std::string_view name) {
    BerbProfile p = of_year(profile_2011(), year, name, "", "");
    p = with_boxes(p, editable_0103, visible_0103, enabled_0103);
    p.suspensions = false;
    p.attendance_form = "jelenlet";
    p.count_days = y0406::count_days;
    p.leave_checks = leave_checks_0103;
    const std::string_view sums[5] = {"nemtnap", "", "", "", "bszn"};
    for (int i = 0; i < 5; ++i) p.leave_sums[i] = sums[i];
    p.declaration_from = 13;
    p.view_leave_whole_year = true;
    return p;
}

// ---- 2004-2006 ----

// 2004-2005: "berb2004", the paged form with no declaration, on the one-page form's tables.
constexpr BerbProfile paged_2004(int year) {
    BerbProfile p = one_page(year, "berb2004");
    p = with_boxes(p, editable_2006, visible_2006, enabled_2006);
    p.count_days = y0406::count_days_2004;
    p.leave_checks = leave_checks_2006;
    p.save_questions = y0406::save_questions;
    p.copy_previous = y0406::copy_previous;
    p.ceiling = y0406::ceiling_input;
    return p;
}

// 2006: the same form with its own day counts (H too) and the declaration button.
constexpr BerbProfile paged_2006() {
    BerbProfile p = paged_2004(2006);
    p.name = "berb2006";
    p.declaration_caption = "Mentés + 0608";
    p.count_days = y0406::count_days;
    p.declaration_from = 4;
    p.declaration_caption_late = "Mentés + 06082";
    p.declaration_late_from = 9;
    return p;
}

constexpr BerbProfile kProfiles[] = {
    // 2001-2003: the one-page form ("berb2001" to 2001, "berb2002" in 2002 and 2003).
    one_page(2001, "berb2001"),
    one_page(2002, "berb2002"),
    one_page(2003, "berb2002"),
    // 2006: "Mentés + 0608" saves as "Mentés" (months 4-12).
    paged_2006(),
    profile_2011(),
    profile_2012(),
    profile_2013(),
    profile_2014(),
    // 2010.
    profile_2010("berb2010", nullptr, 5, computed_by_leavers_form),
    // 2007-2009
    profile_0709(2007, "berb2007", "", "Mentés + 0708", enabled_2007, true),
    profile_0709(2008, "berb2008", "0808m", "Mentés + 0808", enabled_2011_2012, true),
    profile_0709(2009, "berb2009", "0908m", "Mentés + 0908", enabled_2011_2012, false),
    // 2004-2005: "berb2004", the paged form with seven pages and no declaration; the boxes and
    // buttons are those of 2006 before its September switch.
    paged_2004(2004),
    paged_2004(2005),
    // 2010 January leavers: the form of 2010 with the rules of its own; "Nem" to the credit limit's
    // question after "Mentés + 1008" brings up "Jövedelem".
    profile_2010("berb2010_1", leavers_rules_2010, 1, computed_by_year_form),
};

// The forms the program has: those above, and for each row of the year table whose year has no
// form of its own, the form of the nearest earlier year of its generation under the row's names
// (its month form, its declaration and the declaration button's caption): a year added to the
// table opens as the year before.
const std::vector<BerbProfile>& profiles() {
    static const std::vector<BerbProfile> all = [] {
        static std::deque<std::string> captions;  // the derived forms' captions live as long as they
        std::vector<BerbProfile> v(std::begin(kProfiles), std::end(kProfiles));
        auto own = [&](const years::Ev& e) {
            for (const BerbProfile& p : kProfiles)
                if (p.year == e.berev && p.name == e.berb) return &p;
            return static_cast<const BerbProfile*>(nullptr);
        };
        for (const years::Ev& e : years::tabla()) {
            if (!e.berev || e.berev != e.ev || own(e)) continue;
            const BerbProfile* before = nullptr;
            for (int y = e.ev - 1; !before && y >= years::tabla().front().ev; --y) {
                const years::Ev* r = years::ev(y);
                if (!r || r->generacio != e.generacio) break;
                before = own(*r);
            }
            if (!before) continue;
            std::string_view caption;
            if (!e.bevallas.empty()) {
                std::string code(e.bevallas);
                if (!code.empty() && (code.back() == 'm' || code.back() == 'M')) code.pop_back();
                caption = captions.emplace_back("Mentés + " + code);
            }
            BerbProfile p = of_year(*before, e.ev, e.berb, e.bevallas, caption);
            if (!p.pages_year) p.pages_year = before->year;
            v.push_back(p);
        }
        return v;
    }();
    return all;
}

}  // namespace

std::string form_refusal(std::string_view name, const years::Ev& ev) {
    const int year = ev.ev;
    const BerbProfile* p = berb_profile(ev);
    if (p && p->name == name) return "";
    if (const BerbProfile* named = berb_profile_named(name, ev); named && named->year == year) return "";
    const std::string why =
        ev.bertabla != "ber" ? ": az év béradatai a " + std::string(ev.bertabla) + ".dbf táblában vannak." : ".";
    return "A(z) " + std::string(name) + " űrlap a(z) " + std::to_string(year) + ". évi könyvelésben nem használható" + why;
}

const BerbProfile* berb_profile_named(std::string_view name, int year) {
    if (const years::Ev* e = years::ev(year); e && e->berev) year = e->berev;  // the years to 2001 share 2001's
    const BerbProfile* first = nullptr;
    for (const BerbProfile& p : profiles())
        if (p.name == name) {
            if (p.year == year) return &p;
            if (!first) first = &p;
        }
    return first;
}

const BerbProfile* berb_profile_named(std::string_view name, const years::Ev& ev) {
    return berb_profile_named(name, ev.berev ? ev.berev : ev.ev);
}

const BerbProfile* berb_profile(const years::Ev& ev) {
    if (!ev.berev) return nullptr;
    for (const BerbProfile& p : profiles())
        if (p.year == ev.berev && p.name == ev.berb) return &p;
    return nullptr;
}

const BerbProfile* berb_profile(int year) {
    const years::Ev* e = years::ev(year);
    return e ? berb_profile(*e) : nullptr;
}

}  // namespace vexo::payroll
