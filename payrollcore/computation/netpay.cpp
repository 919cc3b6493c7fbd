// The closing step: payable social contribution tax, the employee's totals, the non-wage
// benefits and their taxes, the employer's total, deductions, net pay and payout.

#include "payrollcore/computation/steps.h"

namespace vexo::payroll::detail {

void benefit_bases(Month& m, const Inputs& in, Notices& out, BenefitCount count) {
    Ber& b = m.ber;
    const Figures& f = in.rules.figures;
    const bool health = !f.fringe_health_base.is_zero();
    Decimal base, first, second;
    for (const BenefitLine& l : kBenefitLines) {
        const std::string_view code = trimmed(b.*l.code);
        if (code.empty()) continue;
        auto it = in.titles.find(code);
        if (it == in.titles.end()) {
            tell_once(m, out, std::string("missing title:") + std::string(code),
                      {NoticeIcon::Exclamation, "Hibás adat!",
                       "A jogcímkód (" + std::string(code) + ") nem szerepel a törzsben!"});
            continue;
        }
        const bool counted_first = it->second.szja16;
        if (counted_first) {
            base += b.*l.amount;
            first += b.*l.amount;
        }
        const bool second_counts = count == BenefitCount::FirstOrSecond ? !counted_first : health;
        if (second_counts && it->second.szja162) {
            base += b.*l.amount;
            second += b.*l.amount;
        }
    }
    // The sums are formed first and rounded once.
    b.atejado = base;
    b.aktejado = szazalek(base, f.fringe_supplement);
    if (count == BenefitCount::FirstOrSecond || health) {
        b.abkeho = szazalek(first, f.fringe_health_base);
        b.abkeho2 = szazalek(second, f.fringe_health_base);
    }
}

void termjado(Month& m, const Inputs& in, Notices& out) { benefit_bases(m, in, out, BenefitCount::FirstOrSecond); }

void benefit_totals(Month& m) {
    Ber& b = m.ber;
    b.nao = 0;
    b.nnao = 0;
    for (const BenefitLine& l : kBenefitLines) {
        if (trimmed(b.*l.flag) == "P")
            b.nao += b.*l.amount;
        else
            b.nnao += b.*l.amount;
    }
}

void net_pay(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    Working& w = m.w;
    const Employee& e = in.emp;
    const Decimal zero;
    // Deductions: a share of the pay after contributions and tax, which cannot be taken from a
    // pay that is negative.
    w.kifiz1 = b.bruttober - w.levj - b.fizszja;
    if (!w.lesz1.is_zero()) b.leo1 = w.kifiz1 < zero ? zero : szazalek(w.kifiz1, w.lesz1);
    if (!w.lesz2.is_zero()) b.leo2 = w.kifiz1 < zero ? zero : szazalek(w.kifiz1, w.lesz2);
    b.elev = b.leo1 + b.leo2 + b.leo3;

    // Net pay and total deductions.
    // The third dividend and the special tax of individuals are fields of the years to 2009 only.
    const Decimal separate_income = b.oa1 + b.oa2 + b.oa3 + b.oea1 + b.oea2 + b.inga;
    const Decimal separate_taxes = b.oado1 + b.oado2 + b.oado3 + b.oeado1 + b.oeado2 + b.ingado + b.kulonado;
    if (e.csakjar)
        b.kifiz = 0;
    else
        b.kifiz = w.kifiz1 + b.nao - b.elev + separate_income - separate_taxes - b.ovoea + b.ovoe;
    b.osszeslev = w.levj + b.fizszja + b.elev + separate_taxes - b.ovoe;

    payout(m, in);
}

void payout(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    m.w.npber = b.nnao;
    b.bszlasz = in.emp.bszlasz;
    if (in.emp.kifmod == 1) {
        b.kpkifber = b.kifiz;
        b.atutber = 0;
    } else {
        b.kpkifber = 0;
        b.atutber = b.kifiz;
    }
}

void szamfejt4(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    Working& w = m.w;
    const Employee& e = in.emp;
    const Figures& f = in.rules.figures;
    const Decimal zero;

    // 1. Payable social contribution tax after the allowances.
    b.szocado = b.tbnyj - b.start0 - b.start1 - b.start2 - b.khkedv - b.rmkedv - b.rbkedv;
    if (in.rules.year.preservation_allowance) b.szocado -= b.mepjar;
    if (b.szocado < zero && !e.negative_tax_card()) b.szocado = 0;

    // 2. The employee's contributions.
    w.levj = b.nyugjar + b.nyugjar3 + b.nyugjarm + b.mvkiego + b.oeho + b.nyugjar3p + b.emepjar;
    if (in.rules.year.preservation_allowance) w.levj += b.nyugjar2;

    // 3. Payable income tax advance.
    b.fizszja = max_of(zero, b.szja - b.szjacsok);

    // 4. Non-wage benefits: cash lines and all others.
    benefit_totals(m);

    // 5. Their taxes.
    termjado(m, in, out);
    b.tejado = szazalek(b.aktejado + b.atejado, in.rules.settings.tejadosz);
    b.bkeho = szazalek(b.abkeho, f.fringe_health1);
    b.bkeho2 = szazalek(b.abkeho2, f.fringe_health2);

    // 6. The employer's total.
    w.mujaro = b.szocado + b.euhozz + b.makiego + b.euszj + b.kkbjar + b.mvalljar + b.kata;

    // 7.-13. Deductions, net pay and payout.
    net_pay(m, in);
}

}  // namespace vexo::payroll::detail
