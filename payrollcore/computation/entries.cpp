#include "payrollcore/computation/entries.h"

#include <array>
#include <utility>
#include <cctype>
#include <vector>

#include "payrollcore/computation/entry_table.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/line_names.h"
#include "payrollcore/computation/lines.h"
#include "payrollcore/computation/steps.h"
#include "payrollcore/computation/timepay.h"
#include "platform/core/letters.h"

namespace vexo::payroll {

using namespace detail;

namespace {

// ---- what a change does before the chain runs ----

void computed_pension(Month& m, const Inputs& in) { m.ber.amnyugjar = szazalek(m.ber.anyugjar, in.rules.pension_rate()); }
void computed_health(Month& m, const Inputs& in) { m.ber.amnyugjar3 = szazalek(m.ber.anyugjar3, in.rules.settings.nyj3); }
void computed_health_cash(Month& m, const Inputs& in) {
    m.ber.amnyugj3p = szazalek(m.ber.anyugjar3p, in.rules.settings.nyj3p);
}
// Without the family contribution allowance the pension base gives the deducted pension.
void deducted_pension(Month& m, const Inputs& in) {
    if (in.status.nyugjar) m.ber.nyugjar = szazalek(m.ber.anyugjar, in.rules.pension_rate());
}
void used_pension(Month& m, const Inputs&) { m.ber.nyugjar = max_of(Decimal(), m.ber.amnyugjar - m.ber.mnyugjar); }
void used_health(Month& m, const Inputs&) { m.ber.nyugjar3 = max_of(Decimal(), m.ber.amnyugjar3 - m.ber.mnyugjar3); }
void used_health_cash(Month& m, const Inputs&) {
    m.ber.nyugjar3p = max_of(Decimal(), m.ber.amnyugj3p - m.ber.mnyugjar3p);
}
void declared(Month& m, const Inputs&) { m.ber.csalkedv = min_of(m.ber.csalkedvny, m.ber.ovadoalap); }


// ---- the income lines and the wage box ----

void fee_of_wage(Month& m, const Inputs& in) {
    Notices ignored;  // a zero divisor is told by the chain that follows
    tavdijmeghat(m, in, ignored);
}
void fee_of_divisor(Month& m, const Inputs& in) {
    Notices ignored;
    fee_from_divisor(m, in, ignored);
}

// Typed hours give the amount of a title priced by hours.
template <int Line>
void typed_hours(Month& m, const Inputs& in) {
    Notices ignored;
    if (auto a = hour_amount(m, in, Line, ignored)) m.berjov.*kIncomeLines[Line].jov = *a;
}

// Independent activity: the 10 % cost follows the revenue under declaration "1"; the income
// is revenue less cost, not below 0.
template <int Line>
void typed_revenue(Month& m, const Inputs&) {
    const IncomeLine& l = kIncomeLines[Line];
    Berjov& j = m.berjov;
    if (trimmed(j.*l.ktgtip) == "1") j.*l.ktg = round0(j.*l.bev / Decimal(10));
    j.*l.jov = max_of(Decimal(), j.*l.bev - j.*l.ktg);
}
template <int Line>
void typed_cost(Month& m, const Inputs&) {
    const IncomeLine& l = kIncomeLines[Line];
    m.berjov.*l.jov = max_of(Decimal(), m.berjov.*l.bev - m.berjov.*l.ktg);
}

constexpr std::string_view kHourFields[] = {"ora01", "ora02", "ora03", "ora04", "ora05",
                                            "ora06", "ora07", "ora08", "ora09", "ora10"};

template <int... L>
void add_lines(std::vector<Entry>& v, std::integer_sequence<int, L...>) {
    (v.push_back({kHourFields[L], typed_hours<L>, Step::Szamfejt1a}), ...);
}

std::vector<Entry> make_entries(const YearRules& year) {
    const bool family = year.family_contribution_allowance, preservation = year.preservation_allowance;
    EntryTable v;

    // The wage box and the absence fee: pricing reruns from the time-based lines. The wage box
    // gives the fee first; a typed divisor (2014) gives the fee without its correction.
    v.add(year.wage_on_employee ? "alapber" : "besorber", fee_of_wage, Step::Szamfejt1);
    v.add("tavdijo", nullptr, Step::Szamfejt1);
    v.add("oraoszto", year.own_divisor_mode ? nullptr : fee_of_divisor, Step::Szamfejt1);

    // The income lines: codes are checked when their box is left; hours price their line.
    v.add_all({"jc01", "jc02", "jc03", "jc04", "jc05", "jc06", "jc07", "jc08", "jc09", "jc10", "jc11", "jc12",
               "ktgtip11", "ktgtip12"},
              std::nullopt);
    add_lines(v.rows, std::make_integer_sequence<int, 10>());
    v.add_all({"nap01", "nap02", "nap03", "nap04", "nap05", "nap06", "nap07", "nap08", "nap09", "nap10"}, Step::Szamfejt1a);
    v.add_all({"jov01", "jov02", "jov03", "jov04", "jov05", "jov06", "jov07", "jov08", "jov09", "jov10", "jov11", "jov12"},
              Step::Szamfejt1a);
    v.add("bev11", typed_revenue<10>, Step::Szamfejt1a);
    v.add("bev12", typed_revenue<11>, Step::Szamfejt1a);
    v.add("ktg11", typed_cost<10>, Step::Szamfejt1a);
    v.add("ktg12", typed_cost<11>, Step::Szamfejt1a);

    // Bases of the contributions step.
    v.add_all({"anyugjarm", "amvkiego", "aemepjar", "atbnyj", "astart0", "astart1", "astart2", "kkbjara", "akhkedv",
               "armkedv", "arbkedv", "amvalljar"},
              Step::Szamfejt2);
    if (preservation) v.add("amepjar", nullptr, Step::Szamfejt2);

    if (family) {
        // A base or computed contribution: the allowance is shared out again, the tax follows.
        v.add("anyugjar", computed_pension, Step::Csaljarkedv);
        v.add("anyugjar3", computed_health, Step::Csaljarkedv);
        v.add("anyugjar3p", computed_health_cash, Step::Csaljarkedv);
        v.add_all({"amnyugjar", "amnyugjar3", "amnyugj3p"}, Step::Csaljarkedv);
        v.add("mnyugjar", used_pension, Step::Szamfejt3);
        v.add("mnyugjar3", used_health, Step::Szamfejt3);
        v.add("mnyugjar3p", used_health_cash, Step::Szamfejt3);
    } else {
        v.add("anyugjar", deducted_pension, Step::Szamfejt3);
        v.add_all({"anyugjar3", "anyugjar3p"}, Step::Szamfejt2);
    }
    v.add_all({"nyugjar", "nyugjar3", "nyugjarm", "nyugjar3p", "mvkiego", "emepjar"}, Step::Szamfejt3);

    // The family tax allowance.
    v.add("csalkedvny", declared, Step::Szjaszamfejt2);
    v.add("csalkedv", nullptr, Step::Szjaszamfejt2);

    // Amounts the closing step adds up.
    v.add_all({"nao1", "nao2", "nao3", "nnao1", "nnao2", "nnao3"}, Step::Szamfejt4);
    v.separate_incomes({.oa1 = dividend_tax, .oa2 = dividend_tax2, .oea1 = advance_tax, .oea2 = advance_tax2,
                        .inga = rental_tax, .oehoa = separate_health, .ovoea = converted_advance});
    v.add_all({"elev", "leo1", "leo2", "leo3", "szja", "szjacsok"}, Step::Szamfejt4);
    v.add_all({"tbnyj", "euhozz", "aeuhozz", "start0", "start1", "start2", "euszj", "kkbjar", "szocado", "khkedv",
               "rmkedv", "rbkedv", "mvalljar", "kata"},
              Step::Szamfejt4);
    if (preservation) v.add("mepjar", nullptr, Step::Szamfejt4);
    v.add("euszjn", service_days_typed, Step::Szamfejt4);

    // Code and text boxes: stored as typed; the codes are checked when the box is left.
    v.add_all({"naj1", "naj2", "naj3", "nnaj1", "nnaj2", "nnaj3", "lej1", "lej2", "lej3", "levkedv1", "levkedv2",
               "levkedv3", "levkuld1", "levkuld2", "levkuld3", "bszlasz"},
              std::nullopt);

    // The payout split: one box gives the other, the chain does not run.
    v.add("kpkifber", payout_cash, std::nullopt);
    v.add("atutber", payout_transfer, std::nullopt);
    return std::move(v.rows);
}


// ---- the checks of leaving a box ----



void append(Notices& to, Notices from) {
    for (Notice& n : from) to.push_back(std::move(n));
}

// A deduction line's title: a deduction title names the line; anything else empties it.
Outcome check_deduction(Month& m, const Inputs& in, int line) {
    Outcome o;
    Ber& b = m.ber;
    const DeductionLine& l = kDeductionLines[line];
    const std::string_view code = trimmed(b.*l.code);
    if (!code.empty()) {
        auto it = in.titles.find(code);
        if (it != in.titles.end() && it->second.jc == 3) {
            b.*l.name = it->second.megnev;
            return o;
        }
        refuse(o, it, in.titles);
    }
    clear_deduction_line(m, line);
    append(o.notices, run_from(Step::Szamfejt4, m, in));
    return o;
}

// A benefit line's title: a cash or in-kind benefit names and flags the line; anything else
// empties it. The tax bases are formed first, with the code as it stands.
Outcome check_benefit(Month& m, const Inputs& in, int line) {
    Outcome o;
    Ber& b = m.ber;
    termjado(m, in, o.notices);
    const BenefitLine& l = kBenefitLines[line];
    const std::string_view code = trimmed(b.*l.code);
    auto it = in.titles.find(code);
    if (!code.empty() && it != in.titles.end() && (it->second.jc == 4 || it->second.jc == 5)) {
        b.*l.name = it->second.megnev;
        b.*l.flag = it->second.jc == 4 ? "P" : "T";
    } else {
        if (!code.empty()) refuse(o, it, in.titles);
        b.*l.code = "";
        b.*l.name = "";
        b.*l.amount = 0;
        b.*l.flag = "";
    }
    append(o.notices, run_from(Step::Szamfejt4, m, in));
    return o;
}

// An income line's code: accepted, the chain reruns from the income totals (not for an
// employee with contributions only); refused, the line is cleared, the chain reruns the same
// way and the focus stays.
Outcome check_income_line(Month& m, const Inputs& in, int line) {
    Outcome o;
    o.keep_focus = !jogcimell(m, in, line, o.notices);
    if (!in.emp.csakjar) append(o.notices, run_from(Step::Szamfejt1a, m, in));
    return o;
}

// A cost above the revenue is cut to it; the focus stays in the box.
Outcome check_cost(Month& m, const Inputs& in, int line) {
    Outcome o;
    const IncomeLine& l = kIncomeLines[size_t(line)];
    Berjov& j = m.berjov;
    if (j.*l.ktg > j.*l.bev) {
        j.*l.ktg = j.*l.bev;
        j.*l.jov = max_of(Decimal(), j.*l.bev - j.*l.ktg);
        o.keep_focus = true;
        append(o.notices, run_from(Step::Szamfejt1a, m, in));
    }
    return o;
}

// The cost declaration of line 11 (0-3) or 12 (0-6): a passing notice of what it means, a
// digit beyond them refused and the box emptied.
Outcome check_declaration(Month& m, const Inputs&, int line) {
    static constexpr std::string_view kMeaning[] = {
        "0 - A magánszemély nem adott nyilatkozatot",
        "1 - A magánszemély a 10%-os költséghányadról nyilatkozott",
        "2 - A magánszemély bizonylat nélkül elszámolható költség levonásáról nyilatkozott",
        "3 - A magánszemély a tételes költségelszámolásról nyilatkozott",
        "4 - ", "5 - ", "6 - "};
    Outcome o;
    std::string& decl = m.berjov.*kIncomeLines[size_t(line)].ktgtip;
    const std::string_view d = trimmed(decl);
    if (d.empty()) return o;
    const int highest = line == 10 ? 3 : 6;
    if (d.size() == 1 && d[0] >= '0' && d[0] - '0' <= highest) {
        o.notices.push_back({NoticeIcon::Wait, "", std::string(kMeaning[d[0] - '0'])});
        return o;
    }
    o.notices.push_back({NoticeIcon::Exclamation, "Hibás érték",
                         line == 10 ? "A mező csak 0, 1, 2, 3 értékeket tartalmazhatja, vagy üres lehet!"
                                    : "A mező csak 0, 1, 2, 3, 4, 5, 6 értékeket tartalmazhatja, vagy üres lehet!"});
    decl.clear();
    o.keep_focus = true;
    return o;
}


// The applied family allowance cannot exceed the tax base.
Outcome check_applied(Month& m, const Inputs& in) {
    Outcome o;
    if (m.ber.csalkedv > m.ber.ovadoalap) {
        o.notices.push_back({NoticeIcon::Exclamation, "Hibás adat!",
                             "Az igénybe vehető családi kedvezmény nem lehet nagyobb, mint az SZJA alap!"});
        o.keep_focus = true;
        m.ber.csalkedv = m.ber.ovadoalap;
        append(o.notices, run_from(Step::Szjaszamfejt2, m, in));
    } else {
        append(o.notices, run_from(Step::Szamfejt3, m, in));
    }
    return o;
}

}  // namespace

namespace detail {

void deducted_base(Month& m, const Inputs&) {
    m.ber.aktgvallj = 0;
    m.ber.aktgvallj2 = 0;
}
void deducted_amount(Month& m, const Inputs&) { m.ber.ktgvalljar = 0; }
void borne_amount(Month& m, const Inputs&) { m.ber.levvalljar = 0; }
void credit_tick(Month& m, const Inputs&) {
    if (!m.ber.adojov) m.ber.kadojov = false;
}
// The separately taxed incomes at their settings' rates: a rate left blank computes nothing from a
// typed income, and the month names it (charge_of).
void dividend_tax(Month& m, const Inputs& in) { m.ber.oado1 = charge_of(m, in.rules, m.ber.oa1, "oak1"); }
void dividend_tax2(Month& m, const Inputs& in) { m.ber.oado2 = charge_of(m, in.rules, m.ber.oa2, "oak2"); }
void dividend_tax3(Month& m, const Inputs& in) { m.ber.oado3 = charge_of(m, in.rules, m.ber.oa3, "oak3"); }
void advance_tax2(Month& m, const Inputs& in) { m.ber.oeado2 = charge_of(m, in.rules, m.ber.oea2, "oeak2"); }
void rental_tax(Month& m, const Inputs& in) { m.ber.ingado = charge_of(m, in.rules, m.ber.inga, "ingak"); }
void advance_tax(Month& m, const Inputs& in) { m.ber.oeado1 = charge_of(m, in.rules, m.ber.oea1, "oeak1"); }
void separate_health(Month& m, const Inputs& in) { m.ber.oeho = charge_of(m, in.rules, m.ber.oehoa, "oehok"); }
void converted_advance(Month& m, const Inputs& in) {
    m.ber.ovoe = szazalek(m.ber.ovoea, in.rules.figures.converted_advance_tax);
}
void converted_at_dividend_rate(Month& m, const Inputs& in) { m.ber.ovoe = charge_of(m, in.rules, m.ber.ovoea, "oak1"); }
void service_days_typed(Month& m, const Inputs& in) { service_contribution(m, in); }
void payout_cash(Month& m, const Inputs&) { m.ber.atutber = m.ber.kifiz - m.ber.kpkifber; }
void payout_transfer(Month& m, const Inputs&) { m.ber.kpkifber = m.ber.kifiz - m.ber.atutber; }

std::span<const Entry> entries_2013_2014(const YearRules& year) {
    static const std::vector<Entry> y2013 = make_entries(*year_rules(2013));
    static const std::vector<Entry> y2014 = make_entries(*year_rules(2014));
    return year.year == 2013 ? y2013 : y2014;
}

Outcome leave_2013_2014(Month& m, const Inputs& in, std::string_view field) {
    const std::string key = upper_case(field);
    if (key == "CSALKEDV") return check_applied(m, in);
    std::string lower(field);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (int line = deduction_line_of(lower, "lej"); line >= 0) return check_deduction(m, in, line);
    if (int line = deduction_line_of(lower, "naj"); line >= 0) return check_benefit(m, in, line);
    if (int line = deduction_line_of(lower, "nnaj"); line >= 0) return check_benefit(m, in, line + 3);
    if (int line = income_line_of(lower, "jc"); line >= 0) return check_income_line(m, in, line);
    if (int line = income_line_of(lower, "ktgtip"); line >= 10) return check_declaration(m, in, line);
    if (int line = income_line_of(lower, "ktg"); line >= 10) return check_cost(m, in, line);
    return {};
}

}  // namespace detail

std::span<const Entry> entries(const YearRules& year) { return year.generation->entries(year); }

const Entry* find_entry(const YearRules& year, std::string_view field) {
    const std::string key = upper_case(field);
    for (const Entry& e : entries(year))
        if (upper_case(e.field) == key) return &e;
    return nullptr;
}

Outcome change(Month& m, const Inputs& in, std::string_view field, const Value& value) {
    Outcome o;
    const Entry* e = find_entry(in.rules.year, field);
    // The wage box that stands for the employee's base wage, which the month writes back.
    const bool working_wage = e && in.rules.year.wage_on_employee && e->field == in.rules.year.wage_box;
    const FieldRef* f = e && !working_wage ? find_field(e->field) : nullptr;
    if (!f && !working_wage) {
        o.accepted = false;
        return o;
    }
    if (working_wage) {
        if (!value.is_numeric() || !value.as_decimal().is_valid()) {
            o.accepted = false;
            return o;
        }
        m.w.alapber = value.as_decimal();
    } else if (f->is_flag()) {
        if (value.type() != ValueType::Logical) {
            o.accepted = false;
            return o;
        }
        *f->flag(m) = value.logical();
    } else if (f->is_number()) {
        if (!value.is_numeric() || !value.as_decimal().is_valid()) {
            o.accepted = false;
            return o;
        }
        *f->number(m) = value.as_decimal();
    } else {
        if (!value.is_text()) {
            o.accepted = false;
            return o;
        }
        std::string text = value.text();
        // A code box takes two characters in capitals.
        for (std::string_view code : {"jc", "ej", "nj", "otjc"})
            if (e->field.starts_with(code) && e->field != "otjm1") text = upper_case(text).substr(0, 2);
        *f->text(m) = std::move(text);
    }
    if (e->before) e->before(m, in);
    if (e->then) o.notices = run_from(*e->then, m, in);
    return o;
}

Outcome copy_previous_benefits(Month& m, const Inputs& in, const Ber& previous) {
    static constexpr std::string_view kCodes[6] = {"naj1", "naj2", "naj3", "nnaj1", "nnaj2", "nnaj3"};
    static constexpr std::string_view kAmounts[6] = {"nao1", "nao2", "nao3", "nnao1", "nnao2", "nnao3"};
    Outcome o;
    for (int line = 0; line < 6; ++line) {
        const BenefitLine& l = kBenefitLines[line];
        m.ber.*l.name = previous.*l.name;
        m.ber.*l.amount = previous.*l.amount;
        m.ber.*l.code = previous.*l.code;
        // The program wrote the code: its check runs, but the focus goes nowhere.
        append(o.notices, leave(m, in, kCodes[line]).notices);
        if (!(m.ber.*l.amount).is_zero()) m.w.open.emplace(kAmounts[line]);
    }
    append(o.notices, run_from(Step::Szamfejt4, m, in));
    return o;
}

Outcome leave(Month& m, const Inputs& in, std::string_view field) {
    return in.rules.year.generation->leave(m, in, field);
}

}  // namespace vexo::payroll
