#pragma once
// The computation of the VAT return from 2000 to 2014, without tables or a screen: the rows of
// the year's rows table, the ledger column codes' return rows and the partners' EVA flags are
// loaded once into maps; every entry of the books (cash book, then unpaid invoices) is added
// line by line under the member's rules; the closing rows and the EVA row come last. The
// itemised partner data (`tetelesafa`) is a second pure function over the entries of the
// period that carry VAT and a partner, gathered by the same pass. The return up to 1999, whose
// rows name their ledger-code ranges themselves, is `TartomanySzamolo`.
//
//     BevallasSzamolo sz(sorok, rovatok, eva, *afabev_ev(2014));
//     sz.hozzaad(bejegyzes, idoszak);  sz.hozzaad_szamla(szamla, idoszak);  ...  sz.lezar();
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

// What a row of the return up to 1999 collects: the lines whose ledger code lies in one of its
// two ranges (texts of four characters, both ends included) and whose rate code is `afakodok`
// (9: any code).
struct SorTartomany {
    std::string tol1, ig1, tol2, ig2;  // as stored, four characters
    int afakodok = 9;
};

// One row of the return.
struct BevSor {
    std::string sorszam;  // as stored, trailing blanks removed ("04", "83")
    std::string sornev;
    Decimal adoalap, adoosszeg;
    std::array<std::string, 3> sorbameg;  // further rows; "" none
    std::string expalap, expafa;          // the form program's identifiers; "" not exported
    SorTartomany tartomany;               // the return up to 1999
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
    // (rate split, negated row, closing rows, EVA row, unpaid purchase VAT) the computation
    // follows, for books of the year `ev` (0 the member's own year).
    BevallasSzamolo(std::vector<BevSor> sorok, std::unordered_map<std::string, RovatBev> rovatok,
                    std::unordered_set<int64_t> eva, AfabevEv tag, int ev = 0);

    // Every amount, both EVA totals and the unpaid purchase VAT to 0.
    void nullaz();
    // The entry's lines when its VAT due date lies in the period (an entry without one lies in
    // none; a reversed period holds no day).
    void hozzaad(const cashbook::Bejegyzes& b, const AfabevIdoszak& p);
    // An unpaid invoice: its lines as an entry's, and where the member computes it, a purchase
    // invoice's VAT total in the unpaid purchase VAT when its VAT fell due on or before the
    // period's last day, however early (one without a due date never counts).
    void hozzaad_szamla(const cashbook::Bejegyzes& b, const AfabevIdoszak& p);
    // The closing rows (the member's `zaras`) and the EVA row.
    void lezar();

    const std::vector<BevSor>& sorok() const { return sorok_; }
    const Decimal& evaalap() const { return evaalap_; }
    const Decimal& evaado() const { return evaado_; }
    const Decimal& afaszum() const { return afaszum_; }
    // The row of a number compared exactly, blanks around it removed; -1 when none.
    int sor(std::string_view szam) const;
    // The first row whose number begins with `elotag` (the closing rows); -1 when none.
    int sor_elotag(std::string_view elotag) const;

private:
    // The row a line of `afakod` booked to `sor` goes into, by the member's split.
    std::string hasit(std::string_view sor, int afakod) const;
    // A closing or EVA row: by its whole number, or (2012-2014) by the start of it; -1 none.
    int zaro_sor(std::string_view szam) const;
    std::vector<BevSor> sorok_;
    std::unordered_map<std::string, RovatBev> rovatok_;
    std::unordered_set<int64_t> eva_;
    AfabevEv ev_;
    int konyv_ev_;
    std::unordered_map<std::string, int> index_;
    Decimal evaalap_, evaado_, afaszum_;
};

// The total and closing rows (the member's `zaras`) that a return of these rows cannot compute
// or export: a total row that is not among the rows or that no other row names among its further
// rows (it then stays 0), a total or closing row without a tax code, and the closing rows of such
// totals. Each as the message names it ("36. sor (egy sor sem gyűjt bele)"); empty: the return
// can be exported.
std::vector<std::string> afabev_hianyos_zaro_sorok(const AfabevEv& ev, const std::vector<BevSor>& sorok);
// The refusal naming them and the register where the rows are completed.
std::string afabev_hianyos_uzenet(const AfabevEv& ev, const std::vector<std::string>& hianyos);

// The computation of the return up to 1999: each of lines 1 and 2 of an entry goes to the first
// row, in the table's order, whose ranges hold its ledger code and whose rate filter takes its
// rate code, and on into that row's further rows; rates 0 and 4 count only on the member's
// `mentes_sor` ("07"). The closing rows: D, the VAT of `fizetendo` ("10") less that of
// `levonhato` ("20"), with the magnitude of the base difference, into `befizetendo` ("27") when
// D is above 0, else as magnitudes into `visszaigenyelheto` ("28").
class TartomanySzamolo {
public:
    TartomanySzamolo(std::vector<BevSor> sorok, const AfabevEv& ev);
    void nullaz();
    void hozzaad(const cashbook::Bejegyzes& b, const AfabevIdoszak& p);
    void lezar();
    const std::vector<BevSor>& sorok() const { return sorok_; }
    // The row that collects a line of `rovat` (trailing blanks removed) and `afakod`; -1 none.
    int cel(std::string_view rovat, int afakod) const;
    // The row of a number compared exactly, blanks around it removed; -1 when none.
    int sor(std::string_view szam) const;

private:
    std::vector<BevSor> sorok_;
    AfabevZaras zaras_;
    std::string mentes_sor_;
    std::unordered_map<std::string, int> index_;
    // The first matching row of each code and rate met, found once.
    mutable std::unordered_map<std::string, int> cel_;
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
