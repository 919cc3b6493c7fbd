#pragma once
// Which form the print list opens, by the row of the books' year `ev` in the year table and, for
// the social-security certificate of 2010, the employee's exit date:
//
//   tbigazol    2020 on 2020tbig, 2019 2019tbig, 2018 2018tbig, 2017 2017tbig (these four with the
//               one-employee-or-group choice), 2014-2016 2014tbig, 2013 2013tbig, 2012 2012tbig,
//               2010-2011 2010tbig (a 2010 exit from 2010.01.01 to 2010.01.10: 2009tbig), 2009
//               2009tbig, 2008 2008tbig, 2007 2007tbig, earlier 2005tbig; the summary first
//   adatlap     2020 on adatlap20, 2015-2019 adatlap15 .. adatlap19, 2014 adatlap14, 2013 adatlap13,
//               2012 adatlap12, 2010-2011 adatlap10, earlier adatlap06; the summary of months 1 to
//               12 first, of every month again after the form
//   igazolap    2020 on 2020igaz, 2010-2019 2010igaz, earlier 2005igaz
//   oepb        2012 on oepb2, earlier oepb1; the summary first
//   kulonadoig  before 2010 kulonadoig; from 2010 a notice and no form
//   m30         2020 m30_2004 with the one-employee-or-group choice (months 1 to 12); every other
//               year a notice: the certificate carries the codes of one tax year only
//   munkaltig 2005mnig, birosagi 2005birv, egyszmsz egysz_munkasz, k10t1042e 10t1042e,
//   ekhoigazol ekhoigaz, ksh1405 ksh1405 (after the print list's checks): every year
//   k2158       a notice every year
//
// A pure function: the print list opens the form (or shows the notice) itself.

#include <string>
#include <string_view>

#include "platform/core/date.h"
#include "shell/prompter.h"

namespace vexo::taxforms {

struct Valasztas {
    std::string urlap;   // the form to open; empty when a notice stands instead
    std::string uzenet;  // the notice
    std::string cim;
    shell::Ikon ikon = shell::Ikon::Informacio;
    bool osszesit = false;  // the caller rebuilds the yearly summary first
    bool honapok = false;   // that summary of months 1 to 12 only (`osszesithbn`)
    bool utana = false;     // the summary of every month again once the form has closed
    bool csoport = false;   // the one-employee-or-group choice before the form
};

// `eljaras` is the print list's procedure: "tbigazol", "adatlap", "igazolap", "oepb",
// "kulonadoig", "munkaltig", "birosagi", "m30", "egyszmsz", "k10t1042e", "ekhoigazol", "ksh1405"
// or "k2158". An unknown procedure gives the notice that the function is missing.
Valasztas nyomtatvany(std::string_view eljaras, int ev, Date kilepdat = {});

}  // namespace vexo::taxforms
