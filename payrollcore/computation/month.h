#pragma once
// The state of one employee-month while its form is open: the payroll record `ber`, the
// income-line record `berjov` and the form's working values. The steps of the computation
// read and write these structs only; the loader moves them to and from the tables.
//
// Every stored field is a member named as the table names it (`összeslev` is `osszeslev`);
// fields() lists them with their table names for the loader and for the entry table.

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/decimal.h"

namespace vexo::payroll {

// Numeric fields of the payroll record.
#define VEXO_BER_NUMBERS(X)                                                                              \
    /* identity, day counts, absence fee */                                                             \
    X(sorsz) X(ho) X(ledolgnap) X(nemtnap) X(fizunnepn) X(bszn) X(tappenzn) X(fizigtavn) X(alapszab)      \
    X(gyszab) X(rendszab) X(tanszab) X(tavdijo) X(oraoszto)                                              \
    /* income totals */                                                                                 \
    X(bruttober) X(rjo) X(kiegfiz)                                                                       \
    /* employee's bases and contributions */                                                            \
    X(minjara) X(anyugjar) X(amvkiego) X(anyugjar3) X(anyugjar3p) X(aemepjar) X(anyugjarm) X(amnyugjar)   \
    X(amnyugjar3) X(amnyugj3p) X(mnyugjar) X(mnyugjar3) X(mnyugjar3p) X(nyugjar) X(nyugjar3) X(nyugjar3p) \
    X(emepjar) X(nyugjarm) X(mvkiego) X(memepjar) X(mvkiegsz) X(makiegsz) X(anyugjar2) X(nyugjar2)        \
    /* employer's charges and allowances */                                                             \
    X(amakiego) X(makiego) X(atbnyj) X(tbnyj) X(aeuhozz) X(euhozz) X(euszjn) X(euszj) X(kkbjara) X(kkbjar) \
    X(amvalljar) X(mvalljar) X(kata) X(astart0) X(astart1) X(astart2) X(start0) X(start1) X(start2)       \
    X(akhkedv) X(khkedv) X(armkedv) X(rmkedv) X(arbkedv) X(rbkedv) X(amepjar) X(mepjar) X(szocado)        \
    /* income tax */                                                                                    \
    X(ovadoalap) X(csalkedvny) X(csalkedv) X(szjaalap) X(szja) X(szjacsok) X(fizszja)                     \
    /* non-wage benefits */                                                                             \
    X(nao1) X(nao2) X(nao3) X(nnao1) X(nnao2) X(nnao3) X(nao) X(nnao) X(atejado) X(aktejado) X(tejado)    \
    X(abkeho) X(bkeho) X(abkeho2) X(bkeho2)                                                              \
    /* separately taxed income */                                                                       \
    X(oa1) X(oa2) X(oado1) X(oado2) X(oea1) X(oea2) X(oeado1) X(oeado2) X(inga) X(ingado) X(oehoa)        \
    X(oeho) X(ovoea) X(ovoe)                                                                             \
    /* deductions and payout */                                                                         \
    X(leo1) X(leo2) X(leo3) X(elev) X(kpkifber) X(atutber) X(kifiz) X(osszeslev)                          \
    /* 2011-2012: pay items and lines on the record, independent activity, the tax-base supplement,   */ \
    /* the employer's health contributions and the tax credit (2011), the job-seeker allowance (2012) */ \
    X(alapber) X(fizunnep) X(bsz) X(eo1) X(eo2) X(eo3) X(no1) X(no2) X(no3) X(otny1) X(otb1) X(otk1)      \
    X(otj1) X(adoakieg) X(aaakieg) X(ovadoalap2) X(adojovo) X(atbebt) X(tbebt) X(atbebp) X(tbebp)          \
    X(tmkedva) X(tmkedv)                                                                                  \
    /* 2004-2006: the unpaid and unjustified days, the second pension row on the shortfall, the   */   \
    /* entrepreneur's, accident, employer and health-care (EHO) contributions, the health          */   \
    /* insurance before September 2006, the supplementary credit, the fund-fee tax reduction        */   \
    X(fiznszabn) X(ignelkuli) X(amnyugjar2) X(mnyugjar2) X(mlevj) X(alevvallj) X(levvalljar) X(aktgvallj)  \
    X(ktgvalljar) X(atbeb) X(tbeb) X(aebjar) X(ebjar) X(aeuszj) X(euhozzn) X(amadjar) X(madjar)           \
    X(kadojovo) X(mnyj25) X(oa3) X(oado3)                                                               \
    /* 2001-2003: the employer's TB (or accident) contribution and the pension tax reduction */     \
    X(tb) X(nyj25) \
    /* 2010: the declared non-taxed amount and its tax, the employer-paid labour-market contribution */ \
    X(nyatnvj) X(nyatnvjado) X(amemepjar) \
    /* 2007-2009: the July 2009 second lines, the employer's contribution, the special tax and older columns */ \
    X(alevvallj2) X(levvallj2) X(aktgvallj2) X(ktgvallj2) X(ammvalljar) X(mmvalljar) X(atbebt2) X(tbebt2) X(amadjar2) X(madjar2) X(astart12) X(start12) X(astart22) X(start22) X(szjavi09) X(akulonado) X(kulonado) X(oehoa05) X(oeho05)

// Text fields of the payroll record.
#define VEXO_BER_TEXTS(X)                                                                                \
    X(honev) X(nev) X(jelenlet) X(mnykod) X(onkmnykod) X(szakedvkod) X(szakedvnev) X(naj1) X(naj2) X(naj3) \
    X(najn1) X(najn2) X(najn3) X(npt1) X(npt2) X(npt3) X(nnaj1) X(nnaj2) X(nnaj3) X(nnajn1) X(nnajn2)      \
    X(nnajn3) X(nnpt1) X(nnpt2) X(nnpt3) X(lej1) X(lej2) X(lej3) X(lejn1) X(lejn2) X(lejn3) X(levkedv1)    \
    X(levkedv2) X(levkedv3) X(levkuld1) X(levkuld2) X(levkuld3) X(bszlasz)                                \
    /* 2011-2012: the titles and names of the income lines on the record */                             \
    X(ej1) X(ej2) X(ej3) X(ejn1) X(ejn2) X(ejn3) X(nj1) X(nj2) X(nj3) X(njn1) X(njn2) X(njn3) X(otjc1)     \
    X(otjm1)

// Logical fields of the payroll record.
#define VEXO_BER_FLAGS(X) X(adojov) /* 2004-2009 */ X(kadojov)

struct Ber {
#define X(f) Decimal f;
    VEXO_BER_NUMBERS(X)
#undef X
#define X(f) std::string f;
    VEXO_BER_TEXTS(X)
#undef X
#define X(f) bool f = false;
    VEXO_BER_FLAGS(X)
#undef X
};

// Numeric fields of the income-line record: lines 01-10 carry hours and days, lines 11-12
// revenue and cost.
#define VEXO_BERJOV_NUMBERS(X)                                                                           \
    X(sorsz) X(ho) X(besorber) X(ora01) X(ora02) X(ora03) X(ora04) X(ora05) X(ora06) X(ora07) X(ora08)    \
    X(ora09) X(ora10) X(nap01) X(nap02) X(nap03) X(nap04) X(nap05) X(nap06) X(nap07) X(nap08) X(nap09)    \
    X(nap10) X(jov01) X(jov02) X(jov03) X(jov04) X(jov05) X(jov06) X(jov07) X(jov08) X(jov09) X(jov10)    \
    X(jov11) X(jov12) X(bev11) X(bev12) X(ktg11) X(ktg12)

#define VEXO_BERJOV_TEXTS(X)                                                                             \
    X(jc01) X(jc02) X(jc03) X(jc04) X(jc05) X(jc06) X(jc07) X(jc08) X(jc09) X(jc10) X(jc11) X(jc12)       \
    X(jcn01) X(jcn02) X(jcn03) X(jcn04) X(jcn05) X(jcn06) X(jcn07) X(jcn08) X(jcn09) X(jcn10) X(jcn11)    \
    X(jcn12) X(jovtip01) X(jovtip02) X(jovtip03) X(jovtip04) X(jovtip05) X(jovtip06) X(jovtip07)          \
    X(jovtip08) X(jovtip09) X(jovtip10) X(jovtip11) X(jovtip12) X(ktgtip11) X(ktgtip12)

struct Berjov {
#define X(f) Decimal f;
    VEXO_BERJOV_NUMBERS(X)
#undef X
#define X(f) std::string f;
    VEXO_BERJOV_TEXTS(X)
#undef X
};

// The hour totals of the employee's time-tracking row (`olmber`) that the time-based lines take
// over on the run after an import.
struct ImportHours {
    Decimal ledora, szabora, fiztavolo, bsz, ep15, mp30, v50p, mszn100p, rmbe50p, rm100p, mkf50, allasido;
};

// The form's values that are not stored: they live from the opening to the closing.
struct Working {
    Decimal jara;            // contribution base of the month
    Decimal levj;            // employee's contributions total
    Decimal mujaro;          // employer's total
    Decimal kifiz1;          // pay after contributions and tax
    Decimal npber;           // value of the in-kind benefits
    Decimal lesz1, lesz2;    // percentages of the standing deductions 1 and 2
    Decimal szaksz1, szaksz2;  // rates of the two allowance-type rows
    Decimal maxszocadokedv;  // cap of the allowance-type base
    Decimal bszber;          // the month's sick-leave pay
    Decimal napijov;         // day rate of the time-based lines
    // The wage box where it is not a field of the month (2013: the employee's base wage,
    // written back with the month).
    Decimal alapber;
    // The absence-fee correction of the reference period, forints per hour (2014).
    Decimal tavdij_korr;
    // The time-tracking hours of the next run of the time-based lines; the run clears it.
    std::optional<ImportHours> import;
    bool frame_button = false;         // "Munkaidőkeret korrekció" is shown (2014)
    bool compensation_button = false;  // "Távolléti díj komp." is shown (2013)
    bool type_row_enabled = false;    // the first allowance-type row accepts input
    bool preservation_info = false;   // the net-wage preservation information button is shown
    // The yearly pension ceiling of the month (`nyjfhatx`, 2011-2012) and whether the chain cut
    // the pension base to it (its rows shown in red).
    Decimal nyjfhatx;
    bool pension_capped = false;
    // The amount boxes of the record's lines that take entries (2011-2012: a line's amount box
    // opens when its code is accepted, a stored amount is not 0 or a copied one is not 0).
    std::set<std::string, std::less<>> open;
    // Notices told once per opening (a missing pay title, a zero divisor): their keys.
    std::set<std::string, std::less<>> told;
    // The settings fields left blank that a line of this month needed (its amount is left 0, the
    // form names them and does not save the month until they are given in the settings).
    std::set<std::string, std::less<>> lacking;
    // 2010: the pension and membership-fee rate boxes of the month (by its fund code and month).
    bool rate_boxes = false;
    Decimal pension_box, fee_box;
    // 2004-2009: the fund fee cut to the ceiling (its row shown in red); 2007-2009: the daily wage of the
    // latest pay step (`tavolletidij`, 2009) and the August sick-leave days that go on from a sick
    // leave begun in July (`bsznap7`, 2009), which the save pays at the settings' rate.
    bool fund_capped = false;
    Decimal tavolletidij;
    int bsznap7 = 0;
};

struct Month {
    Ber ber;
    Berjov berjov;
    Working w;
};

// One stored field, named as its table names it.
struct FieldRef {
    enum class Table { Ber, Berjov };
    Table table;
    std::string_view name;
    Decimal Ber::*ber_number = nullptr;
    std::string Ber::*ber_text = nullptr;
    Decimal Berjov::*berjov_number = nullptr;
    std::string Berjov::*berjov_text = nullptr;
    bool Ber::*ber_flag = nullptr;

