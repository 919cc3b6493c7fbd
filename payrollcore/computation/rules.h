#pragma once
// The rules of one payroll year as plain values: the year's settings record (`berbeall`),
// its family-allowance rows (`csalkedv`) and the figures the computation fixes for the year
// (rates, caps, factors, allowance types), which come from the program's own table
// `berszabaly`. Nothing here reads a table: the loader (payrollcore/loader/loader.h) fills these
// structs once per opening, tests build them by hand.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payrollcore/settings/core.h"
#include "platform/core/decimal.h"

namespace vexo::payroll {

// The fields of the year's settings record that the computation reads. Rates are stored as
// the percentage itself (10 means 10 %), amounts in whole forints.
// Which of them a year reads is its generation's (generation.h).
#define VEXO_PAYROLL_SETTINGS(X)                                                                             \
    X(nyj1) X(nyj2) X(nyj3) X(nyj3p) X(mepijsz) X(ehoszaz) X(kkbjarsz) X(szkj) X(euszjnapi) X(euszjhavi)     \
    X(katao1) X(katao2) X(minimalber) X(garbermin) X(tejadosz) X(oak1) X(oeak1) X(oehok) X(oak2) X(oeak2)     \
    X(ingak) X(nyjfhat)                                                                                      \
    /* the employer's contributions and the START rates of 2011, the tax credit, the sick-leave pay */      \
    X(tbnyb) X(tbebt) X(tbebp) X(tbmepijsz) X(start1sz) X(start2sz) X(adojszaz) X(aodjmax) X(ajovfh) X(bszszaz) \
    /* 2004-2006 (minvalljar is a logical field: 1 when set) */                                         \
    X(mvj) X(valljar) X(minvalljar) X(tbeb) X(bj) X(euszolgjar) X(ehonap) X(ehomax) X(madoi) X(kaodjmax)    \
    X(magannyak) X(maxbsz) X(kajovfh) X(oak3)                                                            \
    /* 2001-2003 */ X(tbszaz) \
    /* 2007-2009 */ X(kulonadosz) \
    /* 2004-2005: the minimum wage and the voluntary fund's tax reduction */ X(miniber) X(onknyak)

struct Settings {
#define X(f) Decimal f;
    VEXO_PAYROLL_SETTINGS(X)
#undef X
    // A field by its name; nullptr for a name the settings do not hold.
    const Decimal* field(std::string_view name) const;
    Decimal* field(std::string_view name) { return const_cast<Decimal*>(std::as_const(*this).field(name)); }
};

// How the cap of an allowance type's base is formed.
enum class CapKind {
    MinimumWage,  // cap × the year's minimum wage
    WeeklyHours,  // the cap prorated by the weekly hours, in full at the full week
    Fixed,        // the cap itself, in forints
};

// One social-contribution-tax allowance type (`szakedvtip` of the employee).
struct AllowanceType {
    std::string kod;
    Decimal rate;        // per cent of the base
    CapKind cap_kind = CapKind::Fixed;
    Decimal cap;
    // The rate that applies once `days` (or `days_extra` for the 3+2-year case) have passed
    // since the start of the type period; 0 days: the rate never changes.
    Decimal later_rate;
    int days = 0;
    int days_extra = 0;
    // Whether the vocational training base is lowered by the allowance base: 0 never,
    // 1 always, 2 only while the full rate applies.
    int lowers_vocational = 0;
};

// The figures the computation of a year fixes. Rates and shares in per cent; factors and
// divisors as plain numbers; amounts in forints; days as counts. Each comes from a row of
// `berszabaly` (key in the comment); a member the year does not use stays 0.
#define VEXO_PAYROLL_FIGURES(X)                                                                     \
    X(min_base_divisor, "MINOSZTO")   /* days of the prorated minimum base */                    \
    X(health_min_factor, "EBMINSZ")   /* minimum of the health and labour-market bases */        \
    X(sct_min_factor, "SZOCMINSZ")    /* minimum of the social contribution tax bases */          \
    X(start_cap_high, "STARTMAXF")    /* START cap: higher education, PLUSZ, EXTRA */             \
    X(start_cap, "STARTMAX")          /* START cap otherwise */                                   \
    X(bonus_cap, "BONUSZMAX")         /* START BÓNUSZ cap */                                      \
    X(bridge_cap, "KARHIDMAX")        /* career-bridge cap */                                     \
    X(eva_vocational, "EVASZKMIN")    /* vocational training base of an EVA taxpayer */          \
    X(sct_rate, "SZOCADO")            /* social contribution tax */                               \
    X(start_rate0, "START0")          /* "Start kedv. 1:" */                                      \
    X(start_rate1, "START1")          /* "Start kedv. 2:" */                                      \
    X(start_rate2, "START2")          /* "Start kedv. 3:" */                                      \
    X(bridge_rate, "KARHID")          /* career-bridge allowance */                               \
    X(full_week_hours, "HETIORA")     /* weekly hours of a full-time week */                      \
    X(hour_divisor, "ORAOSZTO")       /* monthly hours of a full-time month */                    \
    X(week_days, "HETINAP")           /* working days of a week */                                \
    X(sick_pay_share, "BETEGSZ")      /* sick-leave pay, per cent of the absence fee */           \
    X(family_contribution, "CSJKEDV") /* family contribution allowance, per cent of the rest */  \
    X(member_cap_share, "CSJTARS")    /* its cap for a company member, per cent of gross pay */   \
    X(advance_rate, "SZJA")           /* income tax advance */                                    \
    X(disability_share, "FOGYSZAZ")   /* disability allowance, per cent of the minimum wage */   \
    X(disability_amount, "FOGYOSSZ")  /* disability allowance, a fixed amount */                  \
    X(fringe_supplement, "TEJKIEG")   /* tax-base supplement of the benefits */                   \
    X(fringe_health_base, "TEJEHOALAP") /* health contribution base, per cent of the benefits */  \
    X(fringe_health1, "TEJEHO1")      /* first health contribution on benefits */                 \
    X(fringe_health2, "TEJEHO2")      /* second health contribution on benefits */                \
    X(converted_advance_tax, "OVOEADO") /* tax paid on an advance turned into dividend */        \
    X(preservation_limit, "MEGORZHAT")  /* net-wage preservation: base of the full allowance */  \
    X(preservation_rate, "MEGORZSZ")    /* its rate up to the limit */                            \
    X(preservation_taper, "MEGORZCSOK") /* its reduction, per cent of the base above the limit */ \
    X(compensation_days, "KOMPNAP")     /* compensation: reference days below this count */       \
    X(compensation_last_month, "KOMPHOIG") /* compensation: last month of the year it applies */ \
    X(member_month_days, "TAGNAP")      /* a company member's day rate: the base over these days */ \
    X(later_pricing_month, "ARHOTOL")   /* first month of the year's later pricing (2013) */        \
    X(tax_supplement, "ADOAKIEG")       /* tax-base supplement, per cent of the tax base */          \
    X(supplement_limit, "KIEGHATAR")    /* yearly income above which the supplement applies (2012) */ \
    X(credit_factor, "JOVAIRSZ")        /* the tax credit's cap over the wage part of the income */  \
    X(jobseeker_rate, "TARTOS")         /* long-term job-seeker allowance */                         \
    X(parttime_rate, "RESZM")           /* part-time employment allowance */                         \
    X(parttime_cap, "RESZMMAX")         /* its cap, in minimum wages */                              \
    X(rehab_rate, "REHAB")              /* rehabilitation-card allowance */                          \
    X(rehab_cap, "REHABMAX")            /* its cap, in minimum wages */                              \
    /* 2004-2006 */                                                                                   \
    X(eho_min_hours, "EHOMINORA")       /* the flat health contribution's least weekly hours */      \
    X(min_base_wages, "MINJARALAP")     /* the minimum contribution base, in minimum wages (2006) */ \
    /* 2001-2003 */                                                                                   \
    X(pension_reduction, "NYJCSOKK")    /* the share of the pension contributions that reduces the tax */ \
    /* 2010 */                                                                                      \
    X(mode3_limit, "SZJAHATAR")         /* tax mode 3: the yearly base taxed at the lower rate */    \
    X(low_rate, "SZJAALSO")             /* its lower rate */                                         \
    X(high_rate, "SZJAFELSO")           /* its higher rate (and the rate of tax mode 4) */           \
    X(no_supplement_row, "KIEGSOR")     /* the declaration row above which no supplement is due */   \
    X(min_base_factor, "MINSZORZO")     /* the minimum base in minimum wages at a full week */       \
    X(cost_share, "KTGHANYAD")          /* the cost share of cost declaration 2, per cent */ \
    /* 2007-2009 */                                                                                 \
    X(minimum_base_factor, "MINJARSZ")  /* the minimum contribution base, in minimum wages */       \
    X(july_cap, "JULMAX")               /* 2009 from July: the base of the reduced-rate lines, forints */ \
    X(july_month, "JULHOTOL")           /* first month of the reduced-rate lines */                      \
    X(july_leave_day, "JULKILEP")       /* an exit on or before this day of that month: no lines */      \
    X(july_entrepreneur, "VALLJ2")      /* reduced entrepreneur's contribution */                        \
    X(july_health, "TBEBT2")            /* reduced employer's health insurance in kind */               \
    X(july_employer, "MADJ2")           /* reduced employer's contribution */                            \
    X(july_start1, "START12")           /* reduced START rate, first period */                           \
    X(july_start2, "START22")           /* reduced START rate, second period */                          \
    X(dividend_health2, "OEHO05")       /* the second health contribution on dividends (2007) */        \
    X(service_rate_q1, "EUSZJ1")        /* health-service percentage, January to March (2007) */        \
    X(service_rate_later, "EUSZJ2")     /* health-service percentage from April (2007) */          \
    /* 2010 January leavers */                                                                       \
    X(leavers_fringe_rate, "KILTEJADO") /* the tax on fringe benefits of their form, per cent */

struct Figures {
#define X(member, key) Decimal member;
    VEXO_PAYROLL_FIGURES(X)
#undef X
    // Supplements of the time-tracking lines by pay title ("P1" .. "MP"), per cent.
    std::map<std::string, Decimal, std::less<>> supplements;
    // Social contribution tax allowance types by code; a code without a row gives no allowance.
    std::map<std::string, AllowanceType, std::less<>> types;

