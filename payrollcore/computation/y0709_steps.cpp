// The chain of 2007-2009: the pay of the days, the bases, the contributions, the tax and the
// totals of one month on the payroll record. 2009 is the full year; a difference of 2008 or
// 2007 is a switch of the year's YearRules.

#include <algorithm>

#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/steps.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/computation/y1112.h"
#include "platform/expr/picture.h"

namespace vexo::payroll::y0709 {

using detail::max_of;
using detail::min_of;
using detail::round0;

namespace {

constexpr std::string_view kNoCalendarDays =
    "A munkanaptárban ebben a hónapban nincs munkanap és fizetett ünnep, ezért a napi bér 0.";
constexpr std::string_view kNoEmployedDays =
    "A hónapban nincs a munkaviszonyba eső nap, ezért a START kedvezmény alapja 0.";

int count_of(const Decimal& d) { return static_cast<int>(d.to_int64().value_or(0)); }

char code_at(const Month& m, int d) {
    const std::string& a = m.ber.jelenlet;
    return static_cast<size_t>(d) <= a.size() ? a[d - 1] : ' ';
}

// A day on which the insurance is suspended: 'K' (2009), 'T', 'N' or 'H' (2007-2008).
bool suspended(const YearRules& y, char c) {
    return y.suspension_tnh ? (c == 'T' || c == 'N' || c == 'H') : c == 'K';
}

// Days of the month with a code that is neither blank nor suspended, whose date passes `keep`.
template <class Keep>
int insured_days(const Month& m, const Inputs& in, Keep keep) {
    int n = 0;
    for (int d = 1; d <= in.ctx.month_days; ++d) {
        const char c = code_at(m, d);
        if (c == ' ' || suspended(in.rules.year, c)) continue;
        if (keep(in.ctx.day(d))) ++n;
    }
    return n;
}

// The suspended days the record counts: 'K' (2009), or the sick-pay, unpaid and absent days.
Decimal suspended_count(const Ber& b, const YearRules& y) {
    return y.suspension_tnh ? b.tappenzn + b.fiznszabn + b.ignelkuli : b.tappenzn;
}

// The month's days less the suspended ones and those outside the employment (an empty date
// removes no day).
int liable_days(const Month& m, const Inputs& in) {
    const MonthContext& c = in.ctx;
    int days = c.month_days - count_of(suspended_count(m.ber, in.rules.year));
    const Date first = c.first_day(), last = c.last_day();
    if (!in.emp.belepdat.is_empty() && first <= in.emp.belepdat && in.emp.belepdat <= last)
        days -= in.emp.belepdat.day() - 1;
    if (!in.emp.kilepdat.is_empty() && first <= in.emp.kilepdat && in.emp.kilepdat <= last)
        days -= c.month_days - in.emp.kilepdat.day();
    return days;
}

// The cap of the START bases: the higher cap for higher education, START PLUSZ and EXTRA.
Decimal start_cap(const Inputs& in) {
    const Employee& e = in.emp;
    const Figures& f = in.rules.figures;
    const Decimal times = e.vegzett == 3 || e.startkarp || e.startkare ? f.start_cap_high : f.start_cap;
    return times * in.rules.settings.minimalber;
}

bool start_card(const Employee& e) { return e.startkar || e.startkarp || e.startkare; }

// The START bases of the month from the larger base: the prorated cap over the employed days,
// shared by the days of the two periods.
void start_split(Month& m, const Inputs& in, Notices& out, const Decimal& j) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const int c = detail::employment_days(m, in.ctx);
    const int p1 = detail::employment_days(m, in.ctx, e.startkez, e.start1kat);
    const int p2 = e.start1kat.is_empty() ? detail::employment_days(m, in.ctx, Date(), e.start2kat)
                                          : detail::employment_days(m, in.ctx, e.start1kat.add_days(1), e.start2kat);
    b.astart0 = b.astart1 = b.astart2 = b.astart12 = b.astart22 = 0;
    if (c == 0) {
        detail::tell_once(m, out, kNoEmployedDays, {NoticeIcon::Warning, "Figyelem!", std::string(kNoEmployedDays)});
        return;
    }
    const int L = in.ctx.month_days;
    int cc = c, q1 = p1, q2 = p2;
    Decimal cap;
    if (in.rules.year.bases_2008) {
        // 2007-2008: the days counted on a month of 30 days.
        if (cc == L) cc = 30;
        cap = round0(start_cap(in) / Decimal(30) * Decimal(cc));
        if (q1 == L) q1 = 30;
        if (q2 == L) q2 = 30;
        if (q1 + q2 > 30) q2 = 30 - q1;
        if (in.ctx.honapx == 2) {
            if (L <= p1) q1 = 30;
            if (p1 + p2 == L && p2 > 0) q2 = 30 - q1;
        }
    } else {
        cap = round0(start_cap(in) / Decimal(L) * Decimal(cc));
    }
    const Decimal s = min_of(cap, j);
    const Decimal share1 = round0(s * Decimal(q1) / Decimal(cc));
    const Decimal share2 = round0(s * Decimal(q2) / Decimal(cc));
    if (e.startkare) {
        b.astart0 = share1;
        b.astart1 = share2;
    } else {
        b.astart1 = share1;
        b.astart2 = share2;
    }
}

// The price of the lump-sum health contribution days: the amounts of a full week's hours,
// prorated by the weekly hours (a company member's week is full; others count 20 to 40 hours).
Decimal lump_health(Month& m, const Inputs& in) {
    const Settings& s = in.rules.settings;
    const Decimal full = in.rules.figures.full_week_hours;
    if (full.is_zero()) return 0;
    const Decimal h = in.emp.tarsasvall ? full : Decimal(std::clamp(in.emp.hetiora, 20, 40));
    const int days = count_of(m.ber.euhozzn);
    if (days <= 0) return 0;
    if (days >= in.ctx.month_days) return setting_given(m, in.rules, "ehomax", m.ber.euhozzn) ? round0(s.ehomax / full * h) : Decimal();
    return setting_given(m, in.rules, "ehonap", m.ber.euhozzn) ? round0(s.ehonap / full * h * Decimal(days)) : Decimal();
}

Decimal service_price(Month& m, const Inputs& in) {
    const Settings& s = in.rules.settings;
    const int days = count_of(m.ber.euszjn);
    const bool whole = days >= in.ctx.month_days;
    setting_not_needed(m, whole ? "euszjnapi" : "euszjhavi", m.ber.euszjn);
    if (days <= 0) {
        setting_not_needed(m, "euszjnapi", m.ber.euszjn);
        return Decimal();
    }
    if (whole) return setting_given(m, in.rules, "euszjhavi", m.ber.euszjn) ? s.euszjhavi : Decimal();
    return setting_given(m, in.rules, "euszjnapi", m.ber.euszjn) ? s.euszjnapi * Decimal(days) : Decimal();
}

Decimal T(const Inputs& in, const Decimal& x) {
    const bool july = in.rules.year.july_2009 && in.ctx.honapx >= count_of(in.rules.figures.july_month);
    return szjaszam(july ? in.rules.brackets_july : in.rules.brackets, x);
}

}  // namespace

