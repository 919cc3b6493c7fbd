// The chain of 2010 and its generation.
//
//   szamfejt1 → szamfejt1a → szamfejt2 → szamfejt3 → szamfejt4
//
// One employee-month on the payroll record alone, as 2011: the pay of the days, three regular and
// three non-regular lines; the contribution bases with their shortfall below the minimum base
// (paid by the employer); the pension and the private-fund membership fee up to the yearly
// ceiling; the income tax by the employee's tax mode on the year's bracket table, less the tax
// credit, the severe-disability and the family allowances; the tax on fringe benefits.

#include "payrollcore/computation/attendance.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/steps.h"
#include "payrollcore/computation/y0406.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/computation/y1112_internal.h"
#include "payrollcore/computation/y2010.h"

namespace vexo::payroll {

using namespace detail;

namespace y2010 {

namespace {

constexpr std::string_view kNoEmployedDay =
    "A hónapban nincs foglalkoztatási nap: a START kedvezmények alapja 0.";
constexpr std::string_view kNoMemberDays = "A társas vállalkozó napi bérének osztója 0 a bérszabályokban: a napi bér 0.";

const Decimal kHundred(100);

bool casual(const Inputs& in) { return in.rules.year.casual_as_member && trimmed(in.emp.alkmin) == "60"; }

// ---- step 1: the pay of the days and the minimum base ----

void minimum_base(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Figures& f = in.rules.figures;
    if (!e.minjara) {
        b.minjara = 0;
        return;
    }
    const int month_days = in.ctx.month_days;
    int insured = 0;
    for (int d = 1; d <= month_days; ++d) {
        const char c = day_code(b.jelenlet, d);
        if (c != 'K' && c != ' ') ++insured;
    }
    const Decimal c(insured), l(month_days);
    // A January leaver who is a company member: twice the minimum wage, in thirtieths.
    if (e.tarsasvall && in.rules.year.leavers_2009) {
        const Decimal twice = in.rules.settings.minimalber * f.min_base_factor;
        b.minjara = insured < month_days ? round0(twice / f.member_month_days * c) : round0(twice);
        return;
    }
    if (e.tarsasvall) {
        const Decimal& days = f.member_month_days;
        if (insured < month_days)
            b.minjara = days.is_zero() ? Decimal() : round0(e.tevjelljov / days * c);
        else
            b.minjara = round0(e.tevjelljov);
        return;
    }
    // Twice the minimum wage at a full week, scaled to the weekly hours and in a part month to
    // the insured days; evaluated from left to right, rounded once.
    if (f.full_week_hours.is_zero()) {
        b.minjara = 0;
        return;
    }
    const Decimal full = in.rules.settings.minimalber * f.min_base_factor / f.full_week_hours * Decimal(e.hetiora);
    b.minjara = insured < month_days ? round0(full / l * c) : round0(full);
}

void pay_items(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Decimal& wage = m.w.alapber;
    Decimal day_rate;
    const Decimal off = b.nemtnap + b.fizunnepn + b.fizigtavn;
    if (casual(in)) {
        // A casual worker: the rate by the day or as it stands; no day rate for the rest.
        b.alapber = e.alkmbertip == 2 ? e.alkmber * b.ledolgnap : e.alkmber;
        b.fizunnep = 0;
    } else if (e.tarsasvall) {
        const Decimal& days = in.rules.figures.member_month_days;
        day_rate = quotient(wage, days, m, out, kNoMemberDays);
        const DayPay p = day_pay(wage, day_rate, min_of(b.ledolgnap, days), off, days);
        b.alapber = p.worked;
        b.fizunnep = p.off;
        if (b.ledolgnap == Decimal(in.ctx.n7) && b.nemtnap < days) b.alapber = round0(day_rate * days);
    } else {
        day_rate = quotient(wage, Decimal(in.ctx.n7 + in.ctx.n8), m, out, kNoDays);
        const DayPay p = day_pay(wage, day_rate, b.ledolgnap, off, Decimal(in.ctx.n7 + in.ctx.n8));
        b.alapber = p.worked;
        b.fizunnep = p.off;
    }
    // The January leavers' sick-leave pay is at the fixed share of 2009.
    const Decimal& share = in.rules.year.leavers_2009 ? in.rules.figures.sick_pay_share : in.rules.settings.bszszaz;
    b.bsz = b.bszn.is_zero() || !setting_given(m, in.rules, "bszszaz", in.rules.year.leavers_2009 ? Decimal() : b.bszn)
                ? Decimal()
                : round0(day_rate * b.bszn * share / kHundred);
    minimum_base(m, in);
}

// ---- step 2: income totals, the tax base and the contribution bases ----

// The bases of the January leavers' rows of 2009 in place of the labour-market ones: the employee
// contribution, the entrepreneur's contribution deducted or borne as a cost, the employer's
// contribution, then the lines of the reduced band split off. `fb` is the larger of the minimum
// base and the income, `shortfall` what the income lacks of the minimum base.
void leavers_bases(Month& m, const Inputs& in, const Decimal& fb, const Decimal& shortfall) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const StatusFlags& st = in.status;
    const Decimal& jara = m.w.jara;
    const Decimal zero;
    b.aemepjar = b.amemepjar = b.amepjar = 0;
    const Decimal entrepreneur = !in.rules.settings.minvalljar.is_zero() ? fb : jara;
    b.alevvallj = st.levvallj ? entrepreneur : zero;
    b.aktgvallj = st.ktgvallj ? entrepreneur : zero;
    b.amvalljar = st.mvj ? jara : zero;
    b.ammvalljar = st.mvj ? shortfall : zero;
    b.amadjar = 0;
    if (st.madoijar) {
        if (e.startkar || e.startkarp || e.startkare)
            b.amadjar = max_of(fb - b.astart0 - b.astart1 - b.astart2, zero);
        else if (e.jarkedv)
            b.amadjar = max_of(fb - b.tmkedva, zero);
        else
            b.amadjar = fb;
    }
    b.astart12 = b.astart22 = b.atbebt2 = b.amadjar2 = b.alevvallj2 = b.aktgvallj2 = 0;
    y0709::reduced_lines(m, in);
}

// The tax base by the cost declaration. A declaration other than 1-3 (an older record's) is taken
// as none, and told once naming the employee, rather than leaving the base at 0.
Decimal tax_base(Month& m, const Inputs& in, Notices& out) {
    const Ber& b = m.ber;
    const Employee& e = in.emp;
    switch (e.nyktgmod) {
    case 2: return round0(b.bruttober * (kHundred - in.rules.figures.cost_share) / kHundred);
    case 3: return max_of(Decimal(), b.bruttober - e.nyktgossz);
    case 1: return b.bruttober;
    default:
        tell_once(m, out, "nyktgmod",
                  {NoticeIcon::Warning, "Figyelem!",
                   "Az alkalmazott (" + std::string(trimmed(e.nev)) + ") költségnyilatkozata (" +
                       std::to_string(e.nyktgmod) +
                       ") nem 1, 2 vagy 3: az adóalapot nyilatkozat nélkül számolom. Javítsa az alkalmazotti törzsben!"});
        return b.bruttober;
    }
}

void bases(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    Working& w = m.w;
    const Employee& e = in.emp;
    const StatusFlags& st = in.status;
    const Figures& f = in.rules.figures;
    b.rjo = b.alapber + b.fizunnep + b.bsz + b.eo1 + b.eo2 + b.eo3;
    b.kiegfiz = b.no1 + b.no2 + b.no3;
    b.bruttober = b.kiegfiz + b.rjo;
    b.ovadoalap = tax_base(m, in, out);
    b.adoakieg = no_supplement(in) ? Decimal() : szazalek(b.ovadoalap, f.tax_supplement);
    b.szjaalap = b.ovadoalap + b.adoakieg;
    w.jara = b.ovadoalap;

    const Decimal& jara = w.jara;
    const Decimal fb = max_of(b.minjara, jara);
    const Decimal shortfall = max_of(b.minjara - jara, Decimal());
    const bool minimum = e.minjara;
    const bool fee = !w.fee_box.is_zero();
    if (st.nyugjar) {
        b.anyugjar = jara;
        b.anyugjar2 = fee ? jara : Decimal();
        b.amvkiego = b.mvkiegsz.is_zero() ? Decimal() : fb;
        b.amakiego = b.makiegsz.is_zero() ? Decimal() : fb;
        b.amnyugjar = minimum ? shortfall : Decimal();
        b.amnyugjar2 = minimum && fee ? shortfall : Decimal();
    } else {
        b.anyugjar = b.anyugjar2 = b.amvkiego = b.amakiego = b.amnyugjar = b.amnyugjar2 = 0;
    }
    b.anyugjar3 = st.ebjar ? jara : Decimal();
    b.amnyugjar3 = st.ebjar && minimum ? shortfall : Decimal();
    b.anyugjar3p = st.ebjarp ? jara : Decimal();
    b.amnyugj3p = st.ebjarp ? shortfall : Decimal();
    b.aemepjar = st.mepjarulek ? jara : Decimal();
    b.amemepjar = st.mepjarulek ? shortfall : Decimal();
    b.anyugjarm = e.mnypszaz.is_zero() ? Decimal() : jara;
    if (st.tbjar) {
        Decimal base = minimum ? fb : jara;
        if (e.startkar || e.startkarp || e.startkare) {
            start_bases(m, in, out, employment_days(m, in.ctx), kNoEmployedDay, StartCap::EmployedDays);
            base = max_of(Decimal(), fb - b.astart0 - b.astart1 - b.astart2);
        } else if (e.jarkedv) {
            int q = employment_days(m, in.ctx, Date(), e.jarkedvdat);
            if (q == in.ctx.month_days) q = 30;
            b.tmkedva = round0(min_of(jara, e.jarkedvo * Decimal(q) / Decimal(30)));
            base = max_of(Decimal(), fb - b.tmkedva);
        }
        b.atbebt = b.atbebp = b.atbnyj = b.amepjar = base;
    } else {
        b.atbebt = b.atbebp = b.atbnyj = b.amepjar = 0;
    }
    b.kkbjara = st.kkbjar ? fb : Decimal();
    if (in.rules.year.leavers_2009) leavers_bases(m, in, fb, shortfall);
}

// ---- step 3: contributions ----

void contributions(Month& m, const Inputs& in, Notices&) {
    // The January leavers' contributions are those of 2009, but for the flat health contribution:
    // its days start at 0 at every run (days typed price it until the next), and the percentage
    // one stands with its flag.
    if (in.rules.year.leavers_2009) {
        y0709::contributions(m, in);
        m.ber.euhozzn = 0;
        m.ber.euhozz = in.status.ehosz ? charge_of(m, in.rules, m.w.jara, "ehoszaz") : Decimal();
        return;
    }
    Ber& b = m.ber;
    Working& w = m.w;
    const StatusFlags& st = in.status;
    const Settings& s = in.rules.settings;
    const YearToDate& y = in.ctx.earlier;
    w.nyjfhatx = y1112::yearly_ceiling(m, in);
    if (st.nyugjar) {
        b.nyugjar = szazalek(b.anyugjar, w.pension_box);
        b.nyugjar2 = szazalek(b.anyugjar2, w.fee_box);
        b.mnyugjar = szazalek(b.amnyugjar, w.pension_box);
        b.mnyugjar2 = szazalek(b.amnyugjar2, w.fee_box);
        b.mvkiego = szazalek(b.amvkiego, b.mvkiegsz);
        b.makiego = szazalek(b.amakiego, b.makiegsz);
        // The month's own bases cut to what the yearly ceiling leaves.
        const Decimal pension_left = w.nyjfhatx - y.pension_bases;
        w.pension_capped = pension_left < b.anyugjar;
        if (w.pension_capped) {
            b.anyugjar = max_of(pension_left, Decimal());
            b.nyugjar = szazalek(b.anyugjar, w.pension_box);
        }
        const Decimal fee_left = w.nyjfhatx - y.fund_bases;
        if (fee_left < b.anyugjar2) {
            b.anyugjar2 = max_of(fee_left, Decimal());
            b.nyugjar2 = szazalek(b.anyugjar2, w.fee_box);
            w.pension_capped = true;
        }
    } else {
        b.nyugjar = b.nyugjar2 = b.mnyugjar = b.mnyugjar2 = b.mvkiego = b.makiego = 0;
    }
    b.nyugjar3 = st.ebjar ? szazalek(b.anyugjar3, s.nyj3) : Decimal();
    b.mnyugjar3 = st.ebjar ? szazalek(b.amnyugjar3, s.nyj3) : Decimal();
    b.nyugjar3p = st.ebjarp ? szazalek(b.anyugjar3p, s.nyj3p) : Decimal();
    b.mnyugjar3p = st.ebjarp ? szazalek(b.amnyugj3p, s.nyj3p) : Decimal();
    b.emepjar = st.mepjarulek ? szazalek(b.aemepjar, s.mepijsz) : Decimal();
    b.memepjar = st.mepjarulek ? szazalek(b.amemepjar, s.mepijsz) : Decimal();
    voluntary_fund(m, in);
    if (st.tbjar) {
        b.tbebp = szazalek(b.atbebp, s.tbebp);
        b.tbebt = szazalek(b.atbebt, s.tbebt);
        b.tbnyj = szazalek(b.atbnyj, s.tbnyb);
        b.mepjar = szazalek(b.amepjar, s.tbmepijsz);
    } else {
        b.tbebp = b.tbebt = b.tbnyj = b.mepjar = 0;
    }
    service_days(m, in);
    if (st.ehosz) {
        b.aeuhozz = w.jara;
        b.euhozz = charge_of(m, in.rules, b.aeuhozz, "ehoszaz");
    }
    b.kkbjar = st.kkbjar ? charge_of(m, in.rules, b.kkbjara, "kkbjarsz") : Decimal();
    b.start1 = charge_of(m, in.rules, b.astart1, "start1sz");
    b.start2 = charge_of(m, in.rules, b.astart2, "start2sz");
}

// ---- step 4: the income tax ----

void tax(Month& m, const Inputs& in, Notices&) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Settings& s = in.rules.settings;
    const Figures& f = in.rules.figures;
    const YearToDate& y = in.ctx.earlier;
    const auto t = [&](const Decimal& x) { return szjaszam(in.rules.brackets, x); };
    const Decimal zero;
    Decimal T;
    if (!no_supplement(in)) {
        const int mo = in.ctx.honapx;
        const Decimal A = b.szjaalap, N = b.nyatnvj;
        const Decimal factor = (kHundred + f.tax_supplement) / kHundred;
        const Decimal R = factor * b.rjo, Q = factor * b.kiegfiz;
        const Decimal EA = y.tax_bases, ET = y.taxes, EN = y.declared, ENT = y.declared_tax;
        const Decimal twelve(12), later(12 - mo), left(13 - mo);
        const bool declared_cost = e.nyktgmod != 1;
        Decimal NT = max_of(round0(t(twelve * N) / twelve), zero);
        switch (e.szjamod) {
        case 3: {
            const Decimal& limit = f.mode3_limit;
            const Decimal J = EA + EN + A + N;
            if (!(limit < J))
                T = szazalek(A, f.low_rate);
            else if (limit < EA + EN + N)
                T = szazalek(A, f.high_rate);
            else {
                const Decimal over = J - limit;
                T = szazalek(over, f.high_rate) + szazalek(A - over, f.low_rate);
            }
            break;
        }
        case 4: T = szazalek(A, f.high_rate); break;
        case 5: T = 0; break;
        case 1: {
            NT = max_of(round0((t(later * N + EN + N) - ENT) / left), zero);
            if (!declared_cost) {
                const Decimal Y = later * (R + N) + EA + EN + R + N;
                T = max_of(round0((t(Y) - ET - ENT) / left) + round0(t(Y + Q) - ET) - round0(t(Y) - ET) - NT, zero);
            } else {
                const Decimal Y = later * (A + N) + EA + EN + A + N;
                T = max_of(round0((t(Y) - ET - ENT) / left) - NT, zero);
            }
            break;
        }
        default: {
            if (!declared_cost) {
                const Decimal Y = twelve * (R + N);
                T = max_of(round0(t(Y) / twelve) + round0(t(Y + Q)) - round0(t(Y)) - NT, zero);
            } else {
                const Decimal Y = twelve * (A + N);
                T = max_of(round0(t(Y) / twelve) - NT, zero);
            }
            break;
        }
        }
        b.nyatnvjado = NT;
    }
    // The January leavers' tax goes up to the tax base with its supplement, the others' to the income.
    T = min_of(T, in.rules.year.leavers_2009 ? b.szjaalap : b.ovadoalap);
    b.szja = T;
    // The credit: not reduced by the income (its limit is a warning at the save).
    b.adojovo = b.adojov ? min_of(min_of(s.aodjmax, szazalek(b.szjaalap, s.adojszaz)), T) : Decimal();
    T -= b.adojovo;
    if (disability_month(e, in.ctx)) {
        b.szjacsok = min_of(f.disability_amount, T);
        T -= b.szjacsok;
    }
    b.csalkedv = min_of(e.cskosszeg, T);
}

// ---- step 5: the closing step ----

void closing(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    // The January leavers: the tax on the fringe benefits at their rate, then the totals of 2009.
    if (in.rules.year.leavers_2009) {
        y2010::termjado(m, in, out);
        b.tejado = szazalek(b.atejado, in.rules.settings.tejadosz);
        y0709::totals(m, in);
        return;
    }
    m.w.levj = b.nyugjar + b.nyugjar2 + b.nyugjar3 + b.nyugjarm + b.mvkiego + b.oeho + b.nyugjar3p + b.emepjar;
    b.mlevj = b.mnyugjar + b.mnyugjar2 + b.mnyugjar3 + b.mnyugjar3p + b.memepjar;
    b.fizszja = max_of(Decimal(), b.szja - b.adojovo - b.csalkedv - b.szjacsok);
    b.nao = b.nao1 + b.nao2 + b.nao3;
    b.nnao = b.nnao1 + b.nnao2 + b.nnao3;
    y2010::termjado(m, in, out);
    b.tejado = szazalek(b.atejado, in.rules.settings.tejadosz);
    m.w.mujaro = y1112::employer_total_2011(b);
    net_pay(m, in);
}

constexpr Link kChain[] = {
    {Step::Szamfejt1, pay_items, Step::Szamfejt1a},
    {Step::Szamfejt1a, bases, Step::Szamfejt2},
    {Step::Szamfejt2, contributions, Step::Szamfejt3},
    {Step::Szamfejt3, tax, Step::Szamfejt4},
    {Step::Szamfejt4, closing, std::nullopt},
};

constexpr SettingUse kSettings[] = {
    {"nyj1"},    {"nyj2"},     {"nyj3"},    {"nyj3p"},      {"mepijsz"},   {"nyjfhat"},   {"bszszaz", true},
    {"tbnyb"},   {"tbebt"},    {"tbebp"},   {"tbmepijsz"},  {"ehoszaz", true},   {"kkbjarsz", true},  {"minimalber"},
    {"adojszaz"}, {"aodjmax"}, {"ajovfh"},  {"tejadosz"},   {"euszjhavi", true}, {"euszjnapi", true}, {"start1sz", true},
    {"start2sz", true}, {"oak1", true},    {"oak2", true},    {"oeak1", true},      {"oeak2", true},     {"ingak", true},     {"oehok", true},
};

constexpr std::string_view kFigures[] = {"ADOAKIEG", "SZJAHATAR", "SZJAALSO", "SZJAFELSO", "KIEGSOR", "FOGYOSSZ",
                                         "STARTMAXF", "STARTMAX", "TAGNAP",   "MINSZORZO", "HETIORA", "KTGHANYAD"};

bool needs(std::string_view key, const YearRules&) {
    for (std::string_view k : kFigures)
        if (k == key) return true;
    return false;
}

std::string check(const Figures& f) {
    return f.member_month_days.is_zero() || f.full_week_hours.is_zero() ? "az osztók egyike 0" : "";
}

// The START rates the rate boxes show are the settings' own.
void complete(Rules& r) {
    r.figures.start_rate1 = r.settings.start1sz;
    r.figures.start_rate2 = r.settings.start2sz;
}

// ---- the January leavers ----

// The settings of 2009 the leavers' month reads; as in the year's own form, a blank dividend or
// rental rate stops the opening rather than tax a typed income at 0.
constexpr SettingUse kLeaverSettings[] = {
    {"nyj1"},    {"nyj2"},     {"nyj3"},     {"nyj3p"},   {"mvj"},        {"valljar"},   {"minvalljar"}, {"nyjfhat"},
    {"tbnyb"},   {"tbebt"},    {"tbebp"},    {"madoi"},   {"ehonap", true},     {"ehomax"},    {"ehoszaz", true},    {"kkbjarsz", true},
    {"minimalber"}, {"adojszaz"}, {"aodjmax"}, {"ajovfh"}, {"euszjhavi", true}, {"euszjnapi", true}, {"start1sz", true},  {"start2sz", true},
    {"oak1", true},    {"oak2", true},     {"oeak1", true},    {"oeak2", true},   {"ingak", true},      {"oehok", true},
};

// The 2009 figures of their contributions: the sick-leave share, the reduced band and its rates.
constexpr Decimal Figures::* kLeaverFigures[] = {&Figures::sick_pay_share, &Figures::july_cap,
                                                 &Figures::july_entrepreneur, &Figures::july_health,
                                                 &Figures::july_employer, &Figures::july_start1,
                                                 &Figures::july_start2};

bool leaver_needs(std::string_view key, const YearRules& y) { return key == "KILTEJADO" || needs(key, y); }

// The fringe-benefit tax at the leavers' fixed rate (the settings of 2009 have none).
void leaver_complete(Rules& r) {
    complete(r);
    r.settings.tejadosz = r.figures.leavers_fringe_rate;
}

}  // namespace

