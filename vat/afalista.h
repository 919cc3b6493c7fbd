#pragma once
// The VAT list ("ÁFA lista"): every filled line of every cash-book entry and then of every
// unpaid invoice of the year's books, one row per line, with its VAT-return row. The list is
// built once when it opens (a snapshot): the lines unfolded, the two corrections applied, and
// the joins made there and then (the split return row `sordef`, the row's name from the year's
// rows table, the partner's EVA flag), so filtering and sorting only pick and order rows held
// in memory. Everything the user sees, sums, searches, prints or exports is the view: the rows
// that pass the filter, in the order of one of 15 columns (ties keep the list's order).
//
//     auto l = Afalista::epit(utak);                // builds the list
//     l->szur(szuro);                                // "Szűkít"
//     l->rendez(6);                                  // a click on "Partner neve"
//     auto t = l->keres(aktualis, keresett);         // "Következő"
//
// The window is afalista_view.h.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/collation.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::vat {

// The split return row of a row `r` and rate code `k` (books of 2012 and later); blank when the
// line has no row of the return. Before 2012 the row stays as it is.
std::string sordef(std::string_view r, int k, int ev);

// The column of `rovatok` and the rows table of a year's VAT-return rows.
const char* bevsor_oszlop(int ev);
const char* bevallas_tabla(int ev);

struct AlistaSor {
    int64_t sorszam = 0;       // 0 on an unpaid invoice's rows
    std::string datum;         // "2014.01.31", ten blanks on an invoice's rows
    std::string afaesed;       // the same form; ten blanks when empty
    std::string bizszam;
    int64_t cegkod = 0;
    std::string cegnev, szoveg, penzkod, gyujto, rovat;
    std::optional<std::string> afanev;  // none when no rate row has the code
    Decimal netto, afa, brutto;
    std::string bevsor;        // the heading's row, before the split
    bool afas = false, bevet = false;
    int rovssz = 0;            // the line 1-6
    int afakod = 0;
    // The joins:
    std::string split;         // `sordef`, padded to 3
    std::string bevsornev;
    std::optional<bool> eva;
};

enum class Egyezes { Eleje, Teljes, Tartalmazza };
inline constexpr const char* kEgyezesek[] = {"Eleje egyezik", "Teljes egyezőség", "Tartalmazza"};

struct AlistaSzuro {
    bool bev = true, kia = true;      // "Bevételek", "Kiadások"
    bool ktet = true, sztet = true;   // "Lekönyvelt tételek", "Kiegyenlítetlen sz."
    bool evas = false;                // "Csak az EVA-s partnerek tételei"
    bool akk = false;                 // "ÁFA-körön kívüli tételek megjelenítése"
    std::array<bool, 12> afa{true, true, true, true, true, true, true, true, true, true, true, true};
    std::array<std::string, 12> afanevek;  // the boxes' names (`afanevtomb`); a blank one narrows nothing
    Date kt, ki, adt, adi;            // "Kelt:" and "ÁFA esedék." ranges
    std::string mjegy, bsz, rszam, mszam, pnev;
    Egyezes mc = Egyezes::Eleje, bc = Egyezes::Eleje, fc = Egyezes::Teljes, mszc = Egyezes::Teljes, pc = Egyezes::Eleje;
    int64_t partner = 0;

    // The state at opening: the VAT-due range is the year.
    static AlistaSzuro kezdo(const std::array<std::string, 12>& afanevtomb, int ev);
    bool megfelel(const AlistaSor& s) const;
};

// A text condition: the typed text is data, compared literally (trimmed, letters in any case).
bool szoveg_egyezik(std::string_view mezo, std::string_view keresett, Egyezes mod);

