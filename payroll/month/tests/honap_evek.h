#pragma once
// The books of each month form's year for the tests over the years' list: the years are the
// year table's (one a month form, the first year it serves as its own), the books of a year the tables its form
// reads (the tests' own where the shipped ones are incomplete), an employee of the year, and how a
// changed month is typed and checked. A year whose form opens as an earlier year's (berb_profile.h)
// takes that year's books under its own names; a month form the table names that has neither
// fails the tests with its year.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "fixture0709.h"
#include "payroll/month/berb_profile.h"
#include "platform/years/evtabla.h"

namespace vexo::payroll::test {

// The tables of a year up to 2006 in the data folder ("01" .. "06"), the tests' own figures (they test
// the form, not the law); the shipped calendar, the tests' own in 2006. They replace what the folder holds: the schema pass leaves an empty table for each one the dictionary
// describes and the folder lacks.
inline void year_tables_of(Books& b, const std::string& yy, bool gap_in_brackets = false) {
    table::CreateOptions replace;
    replace.overwrite = true;
    const std::pair<const char*, double> settings[] = {
        {"nyj1", 0.5},   {"nyj2", 8},      {"nyj3", 4},         {"nyj3p", 3},     {"mvj", 1},
        {"valljar", 4},  {"tbeb", 11},     {"tbebt", 5},        {"tbebp", 3},     {"tbnyb", 18},
        {"bj", 2},       {"euszolgjar", 1}, {"ehonap", 65},     {"ehomax", 1950}, {"ehoszaz", 11},
        {"madoi", 3},    {"nyjfhat", 20000}, {"bszszaz", 70},   {"maxbsz", 15},   {"minimalber", 62500},
        {"start1sz", 15}, {"start2sz", 25}, {"adojszaz", 18},   {"aodjmax", 9000}, {"kaodjmax", 3000},
        {"ajovfh", 1200000}, {"kajovfh", 1200000}, {"magannyak", 25}, {"oak1", 25}, {"oak2", 35},
        {"oak3", 10},    {"oeak1", 25},    {"oeak2", 35},       {"ingak", 25},    {"oehok", 14},
        {"tbszaz", 29},
        // 2004-2005
        {"miniber", 50000}, {"onknyak", 30},
    };
    std::vector<table::FieldDef> cols;
    table::FieldValues vals;
    for (const auto& [f, v] : settings) {
        cols.push_back({f, 'N', 10, 2});
        vals.emplace_back(f, Value(Decimal::from_double(v)));
    }
    cols.push_back({"minvalljar", 'L', 1, 0});
    vals.emplace_back("minvalljar", Value(false));
    const std::string berbea = (b.dir / ("berbea" + yy + ".dbf")).string();
    ASSERT_TRUE(table::create_table(berbea, cols, replace).ok());
    {
        auto c = table::Cursor::open(berbea);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->append(vals).ok());
    }
    const std::string szjas = (b.dir / ("szjas" + yy + ".dbf")).string();
    ASSERT_TRUE(table::create_table(szjas, {{"tol", 'N', 12, 0}, {"ig", 'N', 12, 0}, {"szazalek", 'N', 6, 2},
                                            {"plussz", 'N', 12, 0}},
                                    replace)
                    .ok());
    {
        auto c = table::Cursor::open(szjas);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->append({{"tol", Value(D(1))}, {"ig", Value(D(1550000))}, {"szazalek", Value(D(18))},
                               {"plussz", Value(D(0))}})
                        .ok());
        ASSERT_TRUE(c->append({{"tol", Value(D(gap_in_brackets ? 1600000 : 1550001))}, {"ig", Value(D(999999999))},
                               {"szazalek", Value(D(36))}, {"plussz", Value(D(279000))}})
                        .ok());
    }
    const std::string csalk = (b.dir / ("csalk" + yy + ".dbf")).string();
    ASSERT_TRUE(table::create_table(csalk, {{"gysz", 'N', 10, 0}, {"cskedv", 'N', 10, 0}}, replace).ok());
    {
        auto c = table::Cursor::open(csalk);
        ASSERT_TRUE(c.ok());
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(c->append({{"gysz", Value(D(i))}, {"cskedv", Value(D(i == 3 ? 10000 : 3000))}}).ok());
    }
    if (yy != "06") {
        Books::ship(b.dir, "napt20" + yy);  // the shipped calendar
        return;
    }
    // The test's calendar: weekdays worked from Monday 2 January 2006, no holiday.
    std::vector<table::FieldDef> hcols;
    table::FieldValues hvals;
    for (int m = 1; m <= 12; ++m) {
        const std::string f = std::string("h") + (m < 10 ? "0" : "") + std::to_string(m);
        std::string s;
        for (int d = 1; d <= Date::days_in_month(2006, m); ++d) {
            const int wd = Date::from_ymd(2006, m, d)->julian() % 7;  // 0 Monday
            s += wd < 5 ? 'X' : 'M';
        }
        hcols.push_back({f, 'C', 31, 0});
        hvals.emplace_back(f, Value(s));
    }
    const std::string napt = (b.dir / "napt2006.dbf").string();
    ASSERT_TRUE(table::create_table(napt, hcols, replace).ok());
    auto c = table::Cursor::open(napt);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->append(hvals).ok());
}