bool fund_member(const Month& m, const Inputs& in) {
    const std::string_view code = trimmed(in.rules.year.july_2009 ? m.ber.mnykod : in.emp.mnykod);
    return !code.empty() && code != "0000";
}

Decimal state_rate(const Month& m, const Inputs& in) {
    const Settings& s = in.rules.settings;
    return fund_member(m, in) ? s.nyj1 : s.nyj1 + s.nyj2;
}

Decimal fund_rate(const Month& m, const Inputs& in) { return fund_member(m, in) ? in.rules.settings.nyj2 : Decimal(); }

void price_health_days(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    if (!in.rules.year.service_percent) b.euszj = service_price(m, in);
    b.euhozz = lump_health(m, in);
    if (in.status.ehosz) b.euhozz = charge_of(m, in.rules, m.w.jara, "ehoszaz");
}

Decimal ceiling(const Month& m, const Inputs& in) {
    // The shared ceiling takes off the month's suspended days (`tappenzn`); 2007-2008 also the
    // unpaid and the absent days.
    const Decimal c = y1112::yearly_ceiling(m, in);
    if (!in.rules.year.suspension_tnh) return c;
    return c - in.rules.settings.nyjfhat * (m.ber.fiznszabn + m.ber.ignelkuli);
}

CeilingInput ceiling_input(const Month& m, const Inputs& in) {
    return ceiling_input_of(m, in, in.ctx.earlier.k_days + count_of(suspended_count(m.ber, in.rules.year)));
}

