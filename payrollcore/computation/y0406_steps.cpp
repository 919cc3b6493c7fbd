// The chain of 2004-2006 and its generation.
//
//   szamfejt1 → szamfejt1a → szamfejt2 → szamfejt3 → szamfejt4

#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/steps.h"
#include "payrollcore/computation/y0406.h"
#include "payrollcore/computation/y0406_internal.h"

namespace vexo::payroll {

using namespace detail;

namespace y0406 {

namespace {

constexpr std::string_view kNoMemberDays = "A társas vállalkozó napi bérének osztója 0 a bérszabályokban: a napi bér 0.";
constexpr std::string_view kNoEmployedDay =
    "A hónapban nincs foglalkoztatási nap: a START kártya járulékalapjai 0-k.";
constexpr std::string_view kNoWeek = "A teljes heti óraszám 0 a bérszabályokban: az EHO és a minimum járulékalap 0.";

bool code_in(char c, std::string_view codes) { return codes.find(c) != std::string_view::npos; }

// Days 1..L whose code is not one of `codes` (blank counted as `codes` says).
int days_without(const Month& m, const MonthContext& ctx, std::string_view codes) {
    int n = 0;
    const std::string& a = m.ber.jelenlet;
    for (int d = 1; d <= ctx.month_days; ++d) {
        const char c = static_cast<size_t>(d) <= a.size() ? a[size_t(d - 1)] : ' ';
        if (!code_in(c, codes)) ++n;
    }
    return n;
}

// ---- stage 1: the pay of the days ----

void pay_items(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Decimal& wage = m.w.alapber;
    Decimal rate;
    const Decimal off = b.nemtnap + b.fizunnepn + b.fizigtavn;
    if (e.tarsasvall) {
        const Decimal& days = in.rules.figures.member_month_days;
        rate = quotient(wage, days, m, out, kNoMemberDays);
        const DayPay p = day_pay(wage, rate, min_of(b.ledolgnap, days), off, days);
        b.alapber = p.worked;
        b.fizunnep = p.off;
        // Every day of the month worked: the whole base wage, whatever the month's length.
        if (b.nemtnap < days && b.ledolgnap == Decimal(in.ctx.n7)) b.alapber = round0(rate * days);
    } else {
        rate = quotient(wage, Decimal(in.ctx.n7 + in.ctx.n8), m, out, kNoDays);
        const DayPay p = day_pay(wage, rate, b.ledolgnap, off, Decimal(in.ctx.n7 + in.ctx.n8));
        b.alapber = p.worked;
        b.fizunnep = p.off;
    }
    b.bsz = !setting_given(m, in.rules, "bszszaz", b.bszn) ? Decimal() : round0(rate * b.bszn * in.rules.settings.bszszaz / Decimal(100));
    // The minimum contribution base (2006, from September, for an employee subject to it).
    b.minjara = 0;
    if (september(in) && e.minjara) {
        const Figures& f = in.rules.figures;
        const Decimal monthly =
            quotient(in.rules.settings.minimalber * f.min_base_wages * hours(in), f.full_week_hours, m, out, kNoWeek);
        const int c = days_without(m, in.ctx, "TNH ");
        const int L = in.ctx.month_days;
        if (c == L)
            b.minjara = round0(monthly);
        else
            b.minjara = round0(monthly / Decimal(e.tarsasvall ? 30 : L) * Decimal(c));
    }
}

// ---- stage 2: income totals and bases ----

// The START bases: the capped base split by the days of the card's two periods.
void start_bases(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Figures& f = in.rules.figures;
    const MonthContext& ctx = in.ctx;
    const int L = ctx.month_days;
    Decimal cap = minimum_wage(in) * (e.vegzett == 3 ? f.start_cap_high : f.start_cap);
    int D = employment_days(m, ctx);
    // An empty end lies before every date: its period has no day; every date is after an empty
    // end of the first period.
    int d1 = employment_days(m, ctx, e.startkez, e.start1kat);
    const Date after1 = e.start1kat.is_empty() ? Date() : e.start1kat.add_days(1);
    int d2 = employment_days(m, ctx, after1, e.start2kat);
    if (D == L) D = 30;
    cap = round0(cap / Decimal(30) * Decimal(D));
    if (d1 == L) d1 = 30;
    if (d2 == L) d2 = 30;
    if (d1 + d2 > 30) d2 = 30 - d1;
    if (ctx.honapx == 2) {
        if (L <= d1) d1 = 30;
        if (L == d1 + d2 && d2 > 0) d2 = 30 - d1;
    }
    const Decimal base = min_of(cap, m.w.jara);
    b.astart1 = prorated(base, Decimal(d1), Decimal(D), m, out, kNoEmployedDay);
    b.astart2 = prorated(base, Decimal(d2), Decimal(D), m, out, kNoEmployedDay);
}

void bases(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const StatusFlags& st = in.status;
    const bool sep = september(in);
    b.rjo = b.alapber + b.fizunnep + b.bsz + b.eo1 + b.eo2 + b.eo3;
    b.kiegfiz = b.no1 + b.no2 + b.no3;
    b.bruttober = b.rjo + b.kiegfiz;
    b.szjaalap = round0(b.bruttober * e.szjaalszaz / Decimal(100));
    const Decimal jara = b.szjaalap;
    m.w.jara = jara;
    const Decimal larger = max_of(b.minjara, jara);
    const bool shortfall_applies = sep && e.minjara;
    const Decimal shortfall = shortfall_applies ? max_of(Decimal(), b.minjara - jara) : Decimal();
    const bool fund = !fund_rate(in).is_zero();
    // The pension group.
    if (st.nyugjar) {
        b.anyugjar = jara;
        b.anyugjar2 = fund ? jara : Decimal();
        b.amvkiego = b.mvkiegsz.is_zero() ? Decimal() : larger;
        b.amakiego = b.makiegsz.is_zero() ? Decimal() : larger;
        b.amnyugjar = shortfall;
        b.amnyugjar2 = fund ? shortfall : Decimal();
    } else {
        b.anyugjar = b.anyugjar2 = b.amvkiego = b.amakiego = b.amnyugjar = b.amnyugjar2 = 0;
    }
    // Health in kind; in cash from September.
    b.anyugjar3 = st.ebjar ? jara : Decimal();
    b.amnyugjar3 = st.ebjar ? shortfall : Decimal();
    b.anyugjar3p = st.ebjarp && sep ? jara : Decimal();
    b.amnyugj3p = st.ebjarp && sep ? shortfall : Decimal();
    // The entrepreneur's contribution, deducted or borne by the employer.
    const Decimal entrepreneur = in.rules.settings.minvalljar.is_zero() ? jara : larger;
    b.alevvallj = st.levvallj ? entrepreneur : Decimal();
    b.aktgvallj = st.ktgvallj ? entrepreneur : Decimal();
    // The employee contribution: sick-leave pay bears none.
    b.amvalljar = st.mvj ? jara - b.bsz : Decimal();
    b.anyugjarm = e.mnypszaz.is_zero() ? Decimal() : jara;
    // The employer's insurance.
    if (st.tbjar) {
        Decimal base;
        if (e.startkar) {
            start_bases(m, in, out);
            base = max_of(Decimal(), larger - b.astart1 - b.astart2);
        } else {
            base = sep && e.minjara ? larger : jara;
        }
        if (sep) {
            b.atbebt = b.atbebp = b.atbnyj = base;
        } else {
            b.atbeb = b.atbnyj = base;
        }
    } else {
        b.atbeb = b.atbebt = b.atbebp = b.atbnyj = 0;
    }
    b.aebjar = st.baleseti ? jara : Decimal();
    b.aeuszj = st.euszolgj && sep ? jara : Decimal();
    if (st.madoijar)
        b.amadjar = e.startkar ? max_of(Decimal(), jara - b.astart1 - b.astart2) : jara;
    else
        b.amadjar = 0;
}

// ---- stage 3: contributions ----

// A base cut to what the year's ceiling leaves after the earlier months' bases, and its
// contribution from the base so cut (the base the pension authority is told is the ceiling's
// own, never one worked back from a rounded amount). True when it was cut.
bool cap_to(Decimal& amount, Decimal& base, const Decimal& ceiling, const Decimal& so_far, const Decimal& rate) {
    const Decimal left = ceiling - so_far;
    if (!(left < base)) return false;
    base = max_of(Decimal(), left);
    amount = szazalek(base, rate);
    return true;
}

void contributions(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    Working& w = m.w;
    const StatusFlags& st = in.status;
    const Settings& s = in.rules.settings;
    const YearToDate& y = in.ctx.earlier;
    const bool sep = september(in);
    w.nyjfhatx = yearly_ceiling(m, in);
    const Decimal prate = pension_rate(in), frate = fund_rate(in);
    if (st.nyugjar) {
        b.nyugjar = szazalek(b.anyugjar, prate);
        b.nyugjar2 = szazalek(b.anyugjar2, frate);
        b.mnyugjar = szazalek(b.amnyugjar, prate);
        b.mnyugjar2 = szazalek(b.amnyugjar2, frate);
        b.mvkiego = szazalek(b.amvkiego, b.mvkiegsz);
        b.makiego = szazalek(b.amakiego, b.makiegsz);
        w.pension_capped = cap_to(b.nyugjar, b.anyugjar, w.nyjfhatx, y.ceiling_bases, prate);
        w.fund_capped = cap_to(b.nyugjar2, b.anyugjar2, w.nyjfhatx, y.ceiling_fund_bases, frate);
    } else {
        b.nyugjar = b.nyugjar2 = b.mvkiego = b.makiego = 0;
        w.pension_capped = w.fund_capped = false;
    }
    b.nyugjar3 = st.ebjar ? szazalek(b.anyugjar3, s.nyj3) : Decimal();
    b.mnyugjar3 = st.ebjar ? szazalek(b.amnyugjar3, s.nyj3) : Decimal();
    b.nyugjar3p = st.ebjarp ? szazalek(b.anyugjar3p, s.nyj3p) : Decimal();
    b.mnyugjar3p = st.ebjarp ? szazalek(b.amnyugj3p, s.nyj3p) : Decimal();
    b.levvalljar = st.levvallj ? szazalek(b.alevvallj, s.valljar) : Decimal();
    b.ktgvalljar = st.ktgvallj ? szazalek(b.aktgvallj, s.valljar) : Decimal();
    b.mvalljar = st.mvj ? szazalek(b.amvalljar, s.mvj) : Decimal();
    voluntary_fund(m, in);
    if (st.tbjar) {
        if (sep) {
            b.tbebp = szazalek(b.atbebp, s.tbebp);
            b.tbebt = szazalek(b.atbebt, s.tbebt);
        } else {
            b.tbeb = szazalek(b.atbeb, s.tbeb);
        }
        b.tbnyj = szazalek(b.atbnyj, s.tbnyb);
    } else {
        b.tbeb = b.tbebt = b.tbebp = b.tbnyj = 0;
    }
    // The accident and the health-service contributions only for a status with their flag.
    b.ebjar = st.baleseti ? charge_of(m, in.rules, b.aebjar, "bj") : Decimal();
    b.euszj = st.euszolgj ? charge_of(m, in.rules, b.aeuszj, "euszolgjar") : Decimal();
    // EHO: the flat days, or the percentage in their place.
    b.euhozzn = 0;
    b.euhozz = 0;
    if (st.eho) {
        b.euhozzn = Decimal(eho_days(m, in));
        eho_rule(m, in);
    }
    if (st.ehosz) b.euhozz = charge_of(m, in.rules, m.w.jara, "ehoszaz");
    b.madjar = st.madoijar ? szazalek(b.amadjar, s.madoi) : Decimal();
    b.start1 = charge_of(m, in.rules, b.astart1, "start1sz");
    b.start2 = charge_of(m, in.rules, b.astart2, "start2sz");
}

// ---- stage 4: the income tax ----

void tax(Month& m, const Inputs& in, Notices&) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Settings& s = in.rules.settings;
    const std::vector<Bracket>& t = in.rules.brackets;
    const YearToDate& y = in.ctx.earlier;
    // To 2005 the tax is projected on the gross pay, from 2006 on the share of it that is the base.
    const bool on_gross = before_2006(in);
    const Decimal R = on_gross ? b.rjo : round0(b.rjo * e.szjaalszaz / Decimal(100));
    const Decimal K = on_gross ? b.kiegfiz : round0(b.kiegfiz * e.szjaalszaz / Decimal(100));
    const Decimal earlier = on_gross ? y.gross : y.tax_bases;
    auto T = [&](const Decimal& base) { return szjaszam(t, base); };
    Decimal month_tax;
    if (e.szjamod == 3) {
        month_tax = on_gross ? round0(b.bruttober * e.szjaalszaz / Decimal(100) * e.szjaszaz / Decimal(100))
                             : szazalek(b.szjaalap, e.szjaszaz);
    } else if (e.szjamod == 1) {
        const Decimal left = Decimal(13 - in.ctx.honapx);
        const Decimal P = earlier + R * left;
        const Decimal share = round0((T(P) - y.taxes) / left);
        const Decimal extra = round0(T(P + K) - y.taxes) - round0(T(P) - y.taxes);
        month_tax = max_of(Decimal(), share + extra);
    } else {
        const Decimal P = Decimal(12) * R;
        const Decimal share = round0(T(P) / Decimal(12));
        const Decimal extra = round0(T(P + K)) - round0(T(P));
        month_tax = max_of(Decimal(), share + extra);
    }
    b.szja = month_tax;
    Decimal left = month_tax;
    const Decimal credit_base = szazalek(b.bruttober, s.adojszaz);
    b.adojovo = b.adojov ? min_of(min_of(s.aodjmax, credit_base), left) : Decimal();
    left -= b.adojovo;
    b.kadojovo = b.kadojov ? min_of(min_of(s.kaodjmax, credit_base), left) : Decimal();
    left -= b.kadojovo;
    b.mnyj25 = min_of(charge_of(m, in.rules, b.mvkiego, "magannyak"), left);
    left -= b.mnyj25;
    // To 2005 a share of the voluntary fund payment reduces the tax.
    if (before_2006(in)) {
        b.nyj25 = min_of(charge_of(m, in.rules, b.nyugjarm, "onknyak"), left);
        left -= b.nyj25;
    }
    family_allowance(m, in, left);
}

// ---- stage 5: totals and net pay ----

void closing(Month& m, const Inputs& in, Notices&) {
    Ber& b = m.ber;
    Working& w = m.w;
    w.levj = employee_total(b);
    b.mlevj = b.mnyugjar + b.mnyugjar2 + b.mnyugjar3 + b.mnyugjar3p;
    const Decimal fund_reduction = before_2006(in) ? b.nyj25 : Decimal();
    b.fizszja =
        max_of(Decimal(), b.szja - fund_reduction - b.adojovo - b.kadojovo - b.csalkedv - b.mnyj25 - b.szjacsok);
    w.mujaro = employer_total(b);
    b.nao = b.nao1 + b.nao2 + b.nao3;
    b.nnao = b.nnao1 + b.nnao2 + b.nnao3;
    const Decimal N = b.bruttober - w.levj - b.fizszja;
    if (!w.lesz1.is_zero()) b.leo1 = szazalek(N, w.lesz1);
    if (!w.lesz2.is_zero()) b.leo2 = szazalek(N, w.lesz2);
    b.elev = b.leo1 + b.leo2 + b.leo3;
    const Decimal separate_taxes = b.oado1 + b.oado2 + b.oado3 + b.oeado1 + b.oeado2 + b.ingado;
    b.kifiz = N + b.nao - b.elev + b.oa1 + b.oa2 + b.oa3 + b.oea1 + b.oea2 + b.inga - separate_taxes;
    b.osszeslev = w.levj + b.fizszja + b.elev + separate_taxes;
    payout(m, in);
}

constexpr Link kChain[] = {
    {Step::Szamfejt1, pay_items, Step::Szamfejt1a},   {Step::Szamfejt1a, bases, Step::Szamfejt2},
    {Step::Szamfejt2, contributions, Step::Szamfejt3}, {Step::Szamfejt3, tax, Step::Szamfejt4},
    {Step::Szamfejt4, closing, std::nullopt},
};

// ---- what the loader reads ----

constexpr SettingUse kSettings2006[] = {
    {"nyj1"},      {"nyj2"},       {"nyj3"},     {"nyj3p"},    {"mvj"},      {"valljar"},    {"minvalljar", true},
    {"tbeb"},      {"tbebt"},      {"tbebp"},    {"tbnyb"},    {"bj", true}, {"euszolgjar", true}, {"ehonap", true},
    {"ehomax"},    {"ehoszaz", true},    {"madoi"},    {"nyjfhat"},  {"bszszaz", true},  {"maxbsz"},     {"minimalber"},
    {"start1sz", true},  {"start2sz", true},   {"adojszaz"}, {"aodjmax"},  {"kaodjmax"}, {"ajovfh"},     {"kajovfh"},
    {"magannyak", true}, {"oak1", true}, {"oak2", true}, {"oak3", true}, {"oeak1", true}, {"oeak2", true},
    {"ingak", true}, {"oehok", true},
};

constexpr std::string_view kFigures2006[] = {"TAGNAP", "STARTMAX", "STARTMAXF", "HETIORA", "EHOMINORA", "MINJARALAP"};

bool needs(std::string_view key, const YearRules&) {
    for (std::string_view k : kFigures2006)
        if (k == key) return true;
    return false;
}

std::string check(const Figures& f) {
    if (f.member_month_days.is_zero() || f.full_week_hours.is_zero()) return "az osztók egyike 0";
    if (f.full_week_hours < f.eho_min_hours) return "az EHO legkisebb heti óraszáma a teljes hét fölött van";
    return "";
}

// ---- 2004-2005: what the loader reads ----

constexpr SettingUse kSettings2004[] = {
    {"nyj1"},     {"nyj2"},     {"nyj3"},    {"mvj"},      {"valljar"},  {"tbeb"},     {"tbnyb"},
    {"bj", true}, {"ehonap", true},   {"ehomax"},  {"ehoszaz", true},  {"madoi"},    {"nyjfhat"},  {"bszszaz", true},
    {"maxbsz"},   {"miniber"},  {"start1sz", true}, {"start2sz", true}, {"adojszaz"}, {"aodjmax"}, {"kaodjmax"},
    {"ajovfh"},   {"kajovfh"},  {"magannyak", true}, {"onknyak", true}, {"oak1", true}, {"oak2", true}, {"oeak1", true},
    {"ingak", true},
};

// The company member's days and the START caps; 2005 also the EHO's hours.
bool needs_2004(std::string_view key, const YearRules& year) {
    if (key == "TAGNAP" || key == "STARTMAX" || key == "STARTMAXF") return true;
    return year.eho_by_hours && (key == "HETIORA" || key == "EHOMINORA");
}

std::string check_2004(const Figures& f) {
    if (f.member_month_days.is_zero()) return "az osztók egyike 0";
    if (!f.full_week_hours.is_zero() && f.full_week_hours < f.eho_min_hours)
        return "az EHO legkisebb heti óraszáma a teljes hét fölött van";
    return "";
}

}  // namespace

void family_allowance(Month& m, const Inputs& in, const Decimal& left) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const int n = e.eltszama;
    const size_t row = (n >= 1 && n <= 3) ? size_t(n - 1) : 2;
    // A row not given yet gives no allowance: the month names it and is not saved.
    if ((e.csalkedv == 1 || e.csalkedv == 2) && n > 0 && !family_row_given(m, in.rules, row)) {
        b.csalkedv = 0;
        return;
    }
    const Decimal per_child = row < in.rules.family.size() ? in.rules.family[row].cskedv : Decimal();
    if (e.csalkedv == 1)
        b.csalkedv = min_of(per_child * Decimal(n), left);
    else if (e.csalkedv == 2)
        b.csalkedv = min_of(per_child / Decimal(2) * Decimal(n), left);
    else if (e.csalkedv == 3)
        b.csalkedv = 0;
    // Rounded where formed: a half allowance of an odd amount is no fraction of a forint.
    b.csalkedv = max_of(Decimal(), round0(b.csalkedv));
}

