#pragma once
// The VAT summaries of the books: the summary of a period (`afaoido`), the yearly summary by
// month and rate (`afaeves2`) and its two earlier layouts by rate code (`afaeves` to 2003,
// `afaeve04` after). Each reads the cash book and then the unpaid invoices once through the
// book reader (konyvolvaso.h) and selects entries by their VAT due date, never by the booking
// date. The rate rows come from the year's rate table, the one the year's entry forms take their
// codes from (afak21.dbf from 2021), so a line booked on a code only that table has is counted.
//
// The sums are plain values here (the calculators), written into the screens' work tables by
// the table classes below; the windows are osszesito_view.h.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "cashbook/tetel.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "shell/kimutatas.h"

namespace vexo::vat {

using cashbook::Bejegyzes;
using cashbook::Haladas;
using cashbook::Kulcs;

// What the summaries below share: the cash book (`hova`) and the unpaid invoices (`hovas`, left
// out when the table is missing) they read, the year, and the work table their rows stand in.
class KonyvOsszesito {
public:
    table::Cursor& munka() { return munka_.cursor(); }

protected:
    KonyvOsszesito(std::string hova, std::string hovas, int ev, shell::Munkatabla munka)
        : hova_(std::move(hova)), hovas_(std::move(hovas)), ev_(ev), munka_(std::move(munka)) {}
    // Each entry of both tables once, the cash book first.
    Status bejar(const std::function<void(const Bejegyzes&)>& fn, const Haladas& halad) const;