std::vector<Notice> save_questions(const Month& m, const Inputs& in, bool declaration) {
    const Ber& b = m.ber;
    const Settings& s = in.rules.settings;
    const YearRules& y = in.rules.year;
    std::vector<Notice> q;
    // Also the 2010 January leavers, whose credit limit is that of 2009 with the declaration button of 2008.
    if (y.generation != &generation_2007() && y.generation != &generation_2008() && y.generation != &generation_2009() &&
        !y.leavers_2009)
        return q;
    auto ask = [&](const char* text) { q.push_back({NoticeIcon::Warning, "Figyelmeztetés", text}); };
    const Decimal month = b.bruttober + b.nyatnvj + b.nyj25;
    const Decimal year = in.ctx.earlier.credit_income + month;
    // 2008's declaration button: the gross pay alone, and the credit's question only.
    if (declaration && (y.declaration_credit_only || y.leavers_2009)) {
        if (b.adojov && s.ajovfh < in.ctx.earlier.gross + b.bruttober)
            ask("A munkavállaló éves jövedelme meghaladta az adójóváírás jogosultsági határát! Folytassuk?");
        return q;
    }
    if (b.kadojov && y.supplementary_credit) {
        if ((s.kajovfh / Decimal(12)).round(0) < month)
            ask("A munkavállaló havi jövedelme (az esetleges nyugdíjjal együtt) meghaladja a kiegészítő adójóváírás "
                "havi jogosultsági határát! Folytassuk?");
        if (s.kajovfh < year)
            ask("A munkavállaló éves jövedelme meghaladta a kiegészítő adójóváírás jogosultsági határát! Folytassuk?");
    }
    if (b.adojov && s.ajovfh < year)
        ask("A munkavállaló éves jövedelme meghaladta az adójóváírás jogosultsági határát! Folytassuk?");
    return q;
}

Notices rate_warnings(const Inputs& in) {
    Notices out;
    const Figures& f = in.rules.figures;
    const Decimal rate = in.rules.settings.euszolgjar;
    if (!in.rules.year.service_percent || !in.status.euszolgj) return out;
    const std::string tail = " Ellenőrizze az értéket a BÉRSZÁMFEJTÉS BEÁLLÍTÁSAI menüpontban, és szükség esetén "
                             "módosítsa azt!\n\nJelenlegi beállítás: " + expr::hungarian_number(rate.round(2).to_string(2) + "%");
    if (in.ctx.honapx > 3 && rate != f.service_rate_later)
        out.push_back({NoticeIcon::Information, "Beállítási hiba",
                       "Az egészségügyi szolgáltatási járulék 2007. április 1-től " +
                           expr::hungarian_number(f.service_rate_later.normalized().to_string()) + "%-ra változott!" + tail});
    if (in.ctx.honapx < 4 && rate != f.service_rate_q1)
        out.push_back({NoticeIcon::Information, "Beállítási hiba",
                       "Az egészségügyi szolgáltatási járulék 2007. március 31-ig " +
                           expr::hungarian_number(f.service_rate_q1.normalized().to_string()) + "%!" + tail});
    return out;
}

Notice split_notice(const SickSplit& sp, const Month& m, const Inputs& in) {
    auto ft = [](const Decimal& d) { return d.round(0).to_string(); };
    const std::string share = in.rules.settings.bszszaz.normalized().to_string();
    const std::string later = in.rules.figures.sick_pay_share.normalized().to_string();
    return {NoticeIcon::Information, "Betegszabadság díjazásának számítása",
            "A betegszabadság júliusban kezdődött!\n\nTávolléti díj: \t\t" + ft(m.w.tavolletidij) + " Ft\n\n" +
                "Betegszabadság (" + share + "%): \t" + ft(sp.july_part) + " Ft (" + std::to_string(sp.july_days) +
                " nap)\nBetegszabadság (" + later + "%): \t" + ft(sp.later_part) + " Ft (" +
                std::to_string(sp.later_days) + " nap)"};
}

