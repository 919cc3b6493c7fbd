// The form of 2011 and 2012: where a change enters the chain, the checks of leaving a box, a
// month's opening, and the pieces the form's buttons use.

#include <cctype>
#include <vector>

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/entry_table.h"
#include "payrollcore/computation/line_names.h"
#include "payrollcore/computation/y1112_internal.h"
#include "platform/core/letters.h"

namespace vexo::payroll::y1112 {

using namespace detail;

namespace {

void append(Notices& to, Notices from) {
    for (Notice& n : from) to.push_back(std::move(n));
}

// ---- what a change does before the chain runs ----

void revenue(Month& m, const Inputs&) {
    Ber& b = m.ber;
    if (b.otny1 == Decimal(1)) b.otk1 = round0(b.otb1 / Decimal(10));
    b.otj1 = max_of(Decimal(), b.otb1 - b.otk1);
}
void cost(Month& m, const Inputs&) { m.ber.otj1 = max_of(Decimal(), m.ber.otb1 - m.ber.otk1); }
// A typed pension base gives its row's amount at the row's rate, without the ceiling; the red
// mark of the pair goes.
void pension_base(Month& m, const Inputs& in) {
    if (!in.status.nyugjar) return;
    m.ber.nyugjar = szazalek(m.ber.anyugjar, in.rules.pension_rate());
    m.w.pension_capped = false;
}
void fee_base(Month& m, const Inputs& in) {
    if (!in.status.nyugjar) return;
    m.ber.nyugjar2 = szazalek(m.ber.anyugjar2, Decimal());
    m.w.pension_capped = false;
}
void declared(Month& m, const Inputs&) { m.ber.csalkedv = min_of(m.ber.csalkedvny, m.ber.ovadoalap + m.ber.adoakieg); }

std::vector<Entry> make_entries(const YearRules& year) {
    const bool y2011 = year.tax_credit;
    EntryTable v;
    // The wage box and "Jövedelem": the pay of the days and the lines from the income totals; the
    // codes are checked when their box is left.
    v.record_income(year.wage_box);
    v.add_all({"otjc1", "otny1"}, std::nullopt);
    v.add("otb1", revenue, Step::Szamfejt1a);
    v.add("otk1", cost, Step::Szamfejt1a);
    // "Béren kívüli".
    v.benefits(true);
    // "Levont járulékok": a pension base gives its amount, the other bases rerun the
    // contributions, the amounts the tax.
    v.add("anyugjar", pension_base, Step::Szamfejt3);
    v.add("anyugjar2", fee_base, Step::Szamfejt3);
    v.add_all({"anyugjar3", "anyugjar3p", "aemepjar", "anyugjarm", "amvkiego"}, Step::Szamfejt2);
    v.add_all({"nyugjar", "nyugjar2", "nyugjar3", "nyugjar3p", "emepjar", "nyugjarm", "mvkiego"}, Step::Szamfejt3);
    // "Munkaadó járulékai": the bases rerun the contributions, the amounts the totals; the
    // percentage health contribution's base only the totals.
    v.add_all({"atbnyj", "amepjar", "kkbjara", "astart0", "astart1", "astart2", "tmkedva"}, Step::Szamfejt2);
    v.add_all({"aeuhozz", "euhozz", "tbnyj", "mepjar", "kkbjar", "start1", "start2", "euszj"}, Step::Szamfejt4);
    v.add("euszjn", service_days_typed, Step::Szamfejt4);
    if (y2011) {
        v.add_all({"atbebt", "atbebp"}, Step::Szamfejt2);
        v.add_all({"tbebt", "tbebp"}, Step::Szamfejt4);
    } else {
        v.add_all({"akhkedv", "armkedv", "arbkedv"}, Step::Szamfejt2);
        v.add_all({"start0", "tmkedv", "khkedv", "rmkedv", "rbkedv"}, Step::Szamfejt4);
    }
    // "SZJA".
    v.add("csalkedvny", declared, Step::Szamfejt3);
    v.add("csalkedv", nullptr, Step::Szamfejt3);
    v.add_all({"szja", "szjacsok"}, Step::Szamfejt4);
    if (y2011) {
        v.add("adojov", nullptr, Step::Szamfejt3);
        v.add("adojovo", nullptr, Step::Szamfejt4);
    }
    // "Külön ad. jöv": a base gives its tax at its rate.
    v.separate_incomes(
        {.oa1 = dividend_tax, .oea1 = advance_tax, .oehoa = separate_health, .ovoea = converted_advance});
    // "Letiltás" and "Kifizetett bér".
    v.deductions_and_payout(true);
    return std::move(v.rows);
}

// ---- the checks of leaving a box ----

// A regular or non-regular income line's code. An accepted code names the line and opens its
// amount; an empty one clears the line and the income is added up again. A refused one is told
// and emptied, the focus stays: in 2011 the line is cleared as for an empty code; in 2012 a
// title of another kind leaves the amount where it is, an unknown one sets it to 0.
Outcome check_record_line(Month& m, const Inputs& in, const RecordLine& l) {
    Ber& b = m.ber;
    const std::string code(trimmed(b.*l.code));
    auto clear = [&] {
        b.*l.code = "";
        b.*l.name = "";
        b.*l.amount = 0;
        m.w.open.erase(std::string(l.amount_field));
    };
    if (code.empty()) {
        clear();
        Outcome o;
        o.notices = run_from(Step::Szamfejt1a, m, in);
        return o;
    }
    auto it = in.titles.find(code);
    if (it != in.titles.end() && it->second.jc == l.category) {
        b.*l.name = it->second.megnev;
        m.w.open.emplace(l.amount_field);
        return {};
    }
    Outcome o;
    refuse(o, it, in.titles);
    if (in.rules.year.refusal_keeps_amount && it != in.titles.end()) {
        b.*l.code = "";
        b.*l.name = "";
        return o;
    }
    clear();
    append(o.notices, run_from(Step::Szamfejt1a, m, in));
    return o;
}

constexpr std::string_view kActivityBoxes[] = {"otny1", "otb1", "otk1"};

// The independent activity's code: the line is the declaration, revenue, cost and income.
Outcome check_activity(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    const std::string code(trimmed(b.otjc1));
    auto clear = [&] {
        b.otjc1 = "";
        b.otjm1 = "";
        b.otny1 = b.otb1 = b.otk1 = b.otj1 = 0;
        for (std::string_view f : kActivityBoxes) m.w.open.erase(std::string(f));
    };
    if (code.empty()) {
        clear();
        Outcome o;
        o.notices = run_from(Step::Szamfejt1a, m, in);
        return o;
    }
    auto it = in.titles.find(code);
    if (it != in.titles.end() && it->second.jc == 6) {
        b.otjm1 = it->second.megnev;
        for (std::string_view f : kActivityBoxes) m.w.open.emplace(f);
        return {};
    }
    Outcome o;
    refuse(o, it, in.titles);
    if (in.rules.year.refusal_keeps_amount && it != in.titles.end()) {
        b.otjc1 = "";
        b.otjm1 = "";
        return o;
    }
    clear();
    append(o.notices, run_from(Step::Szamfejt1a, m, in));
    return o;
}

// The cost declaration: a passing notice of what it means; 1 takes a tenth of the revenue as the
// cost and locks the cost box; a digit beyond 3 is refused and set to 0.
Outcome check_declaration(Month& m, const Inputs& in) {
    static constexpr std::string_view kMeaning[] = {
        "0 - A magánszemély nem tett nyilatkozatot",
        "1 - A magánszemély a 10%-os költséghányadról nyilatkozott",
        "2 - A magánszemély az SZJA tv. 3. melléklet II. fejezete szerinti bizonylat nélkül elszámolható költség "
        "levonásáról nyilatkozott",
        "3 - A magánszemély a tételes költségelszámolásról nyilatkozott",
    };
    Outcome o;
    Ber& b = m.ber;
    if (!m.w.open.contains("otny1")) return o;
    m.w.open.emplace("otk1");
    const auto d = b.otny1.to_int64();
    if (!d || b.otny1 != Decimal(*d) || *d < 0 || *d > 3) {
        o.notices.push_back({NoticeIcon::Exclamation, "Hibás adat", "A mezős csak a 0, 1, 2 ill. 3 értéket tartalmazhatja!"});
        b.otny1 = 0;
        o.keep_focus = true;
        return o;
    }
    o.notices.push_back({NoticeIcon::Wait, "", std::string(kMeaning[*d])});
    if (*d == 1) {
        m.w.open.erase("otk1");
        b.otk1 = round0(b.otb1 / Decimal(10));
        b.otj1 = max_of(Decimal(), b.otb1 - b.otk1);
        append(o.notices, run_from(Step::Szamfejt1a, m, in));
    }
    return o;
}

// A cost above the revenue is cut to it without a word; the focus stays in the box.
Outcome check_cost(Month& m, const Inputs& in) {
    Outcome o;
    Ber& b = m.ber;
    if (b.otb1 < b.otk1) {
        b.otk1 = b.otb1;
        b.otj1 = 0;
        o.keep_focus = true;
        o.notices = run_from(Step::Szamfejt1a, m, in);
    }
    return o;
}

constexpr std::string_view kBenefitAmounts[6] = {"nao1", "nao2", "nao3", "nnao1", "nnao2", "nnao3"};

// A benefit line's code: the tax bases first, with the codes as they stand; a cash (4) or
// in-kind (5) title names and marks the line. 2012: a title of another kind clears the code,
// name and marker but leaves the amount.
Outcome check_benefit(Month& m, const Inputs& in, int line) {
    Outcome o;
    Ber& b = m.ber;
    detail::benefit_bases(m, in, o.notices, BenefitCount::Each);
    const BenefitLine& l = kBenefitLines[size_t(line)];
    const std::string code(trimmed(b.*l.code));
    auto it = in.titles.find(code);
    if (!code.empty() && it != in.titles.end() && (it->second.jc == 4 || it->second.jc == 5)) {
        b.*l.name = it->second.megnev;
        b.*l.flag = it->second.jc == 4 ? "P" : "T";
        m.w.open.emplace(kBenefitAmounts[line]);
    } else {
        if (!code.empty()) {
            refuse(o, it, in.titles);
        }
        b.*l.code = "";
        b.*l.name = "";
        b.*l.flag = "";
        if (code.empty() || it == in.titles.end() || !in.rules.year.refusal_keeps_amount) {
            b.*l.amount = 0;
            m.w.open.erase(std::string(kBenefitAmounts[line]));
        }
    }
    append(o.notices, run_from(Step::Szamfejt4, m, in));
    return o;
}

constexpr std::string_view kDeductionAmounts[3] = {"leo1", "leo2", "leo3"};

// A deduction line's code: a deduction title (3) names the line and opens its amount and
// beneficiary; an empty code clears the line. A refused one is told and emptied, the focus
// stays: 2011 clears the line, 2012 leaves the amount of a title of another kind.
Outcome check_deduction(Month& m, const Inputs& in, int line) {
    Outcome o;
    Ber& b = m.ber;
    const DeductionLine& l = kDeductionLines[size_t(line)];
    const std::string code(trimmed(b.*l.code));
    if (!code.empty()) {
        auto it = in.titles.find(code);
        if (it != in.titles.end() && it->second.jc == 3) {
            b.*l.name = it->second.megnev;
            m.w.open.emplace(kDeductionAmounts[line]);
            return o;
        }
        refuse(o, it, in.titles);
        if (in.rules.year.refusal_keeps_amount && it != in.titles.end()) {
            b.*l.code = "";
            b.*l.name = "";
            return o;
        }
    }
    clear_deduction_line(m, line);
    m.w.open.erase(std::string(kDeductionAmounts[line]));
    append(o.notices, run_from(Step::Szamfejt4, m, in));
    return o;
}

// The applied family allowance cannot exceed the tax base with its supplement.
Outcome check_applied(Month& m, const Inputs& in) {
    Outcome o;
    Ber& b = m.ber;
    const Decimal base = b.ovadoalap + b.adoakieg;
    if (base < b.csalkedv) {
        o.notices.push_back({NoticeIcon::Exclamation, "Hibás adat!",
                             "Az igénybe vehető családi kedvezmény nem lehet nagyobb, mint az SZJA alap!"});
        o.keep_focus = true;
        b.csalkedv = base;
        append(o.notices, run_from(Step::Szamfejt3, m, in));
    }
    return o;
}


// The standing deduction of a new month's line: its code checked; one that fails gives an empty
// line and one message that names it.
void standing_deduction(Month& m, const Inputs& in, int line, Notices& out) {
    const Employee& e = in.emp;
    Ber& b = m.ber;
    const DeductionLine& l = kDeductionLines[size_t(line)];
    const std::string code(trimmed(line == 0 ? e.levjc1 : e.levjc2));
    if (code.empty()) return;
    // The code goes through the line's check as a typed one does: one that is no deduction
    // title is told with the check's message and stays out of the line.
    auto it = in.titles.find(code);
    if (it != in.titles.end() && it->second.jc == 3) {
        b.*l.code = code;
    } else {
        Outcome o;
        refuse(o, it, in.titles);
        for (Notice& n : o.notices) tell_once(m, out, "standing:" + std::to_string(line), std::move(n));
    }
    // The rest of the line comes over whatever the check said: a refused code leaves the
    // deduction's name, amount, percentage and beneficiary without a code.
    b.*l.name = line == 0 ? e.levjn1 : e.levjn2;
    b.*l.amount = line == 0 ? e.levo1 : e.levo2;
    (line == 0 ? m.w.lesz1 : m.w.lesz2) = line == 0 ? e.levsz1 : e.levsz2;
    b.*l.beneficiary = line == 0 ? e.levkedv1 : e.levkedv2;
    b.*l.address = line == 0 ? e.levkuld1 : e.levkuld2;
    m.w.open.emplace(kDeductionAmounts[line]);
}

// The unstored boxes of a stored month, and for a change the amount boxes of what it holds.
void open_stored_of(Month& m, const Inputs& in, const Opening& o, Decimal (*employer_total)(const Ber&)) {
    Ber& b = m.ber;
    Working& w = m.w;
    w.jara = stored_base(m, in);
    w.levj = b.nyugjar + b.nyugjar2 + b.nyugjar3 + b.nyugjarm + b.mvkiego + b.nyugjar3p + b.oeho + b.emepjar;
    w.mujaro = employer_total(b);
    w.npber = b.nnao;
    w.nyjfhatx = yearly_ceiling(m, in);
    if (o.view) return;
    for (const RecordLine& l : kRecordLines)
        if (!(b.*l.amount).is_zero()) w.open.emplace(l.amount_field);
    if (!b.otb1.is_zero()) {
        w.open.emplace("otny1");
        w.open.emplace("otb1");
        if (b.otny1 != Decimal(1)) w.open.emplace("otk1");
    }
    for (int i = 0; i < 6; ++i)
        if (!(b.*kBenefitLines[size_t(i)].amount).is_zero()) w.open.emplace(kBenefitAmounts[i]);
    for (int i = 0; i < 3; ++i)
        if (!trimmed(b.*kDeductionLines[size_t(i)].code).empty()) w.open.emplace(kDeductionAmounts[i]);
    // The net-wage preservation allowance of a month not employed every day.
    if (in.rules.year.preservation_allowance && in.emp.szadokedv && !b.amepjar.is_zero())
        w.preservation_info = employment_days(m, in.ctx) != in.ctx.month_days;
}

}  // namespace

Outcome check_income_line(Month& m, const Inputs& in, const RecordLine& l) { return check_record_line(m, in, l); }
Outcome check_deduction_line(Month& m, const Inputs& in, int line) { return check_deduction(m, in, line); }
void take_standing_deduction(Month& m, const Inputs& in, int line, Notices& out) {
    standing_deduction(m, in, line, out);
}

std::span<const Entry> entries_2011(const YearRules& year) {
    static const std::vector<Entry> v = make_entries(year);
    return v;
}

std::span<const Entry> entries_2012(const YearRules& year) {
    static const std::vector<Entry> v = make_entries(year);
    return v;
}

Outcome leave(Month& m, const Inputs& in, std::string_view field) {
    std::string f(field);
    for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const RecordLine& l : kRecordLines)
        if (f == l.code_field) return check_record_line(m, in, l);
    if (f == "otjc1") return check_activity(m, in);
    if (f == "otny1") return check_declaration(m, in);
    if (f == "otk1") return check_cost(m, in);
    if (f == "csalkedv") return check_applied(m, in);
    if (int line = deduction_line_of(f, "lej"); line >= 0) return check_deduction(m, in, line);
    if (int line = deduction_line_of(f, "naj"); line >= 0) return check_benefit(m, in, line);
    if (int line = deduction_line_of(f, "nnaj"); line >= 0) return check_benefit(m, in, line + 3);
    return {};
}