// What a year's scenarios need of its books and its form.
struct HonapEv {
    int ev = 0;
    std::function<void(Books&)> tablak;  // the year's tables, beside the template's
    table::FieldValues alkalmazott;      // an ordinary employee of the year (besides Books::employee's)
    Decimal alapber;                     // its base wage
    // A stored month changed by typing `mezo` (the value saved); `valtozott` reads it as stored and
    // `egesz` holds that the rest of the save stands beside it (the month's gross, the base wage or
    // the income lines: one save, never half of two).
    std::string mezo;
    std::function<Decimal(const Books&)> valtozott;
    std::function<bool(const Books&, const Decimal&)> egesz;
    // The month's gross the form holds once `mezo` is typed (the value typed, unless the year's box
    // is the supplement beside the base wage).
    std::function<Decimal(const Decimal&)> brutto = [](const Decimal& tipus) { return tipus; };
    std::string masik_mezo;  // the box two processes change in one stored month
    Decimal masik_elso, masik_masodik;
    int lepesek = 2;          // the save's unit steps (0: one record of one table, no unit)
    int futasok = 20;         // the kill loop's runs
    unsigned mag = 1;         // its seed
    int varakozas_us = 30000; // the longest wait before a random kill
    int masok = 19;           // other employees' months that fill the payroll table before a full disk
    std::vector<std::pair<std::string, bool>> serult;  // tables whose damage the opening names (in the books?)
};

// The years of the month forms the year table names: for each form the first year it serves with
// rules of its own (the years before 2001 take 2001's).
inline std::vector<int> honap_evek() {
    std::map<std::string, int> elso;
    for (const years::Ev& e : years::tabla())
        if (e.berev && e.berev == e.ev && berb_profile(e)) elso.emplace(std::string(e.berb), e.ev);
    std::vector<int> out;
    for (const auto& [nev, ev] : elso) out.push_back(ev);
    return out;
}