Notice old_special_tax() {
    return {NoticeIcon::Warning, "Különadó",
            "Kérem, ellenőrizze a korábbi hónapok számfejtéseiben a különadó alapját.\n"
            "Amennyiben egy korábbi programverzióval számfejtett és az illetőnek kellett különadót számfejteni,\n"
            "az a verzió még nem számolta az alapot, csak az adót, ezt módosítani kell a bérszámfejtésben!"};
}

bool july_lines(const Inputs& in) {
    const YearRules& y = in.rules.year;
    const Figures& f = in.rules.figures;
    if (!y.july_2009 || in.ctx.honapx < count_of(f.july_month)) return false;
    const Date& exit = in.emp.kilepdat;
    if (exit.is_empty()) return true;
    const Date limit = Date::from_ymd(in.ctx.year(), count_of(f.july_month), count_of(f.july_leave_day)).value_or(Date());
    return limit < exit;
}

void pay(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    Working& w = m.w;
    const Employee& e = in.emp;
    const Settings& s = in.rules.settings;
    const Figures& f = in.rules.figures;
    const MonthContext& c = in.ctx;
    const Decimal wage = w.alapber;
    Decimal daily;
    const Decimal off = b.nemtnap + b.fizunnepn + b.fizigtavn;
    if (e.tarsasvall) {
        daily = f.member_month_days.is_zero() ? Decimal() : wage / f.member_month_days;
        const detail::DayPay p = detail::day_pay(wage, daily, min_of(b.ledolgnap, f.member_month_days), off, f.member_month_days);
        b.alapber = p.worked;
        b.fizunnep = p.off;
        if (b.nemtnap < f.member_month_days && b.ledolgnap == Decimal(c.n7)) b.alapber = round0(daily * f.member_month_days);
    } else {
        daily = detail::quotient(wage, Decimal(c.n7 + c.n8), m, out, kNoCalendarDays);
        const detail::DayPay p = detail::day_pay(wage, daily, b.ledolgnap, off, Decimal(c.n7 + c.n8));
        b.alapber = p.worked;
        b.fizunnep = p.off;
    }
    w.tavolletidij = daily;
    w.bsznap7 = 0;
    const bool later_share = in.rules.year.july_2009 && c.honapx >= 8;
    b.bsz = b.bszn.is_zero() || !setting_given(m, in.rules, "bszszaz", later_share ? Decimal() : b.bszn)
                ? Decimal()
                : round0(daily * b.bszn * (later_share ? f.sick_pay_share : s.bszszaz) / Decimal(100));
    // August: the sick-leave days that go on from a July that ended in sick leave, from day 3.
    if (in.rules.year.july_2009 && c.honapx == 8 && c.july_attendance.size() >= 31 && c.july_attendance[30] == 'B' &&
        code_at(m, 3) == 'B') {
        for (int d = 3; d <= 31; ++d) {
            const char k = code_at(m, d);
            if (k == 'B') ++w.bsznap7;
            else if (k != 'M') break;
        }
    }
    // The minimum contribution base: twice the minimum wage, prorated by the insured days.
    if (!e.minjara) {
        b.minjara = 0;
    } else {
        const int insured = insured_days(m, in, [](Date) { return true; });
        const Decimal twice = s.minimalber * f.minimum_base_factor;
        const Decimal L(c.month_days);
        if (e.tarsasvall) {
            b.minjara = insured < c.month_days ? round0(twice / f.member_month_days * Decimal(insured)) : round0(twice);
        } else {
            const Decimal weekly = twice / f.full_week_hours * Decimal(e.hetiora);
            b.minjara = insured < c.month_days ? round0(weekly / L * Decimal(insured)) : round0(weekly);
        }
    }
}