void open_new(Month& m, const Inputs& in, const Opening&, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    if (in.rules.year.tax_credit) b.adojov = e.adojov;
    // Independent activity: the employee's title, name, declaration and declared cost.
    if (independent(in) && !trimmed(e.otjc1).empty()) {
        b.otjc1 = e.otjc1;
        const Outcome o = check_activity(m, in);
        append(out, o.notices);
        if (!trimmed(b.otjc1).empty()) {
            b.otjm1 = e.otjm1;
            b.otny1 = max_of(Decimal(), Decimal(e.nyktgmod - 1));
            b.otk1 = e.nyktgossz;
            b.otj1 = max_of(Decimal(), b.otb1 - b.otk1);
            if (b.otny1 == Decimal(1)) m.w.open.erase("otk1");
        }
    }
    standing_deduction(m, in, 0, out);
    standing_deduction(m, in, 1, out);
    count_days(b, in.ctx.month_days);
    append(out, run_from(Step::Szamfejt1, m, in));
}

void open_stored_2011(Month& m, const Inputs& in, const Opening& o, Notices&) {
    open_stored_of(m, in, o, employer_total_2011);
}

void open_stored_2012(Month& m, const Inputs& in, const Opening& o, Notices&) {
    open_stored_of(m, in, o, employer_total_2012);
}

