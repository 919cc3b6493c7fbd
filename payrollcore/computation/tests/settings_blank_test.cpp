// The settings every year's month reads, and the whole month's pay (the last test).
//
// Every settings field a year's month reads, blanked in turn, for every year 2001-2014: a month
// that reads the field (its result moves when the field's value moves) must name it as lacking
// instead of computing from the blank as 0, and a field that stops every month's opening when it
// is blank must be one that an ordinary employee's month reads.
//
// Which fields a month reads is found from outside the code that reads them: the month is
// computed twice with the field at two different values, everything else alike; where anything
// the month holds differs, the field was read. The months are those of a few employees who
// between them meet every line of the years' forms: an ordinary employee on a low and on a high
// wage, one who joined in the middle of the month, one with every status flag, a START card, sick
// leave, dependants, a private fund, every separately taxed income and every base typed, and a
// company member; each in March and in September (2006 switches its rates in September, 2009 its
// lines in July).

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "fixture.h"
#include "payrollcore/computation/generation.h"
#include "payrollcore/computation/line_names.h"
#include "payrollcore/computation/y0406.h"
#include "payrollcore/computation/y0709.h"
#include "payrollcore/loader/tables.h"
#include "platform/table/cursor.h"
#include "platform/years/evtabla.h"

namespace payroll_test {
namespace {

// The year's shipped settings with every field no source gave filled with the test's own value, the
// brackets and the family allowances likewise where they are not shipped: rules every month opens on.
struct YearData {
    Rules rules;
    WorkCalendar calendar;
    std::set<std::string> shipped_blank;  // the settings fields the shipped record leaves blank
};

void fill_blank_numbers(const fs::path& table, const std::vector<std::pair<std::string, Decimal>>& by_field = {}) {
    auto c = table::Cursor::open(table.string());
    ASSERT_TRUE(c.ok()) << c.error().message;
    ASSERT_TRUE(c->go_top().ok());
    for (; !c->eof(); (void)c->skip()) {
        for (int i = 0; i < c->schema().field_count(); ++i) {
            const table::Field& f = c->schema().field(i);
            if ((f.type != 'N' && f.type != 'F') || !c->record().blank(i)) continue;
            // A rate 7 %; an amount large enough not to cap what it limits: a limit of a year or a
            // month a million, a day's amount ten thousand, a small amount a hundred.
            Decimal v(7);
            if (f.decimals == 0 && f.width >= 7) v = Decimal(1000000);
            else if (f.decimals == 0 && f.width >= 5) v = Decimal(10000);
            else if (f.decimals == 0 && f.width >= 3) v = Decimal(100);
            for (auto& [name, value] : by_field)
                if (name == f.name) v = value;
            ASSERT_TRUE(c->set(i, Value(v)).ok()) << f.name;
        }
    }
}

// A bracket table of blank rows gets two brackets, 20 % up to a million, 40 % above.
void fill_brackets(const fs::path& table) {
    auto c = table::Cursor::open(table.string());
    ASSERT_TRUE(c.ok()) << c.error().message;
    ASSERT_TRUE(c->go_top().ok());
    if (c->eof()) return;
    if (!c->record().blank(c->field_index("tol"))) return;  // shipped brackets
    const std::vector<std::vector<int64_t>> rows = {{1, 1000000, 20, 0}, {1000001, 999999999, 40, 200000}};
    for (const auto& r : rows) {
        if (c->eof()) break;
        ASSERT_TRUE(c->replace({{"tol", Value(Decimal(r[0]))}, {"ig", Value(Decimal(r[1]))}, {"szazalek", Value(Decimal(r[2]))},
                                {"plussz", Value(Decimal(r[3]))}})
                        .ok());
        ASSERT_TRUE(c->skip().ok());
    }
}

const YearData& year_data(int year) {
    static std::map<int, std::unique_ptr<YearData>> loaded;
    auto& slot = loaded[year];
    if (slot) return *slot;
    slot = std::make_unique<YearData>();
    const std::string kev = std::to_string(year);
    DataFolder f("blank" + kev);
    f.install("berszabaly");
    f.install("napt" + kev);
    auto t = year_tables(vexo::years::evszam(kev));
    EXPECT_TRUE(t.has_value());
    if (!t) return *slot;
    for (const std::string& name : {t->berbeall, t->csalkedv, t->szjasav, t->szjasav2})
        if (!name.empty()) f.install(name);
    {
        auto record = load_settings_record(f.dir, t->berbeall);
        EXPECT_TRUE(record.ok());
        if (record.ok()) slot->shipped_blank.insert(record->blanks.begin(), record->blanks.end());
    }
    fill_blank_numbers(f.dir / (t->berbeall + ".dbf"));
    if (!t->csalkedv.empty()) fill_blank_numbers(f.dir / (t->csalkedv + ".dbf"), {{"cskedv", Decimal(4000)}});
    for (const std::string& b : {t->szjasav, t->szjasav2})
        if (!b.empty()) fill_brackets(f.dir / (b + ".dbf"));
    auto r = load_rules(f.dir, vexo::years::evszam(kev));
    EXPECT_TRUE(r.ok()) << kev << ": " << (r.ok() ? "" : r.error().message);
    if (r.ok()) slot->rules = *r;
    auto cal = load_calendar(f.dir, vexo::years::evszam(kev));
    EXPECT_TRUE(cal.ok());
    if (cal.ok()) slot->calendar = *cal;
    return *slot;
}

// One employee of the probes.
enum class Probe { OrdinaryLow, OrdinaryHigh, Everything, Member, Joiner };
constexpr Probe kProbes[] = {Probe::OrdinaryLow, Probe::OrdinaryHigh, Probe::Everything, Probe::Member, Probe::Joiner};
bool ordinary(Probe p) { return p == Probe::OrdinaryLow || p == Probe::OrdinaryHigh; }

// The separately taxed incomes typed into the month where its form has their box.
constexpr std::string_view kIncomes[] = {"oa1", "oa2", "oa3", "oea1", "oea2", "inga", "oehoa", "oehoa05", "ovoea"};

// What a month holds, to tell two months apart: every number of its records, the working values
// and the notices it gave.
std::string snapshot(const Month& m, const Notices& told) {
    std::ostringstream o;
    for (const FieldRef& f : fields())
        if (const Decimal* d = f.number(m)) o << f.name << '=' << d->to_string() << ';';
    const Working& w = m.w;
    o << w.jara.to_string() << ';' << w.levj.to_string() << ';' << w.mujaro.to_string() << ';' << w.kifiz1.to_string()
      << ';' << w.nyjfhatx.to_string() << ';' << w.napijov.to_string() << ';' << w.tavolletidij.to_string() << ';';
    for (const Notice& n : told) o << n.text << '|';
    return o.str();
}

struct MonthRun {
    std::string state;
    std::set<std::string, std::less<>> lacking;
};

// The month of probe `p` in `month` under `rules`, opened as the form opens a new month; `told`
// gets what it said. A wage of 0: the probe's own.
std::unique_ptr<TestMonth> month_of(const Rules& rules, const WorkCalendar& cal, int year, int month, Probe p,
                                    Notices& told, Decimal wage = Decimal()) {
    auto t = std::make_unique<TestMonth>(rules);
    Employee& e = t->emp;
    e.sorsz = 1;
    e.nev = "Teszt Elek";
    e.jovtip = 1;
    e.szfejtmod = 1;
    e.napiora = 8;
    e.hetiora = 40;
    e.kifmod = 2;
    e.szjamod = 2;
    e.szjaalszaz = 100;
    e.mnykod = "0000";
    e.szakedvtip = "00";
    e.belepdat = *Date::from_ymd(2000, 1, 3);
    e.adojov = e.kadojov = true;  // the tax credits claimed
    StatusFlags& s = t->st;
    s.nyugjar = s.ebjar = s.ebjarp = s.mvj = s.mepjarulek = s.tbjar = s.madoijar = s.eho = s.szakkep = true;
    const bool all = p == Probe::Everything || p == Probe::Member;
    if (all) {
#define X(f) s.f = true;
        VEXO_STATUS_FLAGS(X)
#undef X
        s.kata1 = s.kata2 = false;
        e.mnykod = "1234";  // a private fund's member
        e.minjara = true;
        e.csalkedv = 1;
        e.eltszama = 2;
        e.csalkedv07 = true;
        e.csaljkedv = true;
    }
    if (p == Probe::Everything) {
        e.startkar = true;
        e.startkez = *Date::from_ymd(year, 1, 1);
        e.start1kat = *Date::from_ymd(year, 12, 31);
        e.start2kat = *Date::from_ymd(year + 1, 12, 31);
    }
    if (p == Probe::Joiner) e.belepdat = *Date::from_ymd(year, month, 15);  // a part month
    if (p == Probe::Member) {
        e.tarsasvall = true;
        s.kata1 = true;  // a small taxpayer's member (2013 on)
    }
    MonthContext& c = t->ctx;
    c.ev = year;
    c.honapx = month;
    c.month_days = Date::days_in_month(year, month);
    c.calendar = cal.months[size_t(month - 1)];
    t->titles = {{"LM", {.megnev = "Ledolgozott idő bére", .jc = 1, .jovalapja = 2, .szammod = 1, .jovszorzo = Decimal(100)}},
                 {"FU", {.megnev = "Fizetett ünnep", .jc = 1, .jovalapja = 2, .szammod = 2, .jovszorzo = Decimal(100)}},
                 {"FS", {.megnev = "Fizetett szabadság", .jc = 1, .jovalapja = 2, .szammod = 2, .jovszorzo = Decimal(100)}},
                 {"FT", {.megnev = "Fizetett távollét", .jc = 1, .jovalapja = 2, .szammod = 2, .jovszorzo = Decimal(100)}},
                 {"BS", {.megnev = "Betegszabadság", .jc = 1, .jovalapja = 2, .szammod = 2, .jovszorzo = Decimal(70)}},
                 {"TM", {.megnev = "Társas váll. tagjának bére", .jc = 1, .jovalapja = 1, .szammod = 1, .jovszorzo = Decimal(100)}}};
    t->m.ber.sorsz = t->m.berjov.sorsz = 1;
    t->m.ber.ho = t->m.berjov.ho = month;
    t->m.ber.mnykod = e.mnykod;
    t->m.ber.szakedvkod = "00";
    if (wage.is_zero()) wage = Decimal(p == Probe::OrdinaryLow ? 60000 : p == Probe::OrdinaryHigh ? 900000 : 150000);
    e.alapber = wage;
    t->m.berjov.besorber = wage;
    // Sick leave on the first two working days of the month for the probe with everything.
    std::string days;
    if (p == Probe::Everything) {
        const bool every_day = every_day_worked(e, rules.year);
        days = new_attendance(c.calendar, e, c, {}, every_day);
        int sick = 0;
        for (char& d : days)
            if (d == 'X' && sick < 2) {
                d = 'B';
                ++sick;
            }
    }
    told = t->open_new(wage, days);
    if (all) {
        // Every base box and every separately taxed income its form has.
        for (const Entry& en : rules.year.generation->entries(rules.year)) {
            const std::string_view f = en.field;
            const bool income = std::find(std::begin(kIncomes), std::end(kIncomes), f) != std::end(kIncomes);
            const bool base = f.size() > 1 && f[0] == 'a' && f != "alapber" && f != "adojov" && f != "adojovo" &&
                              f != "atutber" && !f.starts_with("alkalm.");
            if (!income && !base) continue;
            Outcome o = t->type(f, Value(Decimal(100000)));
            told.insert(told.end(), o.notices.begin(), o.notices.end());
        }
    }
    return t;
}

MonthRun run(const Rules& rules, const WorkCalendar& cal, int year, int month, Probe p) {
    Notices told;
    auto t = month_of(rules, cal, year, month, p, told);
    // What the save asks of the month (the yearly credit limits, 2004-2009) is read every month too.
    if (year >= 2004 && year <= 2006)
        for (const SaveQuestion& q : y0406::save_questions(t->m, t->in())) told.push_back({NoticeIcon::Warning, q.title, q.text});
    if (year >= 2007 && year <= 2009)
        for (const Notice& q : y0709::save_questions(t->m, t->in(), false)) told.push_back(q);
    return {snapshot(t->m, told), lacking_fields(t->m)};
}

struct Reads {
    bool any = false;       // some probe's month moves with the field
    bool ordinary = false;  // an ordinary employee's month does
};

TEST(SettingsBlank, EachFieldAMonthReadsIsNamedWhenBlankAndOnlyWhatReadsItStops) {
    // Fields the probes must find read, so that the walk cannot pass by missing the line that reads them.
    const std::set<std::pair<int, std::string>> must_read = {
        {2002, "bj"},       {2003, "bj"},       {2004, "bj"},       {2005, "bj"},       {2006, "bj"},
        {2006, "euszolgjar"}, {2007, "euszolgjar"}, {2007, "start1sz"}, {2008, "start1sz"}, {2008, "start2sz"},
        {2006, "oehok"},    {2008, "oehok"},    {2009, "oehok"},    {2010, "oehok"},    {2011, "oehok"},
        {2012, "oehok"},    {2013, "oehok"},    {2014, "oehok"},    {2007, "oak1"},     {2010, "oak1"},
        {2013, "katao1"},   {2004, "adojszaz"}, {2007, "kaodjmax"}, {2001, "ehonap"},   {2009, "ehonap"}};
    for (int year = 2001; year <= 2014; ++year) {
        SCOPED_TRACE(year);
        const YearData& data = year_data(year);
        const Generation& g = *data.rules.year.generation;
        ASSERT_NE(data.rules.year.generation, nullptr);
        for (const SettingUse& u : g.settings) {
            const std::string field(u.field);
            SCOPED_TRACE(field);
            Rules base = data.rules;
            if (!base.settings.field(field)) continue;  // a logical setting
            if (field == "minvalljar") continue;
            auto with = [&](const Decimal& v, bool blank) {
                Rules r = base;
                *r.settings.field(field) = v;
                if (blank) r.blank_settings.insert(field);
                if (g.complete) g.complete(r);
                return r;
            };
            const Rules low = with(Decimal(3), false), high = with(Decimal(50000000), false), blank = with(Decimal(0), true);
            Reads reads;
            for (int month : {3, 9})
                for (Probe p : kProbes) {
                    const MonthRun a = run(low, data.calendar, year, month, p), b = run(high, data.calendar, year, month, p);
                    if (a.state == b.state) continue;
                    reads.any = true;
                    reads.ordinary |= ordinary(p);
                    if (!u.blank_ok) continue;
                    const MonthRun z = run(blank, data.calendar, year, month, p);
                    EXPECT_TRUE(z.lacking.contains(field))
                        << "month " << month << ", probe " << int(p)
                        << ": the month reads the field and computes from it blank without naming it";
                }
            if (must_read.contains({year, field})) EXPECT_TRUE(reads.any) << "no probe reaches the line that reads it";
            // A field whose blank stops every opening must be one an ordinary month needs.
            if (!u.blank_ok && data.shipped_blank.contains(field))
                EXPECT_TRUE(reads.ordinary) << "left blank it stops every month, but only some months read it";
        }
    }
}

}  // namespace
}  // namespace payroll_test

