#include "payrollcore/computation/attendance.h"

namespace vexo::payroll {

std::string new_attendance(std::string_view calendar_month, const Employee& emp, const MonthContext& ctx,
                           const std::vector<SuspensionPeriod>& periods, bool every_day) {
    std::string s(calendar_month);
    if (emp.tarsasvall || every_day) s = std::string(trimmed(calendar_month).size(), 'X');
    s.resize(31, ' ');
    const int year = ctx.year();
    // Entry in this month: the days before it are not employed.
    if (!emp.belepdat.is_empty() && emp.belepdat.year() == year && emp.belepdat.month() == ctx.honapx)
        for (int d = 1; d < emp.belepdat.day(); ++d) s[size_t(d - 1)] = ' ';
    // Exit in this month: the string ends with the exit day.
    if (!emp.kilepdat.is_empty() && emp.kilepdat.year() == year && emp.kilepdat.month() == ctx.honapx)
        for (int d = emp.kilepdat.day() + 1; d <= 31; ++d) s[size_t(d - 1)] = ' ';
    // Suspension: a day of a period that the employee is employed on.
    for (const SuspensionPeriod& p : periods) {
        if (p.kiesdtol.is_empty() || p.kiesdig.is_empty()) continue;
        for (int d = 1; d <= ctx.month_days; ++d) {
            const Date day = ctx.day(d);
            if (p.kiesdtol <= day && day <= p.kiesdig && s[size_t(d - 1)] != ' ') s[size_t(d - 1)] = 'K';
        }
    }
    return s;
}

bool every_day_worked(const Employee& emp, const YearRules& year) {
    return emp.tarsasvall || (year.casual_as_member && trimmed(emp.alkmin) == "60");
}

CalendarCounts calendar_counts(std::string_view calendar_month, bool company_member) {
    CalendarCounts c;
    if (company_member) {
        c.n7 = int(trimmed(calendar_month).size());
        return c;
    }
    for (size_t i = 0; i < calendar_month.size() && i < 31; ++i) {
        if (calendar_month[i] == 'X') ++c.n7;
        if (calendar_month[i] == 'F') ++c.n8;
    }
    return c;
}

void count_days_to_2008(Ber& b, int month_days) {
    for (Decimal* d : {&b.ledolgnap, &b.nemtnap, &b.fizunnepn, &b.bszn, &b.tappenzn, &b.fiznszabn, &b.fizigtavn,
                       &b.ignelkuli})
        *d = 0;
    for (int day = 1; day <= month_days && day <= 31; ++day) {
        switch (day_code(b.jelenlet, day)) {
        case 'X': b.ledolgnap += 1; break;
        case 'S': b.nemtnap += 1; break;
        case 'F': b.fizunnepn += 1; break;
        case 'I': b.fizigtavn += 1; break;
        case 'B': b.bszn += 1; break;
        case 'T': b.tappenzn += 1; break;
        case 'N': b.fiznszabn += 1; break;
        case 'H': b.ignelkuli += 1; break;
        default: break;
        }
    }
}

void count_days(Ber& b, int month_days, bool codes_0708) {
    for (Decimal* d : {&b.alapszab, &b.gyszab, &b.rendszab, &b.tanszab}) *d = 0;
    if (codes_0708) {
        count_days_to_2008(b, month_days);
        return;
    }
    for (Decimal* d : {&b.ledolgnap, &b.nemtnap, &b.fizunnepn, &b.bszn, &b.tappenzn, &b.fizigtavn, &b.fiznszabn,
                       &b.ignelkuli})
        *d = 0;
    for (int day = 1; day <= month_days && day <= 31; ++day) {
        switch (day_code(b.jelenlet, day)) {
        case 'X': b.ledolgnap += 1; break;
        case 'S': b.alapszab += 1; b.nemtnap += 1; break;
        case 'G': b.gyszab += 1; b.nemtnap += 1; break;
        case 'T': b.tanszab += 1; b.nemtnap += 1; break;
        case 'E': b.rendszab += 1; b.nemtnap += 1; break;
        case 'F': b.fizunnepn += 1; break;
        case 'I': b.fizigtavn += 1; break;
        case 'B': b.bszn += 1; break;
        case 'K': b.tappenzn += 1; break;
        default: break;
        }
    }
}

}  // namespace vexo::payroll