    std::string hova_, hovas_;
    int ev_ = 0;
    shell::Munkatabla munka_;
};

// ---- The summary of a period ---------------------------------------------------------------

struct IdoszakSor {
    std::string afanev;  // "ÖSSZESEN" on the total row
    int afakod = 0;      // 0 on the total row
    Decimal bealap, beafa, vialap, viafa, afaegyen;
    // Shown: the five amounts do not add up to 0.
    bool latszik() const { return !(bealap + beafa + vialap + viafa + afaegyen).is_zero(); }
};

class IdoszakSzamolo {
public:
    // A row for every rate but the exempt code 4, in the table's order, then the total row.
    explicit IdoszakSzamolo(const std::vector<Kulcs>& kulcsok);
    void nullaz();
    // An entry counts when its VAT due date lies from `tol` to `ig`, both included; an empty
    // date (a box or a due date) lies before every real date. Line 1 always, lines 2-6 with a
    // column code; rate code 4 and codes without a row add nothing.
    void hozzaad(const Bejegyzes& b, const Date& tol, const Date& ig);
    // The balances and the total row.
    void lezar();
    const std::vector<IdoszakSor>& sorok() const { return sorok_; }
    // Lines left out because their rate code (neither 0 nor 4) has no row.
    int64_t ismeretlen() const { return ismeretlen_; }

private:
    int sor_of(int afakod) const;
    std::vector<IdoszakSor> sorok_;
    std::array<int, 100> index_{};
    int64_t ismeretlen_ = 0;
};

// The fields of the period summary's work table `afaossz`.
std::vector<table::FieldDef> afaossz_mezok();

class Afaoido : public KonyvOsszesito {
public:
    // The cash book (`hova`), the unpaid invoices (`hovas`, left out when the table is missing),
    // the year's rates from the data folder, and the work table with its rows (amounts 0).
    static Result<Afaoido> nyit(const std::string& hova, const std::string& hovas, const std::filesystem::path& data_folder,
                                int ev);
    // The booking dates of the first and of the last record of the cash book (the defaults).
    const Date& elso() const { return elso_; }
    const Date& utolso() const { return utolso_; }
    // "Rendezés": the sums from `tol` to `ig`; the shown rows are those of IdoszakSor::latszik.
    Status futtat(const Date& tol, const Date& ig, const Haladas& halad = {});
    // The export shows every row until the next run.
    void szuro_ki();
    const IdoszakSzamolo& szamolo() const { return szamolo_; }

private:
    Afaoido(std::string hova, std::string hovas, std::vector<Kulcs> k, shell::Munkatabla m)
        : KonyvOsszesito(std::move(hova), std::move(hovas), {}, std::move(m)), szamolo_(k) {}
    IdoszakSzamolo szamolo_;
    Date elso_, utolso_;
};

// ---- The yearly summary by month --------------------------------------------------------------

struct EvesSor {
    std::string afanev;
    int afakod = 0;
    bool alap = false;
    int tipus = 0;    // 0 heading; 1-3 rate rows of the blocks; 4-6 their totals
    int sorszam = 0;  // the rate's number within its block (the shading)
    std::array<Decimal, 12> ho;
    Decimal ossz;
    int status = 0;   // the block: 1 payable, 2 deductible, 3 balance
    bool ures() const;
};

// The rows of the three blocks: a heading, a base and a VAT row per rate but code 4, and the
// two totals; 3 × (2k + 3) rows.
std::vector<EvesSor> eves_sorok(const std::vector<Kulcs>& kulcsok);

class EvesSzamolo {
public:
    explicit EvesSzamolo(const std::vector<Kulcs>& kulcsok, int ev);
    // An entry whose VAT due date lies in the year: every line with a rate code neither 0 nor
    // 4, into its block, the block's totals and the balance (an expense subtracting).
    void hozzaad(const Bejegyzes& b);
    std::vector<EvesSor>& sorok() { return sorok_; }
    int64_t ismeretlen() const { return ismeretlen_; }

private:
    std::vector<EvesSor> sorok_;
    int ev_;
    std::array<int, 100> alap_{};  // the payable base row of each code (+1; 0 none)
    int ossz_[3] = {0, 0, 0};      // the "ÖSSZESEN ALAP" row of each block
    int64_t ismeretlen_ = 0;
};

// `szukit`: which rows show (headings always), and their `sorszam` renumbered over the shown
// rows, each heading restarting the count.
std::vector<bool> eves_szukit(std::vector<EvesSor>& sorok, bool alap, bool afa, bool ures);

std::vector<table::FieldDef> afaeves2_mezok();

class Afaeves2 : public KonyvOsszesito {
public:
    static Result<Afaeves2> nyit(const std::string& hova, const std::string& hovas, const std::filesystem::path& data_folder,
                                 int ev);
    // `feltolt`: the year, both tables once, into the work table.
    Status feltolt(const Haladas& halad = {});
    // `szukit`: the row filter and the shading numbers.
    Status szukit(bool alap, bool afa, bool ures);
    // The rows printed: shown and not headings.
    void nyomtatashoz(bool be);
    const std::vector<EvesSor>& sorok() const { return sorok_; }

private:
    using KonyvOsszesito::KonyvOsszesito;
    std::vector<Kulcs> kulcsok_;
    std::vector<EvesSor> sorok_;
    std::vector<bool> lathato_;
    bool nyomtatas_ = false;
};

// ---- The earlier yearly layouts -----------------------------------------------------------------

enum class RegiFajta { Afaeves, Afaeve04 };
inline constexpr int kRegiSorok = 39;

struct RegiSor {
    std::array<Decimal, 9> n, a;  // by rate code 1-8 (index 0 unused)
    Decimal alap, afa;
};

// Whether the layout has the field n<code> / a<code>.
bool regi_mezo(RegiFajta f, bool afa, int kod);

class RegiSzamolo {
public:
    RegiSzamolo(RegiFajta f, int ev) : f_(f), ev_(ev) {}
    void hozzaad(const Bejegyzes& b);
    // The balance block, the year totals and the row totals.
    void lezar();
    const std::array<RegiSor, kRegiSorok>& sorok() const { return sorok_; }

private:
    RegiFajta f_;
    int ev_;
    std::array<RegiSor, kRegiSorok> sorok_{};
};

class AfaevesRegi : public KonyvOsszesito {
public:
    // A private copy of the shipped table (`afaeves.dbf` or `afaeve04.dbf` of the data folder,
    // its 39 rows with their labels) as a work table: two users never mix their figures.
    static Result<AfaevesRegi> nyit(RegiFajta f, const std::string& hova, const std::string& hovas,
                                    const std::filesystem::path& data_folder, int ev);
    RegiFajta fajta() const { return f_; }
    Status szamol(const Haladas& halad = {});
    // The block shown (1-3); 0 shows all 39 rows (printing, export).
    void blokk(int b);

private:
    using KonyvOsszesito::KonyvOsszesito;
    RegiFajta f_ = RegiFajta::Afaeve04;
};

}  // namespace vexo::vat
