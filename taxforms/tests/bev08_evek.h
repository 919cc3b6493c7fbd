#pragma once
// The plain values the tests of the monthly declarations of 2010-2014 fill from: the year's rule
// figures, and a month of the employee "Kiss Anna" (serial 001, quality 20, occupation 4112)
// insured every day of it, each year with the employee columns its fill reads; the month marks of
// the years that have them.

#include <map>
#include <string>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "taxforms/bev08ev.h"
#include "taxforms/bev08seged.h"
#include "taxforms/tests/fixture.h"

namespace vexo::taxforms::test {

inline Szabaly08 figures08(int ev) {
    static const std::map<int, int> minimalber = {
        {2010, 73500}, {2011, 78000}, {2012, 93000}, {2013, 98000}, {2014, 101500}};
    Szabaly08 sz;
    sz.minimalber = Decimal(minimalber.at(ev));
    sz.minoszto = Decimal(30);
    if (ev >= 2011) sz.osztalekado = Decimal(16);
    if (ev <= 2012) sz.adoalapkieg = Decimal(27);
    if (ev == 2010) {
        sz.kivont_ado = Decimal(25);
        sz.ingatlan_ado = Decimal(35);
    }
    if (ev == 2011) {
        sz.kulonado = Decimal(98);
        sz.kulonado_jarulek = Decimal(27);
    }
    if (ev >= 2013) {
        sz.szocado = Decimal(27);
        sz.kedvezmenyek = {{674, D("27"), D("0")}, {675, D("14.5"), D("12.5")}, {676, D("13.5"), D("13.5")},
                           {677, D("7"), D("20")}};
    }
    return sz;
}

inline Bemenet08 alap08(int ev, int ho) {
    Bemenet08 be;
    be.ev = ev;
    be.ho = ho;
    be.sz = figures08(ev);
    Alkalmazott08& a = be.alkalm;
    a.nev = "Kiss Anna";
    a.jogvssz = "001";
    a.alkmin = "20";
    // The relationship's code, the pension code and the occupation in the year's columns.
    if (ev == 2010) a.ovassz = "361";
    if (ev == 2011 || ev == 2012) a.ovassz11 = "360";
    if (ev <= 2011) a.nyugdijkod = "0";
    if (ev == 2012) a.nykod2012 = "0";
    if (ev >= 2013) a.nykod2013 = "0";
    if (ev <= 2012) a.mnykod = "0000";
    if (ev <= 2011) a.feor = "4112";
    else a.feor08 = "4112";
    if (ev == 2010) a.nyktgmod = 1;
    if (ev == 2012) a.szjamod = 1;
    if (ev == 2014) a.hetiora = Decimal(40);
    idoszak08(ev, ho, Date(), Date(), be.dattol, be.datig);
    be.ber.ho = ho;
    be.ber.jelenlet = std::string(size_t(Date::days_in_month(ev, ho)), 'M');
    return be;
}

// The month marks of row 460 (2010 and 2011), January first: "X" a month marked, "." one not.
inline std::string honapjelek(const Mezok08& m) {
    std::string s;
    for (int i = 0; i < 12; ++i) s += m.szoveg(std::string("f0460") + char('a' + i) + "a").empty() ? '.' : 'X';
    return s;
}

}  // namespace vexo::taxforms::test
