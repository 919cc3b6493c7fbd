#pragma once
// The tax on the private use of company phones and on representation, pure: the year's rates
// from `berszabaly` (by year and half-year), the full recomputation and, for each box typed in,
// the steps that follow it (`lepesek`). One record per period, chosen by the year:
//   telberb11  2011-2020: s income tax on the grossed-up base, g gross-up, e EHO or social
//              contribution tax, KIVA; representation is the same record without invoices, its
//              month's amount standing for the base total;
//   telberb10  2010: a benefit in kind, income tax on the base total, the contributions on base +
//              tax, the labour-market contribution;
//   telberb09  2009: the same with the employer's contribution, and from July a reduced-rate part
//              of health insurance and employer's contribution on base + tax up to a cap;
//   telberb06  before 2009: three invoices, each with its own income tax, TB and employer's
//              contribution.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/result.h"

namespace vexo::benefits::cars {

// The computation of a phone month of the year: "telberb11", "telberb10", "telberb09", "telberb06".
std::string tel_urlap(int ev);
// The invoice rows of the computation: 3 before 2009, else 6.
int tel_szamlak(std::string_view urlap);
// The card of a computation's months: "telberkart11", "telberkart10", "telberkart09", "telberkart".
std::string tel_karton(std::string_view urlap);
// Whether a computation has the employer's contribution of its own (to 2009).
bool tel_munkaadoi(std::string_view urlap);
// The registers' column of the EHO, from 2019 the social contribution tax: "EHO", "Szoc.adó.".
const char* tel_eho_oszlop(int ev);

struct TelKulcsok {
    std::string urlap = "telberb11";
    Decimal s, g, e;
    // To 2010, per cent: health insurance in kind (and its reduced part), cash health insurance,
    // pension, employer's or labour-market contribution (and its reduced part), TB; `plafon` the
    // cap of the reduced parts' base, which apply where `kedv` (2009, July to December).
    Decimal ebt, ebt2, ebp, nyj, madj, madj2, tb, plafon;
    bool kedv = false;
    bool kiva = false;
    // From 2019 a KIVA client's row is "KIVA alap:" with no rate and no amount.
    bool kiva_alap = false;
    std::string eho_felirat;  // "EHO:", "Szoc. hozzájárulási adó:" or "KIVA alap:"
};

// The rates of the month; an error names the missing `berszabaly` row.
Result<TelKulcsok> tel_kulcsok(const std::filesystem::path& adat, int ev, int ho, bool kiva);

struct TelHonap {
    std::array<std::string, 6> megnev;
    std::array<Decimal, 6> brutto{}, aszja{};
    Decimal bruttossz, aszjaossz, akszjaossz, aszja_kieg, szjaossz, atbebt, tbebt, tbossz, osszeslev;
    // To 2010.
    std::array<Decimal, 3> szja{}, tb{}, madj{};  // before 2009, per invoice
    Decimal atbebt2, tbebt2, atbebp, tbebp, atbnyj, tbnyj, amadjossz, madjossz, amadjossz2, madjossz2;
};

// The amounts a phone month of the computation writes besides its descriptions, by field name
// ("aszja" is the grossed-up base of 2011-2020).
const std::vector<std::string>& tel_mezok(std::string_view urlap);
// The amount of a field by name; nullptr for a field the record does not know.
Decimal* tel_mezo(TelHonap& h, std::string_view mezo);
const Decimal* tel_mezo(const TelHonap& h, std::string_view mezo);

// The full recomputation from the invoice bases (`osszegez`).
void tel_osszegez(const TelKulcsok& k, TelHonap& h);
// A box typed in: its value kept and the steps of its row of the table run. The boxes of
// 2011-2020: "bruttoN", "aszjaN" (N 1-6), "akszjaossz", "aszja", "szjaossz", "atbebt", "tbebt";
// to 2010 the invoices, every base and amount of the lower block (before 2009 "szjaN", "tbN",
// "madjN"); a description changes nothing. False for a box the computation does not know (in
// 2009 the reduced parts of January to June).
bool tel_beirva(const TelKulcsok& k, TelHonap& h, std::string_view mezo, const Decimal& v);

// Representation: the month's amount as the base total, the steps of the full recomputation
// after the sums.
void repi_szamol(const TelKulcsok& k, const Decimal& aszja7, TelHonap& h);

}  // namespace vexo::benefits::cars