    const AllowanceType* type(std::string_view code) const;
};

struct Generation;

// The small differences between the years that one frame serves. A year belongs to a
// generation (generation.h), whose module holds the chain's bodies, the form's entries and what
// an opening reads; the switches below are the differences inside a generation.
struct YearRules {
    int year = 0;
    const Generation* generation = nullptr;
    // The form's wage box: a field of the income lines ("besorber"), or the employee's base wage
    // held as a working value ("alapber" in 2013, "alkalm.alapber" where the payroll record has
    // an `alapber` of its own) and written back with the month.
    std::string_view wage_box = "besorber";
    // The employee's family contribution allowance (`csaljarkedv`) and the income-tax steps
    // that lead to it; without it the tax runs straight after the contributions.
    bool family_contribution_allowance = false;
    // The contributions step starts with the pension, and a status without the pension flag
    // leaves the pension and the member-fee supplements as they stand.
    bool pension_first = false;
    // The employer's net-wage preservation allowance (`amepjar`, `mepjar`) and the second
    // pension row (`anyugjar2`, `nyugjar2`, kept at 0).
    bool preservation_allowance = false;
    // The severe-disability allowance is a fixed amount rather than a share of the minimum wage.
    bool fixed_disability_allowance = false;
    // The compensation that tops a short month's pay up to a reference amount.
    bool compensation = false;
    // The absence fee raised by the correction of the six months before (`tavdijkorr`), and the
    // working-time frame check at the end of the chain.
    bool absence_fee_correction = false;
    bool frame_check = false;
    // The computation modes of the year's register: 2013 has a fourth, the own divisor, and its
    // pricing of monthly wages changes within the year (from `later_pricing_month`).
    bool own_divisor_mode = false;
    // The form's wage box is the employee's base wage (2013), not the month's own (2014).
    bool wage_on_employee = false;
    // 2011-2012:
    // The tax credit (`adojov`, `adojovo`) and the employer's health contributions (2011).
    bool tax_credit = false;
    // A new month takes the state system ("0000") from the month of the employee's return from
    // the private fund (`nyptbatlep`), and December offers the buttons that move the fund fee
    // and the pension contribution into each other (2011).
    bool fund_return = false;
    // A refused income, benefit or deduction code leaves the line's amount as it stands (2012).
    bool refusal_keeps_amount = false;
    // 2004-2006:
    // The flat health contribution (EHO) scaled by the weekly hours (2005-2006; 2004 unscaled).
    bool eho_by_hours = false;
    // The additions of 2006: the minimum contribution base and, from month 9, the employee's
    // health contribution in cash, the employer's health insurance in kind and in cash and the
    // health-service contribution in place of the one health insurance and the accident
    // contribution; the START rows by the days of each card period.
    bool september_switch = false;
    // 2001-2003, the one-page form; 2002-2003 have each of these, the years to 2001 none:
    // the status flags switch the contributions (to 2001 every contribution applies and there is
    // no employer contribution); the pension rates split by the private fund code (to 2001 always
    // nyj1 and nyj2); sick-leave pay bears no employee contribution; the TB contribution is the
    // accident contribution for a status with its flag; the EHO days lose the days after an exit;
    // paid certified absence is paid.
    bool status_flags = false;
    bool fund_split_by_code = false;
    bool sick_pay_exempt = false;
    bool accident_by_status = false;
    bool eho_exit_cut = false;
    bool certified_absence_paid = false;
    // 2010: a casual worker ("60") works every day of the month as a company member does, and
    // the tax credit's income limit is passed by the year's tax bases with the declared amounts.
    bool casual_as_member = false;
    bool credit_on_tax_base = false;
    // 2007-2009:
    // The reduced-rate second lines from July (2009), the refund of the first half's over-withheld
    // tax (`szjavi09`) and the declared half of the family benefit (`nyj25`), the tax table from July.
    bool july_2009 = false;
    // The suspended days are those coded 'T', 'N' and 'H' (2007-2008), not 'K'.
    bool suspension_tnh = false;
    // The bases of 2007-2008: the START day counts on a month of 30 days, and the employer's
    // contribution base on the contribution-liable income rather than the minimum base.
    bool bases_2008 = false;
    // The health-service contribution is a percentage of the base (2007), not a day count.
    bool service_percent = false;
    // The early-retirement insurance contribution (from 2008).
    bool early_retirement = false;
    // The supplementary tax credit (2007) and a year counted as 365 days for the special tax.
    bool supplementary_credit = false;
    bool year_of_365 = false;
    // 2010 January leavers (an exit from 1 to 10 January): the 2010 month with the contributions,
    // the settings and the credit limit of 2009.
    bool leavers_2009 = false;
    // 2004-2005, the paged form without 2006's additions: the income tax projected on the gross
    // pay (the earlier months' gross, this month's regular and non-regular pay whole, method 3
    // rounded once), the voluntary fund's tax reduction (`nyj25` by `onknyak`), the START cap on
    // `miniber`, the absences coded T and N alone (no H), a typed pension or fund-fee base reruns
    // the contributions, and the save asks only of the two yearly credit limits.
    bool paged_2004 = false;
    // The declaration button's save asks of the tax credit's limit alone, on the year's gross
    // pay (2008; the 2010 January leavers by `leavers_2009`).
    bool declaration_credit_only = false;
};

// The rule switches of a bookkeeping year, its generation named by the year table (platform/years):
// a year without switches of its own takes those of the nearest earlier year of its generation;
// nullptr for a year this computation does not serve.
const YearRules* year_rules(int ev);
// The rules of January 2010 for an employee who left from 1 to 10 January.
const YearRules& leavers_rules_2010();

// The social contribution tax rate of a payroll month: in 2019 19.5 % for January to June and
// 17.5 % for July to December, whatever the settings record holds (the settings form of 2019
// tells the user so); in every other year the record's `tbszaz`.
Decimal szocho_rate(int year, int month, const Decimal& tbszaz);


struct Rules {
    YearRules year;
    Settings settings;
    // The settings table read ("berbea10") and the fields the year reads that it leaves blank: a
    // month that needs one of them computes nothing from it (see `setting_given`).
    std::string settings_table;
    std::set<std::string, std::less<>> blank_settings;
    std::vector<FamilyRow> family;
    Figures figures;
    // The income-tax brackets of the years to 2010 (`szjasav`) and, in 2009, from July (`szjasav2`).
    std::vector<Bracket> brackets;
    std::vector<Bracket> brackets_july;

