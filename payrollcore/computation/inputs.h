#pragma once
// What the computation reads besides the month's own records: the employee, the employee's
// status flags, the month's place in the calendar and the pay titles. Plain values; the
// loader fills them from `alkalm`, `berstat`, the work calendar and `jogcim2`.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "payrollcore/computation/person.h"
#include "payrollcore/computation/rules.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"

namespace vexo::payroll {

// The employee record's fields that the computation reads beside the personal data (`Person`:
// the number `sorsz`, the name, the days of joining and leaving, the codes `alkmin` and `mnykod`),
// by type.
#define VEXO_EMPLOYEE_INTS(X) X(jovtip) X(szfejtmod) X(napiora) X(hetiora) X(kifmod) X(vegzett) X(szjamod) X(nyktgmod) \
    /* 2001-2006 */ X(eltszama) X(csalkedv) X(fizszab) \
    /* 2010 */ X(alkmbertip)
#define VEXO_EMPLOYEE_NUMBERS(X)                                                                                 \
    X(alapber) X(mnypszaz) X(mnypossz) X(mvkiegsz) X(makiegsz) X(cskosszeg) X(levo1) X(levo2) X(levsz1) \
    X(levsz2) X(nyktgossz) X(fixaakieg) X(jarkedvo) \
    /* 2001-2006 */ X(szjaszaz) X(szjaalszaz) \
    /* 2010 */ X(alkmber) X(tevjelljov) X(atnjar) \
    /* 2007-2009: the dependants' share of declared income, the 2009 refund */ X(atnjarcsp) X(vtszja)
#define VEXO_EMPLOYEE_FLAGS(X)                                                                        \
    X(csakjar) X(tarsasvall) X(minjara) X(gminjara) X(csaljkedv) X(startkar) X(startkarp) X(startkare) \
    X(startkarb) X(karrierhid) X(szk10kieg) X(szadokedv) X(fogyatek) X(adojov) X(jarkedv) X(reszmkedv) \
    X(rehabkar) /* 2004-2006 */ X(kadojov) /* 2007-2009 */ X(kulonadofn) X(csalkedv07)
#define VEXO_EMPLOYEE_DATES(X)                                                                                 \
    X(startkez) X(start1kat) X(start2kat) X(karkedvtol) X(karkedvig) X(m13kedvtol)     \
    X(m13kedvig) X(fogykezd) X(fogyveg) X(nyptbatlep) X(jarkedvdat) X(rmkedvtol) X(rmkedvig) X(rbkedvtol)       \
    X(rbkedvig)
#define VEXO_EMPLOYEE_TEXTS(X)                                                                              \
    X(torzsszam) X(alkstat) X(bszlasz) X(onkmnykod) X(szakedvtip) X(otjc1) X(otjm1) \
    X(levjc1) X(levjc2) X(levjn1) X(levjn2) X(levkedv1) X(levkedv2) X(levkuld1) X(levkuld2) X(ovassz11) \
    /* 2010 */ X(ovassz)

struct Employee : Person {
#define X(f) int f = 0;
    VEXO_EMPLOYEE_INTS(X)
#undef X
#define X(f) Decimal f;
    VEXO_EMPLOYEE_NUMBERS(X)
#undef X
#define X(f) bool f = false;
    VEXO_EMPLOYEE_FLAGS(X)
#undef X
#define X(f) Date f;
    VEXO_EMPLOYEE_DATES(X)
#undef X
#define X(f) std::string f;
    VEXO_EMPLOYEE_TEXTS(X)
#undef X

