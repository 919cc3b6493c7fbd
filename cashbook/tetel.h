#pragma once
// The arithmetic of cash-book entries: one implementation for every writer of the cash book.
// The entry forms, the save, the modification and the re-sort use it here; the receipt-book
// posting, the settlement from the invoice list, the reverse-charge booking, the retail-shop
// VAT and the payroll posting use it too, so that an entry a writer stores carries exactly
// the totals that the re-sort later computes for it.
//
// Pure: values in, values out. No tables, no screen. Amounts are whole forints as exact
// decimals; every computed amount is rounded at once, halves away from zero.
//
//   Sor s;                                  // one entry line
//   s.brutto_beir(Decimal(1000), Decimal(27));   // VAT 213, net 787
//   Tetel t{.bevet = false, .penzkod = "P"};
//   t.sorok[0] = s;  t.sorok[0].oszlop = 3;
//   t.osszesit();                           // nettossz, afaossz, bruttossz from the lines
//   Futo f;                                 // running totals before the entry
//   f.hozzaad(t, /*penztar=*/true);         // ... and after it
//   OszlopOsszegek o = oszlop_osszegek(t);  // the entry's thirteen column amounts

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/result.h"

namespace vexo::cashbook {

inline constexpr int kSorok = 6;     // lines of an entry or invoice
inline constexpr int kOszlopok = 9;  // cash-book columns
inline constexpr int kNincsAfa = 4;  // the rate code of a line without VAT

// Rounded to whole forints, halves away from zero (283.5 gives 284, -283.5 gives -284).
Decimal forint(const Decimal& d);
// VAT of a net at p percent: round(net * p / 100).
Decimal afa_nettobol(const Decimal& netto, const Decimal& p);
// VAT contained in a gross at p percent: round(gross * p / (100 + p)).
Decimal afa_bruttobol(const Decimal& brutto, const Decimal& p);

// The default rate code of a bookkeeping year:
// 11 from 2012, 9 in 2006-2008, 1 in every other year.
int alap_afakod(int ev);

// The rules of the cash book's forms that differ by the bookkeeping year:
// the receipt book's rate code (11 from 2012, else 1);
int nyugta_afakod(int ev);
// the cash book printed on the new-type book without asking, from 2004;
bool uj_penztarkonyv(int ev);
// the cash-based VAT of an invoice, from 2013;
bool penzforgalmi_afa(int ev);
// the due date of an income invoice's VAT by the setting of 2008 on (`abnap08`), from 2008;
bool halasztas_08(int ev);
// the reverse-charge VAT of an expense, from 2008;
bool forditott_afa_eve(int ev);
// the agricultural items' quantities, from 2012, in the dialog of the year: "mgfordfel" to
// 2014, "mgfordfel15" in 2015-2016, "mgfordfel17" from 2017;
bool mezogazdasagi_eve(int ev);
const char* mezogazdasagi_dialog(int ev);
// the check of an invoice's partner code on saving: none to 2016, a VAT content of 100 000 Ft or
// more in 2017-2019, any deductible VAT of an expense from 2020;
enum class PartnerkodEllenorzes { Nincs, Ertekhatar, Levonhato };
PartnerkodEllenorzes partnerkod_ellenorzes(int ev);
// the per-partner summary's K102 and KATA exports, in 2020 and 2021.
bool k102_kata_exportok(int ev);

// A record of the year's VAT-rate table.
struct Kulcs {
    int afakod = 0;
    std::string afanev;
    Decimal afaszaz;
};

// The rates an entry form offers, in record order: the whole table for an agricultural
// client, without its last two records (the compensation surcharges) for any other.
class Kulcstabla {
public:
    Kulcstabla() = default;
    Kulcstabla(std::vector<Kulcs> sorok, bool mezogazdasagi);
    const std::vector<Kulcs>& sorok() const { return sorok_; }
    // The percentage of a rate code among the offered rates; 0 when none has the code.
    Decimal szazalek(int afakod) const;
    bool van(int afakod) const;

private:
    std::vector<Kulcs> sorok_;
};

// One line of an entry or invoice. The gross is not stored: it is always net plus VAT.
struct Sor {
    std::string rovat;  // ledger column code, blank when the line is not used
    int oszlop = 0;     // cash-book column 1-9 of the code; 0 for an empty line
    int afakod = 0;     // VAT rate code; 0: none yet
    Decimal netto;
    Decimal afa;

    Decimal brutto() const { return netto + afa; }
    // A line counts as empty when neither net nor VAT is left on it.
    bool ures() const { return netto.is_zero() && afa.is_zero(); }