    // The pension rate box: both parts of the pension contribution.
    Decimal pension_rate() const { return settings.nyj1 + settings.nyj2; }
};

struct Month;

// Whether the settings field `field` can be read for the line whose amount `need` (a base, a day
// count: a member of the month, which names the line) calls for it: true when `need` is 0 (the line
// needs no value, and is no longer noted) or the field is given; false when the settings leave it
// blank, the line then noted in the month's `lacking` (the form names the field and the month is not
// saved until it is given or the line no longer needs it).
bool setting_given(Month& m, const Rules& r, std::string_view field, const Decimal& need);
// The line `need` names no longer reads `field` (another branch of its rule took over).
void setting_not_needed(Month& m, std::string_view field, const Decimal& need);
// base × the settings rate `field` / 100 in whole forints (szazalek). A base of 0 needs no rate; a
// blank rate gives 0 and is noted as `setting_given` notes it: nothing is computed from a blank.
Decimal charge_of(Month& m, const Rules& r, const Decimal& base, std::string_view field);
// The settings fields the month's lines still need and find blank, each once.
std::set<std::string, std::less<>> lacking_fields(const Month& m);
// Whether row `row` (0-based) of the family allowances holds its allowance; a row not given yet is
// noted as "csalkedv" in the month's `lacking`.
bool family_row_given(Month& m, const Rules& r, size_t row);

}  // namespace vexo::payroll