void bases(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const StatusFlags& st = in.status;
    const Settings& s = in.rules.settings;
    const YearRules& y = in.rules.year;
    const Decimal zero;

    // 1-2. Income, tax base and the contribution-liable income J.
    b.rjo = b.alapber + b.fizunnep + b.bsz + b.eo1 + b.eo2 + b.eo3;
    b.kiegfiz = b.no1 + b.no2 + b.no3;
    b.bruttober = b.kiegfiz + b.rjo;
    b.szjaalap = szazalek(b.bruttober, e.szjaalszaz);
    const Decimal j = b.szjaalap;
    m.w.jara = j;
    const Decimal larger = max_of(b.minjara, j);
    const Decimal shortfall = max_of(b.minjara - j, zero);
    const bool fund = !fund_rate(m, in).is_zero();

    // 3. The employee's bases and the employer's make-up bases.
    if (st.nyugjar) {
        b.anyugjar = j;
        b.anyugjar2 = fund ? j : zero;
        b.amvkiego = b.mvkiegsz.is_zero() ? zero : larger;
        b.amakiego = b.makiegsz.is_zero() ? zero : larger;
        b.amnyugjar = e.minjara ? shortfall : zero;
        b.amnyugjar2 = e.minjara && fund ? shortfall : zero;
    } else {
        b.anyugjar = b.anyugjar2 = b.amvkiego = b.amakiego = b.amnyugjar = b.amnyugjar2 = 0;
    }
    b.anyugjar3 = st.ebjar ? j : zero;
    b.amnyugjar3 = st.ebjar && e.minjara ? shortfall : zero;
    b.anyugjar3p = st.ebjarp ? j : zero;
    b.amnyugj3p = st.ebjarp ? shortfall : zero;
    b.alevvallj = st.levvallj ? (!s.minvalljar.is_zero() ? larger : j) : zero;
    b.alevvallj2 = 0;
    b.aktgvallj = st.ktgvallj ? (!s.minvalljar.is_zero() ? larger : j) : zero;
    b.aktgvallj2 = 0;
    // 2008 and 2007 leave the sick-leave pay out of the employee contribution and have no make-up.
    b.amvalljar = st.mvj ? (y.july_2009 ? j : j - b.bsz) : zero;
    b.ammvalljar = st.mvj && y.july_2009 ? shortfall : zero;
    b.anyugjarm = e.mnypszaz.is_zero() ? zero : j;
    b.aeuszj = y.service_percent ? j : zero;

    // 4. The employer's social-security bases, less the START or job-seeker allowance.
    b.atbebt = b.atbebt2 = b.atbebp = b.atbnyj = 0;
    if (st.tbjar) {
        Decimal base;
        if (start_card(e)) {
            start_split(m, in, out, j);
            base = max_of(larger - b.astart0 - b.astart1 - b.astart2, zero);
        } else if (e.jarkedv) {
            int p = detail::employment_days(m, in.ctx, Date(), e.jarkedvdat);
            if (p == in.ctx.month_days) p = 30;
            b.tmkedva = min_of(j, round0(e.jarkedvo * Decimal(p) / Decimal(30)));
            base = max_of(larger - b.tmkedva, zero);
        } else {
            base = e.minjara ? larger : j;
        }
        b.atbebt = b.atbebp = b.atbnyj = base;
    }

    // 5. The employer's contribution base.
    b.amadjar = b.amadjar2 = 0;
    if (st.madoijar) {
        // 2007-2008 on the contribution-liable income, 2009 on the larger base.
        const Decimal base = y.bases_2008 ? j : larger;
        if (start_card(e))
            b.amadjar = max_of(base - b.astart0 - b.astart1 - b.astart2, zero);
        else if (e.jarkedv)
            b.amadjar = max_of(base - b.tmkedva, zero);
        else
            b.amadjar = max_of(base, zero);
    }

    // 6. From July 2009 the reduced-rate second lines, up to the fixed amount.
    if (july_lines(in)) reduced_lines(m, in);

    // 7. The early-retirement base.
    b.kkbjara = st.kkbjar && y.early_retirement ? larger : zero;
}

