#pragma once
// The retail-shop VAT (`boltiafa`, "Bolti kiskereskedelmi ÁFA számítása"): the gross sales
// revenue of a period split among the VAT rates in proportion to the goods sold at each rate
// (opening stock + purchases − closing stock, at gross value), the VAT content of each share
// multiplied by the lambda coefficient, and the payable tax posted as two cash-book entries
// that move it out of sales revenue into output VAT. The window is boltiafa_view.h.
//
// The tax is computed in exact decimals and rounded once, to whole forints. The posting goes
// through the cash book's continuation (konyv.h): both entries with their running totals in
// one write-back, then the re-sort; when the re-sort cannot have the books, its message is
// shown and the re-sort mark stays set, so the next re-sort puts the entries in date order.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/kimutatas.h"
#include "shell/prompter.h"

namespace vexo::vat {

struct BkkSor {
    std::string afanev;
    Decimal afaszaz;
    int afakod = 0;
    Decimal nyk, forg, zk;  // opening stock, purchases, closing stock (gross)
};

struct BoltiKodok {
    std::array<std::string, 4> bkb, bke;  // purchase and sales column codes
};

// "Feltölt" for one entry: purchases into `forg` of the row of the line's rate, sales revenue
// into `arbev`, by the line's column code (trimmed); line 1 always, lines 2-6 with a code. An
// entry counts when its VAT due date lies from `tol` to `ig`.
void bolti_hozzaad(std::vector<BkkSor>& sorok, Decimal& arbev, const cashbook::Bejegyzes& b, const Date& tol,
                   const Date& ig, const BoltiKodok& k);
// "Számol": the unrounded tax Σ share × T·p/(100+p) × λ; nullopt when the stocks and the
// changes add up to 0.
std::optional<Decimal> bolti_ado(const std::vector<BkkSor>& sorok, const Decimal& arbev, const Decimal& lambda);
// The effective rate "(18.143%)" of the unrounded tax over the revenue; "" when either is 0.
std::string adoszaz_szoveg(const Decimal& ado, const Decimal& arbev);
// The voucher number of the next posting: "BK 2014/" and half the count of the earlier
// postings' records plus one, in two digits.
std::string bolti_bizszam(int64_t korabbi, int ev);
// The entry text of a period entry (0-16).
std::string bolti_megjegyzes(int idoszak);

inline constexpr const char* kSzamolHiba = "A készletek és a változások összege nem lehet nulla!";

class Boltiafa {
public:
    struct Utak {
        std::string hova, hovas, hovape, ktar;
        int ev = 0;
        std::filesystem::path data;
    };
    // The year's rates as the work table `bkk` (amounts 0), the settings from `conf`, the
    // voucher number of the next posting.
    static Result<Boltiafa> nyit(const Utak& u);

    table::Cursor& bkk() { return munka_->cursor(); }
    const BoltiKodok& kodok() const { return kodok_; }
    const Decimal& lambda() const { return lambda_; }
    const std::string& bizszam() const { return bizszam_; }
    // A settings box left: the field of `conf` is written at once ("bkb1".., "bke1".., "lambda").
    Status beallit(std::string_view mezo, const Value& v);
    // Whether a typed column code is in the register (trimmed, whole); its name when it is.
    std::optional<std::string> rovat_nev(const std::string& kod);

    // "Feltölt": the purchases of the rows and the returned sales revenue of the period.
    Result<Decimal> feltolt(const Date& tol, const Date& ig, const cashbook::Haladas& halad = {});
    // "Számol" over the rows as the grid holds them.
    std::optional<Decimal> szamol(const Decimal& arbev);

    struct Feladas {
        Date datum;
        std::string kfsz1, megj, bizx;
        Decimal ado;  // whole forints
    };
    // "Könyvelés": the checks and the question, then both entries, the re-sort and the
    // message. True when the form closes.
    bool konyvel(const Feladas& f, shell::Prompter& p);
    // Where the focus goes after a refused posting: 1 the date, 2 the column code.
    int fokusz() const { return fokusz_; }

private:
    Boltiafa() = default;
    std::vector<BkkSor> sorok();
    Utak u_;
    std::optional<shell::Munkatabla> munka_;
    BoltiKodok kodok_;
    Decimal lambda_;
    std::string bizszam_;
    int fokusz_ = 0;
};

}  // namespace vexo::vat