namespace payroll_test {
namespace {

// A whole month of a monthly wage, every working day worked and the paid holidays paid, pays the wage
// to the forint: the days worked and the holidays are each rounded, and the holidays take what the
// days worked leave. October 2007 has 23 working days and a paid holiday (100 500 split 96 313 and
// 4 188 gave 100 501); the others are months with a paid holiday of every generation that splits the
// wage by the day (2013 and 2014 by their income lines of the days worked and the holidays, a monthly wage
// in the first computation mode).
TEST(FullMonth, AWholeMonthOfAMonthlyWagePaysExactlyTheWage) {
    struct Case {
        int year, month;
    };
    const Case cases[] = {{2002, 3},  {2003, 4}, {2004, 3}, {2005, 3}, {2006, 3}, {2007, 10}, {2008, 3},
                          {2009, 4},  {2010, 4}, {2011, 6}, {2012, 3}, {2013, 3}, {2001, 3}, {2013, 5}, {2014, 5}, {2014, 1}};
    const int64_t wages[] = {100000, 100001, 100500, 112500, 123457, 250001};
    for (const Case& c : cases) {
        const YearData& data = year_data(c.year);
        SCOPED_TRACE(std::to_string(c.year) + "." + std::to_string(c.month));
        const MonthDays days = data.calendar.month_days(c.month, c.year);
        ASSERT_GT(days.holidays, 0) << "a month with a paid holiday";
        for (int64_t w : wages) {
            SCOPED_TRACE(w);
            Notices told;
            auto t = month_of(data.rules, data.calendar, c.year, c.month, Probe::OrdinaryLow, told, Decimal(w));
            const Ber& b = t->m.ber;
            EXPECT_EQ(b.ledolgnap, Decimal(days.workdays));
            EXPECT_EQ(b.fizunnepn, Decimal(days.holidays));
            if (c.year >= 2013) {
                const Berjov& j = t->m.berjov;
                Decimal sum;
                for (const IncomeLine& l : kIncomeLines)
                    if (j.*l.jc == "LM" || j.*l.jc == "FU") sum += j.*l.jov;
                EXPECT_EQ(sum, Decimal(w));
            } else {
                EXPECT_EQ(b.alapber + b.fizunnep, Decimal(w)) << b.alapber.to_string() << " + " << b.fizunnep.to_string();
            }
        }
    }
    // The case the issue worked by hand, part by part: the days worked keep their own rounding.
    const YearData& d07 = year_data(2007);
    Notices told;
    auto t = month_of(d07.rules, d07.calendar, 2007, 10, Probe::OrdinaryLow, told, Decimal(100500));
    EXPECT_EQ(t->m.ber.alapber, Decimal(96313));
    EXPECT_EQ(t->m.ber.fizunnep, Decimal(4187));
}

}  // namespace
}  // namespace payroll_test