void standing_deductions(Month& m, const Inputs& in, Notices& out) {
    standing_deduction(m, in, 0, out);
    standing_deduction(m, in, 1, out);
}

Decimal stored_base(const Month& m, const Inputs& in) {
    const Ber& b = m.ber;
    if (in.emp.csakjar) {
        for (const Decimal* d : {&b.aeuhozz, &b.kkbjara, &b.anyugjar3, &b.anyugjar3p, &b.aemepjar, &b.anyugjar})
            if (!d->is_zero()) return *d;
        return Decimal();
    }
    Decimal base = contribution_base(b, in);
    if (in.status.nyugjar && !b.makiegsz.is_zero()) base += szazalek(base, b.makiegsz);
    return base;
}

Decimal yearly_ceiling(const Month& m, const Inputs& in) {
    const auto [from, to] = insured_span(in.emp, in.ctx);
    const int days = to.julian() - from.julian() + 1 - in.ctx.earlier.k_days -
                     static_cast<int>(m.ber.tappenzn.to_int64().value_or(0));
    return in.rules.settings.nyjfhat * Decimal(days);
}

CeilingInput ceiling_input(const Month& m, const Inputs& in) {
    return ceiling_input_of(m, in, in.ctx.earlier.k_days + static_cast<int>(m.ber.tappenzn.to_int64().value_or(0)));
}