bool no_supplement(const Inputs& in) {
    // Compared as text, as the declaration rows are: "369" and above, and any longer code after "368".
    const std::string row = std::to_string(in.rules.figures.no_supplement_row.to_int64().value_or(0));
    return std::string(trimmed(in.emp.ovassz)) > row;
}

}  // namespace y2010

const Generation& generation_2010() {
    static const Generation g{
        .name = "2010",
        .chain = y2010::kChain,
        .entry = y0406::tax_entry,
        .entries = y2010::entries,
        .leave = y2010::leave,
        .open_new = y2010::open_new,
        .open_stored = y2010::open_stored,
        .settings = y2010::kSettings,
        .settings_form_edits = true,
        .family_table = false,
        .needs_figure = y2010::needs,
        .check_figures = y2010::check,
        .complete = y2010::complete,
        .bracket_table = true,
    };
    return g;
}

const Generation& generation_2010_leavers() {
    static const Generation g = [] {
        Generation l = generation_2010();
        l.name = "2010_1";
        l.settings = y2010::kLeaverSettings;
        l.needs_figure = y2010::leaver_needs;
        l.complete = y2010::leaver_complete;
        l.settings_table = "berbea09";
        l.checked_brackets = "szjas0907";
        l.contribution_year = 2009;
        l.contribution_figures = y2010::kLeaverFigures;
        return l;
    }();
    return g;
}

}  // namespace vexo::payroll
