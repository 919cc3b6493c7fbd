#pragma once
// The computation of the VAT return of 2012-2014, without tables or a screen: the rows of the
// year's rows table, the ledger column codes' return rows and the partners' EVA flags are
// loaded once into maps; every entry of the books (cash book, then unpaid invoices) is added
// line by line; the closing rows and the EVA row come last. The itemised partner data
// (`tetelesafa`) is a second pure function over the entries of the period that carry VAT and
// a partner, gathered by the same pass.
//
//     BevallasSzamolo sz(sorok, rovatok, eva, *afabev_ev("2014"));
//     sz.hozzaad(bejegyzes, idoszak);  ...  sz.lezar();
//     auto t = tetelesafa(jeloltek, partnerek, collator);
//
// The tables and the form are in afabeva.h.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/collation.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "vat/afabevkeret.h"

namespace vexo::vat {

// One row of the return.
struct BevSor {
    std::string sorszam;  // as stored, trailing blanks removed ("04", "83")
    std::string sornev;
    Decimal adoalap, adoosszeg;
    std::array<std::string, 3> sorbameg;  // further rows; "" none
    std::string expalap, expafa;          // the form program's identifiers; "" not exported
};

// What a ledger column code gives the return.
struct RovatBev {
    bool afas = false;  // VAT-bearing: only such codes reach the return
    std::string sor;    // the return row before the rate split; "" none
};

class BevallasSzamolo {
public:
    // The rows in the rows table's order, the codes by `rovatszam` (trailing blanks removed),
    // the partner codes under the simplified entrepreneurial tax, and the member whose rules
    // (rate split, negated row, closing rows, EVA row) the computation follows.
    BevallasSzamolo(std::vector<BevSor> sorok, std::unordered_map<std::string, RovatBev> rovatok,
                    std::unordered_set<int64_t> eva, AfabevEv ev);

    // Every amount and both EVA totals to 0.
    void nullaz();
    // The entry's lines when its VAT due date lies in the period (an entry without one lies in
    // none; a reversed period holds no day).
    void hozzaad(const cashbook::Bejegyzes& b, const AfabevIdoszak& p);
    // The closing rows (2012-2014: 36 - 76 into 83, then 84 or 85) and the EVA row (80).
    void lezar();

    const std::vector<BevSor>& sorok() const { return sorok_; }
    const Decimal& evaalap() const { return evaalap_; }
    const Decimal& evaado() const { return evaado_; }
    // The row of a number compared exactly, blanks around it removed; -1 when none.
    int sor(std::string_view szam) const;
    // The first row whose number begins with `elotag` (the closing rows); -1 when none.
    int sor_elotag(std::string_view elotag) const;

private:
    // The row a line of `afakod` booked to `sor` goes into, by the member's split.
    std::string hasit(std::string_view sor, int afakod) const;
    std::vector<BevSor> sorok_;
    std::unordered_map<std::string, RovatBev> rovatok_;
    std::unordered_set<int64_t> eva_;
    AfabevEv ev_;
    std::unordered_map<std::string, int> index_;
    Decimal evaalap_, evaado_;
};

// ---- Itemised partner data ----------------------------------------------------------------

// The limit of the itemised data, in forints of VAT: a sales invoice at least this large, and
// a partner's purchases of the period together at least this large.
inline const Decimal kAlsohatar = Decimal(2000000);

// An entry of the period with a VAT total and a partner: the cash book's first, in record
// order, then the unpaid invoices'.
struct TetJelolt {
    int64_t cegkod = 0;
    std::string cegnev, bizszam;
    Date afaesed;
    Decimal nettossz, afaossz;
    bool bevet = false;
};
// Whether an entry is a candidate: VAT due in the period, VAT total not 0, a partner.
bool tetjelolt(const cashbook::Bejegyzes& b, const AfabevIdoszak& p);
TetJelolt tetjelolt_of(const cashbook::Bejegyzes& b);

struct TetPartner {
    int64_t partkod = 0;
    std::string partnev;  // at most 40 characters
    std::string adoszam;  // "" when the register has none
    int64_t fizdb = 0, levdb = 0;
    Decimal fiznetto, fizafa, levnetto, levafa;
};
struct TetSzamla {
    int64_t partkod = 0;
    std::string bizszam;  // at most 30 characters
    Date telj;            // the entry's VAT due date
    Decimal netto, afa;
    bool bevetel = false;
};
struct TetelesAdat {
    std::vector<TetPartner> partnerek;  // by name, equal names in the order first met
    std::vector<TetSzamla> szamlak;     // in the order of the entries
};
// The register's name and tax number of a partner code.
struct PartnerAdat {
    std::string partnev, partadosz;
};
TetelesAdat tetelesafa(const std::vector<TetJelolt>& jeloltek,
                       const std::unordered_map<int64_t, PartnerAdat>& regiszter, const Collation& collation,
                       const Decimal& alsohatar = kAlsohatar);

// The first `n` characters of a UTF-8 text.
std::string karakterig(std::string_view s, size_t n);

}  // namespace vexo::vat