void reduced_lines(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    const Decimal zero;
    const Decimal k = in.rules.figures.july_cap;
    if (b.astart1 > zero) {
        b.astart12 = min_of(b.astart1, k - b.astart0);
        b.astart1 = max_of(b.astart1 - b.astart12, zero);
    }
    if (b.astart2 > zero && k - b.astart12 - b.astart0 > zero) {
        b.astart22 = min_of(b.astart2, k - b.astart12 - b.astart0);
        b.astart2 = max_of(b.astart2 - b.astart22, zero);
    }
    const Decimal room = max_of(k - b.tmkedva, zero);
    if (b.atbebt > zero) {
        b.atbebt2 = min_of(b.atbebt, room);
        b.atbebt -= b.atbebt2;
    }
    if (b.amadjar > zero) {
        b.amadjar2 = min_of(b.amadjar, room);
        b.amadjar -= b.amadjar2;
    }
    if (b.alevvallj > zero) {
        b.alevvallj2 = min_of(b.alevvallj, k);
        b.alevvallj -= b.alevvallj2;
    }
    if (b.aktgvallj > zero) {
        b.aktgvallj2 = min_of(b.aktgvallj, k);
        b.aktgvallj -= b.aktgvallj2;
    }
}

void contributions(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    Working& w = m.w;
    const Employee& e = in.emp;
    const StatusFlags& st = in.status;
    const Settings& s = in.rules.settings;
    const Figures& f = in.rules.figures;
    const YearRules& y = in.rules.year;
    const Decimal zero;

    // 1-2. The yearly pension ceiling, then the pension rows, the two pension bases cut to it.
    w.nyjfhatx = ceiling(m, in);
    if (st.nyugjar) {
        const Decimal state = state_rate(m, in), fund = fund_rate(m, in);
        b.nyugjar = szazalek(b.anyugjar, state);
        b.nyugjar2 = szazalek(b.anyugjar2, fund);
        b.mnyugjar = szazalek(b.amnyugjar, state);
        b.mnyugjar2 = szazalek(b.amnyugjar2, fund);
        b.mvkiego = szazalek(b.amvkiego, b.mvkiegsz);
        b.makiego = szazalek(b.amakiego, b.makiegsz);
        const Decimal room = w.nyjfhatx - in.ctx.earlier.pension_bases;
        w.pension_capped = room < b.anyugjar;
        if (w.pension_capped) {
            b.anyugjar = max_of(room, zero);
            b.nyugjar = szazalek(b.anyugjar, state);
        }
        const Decimal fund_room = w.nyjfhatx - in.ctx.earlier.fund_bases;
        w.fund_capped = fund_room < b.anyugjar2;
        if (w.fund_capped) {
            b.anyugjar2 = max_of(fund_room, zero);
            b.nyugjar2 = szazalek(b.anyugjar2, fund);
        }
    } else {
        b.nyugjar = b.nyugjar2 = b.mvkiego = b.makiego = 0;
    }

    // 3. Health insurance, entrepreneur's and employee contributions.
    b.nyugjar3 = st.ebjar ? szazalek(b.anyugjar3, s.nyj3) : zero;
    b.mnyugjar3 = st.ebjar ? szazalek(b.amnyugjar3, s.nyj3) : zero;
    b.nyugjar3p = st.ebjarp ? szazalek(b.anyugjar3p, s.nyj3p) : zero;
    b.mnyugjar3p = st.ebjarp ? szazalek(b.amnyugj3p, s.nyj3p) : zero;
    b.levvalljar = st.levvallj ? szazalek(b.alevvallj, s.valljar) : zero;
    b.levvallj2 = st.levvallj ? szazalek(b.alevvallj2, f.july_entrepreneur) : zero;
    b.ktgvalljar = st.ktgvallj ? szazalek(b.aktgvallj, s.valljar) : zero;
    b.ktgvallj2 = st.ktgvallj ? szazalek(b.aktgvallj2, f.july_entrepreneur) : zero;
    b.mvalljar = st.mvj ? szazalek(b.amvalljar, s.mvj) : zero;
    b.mmvalljar = st.mvj ? szazalek(b.ammvalljar, s.mvj) : zero;

    // 4. The voluntary fund.
    detail::voluntary_fund(m, in);

    // 5. The employer's social security.
    if (st.tbjar) {
        b.tbebp = szazalek(b.atbebp, s.tbebp);
        b.tbebt = szazalek(b.atbebt, s.tbebt);
        b.tbebt2 = szazalek(b.atbebt2, f.july_health);
        b.tbnyj = szazalek(b.atbnyj, s.tbnyb);
    } else {
        b.tbebp = b.tbebt = b.tbebt2 = b.tbnyj = 0;
    }

    // 6. The health-service contribution: a share of the base (2007) or the liable days priced.
    if (y.service_percent) {
        b.euszjn = 0;
        b.euszj = st.euszolgj ? szazalek(b.aeuszj, s.euszolgjar) : zero;
    } else {
        b.euszjn = st.euszolgj ? Decimal(std::min(liable_days(m, in), in.ctx.month_days)) : zero;
    }

    // 7-8. The lump-sum health contribution's days (outside the START periods or after the
    // job-seeker allowance), priced by the weekly hours; the percentage one replaces it.
    b.euhozzn = 0;
    if (st.eho) {
        int days = liable_days(m, in);
        if (start_card(e))
            days = insured_days(m, in, [&](Date d) { return d < e.startkez || e.start2kat < d; });
        if (e.jarkedv) days = insured_days(m, in, [&](Date d) { return e.jarkedvdat < d; });
        b.euhozzn = std::min(days, in.ctx.month_days);
    }
    price_health_days(m, in);

    // 9-11. Employer's contribution, early retirement, START.
    b.madjar = st.madoijar ? szazalek(b.amadjar, s.madoi) : zero;
    b.madjar2 = st.madoijar ? szazalek(b.amadjar2, f.july_employer) : zero;
    b.kkbjar = st.kkbjar && y.early_retirement ? charge_of(m, in.rules, b.kkbjara, "kkbjarsz") : zero;
    b.start1 = charge_of(m, in.rules, b.astart1, "start1sz");
    b.start2 = charge_of(m, in.rules, b.astart2, "start2sz");
    b.start12 = szazalek(b.astart12, f.july_start1);
    b.start22 = szazalek(b.astart22, f.july_start2);
}

