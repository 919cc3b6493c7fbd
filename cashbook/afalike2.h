#pragma once
// The parameterised list ("Paraméterezhető lista"): every line of every cash-book entry and of
// every unpaid invoice as one flat list, one row per entry line (line 1 always, lines 2-6 when
// they have a column code), the entries first in the book's record order, then the invoices.
// A row of an unpaid invoice carries sequence number 0 and no booking date. The user narrows it
// with the condition builder (feltetel.h), orders it by a column, totals it, prints it and exports
// it. It changes no bookkeeping data.
//
// The list is a work table in the current folder under a unique name (`tempf1`), with its
// thirteen tags made when it is created, so that a click on a heading reorders at once; rows of
// equal keys keep the list's own order. It is filled once, when the form opens: the books as
// they were then. The window is afalike2_view.h.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cashbook/feltetel.h"
#include "cashbook/konyvolvaso.h"
#include "shell/kimutatas.h"

namespace vexo::cashbook {

// The list table's fields in their order, and the tags (one per sortable field, named after it).
std::vector<table::FieldDef> afalista_mezok();
std::vector<table::TagDef> afalista_tagek(CollationKind c);
// The fields the spreadsheet export takes, in its column order.
const std::vector<std::string>& afalista_export_mezok();

struct Afalike2Utak {
    std::string hova;    // the cash book
    std::string hovas;   // the unpaid invoices
    std::filesystem::path data_folder;  // the VAT-rate table, the condition tables
    int ev = 0;                         // the year, for its VAT-rate table
    CollationKind collation = CollationKind::Machine;
};

struct ListaOsszesen {
    int64_t db = 0;
    Decimal netto, afa, brutto;
};
// The message of "Összesen": four lines, a tab between label and value, an empty line after the
// first; whole numbers without group separators.
std::string osszesen_szoveg(const ListaOsszesen& o);

// The page group of the n-th row printed (from 1): the whole part of n / 48, so the first
// group holds rows 1-47 and every later one 48.
inline int afalista_oldal(int64_t n) { return int(n / 48); }

class Afalike2 {
public:
    // Opens the books read-only, reads the year's VAT rates and creates the list table with its
    // tags (empty until feltolt()).
    static Result<Afalike2> nyit(const Afalike2Utak& utak);

    table::Cursor& lista() { return lista_->cursor(); }
    const std::vector<Kulcs>& kulcsok() const { return kulcsok_; }
    std::vector<int> afakodok() const;

    // Fills the list from both tables in one pass each; `halad` follows the position among the
    // records of both. A book without entries or invoices gives an empty list.
    Status feltolt(const Haladas& halad = {});

    // "Kiadások negatív előjellel": the shown net, VAT and gross of every expense row (whatever
    // the condition shows) set to their signed values, or to their negation. Income rows stay.
    Status elojel(bool negativ);
    bool negativ() const { return negativ_; }

    // The condition of the rows shown; an empty one shows every row. The list goes to its first
    // row in the current order.
    Status szukit(SorFeltetel sz);
    const SorFeltetel& szukites() const { return szukites_; }
    // The order of a tag, "" the list's own order.
    Status sorrend(std::string_view tag);

    // Count and sums (with the signs shown) of the rows meeting the condition.
    Result<ListaOsszesen> osszesen();
    // Numbers the rows meeting the condition from 1 in the current order and sets `oldal`. The
    // current record stays current.
    Status oldalak();
    // The rows meeting the condition, in the current order, with the export's fields, copied
    // into a temporary table held exclusively (excelbe takes it over).
    Result<table::Cursor> export_masolat();

private:
    Afalike2() = default;
    Status sorok(table::Cursor& tabla, bool szamla, uint32_t& pozicio, uint32_t osszes, const Haladas& halad);

    Afalike2Utak utak_;
    std::optional<table::Cursor> vexo_, szamlak_;
    std::optional<shell::Munkatabla> lista_;
    std::vector<Kulcs> kulcsok_;
    SorFeltetel szukites_;
    bool negativ_ = true;
};

}  // namespace vexo::cashbook