Step tax_entry(Step s, const YearRules&) {
    switch (s) {
    case Step::Szamfejt2a:
    case Step::Szjaszamfejt1:
    case Step::Szjaszamfejt2:
    case Step::Csaljarkedv: return Step::Szamfejt3;
    default: return s;
    }
}

Decimal yearly_ceiling(const Month& m, const Inputs& in) {
    const auto [from, to] = insured_span(in.emp, in.ctx);
    const int days = to.julian() - from.julian() + 1 - earlier_absent(in) - month_tnh(m.ber);
    return in.rules.settings.nyjfhat * Decimal(days);
}

CeilingInput ceiling_input(const Month& m, const Inputs& in) {
    return ceiling_input_of(m, in, earlier_absent(in) + month_tnh(m.ber));
}

void eho_rule(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    const Settings& s = in.rules.settings;
    const Figures& f = in.rules.figures;
    const Decimal L(in.ctx.month_days);
    if (L < b.euhozzn) b.euhozzn = L;
    // Scaled by the weekly hours (2005-2006); 2004 charges the full amount.
    Decimal share(1);
    if (in.rules.year.eho_by_hours) {
        const Decimal h = max_of(f.eho_min_hours, hours(in));
        share = f.full_week_hours.is_zero() ? Decimal() : min_of(h, f.full_week_hours) / f.full_week_hours;
    }
    if (b.euhozzn.is_zero())
        b.euhozz = 0;
    else if (b.euhozzn == L)
        b.euhozz = setting_given(m, in.rules, "ehomax", b.euhozzn) ? round0(s.ehomax * share) : Decimal();
    else
        b.euhozz = setting_given(m, in.rules, "ehonap", b.euhozzn) ? round0(s.ehonap * share * b.euhozzn) : Decimal();
}

}  // namespace y0406

const Generation& generation_2004_2006() {
    static const Generation g{
        .name = "2004-2006",
        .chain = y0406::kChain,
        .entry = y0406::tax_entry,
        .entries = y0406::entries,
        .leave = y0406::leave,
        .open_new = y0406::open_new,
        .open_stored = y0406::open_stored,
        .settings = y0406::kSettings2006,
        .settings_form_edits = true,
        .family_table = true,
        .needs_figure = y0406::needs,
        .check_figures = y0406::check,
        .bracket_table = true,
    };
    return g;
}

const Generation& generation_2004_2005() {
    static const Generation g = [] {
        Generation x = generation_2004_2006();
        x.name = "2004-2005";
        x.settings = y0406::kSettings2004;
        x.needs_figure = y0406::needs_2004;
        x.check_figures = y0406::check_2004;
        return x;
    }();
    return g;
}

}  // namespace vexo::payroll