Outcome copy_previous_income(Month& m, const Inputs& in, const Ber& previous) {
    Outcome o;
    Ber& b = m.ber;
    for (const RecordLine& l : kRecordLines) {
        b.*l.name = previous.*l.name;
        b.*l.amount = previous.*l.amount;
        b.*l.code = previous.*l.code;
        append(o.notices, check_record_line(m, in, l).notices);
        if (!(b.*l.amount).is_zero()) m.w.open.emplace(l.amount_field);
    }
    b.otjc1 = previous.otjc1;
    append(o.notices, check_activity(m, in).notices);
    b.otjm1 = previous.otjm1;
    b.otny1 = previous.otny1;
    b.otb1 = previous.otb1;
    revenue(m, in);
    b.otk1 = previous.otk1;
    cost(m, in);
    if (!b.otb1.is_zero()) {
        m.w.open.emplace("otny1");
        m.w.open.emplace("otb1");
        if (b.otny1 != Decimal(1)) m.w.open.emplace("otk1");
        o.focus = "otny1";
    }
    append(o.notices, run_from(Step::Szamfejt1a, m, in));
    return o;
}

bool fund_buttons(const Employee& e, const MonthContext& ctx, const YearRules& year) {
    return year.fund_return && ctx.honapx == 12 && trimmed(e.mnykod) != "0000" && e.nyptbatlep.is_empty();
}

