// The generation of 2007-2009 as the frame sees it: the chain as links, the form's entry boxes
// and the step each reruns from, a month's opening, and what the loader reads.

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/entry_table.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/line_names.h"
#include "payrollcore/computation/steps.h"
#include "payrollcore/computation/y0406.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/computation/y1112.h"
#include "payrollcore/computation/y1112_internal.h"

namespace vexo::payroll {

namespace y0709 {
namespace {

using namespace detail;

void pay_link(Month& m, const Inputs& in, Notices& out) { pay(m, in, out); }
void bases_link(Month& m, const Inputs& in, Notices& out) { bases(m, in, out); }
void contributions_link(Month& m, const Inputs& in, Notices&) { contributions(m, in); }
void totals_link(Month& m, const Inputs& in, Notices&) { totals(m, in); }

constexpr Link kChain[] = {
    {Step::Szamfejt1, pay_link, Step::Szamfejt1a},
    {Step::Szamfejt1a, bases_link, Step::Szamfejt2},
    {Step::Szamfejt2, contributions_link, Step::Szamfejt3},
    {Step::Szamfejt3, tax, Step::Szamfejt4},
    {Step::Szamfejt4, totals_link, std::nullopt},
};

// ---- what a typed value does first ----

// A typed pension base gives its own amount only (it is not cut to the ceiling again).
void pension_base(Month& m, const Inputs& in) {
    if (!in.status.nyugjar) return;
    m.ber.nyugjar = szazalek(m.ber.anyugjar, state_rate(m, in));
    m.w.pension_capped = false;
}
void fee_base(Month& m, const Inputs& in) {
    if (!in.status.nyugjar) return;
    m.ber.nyugjar2 = szazalek(m.ber.anyugjar2, fund_rate(m, in));
    m.w.fund_capped = false;
}
// A typed special-tax base gives its tax at the settings' rate.
void special_tax(Month& m, const Inputs& in) { m.ber.kulonado = charge_of(m, in.rules, m.ber.akulonado, "kulonadosz"); }
void second_health(Month& m, const Inputs& in) {
    m.ber.oeho05 = szazalek(m.ber.oehoa05, in.rules.figures.dividend_health2);
}

std::vector<Entry> make_entries(const YearRules& year) {
    EntryTable v;
    // The wage box and "Jövedelem".
    v.record_income(year.wage_box);
    // "Nem adóköt. kif.".
    v.benefits(true);
    // "Levont járulékok": the minimum base reruns the bases, a pension base gives its own amount,
    // the other bases rerun the contributions, the amounts the tax.
    v.add("minjara", nullptr, Step::Szamfejt1a);
    v.add("anyugjar", pension_base, Step::Szamfejt3);
    v.add("anyugjar2", fee_base, Step::Szamfejt3);
    v.add_all({"amvkiego", "anyugjar3", "anyugjar3p", "amvalljar", "anyugjarm", "amnyugjar", "amnyugjar2",
               "amnyugjar3", "amnyugj3p"},
              Step::Szamfejt2);
    v.add_all({"nyugjar", "nyugjar2", "mvkiego", "nyugjar3", "nyugjar3p", "mvalljar", "nyugjarm", "mnyugjar",
               "mnyugjar2", "mnyugjar3", "mnyugjar3p"},
              Step::Szamfejt3);
    // The entrepreneur's contribution: a deducted row typed clears the employer's, and back.
    v.add("alevvallj", deducted_base, Step::Szamfejt2);
    v.add("levvalljar", deducted_amount, Step::Szamfejt3);
    if (year.july_2009) {
        v.add("alevvallj2", deducted_base, Step::Szamfejt2);
        v.add("levvallj2", deducted_amount, Step::Szamfejt3);
        v.add("ammvalljar", nullptr, Step::Szamfejt2);
        v.add("mmvalljar", nullptr, Step::Szamfejt3);
    }
    // "Munkaadó járulékai": the bases rerun the contributions, the amounts the totals.
    v.add_all({"atbnyj", "atbebt", "atbebp", "amadjar", "amakiego", "aktgvallj", "astart0", "astart1", "astart2",
               "tmkedva"},
              Step::Szamfejt2);
    v.add_all({"tbnyj", "tbebt", "tbebp", "madjar", "makiego", "start1", "start2", "euhozz", "euszj"}, Step::Szamfejt4);
    v.add("ktgvalljar", borne_amount, Step::Szamfejt4);
    v.add("euhozzn", price_health_days, Step::Szamfejt4);
    if (year.service_percent) {
        v.add("aeuszj", nullptr, Step::Szamfejt2);
    } else {
        v.add("euszjn", price_health_days, Step::Szamfejt4);
    }
    if (year.early_retirement) {
        v.add("kkbjara", nullptr, Step::Szamfejt2);
        v.add("kkbjar", nullptr, Step::Szamfejt4);
    }
    if (year.july_2009) {
        v.add_all({"atbebt2", "amadjar2", "aktgvallj2", "astart12", "astart22"}, Step::Szamfejt2);
        v.add_all({"tbebt2", "madjar2", "start12", "start22"}, Step::Szamfejt4);
        v.add("ktgvallj2", borne_amount, Step::Szamfejt4);
    }
    // "SZJA": the ticks and the declared income rerun the tax, the amounts the totals.
    v.add("adojov", credit_tick, Step::Szamfejt3);
    v.add("nyatnvj", nullptr, Step::Szamfejt3);
    if (year.supplementary_credit) v.add("kadojov", nullptr, Step::Szamfejt3);
    v.add_all({"szja", "adojovo", "mnyj25", "csalkedv", "szjacsok", "kulonado"}, Step::Szamfejt4);
    v.add("akulonado", special_tax, Step::Szamfejt4);
    if (year.supplementary_credit) v.add("kadojovo", nullptr, Step::Szamfejt4);
    if (year.july_2009) {
        v.add("nyj25", nullptr, Step::Szamfejt3);
        v.add("szjavi09", nullptr, Step::Szamfejt4);
    }
    // "Külön ad. jöv.": a base gives its tax at its rate.
    v.separate_incomes({.oa1 = dividend_tax, .oa2 = dividend_tax2, .oea1 = advance_tax, .oea2 = advance_tax2,
                        .inga = rental_tax, .oehoa = separate_health, .ovoea = converted_at_dividend_rate});
    // The third dividend rate to 2008; the second health contribution in 2007.
    if (!year.july_2009) {
        v.add("oa3", dividend_tax3, Step::Szamfejt4);
        v.add("oado3", nullptr, Step::Szamfejt4);
    }
    if (year.supplementary_credit) {
        v.add("oehoa05", second_health, Step::Szamfejt4);
        v.add("oeho05", nullptr, Step::Szamfejt4);
    }
    // "Letiltás" and "Kifizetett bér".
    v.deductions_and_payout(true);
    return std::move(v.rows);
}

std::span<const Entry> entries_of(const YearRules& year) {
    static const std::vector<Entry> y2007 = make_entries(*year_rules(2007));
    static const std::vector<Entry> y2008 = make_entries(*year_rules(2008));
    static const std::vector<Entry> y2009 = make_entries(*year_rules(2009));
    return year.year == 2007 ? y2007 : year.year == 2008 ? y2008 : y2009;
}

// The code boxes of the income, non-taxable and deduction lines are checked as in 2011 (a refused
// code is told and its line emptied); the family allowance is a plain amount here and these years
// have no independent activity line.
Outcome leave(Month& m, const Inputs& in, std::string_view field) {
    for (std::string_view own : {"csalkedv", "otjc1", "otny1", "otk1"})
        if (field == own) return {};
    // A deduction code that is no title: the code, name and amount go and the line closes; its
    // beneficiary, address and percentage stay (the percentage gives the amount again).
    if (int l = deduction_line_of(field, "lej"); l >= 0) {
        const DeductionLine& d = kDeductionLines[size_t(l)];
        Ber& b = m.ber;
        const std::string code(trimmed(b.*d.code));
        if (!code.empty() && !in.titles.contains(code)) {
            Outcome o;
            o.notices.push_back(no_such_code());
            o.keep_focus = true;
            b.*d.code = "";
            b.*d.name = "";
            b.*d.amount = 0;
            m.w.open.erase("leo" + std::to_string(l + 1));
            const Notices chain = run_from(Step::Szamfejt4, m, in);
            o.notices.insert(o.notices.end(), chain.begin(), chain.end());
            return o;
        }
    }
    return y1112::leave(m, in, field);
}

// A new month: the employee's fund codes and supplements, the ticks and the declared income,
// the standing deductions (a code that is no deduction title leaves its line empty and is named),
// the day counts, then the chain.
void open_new(Month& m, const Inputs& in, const Opening&, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const YearRules& y = in.rules.year;
    b.mvkiegsz = e.mvkiegsz;
    b.makiegsz = e.makiegsz;
    // The fund codes are copied onto the record from 2009; a record of 2007-2008 keeps none.
    b.mnykod = y.july_2009 ? e.mnykod : "";
    b.onkmnykod = y.july_2009 ? e.onkmnykod : "";
    b.adojov = e.adojov;
    b.kadojov = y.supplementary_credit && e.kadojov;
    b.nyatnvj = e.atnjar;
    const int month = in.ctx.honapx;
    b.nyj25 = y.july_2009 && month >= 9 && month <= 11 ? e.atnjarcsp : Decimal();
    // 2007-2008 have no suspension periods: no day of a new month is 'K', it keeps the calendar's code.
    if (y.suspension_tnh)
        for (size_t d = 0; d < b.jelenlet.size() && d < in.ctx.calendar.size(); ++d)
            if (b.jelenlet[d] == 'K') b.jelenlet[d] = in.ctx.calendar[d];
    y1112::standing_deductions(m, in, out);
    const Notices warnings = rate_warnings(in);
    out.insert(out.end(), warnings.begin(), warnings.end());
    count_days(b, in.ctx.month_days, y.suspension_tnh);
    const Notices chain = run_from(Step::Szamfejt1, m, in);
    out.insert(out.end(), chain.begin(), chain.end());
}

// A stored month: the unstored totals from the stored fields (the employer's total with the
// older records' own columns), the ceiling; no step runs.
void open_stored(Month& m, const Inputs& in, const Opening& o, Notices& out) {
    const Notices warnings = rate_warnings(in);
    out.insert(out.end(), warnings.begin(), warnings.end());
    const Ber& b = m.ber;
    Working& w = m.w;
    w.jara = b.szjaalap;
    w.levj = b.nyugjar + b.nyugjar2 + b.nyugjar3 + b.nyugjarm + b.mvalljar + b.mvkiego + b.levvalljar + b.levvallj2 +
             b.oeho + b.oeho05 + b.nyugjar3p;
    w.mujaro = b.tbnyj + b.euhozz + b.madjar + b.madjar2 + b.makiego + b.ktgvalljar + b.ktgvallj2 + b.start1 + b.start2 +
               b.euszj + b.start12 + b.start22 + b.tbebt + b.tbebt2 + b.tbebp + b.kkbjar + b.tbeb + b.ebjar;
    w.npber = b.nnao;
    w.nyjfhatx = y1112::yearly_ceiling(m, in);
    if (o.view) return;
    // A changed month opens the amount of each line holding one, and each deduction with a code
    // (a line with a code and no amount opens once its code is entered again).
    for (const y1112::RecordLine& l : y1112::kRecordLines)
        if (!(b.*l.amount).is_zero()) w.open.emplace(l.amount_field);
    constexpr std::string_view kBenefitAmounts[6] = {"nao1", "nao2", "nao3", "nnao1", "nnao2", "nnao3"};
    for (size_t i = 0; i < 6; ++i)
        if (!(b.*kBenefitLines[i].amount).is_zero()) w.open.emplace(kBenefitAmounts[i]);
    constexpr std::string_view kDeductionAmounts[3] = {"leo1", "leo2", "leo3"};
    for (size_t i = 0; i < 3; ++i)
        if (!trimmed(b.*kDeductionLines[i].code).empty()) w.open.emplace(kDeductionAmounts[i]);
}

// ---- what the loader reads ----

// The settings each year reads; the dividend and rental rates are needed only where such income
// is typed, so a blank one is allowed.
#define VEXO_Y0709_COMMON                                                                                       \
    {"nyj1"}, {"nyj2"}, {"nyj3"}, {"nyj3p"}, {"mvj"}, {"valljar"}, {"nyjfhat"}, {"tbnyb"}, {"tbebt"}, {"tbebp"},      \
        {"madoi"}, {"ehonap", true}, {"ehomax"}, {"ehoszaz", true}, {"start1sz", true}, {"start2sz", true}, {"minimalber"}, {"bszszaz", true},     \
        {"kulonadosz", true}, {"adojszaz"}, {"aodjmax"}, {"ajovfh"}, {"magannyak", true}, {"oak1", true}, {"oak2", true},         \
        {"oeak1", true},                                                                                            \
        {"oeak2", true}, {"ingak", true}, {"oehok", true}
constexpr SettingUse kSettings2009[] = {VEXO_Y0709_COMMON, {"euszjnapi", true}, {"euszjhavi", true}, {"kkbjarsz", true}};
constexpr SettingUse kSettings2008[] = {VEXO_Y0709_COMMON, {"euszjnapi", true}, {"euszjhavi", true}, {"kkbjarsz", true}, {"oak3", true}};
constexpr SettingUse kSettings2007[] = {VEXO_Y0709_COMMON, {"euszolgjar"}, {"kaodjmax"}, {"kajovfh"}, {"oak3", true}};
#undef VEXO_Y0709_COMMON

constexpr std::string_view kFigures[] = {"MINJARSZ", "TAGNAP", "HETIORA", "STARTMAXF", "STARTMAX"};
constexpr std::string_view kFigures2009[] = {"BETEGSZ", "JULMAX", "JULHOTOL", "JULKILEP", "VALLJ2",
                                             "TBEBT2", "MADJ2",    "START12",  "START22"};

constexpr std::string_view kFigures2007[] = {"OEHO05", "EUSZJ1", "EUSZJ2"};

bool needs(std::string_view key, const YearRules& y) {
    for (std::string_view k : kFigures)
        if (k == key) return true;
    if (y.july_2009)
        for (std::string_view k : kFigures2009)
            if (k == key) return true;
    if (y.supplementary_credit)
        for (std::string_view k : kFigures2007)
            if (k == key) return true;
    return false;
}

std::string check(const Figures& f) {
    return f.member_month_days.is_zero() || f.full_week_hours.is_zero() ? "az osztók egyike 0" : "";
}

}  // namespace

bool own_figure(std::string_view key) {
    if (key == "MINJARSZ") return true;
    for (std::string_view k : kFigures2009)
        if (k == key && k != "BETEGSZ") return true;
    for (std::string_view k : kFigures2007)
        if (k == key) return true;
    return false;
}

}  // namespace y0709

namespace {

Generation generation_of(std::string_view name, std::span<const SettingUse> settings) {
    return Generation{
        .name = name,
        .chain = y0709::kChain,
        .entry = y0406::tax_entry,
        .entries = y0709::entries_of,
        .leave = y0709::leave,
        .open_new = y0709::open_new,
        .open_stored = y0709::open_stored,
        .settings = settings,
        .settings_form_edits = true,
        .family_table = true,
        .needs_figure = y0709::needs,
        .check_figures = y0709::check,
        .bracket_tables = true,
    };
}

}  // namespace

const Generation& generation_2009() {
    static const Generation g = generation_of("2009", y0709::kSettings2009);
    return g;
}
const Generation& generation_2008() {
    static const Generation g = generation_of("2008", y0709::kSettings2008);
    return g;
}
const Generation& generation_2007() {
    static const Generation g = generation_of("2007", y0709::kSettings2007);
    return g;
}

}  // namespace vexo::payroll
