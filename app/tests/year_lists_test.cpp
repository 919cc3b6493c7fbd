// Every list of the program that serves years follows the year table (platform/years/evtabla.h):
// for each row, what the row names has its entry in the list that serves it (a form the program
// has, or one listed as not in this version), and no list serves a year no row names. A year
// added to the table that a list lacks fails here, named with the list, never mid-form.
//
//   the month form   the row's `berb` of a year with payroll: its profile (payroll/month/
//                    berb_profile.h), its pages (berb_pages.h) and the computation's switches of
//                    the year (payrollcore/computation/rules.h)
//   the register     the row's `torzs`: its module (payrollcore/employees/alkszabaly.h), its own
//                    or the year before's made the year's
//   the declaration  the row's `bevallas` and `lista`: the member of the year (taxforms/bev08ev.h),
//                    its own or the year before's made the year's
//   the data sheet   each sheet of the pay brought forward (payroll/entry/adatlap.h): the form its
//                    year's row names as `hozott`
//   the producers'   each year of the producers' list (taxforms/ostermelo.h): a year of the table
//                    whose declaration is the list's form

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "payroll/entry/adatlap.h"
#include "payroll/month/berb_pages.h"
#include "payroll/month/berb_profile.h"
#include "payrollcore/computation/rules.h"
#include "payrollcore/employees/alkszabaly.h"
#include "platform/years/evtabla.h"
#include "taxforms/bev08ev.h"
#include "taxforms/ostermelo.h"

namespace vexo {
namespace {

bool megvan_vagy_hianyzik(bool megvan, std::string_view urlap) { return megvan || years::nem_elerheto(urlap); }

TEST(YearLists, EveryRowHasWhatItNamesInTheListThatServesIt) {
    for (const years::Ev& e : years::tabla()) {
        SCOPED_TRACE(e.ev);
        if (e.berev) {
            const payroll::BerbProfile* p = payroll::berb_profile(e);
            EXPECT_TRUE(megvan_vagy_hianyzik(p, e.berb)) << e.ev << ": the month form " << e.berb << " has no profile";
            if (p) {
                EXPECT_NE(payroll::page_set(*p), nullptr) << e.ev << ": the month form " << e.berb << " has no pages";
                EXPECT_NE(payroll::year_rules(e.ev), nullptr) << e.ev << ": the computation has no switches of the year";
            }
        }
        if (!e.torzs.empty())
            EXPECT_TRUE(megvan_vagy_hianyzik(payroll::alk::regiszter(e.torzs), e.torzs))
                << e.ev << ": the register " << e.torzs << " has no module";
        const taxforms::Ev08* m = taxforms::ev08(e.ev);
        if (!e.bevallas.empty())
            EXPECT_TRUE(megvan_vagy_hianyzik(m, e.bevallas)) << e.ev << ": the declaration " << e.bevallas << " has no member";
        if (!e.lista.empty() && !years::nem_elerheto(e.lista)) {
            EXPECT_TRUE(m && m->lista == e.lista) << e.ev << ": the declaration list " << e.lista << " has no member";
        }
    }
}

TEST(YearLists, NoListServesAYearNoRowNames) {
    for (const payroll::alk::Regiszter& r : payroll::alk::regiszterek()) {
        bool nevezi = false;
        for (const years::Ev& e : years::tabla()) nevezi = nevezi || e.torzs == r.urlap;
        EXPECT_TRUE(nevezi) << "the register " << r.urlap << " is named by no year";
    }
    for (const taxforms::Ev08* m : taxforms::evek08()) {
        const years::Ev* e = years::ev(m->ev);
        ASSERT_NE(e, nullptr) << m->urlap;
        EXPECT_EQ(e->bevallas, m->urlap) << m->ev;
        EXPECT_EQ(taxforms::ev08(m->ev), m) << m->ev;
    }
    for (const payroll::entry::AdatlapEv& s : payroll::entry::adatlap_evek()) {
        const years::Ev* e = years::ev(s.ev);
        ASSERT_NE(e, nullptr) << s.nev;
        EXPECT_EQ(e->hozott, s.nev) << s.ev;
        EXPECT_EQ(payroll::entry::adatlap_ev(s.ev), &s) << s.ev;
    }
    for (const taxforms::OstEv& o : taxforms::ost_evek()) {
        const years::Ev* e = years::ev(o.ev);
        ASSERT_NE(e, nullptr) << o.urlap;
        std::string urlap = o.urlap;
        for (char& c : urlap) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(e->bevallas, urlap) << "the producers' list of " << o.ev;
        EXPECT_EQ(taxforms::ost_ev(o.ev), &o) << o.ev;
    }
}

// A year the table names that has no form of its own in a generation the program serves opens as
// the year before of its generation, under its own names (a form's year added to the table).
TEST(YearLists, AYearWithoutAFormOfItsOwnTakesTheYearBeforesUnderItsNames) {
    for (const years::Ev& e : years::tabla()) {
        if (!e.berev || e.berev != e.ev) continue;
        const payroll::BerbProfile* p = payroll::berb_profile(e);
        if (!p) continue;
        EXPECT_EQ(p->year, e.ev);
        EXPECT_EQ(p->name, e.berb);
        EXPECT_EQ(p->declaration, e.bevallas) << e.ev;
    }
}

}  // namespace
}  // namespace vexo