void tax(Month& m, const Inputs& in, Notices& out) {
    Ber& b = m.ber;
    const Employee& e = in.emp;
    const Settings& s = in.rules.settings;
    const YearRules& y = in.rules.year;
    const YearToDate& ytd = in.ctx.earlier;
    const Decimal zero;
    const int month = in.ctx.honapx;
    const bool second_half = y.july_2009 && month >= 7;

    const Decimal k = e.szjaalszaz / Decimal(100);
    const Decimal R = b.rjo * k, N = b.kiegfiz * k;
    const Decimal A = b.nyatnvj + b.nyj25;
    const Decimal S = second_half ? ytd.taxes - e.vtszja : ytd.taxes;
    const int year = in.ctx.year();
    const int days = y.year_of_365 || year % 4 != 0 ? 365 : 366;
    const Decimal L = Decimal(days) * s.nyjfhat;
    if (ytd.special_bases < ytd.special) detail::tell_once(m, out, "y0709.kulonado", old_special_tax());

    Decimal tax;
    if (e.szjamod == 1) {
        const Decimal r(13 - month);
        const Decimal Y = ytd.tax_bases + ytd.declared + r * (R + A);
        const Decimal t1 = round0((T(in, Y) - S - ytd.declared_tax) / r);
        const Decimal t2 = round0(T(in, Y + N) - S) - round0(T(in, Y) - S);
        b.nyatnvjado = max_of(zero, round0((T(in, ytd.declared + r * A) - ytd.declared_tax) / r));
        tax = max_of(zero, t1 + t2 - b.nyatnvjado);
        const Decimal e1 = max_of(zero, Y - L), e2 = max_of(zero, Y + N - L);
        b.akulonado = max_of(zero, round0((e1 - ytd.special_bases) / r + e2 - e1));
    } else {
        const Decimal y12 = Decimal(12) * (R + A);
        b.nyatnvjado = max_of(zero, round0(T(in, Decimal(12) * A) / Decimal(12)));
        if (e.szjamod == 3) {
            tax = szazalek(b.bruttober * k, e.szjaszaz);
        } else {
            const Decimal t1 = round0(T(in, y12) / Decimal(12));
            const Decimal t2 = round0(T(in, y12 + N)) - round0(T(in, y12));
            tax = max_of(zero, t1 + t2 - b.nyatnvjado);
        }
        const Decimal e1 = max_of(zero, y12 - L), e2 = max_of(zero, y12 + N - L);
        b.akulonado = max_of(zero, round0(e1 / Decimal(12) + e2 - e1));
    }
    b.kulonado = charge_of(m, in.rules, b.akulonado, "kulonadosz");

    // 5-6. The tax up to the month's base; the special tax on the whole pay where declared.
    b.szja = min_of(tax, b.szjaalap);
    Decimal remaining = b.szja;
    if (e.kulonadofn) {
        b.akulonado = b.szjaalap;
        b.kulonado = charge_of(m, in.rules, b.akulonado, "kulonadosz");
    }

    // 7. The reducing items in their order, each up to the tax that remains.
    const Decimal credit_share = szazalek(b.bruttober, s.adojszaz);
    b.adojovo = b.adojov ? min_of(min_of(s.aodjmax, credit_share), remaining) : zero;
    remaining -= b.adojovo;
    b.kadojovo = b.kadojov && y.supplementary_credit ? min_of(min_of(s.kaodjmax, credit_share), remaining) : zero;
    remaining -= b.kadojovo;
    b.mnyj25 = min_of(charge_of(m, in.rules, b.mvkiego, "magannyak"), remaining);
    remaining -= b.mnyj25;
    if (e.csalkedv07) {
        const int n = count_of(e.eltszama);
        const size_t row = n >= 1 && n <= 3 ? size_t(n) : 3;
        const Decimal per = row <= in.rules.family.size() && family_row_given(m, in.rules, row - 1) ? in.rules.family[row - 1].cskedv : zero;
        b.csalkedv = n > 0 ? min_of(per * Decimal(n), remaining) : zero;
        remaining -= b.csalkedv;
    }
    if (second_half) b.szjavi09 = max_of(zero, min_of(e.vtszja - ytd.refund, remaining));
}