inline constexpr int kAlistaOszlopok = 15;
// The search's 14 columns ("Miben keressen:"), column n of the view.
inline constexpr const char* kAlistaMibenek[] = {"Sorszám", "Könyvelés dátuma", "ÁFA esedékesség", "Bizonylatszám",
                                                 "Partnerkód", "Partnernév", "Megjegyzés", "Pénzforgalom helye",
                                                 "Gyűjtő", "Rovatszám", "ÁFA név", "Nettó", "ÁFA", "Bruttó"};
bool numerikus_oszlop(int oszlop);

struct AlistaKeresett {
    std::string ertek;
    int oszlop = 7;        // "Megjegyzés"
    bool kisnagy = false;  // "Kis és NAGYbetű megkülönböztetése"
    bool eleje = false;    // "Csak ha ezzel kezdődik"
};
struct AlistaTalalat {
    int sor = -1;
    int kezdet = -1, hossz = 0;  // the selected characters in a text cell
};

struct AlistaOsszeg {
    int64_t darab = 0;
    Decimal netto, afa, brutto;
};

class Afalista {
public:
    struct Utak {
        std::string hova, hovas, hovap;  // the cash book, the unpaid invoices, the partners
        std::filesystem::path data;      // `rovatok`, the rate table, the rows table
        int ev = 0;
        CollationKind collation = CollationKind::Machine;
    };
    // Builds the list: the cash book's lines, then the invoices'. A missing invoice table,
    // partner table or rows table leaves its part out (no rows, no EVA flags, no row names).
    static Result<Afalista> epit(const Utak& u, const cashbook::Haladas& halad = {});

    const std::vector<AlistaSor>& lista() const { return lista_; }
    // The view: indices into lista() in their shown order.
    const std::vector<uint32_t>& nezet() const { return nezet_; }
    const AlistaSor& sor(int n) const { return lista_[nezet_[size_t(n)]]; }
    int darab() const { return int(nezet_.size()); }

    // "A kiadások negatív előjellel jelenjenek meg".
    bool negativ() const { return negativ_; }
    void set_negativ(bool be) { negativ_ = be; }
    // Columns 12-14 as the view shows them.
    Decimal netto(const AlistaSor& s) const { return negativ_ && !s.bevet ? -s.netto : s.netto; }
    Decimal afa(const AlistaSor& s) const { return negativ_ && !s.bevet ? -s.afa : s.afa; }
    Decimal brutto(const AlistaSor& s) const { return negativ_ && !s.bevet ? -s.brutto : s.brutto; }

    // "Szűkít": the filter, the view rebuilt in the sort in force, the totals.
    void szur(const AlistaSzuro& sz);
    const AlistaSzuro& szuro() const { return szuro_; }
    // A click on heading n (1-15): the same column flips its direction, another sorts ascending.
    void rendez(int oszlop);
    // The sort in force applied again.
    void ujrarendez();
    int sorrend() const { return sorrend_; }
    bool csokkeno() const { return csokkeno_; }
    const AlistaOsszeg& osszeg() const { return osszeg_; }

    // "Következő": the next matching row from the one after `aktualis` (from the first row when
    // `aktualis` is 0 or -1); nullopt for "Nincs találat!".
    std::optional<AlistaTalalat> keres(int aktualis, const AlistaKeresett& k) const;

    // The period text of the print layouts, from the filter's dates.
    std::string idoszak_szoveg() const;

    // The view copied into a new temporary table (its 19 columns, in view order) in the current
    // folder, held exclusively; the print layouts read it, excelbe takes it over.
    Result<table::Cursor> masolat() const;
    static std::vector<table::FieldDef> mezok();

private:
    Afalista() = default;
    void kulcsokat_szamol();
    std::vector<AlistaSor> lista_;
    std::vector<uint32_t> szurt_, nezet_;
    AlistaSzuro szuro_;
    int sorrend_ = 1;
    bool csokkeno_ = false;
    bool negativ_ = true;
    AlistaOsszeg osszeg_;
    int ev_ = 0;
    CollationKind collation_ = CollationKind::Machine;
};

}  // namespace vexo::vat
