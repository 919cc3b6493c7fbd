#pragma once
// Pay brought forward from an earlier employer, typed in (books up to 2010): the month-0 payroll
// record of an employee, one form for four generations of the rules (`berbhoz` to 2003,
// `berbhoz04` 2004-2006, `berbhoz07` 2007-2009, `berbhoz10` 2010). Each generation is data:
// its fields with their captions and masks, which fields are typed and which computed, and which
// totals a typed field recomputes. The recomputation is plain arithmetic on the record's values;
// a negative result is kept with its sign.
//
// The legacy hand entry of a month (`berbe`) is the same kind of one-record form; its fields and
// its recomputation are here too.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"

namespace vexo::payroll::entry {

// A record's numeric fields by name (`összeslev` with its ö).
using Mezok = std::map<std::string, Decimal, std::less<>>;

// One input field of a one-record form.
struct Mezo {
    std::string nev;      // the record's field
    std::string felirat;  // its caption ("" shares the caption of the field before it)
    std::string maszk{};  // "999 999 999 999", "999", "99"
    bool szamitott = false;  // read-only, recomputed
    bool csak_olvas = false;  // read-only, typed in no mode (the 2008-2009 supplementary credit)
    std::string arany{};  // the rate shown beside it: a settings field, "" for none
};

// The picture of a whole number of `digits` places in groups of three ("9 999 999 999"), and the
// places of a mask: an input box takes no more than its mask and its column both hold.
std::string maszk_of(int digits);
int jegyek_of(std::string_view maszk);

enum class Generacio { G01, G04, G07, G10 };

// Which steps a change recomputes, in the order gross, tax base, tax, net.
struct Lepesek {
    bool brutto = false, alap = false, ado = false, netto = false;
    bool operator==(const Lepesek&) const = default;
};

struct HozottGeneracio {
    Generacio g;
    std::string nev;  // "berbhoz10"
    std::vector<Mezo> mezok;
    // The steps a typed field recomputes.
    Lepesek lepesek(std::string_view mezo) const;
};

// The form of a bookkeeping year (up to 2010), the one its row of the year table names; nullptr
// for later years.
const HozottGeneracio* hozott_generacio(int year);
const HozottGeneracio& hozott_generacio(Generacio g);

// The settings table of the rates shown (alias `berbeall`): `berbea01` to 2001, `berbea02`,
// `berbea03`, `berbea04` to `berbea06` by year (the year row's `lista_beallitas`); nullopt from
// 2007, the forms that show no rate.
std::optional<std::string> berbeall_tabla(int year);

// The caption of the field `tb` up to 2003: by the status flag `baleseti`.
std::string tb_felirat(bool baleseti);
// The rate shown beside `tb` up to 2003: `bj` or `tbszaz`.
std::string tb_arany(bool baleseti);

// The caption of the window by mode.
std::string hozott_cim(int mode);

// Recomputes the record after the user typed `mezo`. `adoakieg` is the tax-base supplement's
// per cent (2010).
void hozott_szamol(const HozottGeneracio& g, Mezok& m, std::string_view mezo, const Decimal& adoakieg);

// ---- the legacy hand entry ----
struct RegiKulcsok {
    Decimal nyj, nyj2, nyj3, mvj, tb, euhozz;
};
// The fields of `berbe` in screen order.
const std::vector<Mezo>& regi_mezok();
// Recomputes the month after the user typed `mezo`.
void regi_szamol(Mezok& m, std::string_view mezo, const RegiKulcsok& k);

}  // namespace vexo::payroll::entry