void fee_into_pension(Month& m) {
    Ber& b = m.ber;
    b.anyugjar += b.anyugjar2;
    b.nyugjar += b.nyugjar2;
    b.anyugjar2 = 0;
    b.nyugjar2 = 0;
}

void pension_into_fee(Month& m) {
    Ber& b = m.ber;
    b.anyugjar2 = b.anyugjar + b.anyugjar2;
    b.nyugjar2 = b.nyugjar + b.nyugjar2;
    b.anyugjar = 0;
    b.nyugjar = 0;
}

bool credit_limit_passed(const Month& m, const Inputs& in) {
    if (!in.rules.year.tax_credit || !m.ber.adojov) return false;
    const YearToDate& y = in.ctx.earlier;
    // 2010: the year's tax bases with the declared non-taxed amounts.
    if (in.rules.year.credit_on_tax_base)
        return in.rules.settings.ajovfh < y.tax_bases + y.declared + m.ber.szjaalap + m.ber.nyatnvj;
    return in.rules.settings.ajovfh < y.consolidated + m.ber.ovadoalap2;
}

bool returned_to_state(const Employee& e, const MonthContext& ctx, const YearRules& year) {
    if (!year.fund_return || e.nyptbatlep.is_empty()) return false;
    return e.nyptbatlep.year() * 100 + e.nyptbatlep.month() <= ctx.yyyymm();
}

}  // namespace vexo::payroll::y1112