    bool any_start_card() const { return startkar || startkarp || startkare || startkarb; }
    // The cards whose allowances may take the payable social contribution tax below 0.
    bool negative_tax_card() const { return startkarp || startkare || startkarb; }
};

// The flags of the employee's legal status that switch each charge on.
#define VEXO_STATUS_FLAGS(X) \
    X(nyugjar) X(ebjar) X(ebjarp) X(mepjarulek) X(tbjar) X(ehosz) X(euszolgj) X(kkbjar) X(szakkep) X(kata1) X(kata2) \
    /* 2001-2006 */ X(mvj) X(levvallj) X(ktgvallj) X(baleseti) X(eho) X(madoijar)

struct StatusFlags {
#define X(f) bool f = false;
    VEXO_STATUS_FLAGS(X)
#undef X
};

// What the employee's stored months of the year before this one add up to, read once when the
// month is opened (the month being computed is never among them).
struct YearToDate {
    // Months 1 to the month before this one (the pay brought in, month 0, left out).
    Decimal pension_bases;  // `anyugjar` + `amnyugjar`
    Decimal pension;        // `nyugjar`
    Decimal fund;           // `nyugjar2`
    int k_days = 0;         // days of suspended insurance ('K')
    // Months 0 to the month before this one.
    Decimal tax_base;          // `ovadoalap`
    Decimal supplement_bases;  // `aaakieg`
    Decimal supplements;       // `adoakieg`
    Decimal consolidated;      // `ovadoalap2`
    // 2001-2006: the days coded T, N or H of months 1 to the one before (the whole strings), and
    // of months 0 to the one before the income-tax bases, the taxes, the gross pay and the
    // separately taxed income's health-contribution base.
    int tnh_days = 0;
    Decimal tax_bases;  // `szjaalap`
    Decimal taxes;      // `szja`
    Decimal gross;      // `bruttober`
    Decimal oehoa;      // `oehoa`
    // 2010: months 1 to the month before this one, the membership-fee bases (`anyugjar2` +
    // `amnyugjar2`); months 0 to the month before, the declared non-taxed amounts (`nyatnvj`) and
    // their taxes (`nyatnvjado`); the tax bases and taxes are those above.
    Decimal fund_bases;
    Decimal declared, declared_tax;
    // 2007-2009: the special tax's bases `akulonado` and amounts `kulonado`, the refund `szjavi09`, and
    // the income the tax credit's limit is tested on at the save (`bruttober` + the declared income).
    Decimal special_bases, special, refund, credit_income;
    // 2004-2005: the days coded T or N of months 1 to the one before (the whole strings).
    int tn_days = 0;
    // 2004-2006: months 1 to the one before this one, the bases the pension ceiling caps, of the
    // pension contribution (`anyugjar`) and of the private fund's fee (`anyugjar2`); the bases
    // of the shortfall up to the minimum base are not capped and do not count.
    Decimal ceiling_bases, ceiling_fund_bases;

    bool operator==(const YearToDate&) const = default;
};

// One sum of the employee's stored months before this one: the stored field, the sum it adds
// into, and whether the pay brought in (month 0) counts. The form reads them all in one pass.
struct EarlierSum {
    std::string_view field;
    Decimal YearToDate::*sum;
    bool month0;
};
std::span<const EarlierSum> earlier_sums();

// The month being computed.
struct MonthContext {
    int ev = 0;        // the bookkeeping year
    int honapx = 1;    // the month, 1 to 12
    int month_days = 31;  // days of the month
    int n7 = 0;        // working days by the calendar (a company member: the month's days)
    int n8 = 0;        // paid public holidays by the calendar (a company member: 0)
    std::string calendar;  // the month's string of the work calendar (X, M, F a day)
    bool kivasx = false;  // the client is a KIVA taxpayer
    bool evasx = false;   // the client is an EVA taxpayer
    YearToDate earlier;   // the employee's stored months before this one
    // 2009: the attendance of the employee's stored July, read for August (empty: none).
    std::string july_attendance;

    int year() const { return ev; }
    Date first_day() const;
    Date last_day() const;
    Date day(int d) const;
    int yyyymm() const { return year() * 100 + honapx; }
};

// One pay title of the year's pay-title table.
struct PayTitle {
    std::string megnev;
    int jc = 0;         // category: 1 regular, 2 non-regular, 3 deduction, 4 cash benefit, 5 in kind, 6 independent
    int jovalapja = 0;  // basis of the income
    int szammod = 0;    // calculation mode
    Decimal jovszorzo;  // multiplier, per cent
    bool szja16 = false;   // taxed with the first health contribution
    bool szja162 = false;  // taxed with the second health contribution
    bool szja25 = false;   // (up to 2010) the benefit bears the tax on fringe benefits
};

// Pay titles by code (blanks trimmed).
using Titles = std::map<std::string, PayTitle, std::less<>>;

// Everything a step reads besides the month.
struct Inputs {
    const Rules& rules;
    const Employee& emp;
    const StatusFlags& status;
    const MonthContext& ctx;
    const Titles& titles;
};

// Text with its surrounding blanks removed.
std::string_view trimmed(std::string_view s);

}  // namespace vexo::payroll
