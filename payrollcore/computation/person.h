#pragma once
// The employee's personal data, read once from the employee record (`person_from`,
// payrollcore/loader/loader.h): a subsystem's own record of an employee derives from it and reads
// only the fields of its own.

#include <string>

#include "platform/core/date.h"

namespace vexo::payroll {

// The fields of `alkalm` the registrations, returns and exports read: names, identifiers,
// birth, address, citizenship, sex, legal relationship, fund and the days of joining and
// leaving; texts without leading and trailing blanks.
#define VEXO_PERSON_INTS(X) X(sorsz) X(neme)
#define VEXO_PERSON_TEXTS(X)                                                                                 \
    X(nev) X(nev_t) X(nev_v) X(nev_k) X(adoazon) X(tajszam) X(lanynev) X(anyjaneve) X(szulhely) X(allampolg) \
    X(allampkod) X(allampk2) X(irszam) X(varos) X(cim) X(telefon) X(alkmin) X(mnykod)
#define VEXO_PERSON_DATES(X) X(szulido) X(belepdat) X(kilepdat)

struct Person {
#define X(f) int f = 0;
    VEXO_PERSON_INTS(X)
#undef X
#define X(f) std::string f;
    VEXO_PERSON_TEXTS(X)
#undef X
#define X(f) Date f;
    VEXO_PERSON_DATES(X)
#undef X
};

}  // namespace vexo::payroll