void totals(Month& m, const Inputs& in) {
    Ber& b = m.ber;
    Working& w = m.w;
    const Decimal zero;
    w.levj = b.nyugjar + b.nyugjar2 + b.nyugjar3 + b.nyugjarm + b.mvalljar + b.mvkiego + b.levvalljar + b.levvallj2 +
             b.oeho + b.oeho05 + b.nyugjar3p;
    b.mlevj = b.mnyugjar + b.mnyugjar2 + b.mnyugjar3 + b.mnyugjar3p + b.mmvalljar;
    b.fizszja = max_of(zero, b.szja - b.adojovo - b.kadojovo - b.csalkedv - b.mnyj25 - b.szjacsok - b.szjavi09);
    w.mujaro = b.tbnyj + b.euhozz + b.madjar + b.madjar2 + b.makiego + b.ktgvalljar + b.ktgvallj2 + b.start1 + b.start2 +
               b.euszj + b.start12 + b.start22 + b.tbebt + b.tbebt2 + b.tbebp + b.kkbjar;
    b.nao = b.nao1 + b.nao2 + b.nao3;
    b.nnao = b.nnao1 + b.nnao2 + b.nnao3;
    detail::net_pay(m, in);
}

std::optional<SickSplit> august_split(Month& m, const Inputs& in, Notices& out) {
    Working& w = m.w;
    if (w.bsznap7 == 0) return std::nullopt;
    const Decimal hundred(100);
    SickSplit sp;
    sp.july_days = w.bsznap7;
    sp.later_days = count_of(m.ber.bszn) - w.bsznap7;
    sp.july_part = setting_given(m, in.rules, "bszszaz", m.ber.bszn) ? round0(w.tavolletidij * Decimal(sp.july_days) * in.rules.settings.bszszaz / hundred) : Decimal();
    sp.later_part = round0(w.tavolletidij * Decimal(sp.later_days) * in.rules.figures.sick_pay_share / hundred);
    m.ber.bsz = sp.july_part + sp.later_part;
    const Notices more = run_from(Step::Szamfejt1a, m, in);
    out.insert(out.end(), more.begin(), more.end());
    return sp;
}

}  // namespace vexo::payroll::y0709
