#pragma once
// The reverse-charge VAT booking (`fordafa`, and `fordafasz` for an unpaid supplier invoice),
// "Fordított ÁFA könyvelése": a purchase booked without VAT to a column code of one of the
// reverse-charge ranges gets two one-line cash-book entries, the VAT payable (income) and the
// same VAT deductible (expense). The screen is fordafa_view.h; this is its model.
//
//     auto m = Fordafa::nyit({.forras = g.hova, .recno = rec, ...}, prompter);
//     m->netto_beir(kFizetendo, Decimal(150000));     // the VAT follows the rate
//     auto kesz = m->ment();                          // checks, then both entries or neither
//
// The two entries go into the cash book through the cash book's continuation (konyv.h): under
// its append lock, the first continues the last record of the book (another user's entry
// stored meanwhile included), the second continues the first, and one write-back stores both
// or neither. Only then do the desks' balances move, each by its entry, under the desk record's
// lock. A write that fails stores nothing; the screen stays open with the standard message.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/prompter.h"
#include "vat/afaszabaly.h"

namespace vexo::vat {

inline constexpr int kFizetendo = 0;  // the payable block
inline constexpr int kLevonhato = 1;  // the deductible block

// The rate codes the booking accepts: 27 %, 25 %, 20 %, 18 % and 5 %.
inline constexpr std::array<int, 5> kForditottKulcsok{11, 1, 9, 10, 3};
bool elfogadott_kulcs(int afakod);

// The four reverse-charge ranges of the configuration (`fordafat`n .. `fordafai`n).
struct Tartomanyok {
    std::array<std::string, 4> tol, ig;
};
// A line qualifies: rate code 4, a net that is not zero, and a column code inside one of the
// ranges that have both bounds (inclusive, compared as four-character text).
bool minosul(const cashbook::Sor& s, const Tartomanyok& t);
// The sum of the nets of the qualifying lines (0 when none qualifies).
Decimal minosito_netto(const cashbook::Sorok& sorok, const Tartomanyok& t);

// A step of the spinner beside a document number: the trailing digits, read as a number, go
// one up or down and are written back zero-padded to their own width. A number without
// trailing digits stays; one that outgrows its digits gets one more (99 up gives 100); down
// from 0 stays at 0.
std::string bizszam_lepes(std::string_view bizszam, int irany);

// One block of the screen: the entry it books.
struct FBlokk {
    bool ki = true;  // "Fizetendő ÁFA könyvelése" / "Levonható ÁFA könyvelése"
    Date datum, afaesed;
    std::string bizszam;
    int64_t cegkod = 0;
    std::string cegnev;
    std::string megjegyzes;
    std::string penzkod, penznev;
    std::string gyujto, gyujtonev;
    std::string rovat, rovatnev;
    Decimal netto, afa;
};

// Where the screen puts the focus after a check.
enum class FMezo { Nincs, Datum, Penzkod, Gyujto, Rovat, Kulcs };

class Fordafa {
public:
    struct Utak {
        std::string forras;   // the table of the source: the cash book, or the unpaid invoices
        uint32_t recno = 0;   // the source's record
        std::string hova;     // the cash book
        std::string hovape;   // the desks
        std::string ktar;     // the company-year folder (the re-sort mark)
        int ev = 0;           // the bookkeeping year
        bool szamla = false;  // from the unpaid-invoice entry: the spinners are enabled
    };
    // Opens the tables (the cash book, the desks, `conf`, `rovatok`, `gyujtok` and the year's
    // rate table of the data folder, the current folder) and sets the defaults. A missing cash
    // desk "P" or collector is told through `p` as the screen opens.
    static Result<std::unique_ptr<Fordafa>> nyit(const Utak& u, shell::Prompter& p);

    FBlokk& blokk(int b) { return blokkok_[size_t(b)]; }
    const FBlokk& blokk(int b) const { return blokkok_[size_t(b)]; }
    bool szamla() const { return u_.szamla; }
    // The rate lists are enabled from 2009.
    bool kulcs_valaszthato() const { return fordafa_kulcsvalasztas(u_.ev); }
    const std::vector<cashbook::Kulcs>& kulcsok() const { return kulcsok_; }
    int afakod() const { return afakod_; }
    bool falapotis() const { return falapotis_; }

    // The rate of both blocks; both VATs are computed anew from their nets.
    void kulcs_valaszt(int afakod);
    // A typed net: its block's VAT follows. A typed VAT stays until the net or the rate changes.
    void netto_beir(int b, const Decimal& netto);
    void afa_beir(int b, const Decimal& afa) { blokk(b).afa = afa; }
    // "Csak az ÁFA könyvelése (alap nélkül)", remembered in `conf` at once.
    void set_falapotis(bool be);
    // The code boxes, checked as they are left or set. False when refused (the message shown,
    // the focus to stay); a missing desk takes the first one and is accepted all the same.
    bool penzkod_beir(int b, const std::string& kod);
    bool gyujto_beir(int b, const std::string& kod);
    bool rovat_beir(int b, const std::string& kod);
    // The spinner of a block's document number.
    void bizszam_lep(int b, int irany);

    // "Mentés": the checks in their order, then the entries of the ticked blocks. True when the
    // screen closes; false when a check failed or the write did not happen (the message shown,
    // fokusz() says where to go).
    bool ment();
    FMezo fokusz() const { return fokusz_; }
    int fokusz_blokk() const { return fokusz_blokk_; }

    // The VAT of a net at the present rate (0 when the rate has no row).
    Decimal afa_of(const Decimal& netto) const;

private:
    Fordafa(const Utak& u, shell::Prompter& p) : u_(u), p_(p) {}
    bool hiba(FMezo m, int b, shell::Ikon ikon, const char* cim, std::string_view szoveg);
    void conf_ir(std::string_view mezo, const Value& v);
    Status ir();

    Utak u_;
    shell::Prompter& p_;
    std::optional<table::Cursor> vexo_, vexo1_, pb_, conf_, rovatok_, gyujtok_;
    cashbook::Penztarak penztarak_;
    std::vector<cashbook::Kulcs> kulcsok_;
    std::array<FBlokk, 2> blokkok_;
    int afakod_ = 0;
    bool falapotis_ = false;
    FMezo fokusz_ = FMezo::Nincs;
    int fokusz_blokk_ = 0;
};

}  // namespace vexo::vat