    // The changes of the entry forms, with p the percentage of the line's rate:
    // a typed net gets its VAT from the rate (a VAT typed before is overwritten);
    void netto_beir(const Decimal& n, const Decimal& p);
    // a typed VAT keeps the net;
    void afa_beir(const Decimal& a) { afa = a; }
    // a typed gross is split into VAT and net;
    void brutto_beir(const Decimal& b, const Decimal& p);
    // a new rate splits the same gross anew.
    void kulcs_valt(int kod, const Decimal& p);
    // Code blank, net, VAT and rate 0; the column kept as it was.
    void nullaz();
};

using Sorok = std::array<Sor, kSorok>;

struct Osszeg {
    Decimal netto, afa, brutto;
    friend bool operator==(const Osszeg&, const Osszeg&) = default;
};
// The sums of the six lines.
Osszeg osszesit(const Sorok& sorok);

// An entry as its running totals, its desk's balance and its column amounts need it.
struct Tetel {
    bool bevet = false;   // income (true) or expense
    std::string penzkod;  // cash desk or bank
    Sorok sorok;
    Decimal nettossz, afaossz, bruttossz;  // the entry's totals as stored

    // Sets the three totals from the lines.
    void osszesit();
};

// What the entry moves its desk's balance by: its gross for income, less it for an expense.
Decimal egyenleg_valtozas(const Tetel& t);

// The thirteen column amounts of an entry, in the order of their fields.
inline constexpr const char* kOszlopMezok[13] = {
    "bevetelek", "e_n_k_bev", "anyag_aru", "munkaber", "egyeb_raf", "e_n_sz_kia", "jov_kivet",
    "kozvszolg", "beruktg", "fiz_afa", "bev_osszes", "levonh_afa", "kia_osszes"};
struct OszlopOsszegek {
    std::array<Decimal, 13> ertek;
    const Decimal& operator[](int i) const { return ertek[size_t(i)]; }
    friend bool operator==(const OszlopOsszegek&, const OszlopOsszegek&) = default;
};
// Line 1 always counts, lines 2-6 when their column is above 0. Income: VAT to `fiz_afa`,
// net plus VAT to `bev_osszes`, the net of column 1 to `bevetelek` and of column 2 to
// `e_n_k_bev`. Expense: VAT to `levonh_afa`, net plus VAT to `kia_osszes`, the nets of
// columns 3 to 9 to `anyag_aru` .. `beruktg`. A column of the other side (or outside 1-9)
// goes to no column field; the line still counts in the VAT and the total.
OszlopOsszegek oszlop_osszegek(const Tetel& t);

// Running totals of the cash book after an entry, from the first entry of the year.
struct Futo {
    std::array<Decimal, kOszlopok> go;  // net per cash-book column
    Decimal gafabe, gafavi;             // VAT of income and of expense entries
    Decimal penzegyenl, bankegyenl;     // balance of all cash desks and of all bank accounts

    // Advanced by one entry: the net of every line whose column lies in 1-9 to that column
    // (income and expense lines alike), the entry's VAT total to the VAT of its kind, its
    // gross to the cash balance when its desk is a cash desk, else (a bank account, or a
    // code that names no desk) to the bank balance.
    void hozzaad(const Tetel& t, bool penztar);
    friend bool operator==(const Futo&, const Futo&) = default;
};

// Whether a ledger column code lies in the range from `tol` to `ig`, compared as text of four
// characters, both ends included. A blank first end sets no lower bound; a blank second end
// leaves the range empty. A blank code lies in no range.
bool tartomanyban(std::string_view kod, std::string_view tol, std::string_view ig);
// The same for the ranges that count only with both ends filled (reverse-charge VAT).
bool teljes_tartomanyban(std::string_view kod, std::string_view tol, std::string_view ig);

// Compacts the remaining lines of a partly settled invoice, so that they stand together from
// line 1: from line 6 down to 2, an empty line (net and VAT 0) is cleared, any other moves
// to the highest empty line below it, when there is one. A line keeps its code, column, rate,
// net and VAT on the way.
void tomorit(Sorok& sorok);

// The settlement of an unpaid invoice by an entry. `eredet[k]` is the invoice line (0-5)
// that the entry's line k was loaded from, -1 for a line the user added: a line pays only
// the invoice line it came from, an added line pays none.
struct Kiegyenlites {
    bool teljes = false;  // the invoice is paid in full and leaves the unpaid invoices
    // The settled-invoice lines: line i has the invoice's code, column and rate of line i and
    // the amounts the entry paid against it.
    Sorok kifizetett;
    // A partial payment: the invoice's remaining lines (compacted) and totals.
    Sorok maradek;
    Osszeg maradek_ossz;
};
// Refused with the message to show (title "Hiba!"): an entry whose gross is larger in
// magnitude than the invoice's, and a payment of 0 or of the other sign than the invoice.
Result<Kiegyenlites> kiegyenlit(const Sorok& szamla, const Osszeg& szamla_ossz, const Sorok& tetel,
                                const Osszeg& tetel_ossz, const std::array<int, kSorok>& eredet);

inline constexpr const char* kNagyobbFizetes =
    "Nem lehet a tétel végösszege nagyobb a kiegyenlítetlen számla végösszegénél!";
inline constexpr const char* kRosszElojel =
    "A kiegyenlítés összege nem lehet nulla, és nem lehet ellentétes előjelű a számla végösszegével!";

}  // namespace vexo::cashbook
