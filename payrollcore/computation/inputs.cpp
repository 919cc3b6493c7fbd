#include "payrollcore/computation/inputs.h"

#include "platform/core/text.h"

namespace vexo::payroll {

Date MonthContext::day(int d) const { return Date::from_ymd(year(), honapx, d).value_or(Date()); }
Date MonthContext::first_day() const { return day(1); }
Date MonthContext::last_day() const { return day(month_days); }

std::span<const EarlierSum> earlier_sums() {
    static constexpr EarlierSum kSums[] = {
        {"ovadoalap", &YearToDate::tax_base, true},
        {"aaakieg", &YearToDate::supplement_bases, true},
        {"adoakieg", &YearToDate::supplements, true},
        {"ovadoalap2", &YearToDate::consolidated, true},
        {"anyugjar", &YearToDate::pension_bases, false},
        {"amnyugjar", &YearToDate::pension_bases, false},
        {"nyugjar", &YearToDate::pension, false},
        {"nyugjar2", &YearToDate::fund, false},
        // 2007-2009
        {"anyugjar2", &YearToDate::fund_bases, false},
        {"amnyugjar2", &YearToDate::fund_bases, false},
        {"szjaalap", &YearToDate::tax_bases, true},
        {"szja", &YearToDate::taxes, true},
        {"nyatnvj", &YearToDate::declared, true},
        {"nyj25", &YearToDate::declared, true},
        {"nyatnvjado", &YearToDate::declared_tax, true},
        {"akulonado", &YearToDate::special_bases, true},
        {"kulonado", &YearToDate::special, true},
        {"szjavi09", &YearToDate::refund, true},
        {"bruttober", &YearToDate::credit_income, true},
        {"nyatnvj", &YearToDate::credit_income, true},
        {"nyj25", &YearToDate::credit_income, true},
        {"bruttober", &YearToDate::gross, true},
        // 2001-2006: the separately taxed income's health-contribution base.
        {"oehoa", &YearToDate::oehoa, true},
        // 2004-2006: the bases the pension ceiling caps.
        {"anyugjar", &YearToDate::ceiling_bases, false},
        {"anyugjar2", &YearToDate::ceiling_fund_bases, false},
    };
    return kSums;
}

std::string_view trimmed(std::string_view s) { return trim_view(s); }

}  // namespace vexo::payroll
