#pragma once
// The declarations of payments to primary producers, 2009 to 2014 (`beraszol0908ost` ..
// `beraszol1408ost`): a month's payments from the cash book, one row per producer, and one
// import file of the form program per row with a list file. One design; what the years differ
// in stands in one rule record per year (OstEv). The fill and the files are pure: entries and
// partners in, rows out; a row and the client in, the file's lines out.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "shell/impfajl.h"

namespace vexo::taxforms {

// The amount lines after the period, by year.
enum class OstSorok { Ev2009, Ev2010, Ev2011, Ev2012 };

struct OstEv {
    int ev = 0;
    std::string urlap;              // "1408M": the caption's, the header's and the files' code
    int sorok_szama = 0;
    std::vector<std::string> lapok; // the "$d_lap" sheets, one page each
    int allamp_hossz = 2;
    bool atalany = true;            // the flat-rate column
    bool ket_kulcs = false;         // code 7 to the 4 % base, code 8 to the 12 % base, with tax
    std::string elmarad;            // the code of a row made from a partner ("1"), or "2" in
    bool elmarad_ha_szam = false;   //   the years when it needs a producer number
    bool regszam = false;           // field 13850 is written
    OstSorok sorok = OstSorok::Ev2012;
    bool tablazat = false;          // a right click on the export writes a spreadsheet
};
// The rules of the years that have the list, in year order.
const std::vector<OstEv>& ost_evek();
// The rules of a year 2009-2014; nullptr for another.
const OstEv* ost_ev(int ev);

// The tax rates of the years with two rates, per cent (`berszabaly` OSTADO 07 and 08).
struct OstKulcs {
    Decimal ado4, ado12;
};

struct OstPartner {
    int partazon = 0;
    std::string partnev, adoazon, allamp, nev_t, nev_v, nev_k, szulnev, anyjaneve, szulhely, tajszam, ostigszam,
        csalgszam, ostregszam;
    int neme = 0;
    Date szulido;
    bool ostatalany = false;
};

// A row of the work list `M0708`.
struct OstSor {
    std::string adoazon, allamp, ostigszam, csalgszam, ostregszam, nev, nevt, nevv, nevk, szulnev, anyjaneve, szulhely,
        tajszam, elmarad;
    int neme = 1;
    Date szulido;
    Decimal alap4, ado4, alap12, ado12;
    int partkod = 0;
    bool atalany = false;
};

// "Feltöltés": the month's entries with a partner, the gross of their lines of code 7 and 8, a
// row per partner in the order of its first entry; a code without a partner record gives a row
// of its own for each entry, named by the entry's `cegnev`. Rows whose month adds up to zero go.
std::vector<OstSor> ost_feltolt(const OstEv& e, int ho, const std::vector<cashbook::Bejegyzes>& tetelek,
                                const std::map<int, OstPartner>& partnerek, const OstKulcs& kulcs);

struct OstUgyfel {
    std::string azonosito, nev, nev_t, nev_v, nev_k, adoszam, adoazon;
};
shell::ImpFajl ost_fajl(const OstEv& e, const OstSor& s, const OstUgyfel& u, int ho);
// The import files' names, in row order: client, form code, the row's name and tax identifier;
// a name already taken in the run (letter case aside) gets "_" and the row's number (from 1)
// before the extension, and a further "_2", "_3" while that is taken too, so that no file
// overwrites another.
std::vector<std::string> ost_fajlnevek(const OstEv& e, const std::vector<OstSor>& sorok, const std::string& azonosito);

// The checks of the grid: a sex other than 1 or 2, a code other than the year's.
inline constexpr const char* kOstNeme = "Ebben a mezőben csak 1, ill. 2 lehet!";
std::string ost_elmarad_uzenet(const OstEv& e);

}  // namespace vexo::taxforms