// The books of each month form's first year, made for a year of the form (its own, or one that
// opens as it, berb_profile.h: the same books under the year's names).
inline const std::map<int, std::function<HonapEv(int ev)>>& honap_ev_keszitok() {
    static const std::map<int, std::function<HonapEv(int ev)>> m = [] {
        std::map<int, std::function<HonapEv(int ev)>> v;
        auto ketjegy = [](int ev) { return std::to_string(ev % 100 + 100).substr(1); };
        auto tabla = [](std::string nev) { return std::pair<std::string, bool>{std::move(nev), false}; };
        auto konyv = [](std::string nev) { return std::pair<std::string, bool>{std::move(nev), true}; };
        // The tables the forms to 2006 open: the year's settings, brackets and calendar, the rules,
        // the payroll record `ber` and the register.
        auto ber_tablai = [=](int ev, const std::string& yy) {
            return std::vector{tabla("berbea" + yy), tabla("szjas" + yy), tabla("napt" + std::to_string(ev)),
                               tabla("berszabaly"), konyv("ber"), konyv("alkalm")};
        };
        // The wage box written with the month: the gross of a changed month is the base wage.
        auto berrel = [](int ev, std::string bertabla) {
            HonapEv h;
            h.ev = ev;
            h.mezo = "alkalm.alapber";
            h.valtozott = [bertabla](const Books& b) { return b.stored(bertabla, 1, 3, "bruttober").as_decimal(); };
            h.egesz = [](const Books& b, const Decimal& brutto) { return base_wage(b) == brutto; };
            h.masik_mezo = "alapber";
            h.masik_elso = Decimal(190000);
            h.masik_masodik = Decimal(180000);
            return h;
        };
        // The one-page forms to 2003: the base wage only shows; the supplement changes the month.
        for (int elso : {2001, 2002}) v[elso] = [=](int ev) {
            const std::string yy = ketjegy(ev);
            HonapEv h;
            h.ev = ev;
            h.tablak = [yy](Books& b) { year_tables_of(b, yy); };
            h.alkalmazott = {{"szjamod", Value(Decimal(1))}, {"alapber", Value(Decimal(210000))}, {"fizszab", Value(Decimal(20))}};
            h.alapber = Decimal(210000);
            h.mezo = "kiegfiz";
            h.valtozott = [](const Books& b) { return b.stored("ber", 1, 3, "kiegfiz").as_decimal(); };
            h.egesz = [](const Books& b, const Decimal& kieg) {
                return b.stored("ber", 1, 3, "bruttober").as_decimal() == Decimal(210000) + kieg;
            };
            h.brutto = [](const Decimal& kieg) { return Decimal(210000) + kieg; };
            h.masik_mezo = "kiegfiz";
            h.masik_elso = Decimal(1000);
            h.masik_masodik = Decimal(2000);
            h.lepesek = 0;
            h.futasok = 60;
            h.mag = 2002;
            h.varakozas_us = 1500;
            h.masok = 11;
            h.serult = ber_tablai(ev, yy);
            return h;
        };
        // The paged forms of 2004-2006.
        for (int elso : {2004, 2006}) v[elso] = [=](int ev) {
            const std::string yy = ketjegy(ev);
            HonapEv h = berrel(ev, "ber");
            h.tablak = [yy](Books& b) { year_tables_of(b, yy); };
            h.alkalmazott = {{"szjamod", Value(Decimal(1))},      {"alapber", Value(Decimal(210000))},
                             {"szjaalszaz", Value(Decimal(100))}, {"csalkedv", Value(Decimal(3))},
                             {"fizszab", Value(Decimal(20))},     {"belepdat", Value(*Date::from_ymd(2004, 1, 5))}};
            if (ev == 2004) {
                h.alkalmazott.back().second = Value(*Date::from_ymd(2002, 1, 5));
                h.alkalmazott.emplace_back("hetiora", Value(Decimal(20)));
            }
            h.alapber = Decimal(210000);
            h.masik_mezo = "bsz";
            h.masik_elso = Decimal(1000);
            h.masik_masodik = Decimal(2000);
            h.futasok = 30;
            h.mag = 61;
            h.masok = 11;
            h.serult = ber_tablai(ev, yy);
            return h;
        };
        // 2007-2009: the shipped settings and brackets of 2009, under each year's names.
        for (int elso : {2007, 2008, 2009}) v[elso] = [=](int ev) {
            HonapEv h = berrel(ev, "ber");
            const std::string yy = ketjegy(ev);
            if (ev == 2009) h.tablak = [](Books& b) { tables_2009(b); };
            else h.tablak = [ev](Books& b) { tables_0708(b, ev); };
            h.alkalmazott = {{"szjamod", Value(Decimal(2))}, {"belepdat", Value(*Date::from_ymd(2008, 1, 1))},
                             {"szjaalszaz", Value(Decimal(100))}, {"alapber", Value(Decimal(200000))}};
            h.alapber = Decimal(200000);
            h.mag = 59;
            h.serult = {tabla("berbea" + yy), tabla("szjas" + yy), tabla("csalk" + yy), tabla("napt" + std::to_string(ev)),
                        konyv("ber"), konyv("alkalm")};
            if (ev == 2009) h.serult = {tabla("berbea09"), tabla("szjas09"), tabla("szjas0907"), tabla("csalk09"),
                                        tabla("napt2009"), konyv("ber"), konyv("alkalm")};
            return h;
        };
        // 2010-2012: the shipped settings, the blanks the tests' own.
        for (int elso : {2010, 2011, 2012}) v[elso] = [=](int ev) {
            HonapEv h = berrel(ev, "ber10");
            h.alkalmazott = {{"szjamod", Value(Decimal(ev == 2010 ? 2 : 1))}, {"alapber", Value(Decimal(200000))}};
            if (ev == 2010) {
                h.alkalmazott.emplace_back("nyktgmod", Value(Decimal(1)));
                h.alkalmazott.emplace_back("ovassz", Value(std::string("361")));
            }
            h.alapber = Decimal(200000);
            h.futasok = ev == 2012 ? 40 : 20;
            h.mag = ev == 2012 ? 53 : unsigned(ev);
            const std::string yy = std::to_string(ev % 100);
            h.serult = {tabla("berbea" + yy), tabla("napt" + std::to_string(ev)), tabla("berszabaly"), tabla("jogcim"),
                        konyv("ber10"), konyv("alkalm")};
            if (ev == 2010) h.serult.push_back(tabla("szjas10"));
            return h;
        };
        // 2013-2014: the month's income lines beside its record; a line changes the month (in 2013 the
        // wage box).
        for (int elso : {2013, 2014}) v[elso] = [=](int ev) {
            HonapEv h;
            h.ev = ev;
            h.alapber = Decimal(300000);
            h.mezo = "jov01";
            h.valtozott = [](const Books& b) { return b.stored("berjov", 1, 3, "jov01").as_decimal(); };
            h.egesz = [](const Books& b, const Decimal& sor) {
                return b.stored("ber10", 1, 3, "bruttober").as_decimal() == sor && b.count("berjov", 1, 3) == 1;
            };
            if (ev == 2013) {
                // 2013's wage box is the employee's base wage, written with the month and its lines.
                h.mezo = "alapber";
                h.valtozott = [](const Books& b) { return b.stored("ber10", 1, 3, "bruttober").as_decimal(); };
                h.egesz = [](const Books& b, const Decimal& brutto) {
                    return base_wage(b) == brutto && b.count("berjov", 1, 3) == 1;
                };
            }
            h.masik_mezo = "jov01";
            h.masik_elso = Decimal(310000);
            h.masik_masodik = Decimal(320000);
            h.lepesek = 3;
            h.futasok = 50;
            h.mag = 39;
            h.masok = 39;
            h.serult = {tabla("berbea" + std::to_string(ev % 100)), tabla("napt" + std::to_string(ev)), tabla("berszabaly"),
                        konyv("ber10"), konyv("berjov"), konyv("alkalm")};
            return h;
        };
        return v;
    }();
    return m;
}

// The books of a month form's year: those of its own first year, or of the year whose form it
// opens as (its profile's pages' year); nullptr for a year with neither.
inline const HonapEv* honap_ev(int ev) {
    static std::map<int, HonapEv> kesz;
    if (auto it = kesz.find(ev); it != kesz.end()) return &it->second;
    auto k = honap_ev_keszitok().find(ev);
    if (k == honap_ev_keszitok().end()) {
        const years::Ev* e = years::ev(ev);
        const BerbProfile* p = e ? berb_profile(*e) : nullptr;
        if (p && p->pages_year && p->pages_year != ev) k = honap_ev_keszitok().find(p->pages_year);
    }
    if (k == honap_ev_keszitok().end()) return nullptr;
    return &kesz.emplace(ev, k->second(ev)).first->second;
}

}  // namespace vexo::payroll::test