    bool is_number() const { return ber_number || berjov_number; }
    bool is_flag() const { return ber_flag != nullptr; }
    Decimal* number(Month& m) const;
    std::string* text(Month& m) const;
    const Decimal* number(const Month& m) const;
    const std::string* text(const Month& m) const;
    bool* flag(Month& m) const { return ber_flag ? &(m.ber.*ber_flag) : nullptr; }
    const bool* flag(const Month& m) const { return ber_flag ? &(m.ber.*ber_flag) : nullptr; }
};

// Every stored field of both records.
std::span<const FieldRef> fields();
// The field of that name (case-insensitive; the payroll record's first); nullptr if none.
const FieldRef* find_field(std::string_view name);
// Whether the two months store the same: every stored field of both records alike.
bool same_stored(const Month& a, const Month& b);

// The lines of the records as arrays of their members, for the steps that loop over them.
struct IncomeLine {
    std::string Berjov::*jc;
    std::string Berjov::*jcn;
    std::string Berjov::*jovtip;
    Decimal Berjov::*ora;  // nullptr on lines 11 and 12
    Decimal Berjov::*nap;  // nullptr on lines 11 and 12
    Decimal Berjov::*jov;
    Decimal Berjov::*bev;  // lines 11 and 12 only
    Decimal Berjov::*ktg;
    std::string Berjov::*ktgtip;
};
extern const std::array<IncomeLine, 12> kIncomeLines;

struct BenefitLine {
    std::string Ber::*code;
    std::string Ber::*name;
    Decimal Ber::*amount;
    std::string Ber::*flag;
};
extern const std::array<BenefitLine, 6> kBenefitLines;

struct DeductionLine {
    std::string Ber::*code;
    std::string Ber::*name;
    Decimal Ber::*amount;
    std::string Ber::*beneficiary;
    std::string Ber::*address;
};
extern const std::array<DeductionLine, 3> kDeductionLines;

// Empties an income line: code, name, kind, numbers (what a blank code does to its line).
void clear_income_line(Berjov& j, int line /* 0-11 */);

// Empties a deduction line: code, name, amount, beneficiary and address, and the percentage of a
// standing deduction (lines 1 and 2).
void clear_deduction_line(Month& m, int line /* 0-2 */);

}  // namespace vexo::payroll
