#pragma once
// The printout of the cash book: the print rows (`pekonyv`) built from the entries of the
// listing's view, their page groups, the layout of the year and the stamp.
//
//     auto pk = pekonyv_tabla(".");                          // when the listing opens
//     NyomtatasiAdatok a{g.ny, conf_sorpero1, g.kev};
//     auto rows = Nyomtatosorok::kezd(view, *pk, desks, a, progress);  // at every print and preview
//     (*rows)->tovabb();                                    // as the print reaches the rows made
//     std::string layout = nyomtatasi_minta(g.ev, g.bx[7], prompter);
//
// The rows follow the book as the re-sort leaves it, whether or not it has run since the last
// writes: the entries in date order (entries of one date in record order), each with its
// place as its number, its column amounts and its running totals computed from the entries
// (tetel.h), so that an entry booked out of date order, by this user or another, never splits
// a month nor puts a later month into an earlier one's totals. Rows, in that order, of the
// view's entries:
//   1 an entry (with the entries option `ny4`): its amounts and running totals;
//   2 a month total (`ny1`) after the view's last entry of a month: the eleven amounts summed
//     over the month's entries in the view, income and expense totals from them;
//   3 the totals from the start of the year (`ny2`), from the running totals at that entry,
//     which count every entry of the book up to it, in the view or not;
//   4 the year-end closing (`ny3`): closing cash, closing bank, the year's totals, from the
//     running totals and balances at the view's last entry.
// Row k (counting from 1) of kinds 1-3 is in page group ⌊k / s⌋ (s rows per page; a stored
// value below 1, as a new data folder has it, counts as 50): group 0 has one row fewer than
// the others. The closing rows stand in group ⌊k / s⌋ of the k rows before them, one further
// when the remainder is above 28.
//
// The print-row table is as wide as what it holds: amounts of the book's width summed, page
// groups and numbers up to a table's record count. Its failures are told without the name of
// the work file.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/konyv.h"
#include "cashbook/mezoindex.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "platform/table/dbf.h"
#include "shell/beallit.h"
#include "shell/kodlista.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

// Rows per page when the setting holds none (below 1).
inline constexpr int kAlapSorok = shell::kSorpero1Alap;
// The kind of a print row (`status`).
enum class Sorfajta { Tetel = 1, Havi = 2, EvElejetol = 3, Zaras = 4 };

// The fields of the print-row table, in their order.
std::vector<table::FieldDef> pekonyv_mezok();
// An empty print-row table under a generated name in `mappa`, in exclusive use; erased when
// its cursor closes.
Result<table::Cursor> pekonyv_tabla(const std::string& mappa);

struct NyomtatasiAdatok {
    std::array<bool, 4> ny{true, true, false, true};  // month totals, from the year's start, closing, entries
    int sorok = kAlapSorok;  // rows per page (`sorpero1`); below 1 counts as kAlapSorok
    std::string kev;       // the year, for the closing row's text
};

// Called with each entry's record number and the number of records of the cash book; false
// stops the building (the user's "Mégsem"): nyomtelok gives Cancelled, and the rows built so
// far are no print's (the next print empties the table first).
using NyomtatasHalad = std::function<bool(int64_t, int64_t)>;

// The print rows of the view's entries (the entries the list shows, read or not yet) in the
// book's date order, made as they are asked for: a preview's first page waits for its own rows
// only, and the rows of later pages with their totals are made as the preview or the print
// reaches them. kezd() empties the print-row table and takes the book's date order; `desks`
// tells the cash desks from the banks for the balances. The rows are written through a cursor
// of its own on the print-row table, so the print reads them through `pekonyv` as they come.
//
//     auto sorok = Nyomtatosorok::kezd(view, *pk, desks, a);
//     ctx.more_rows = [&] { return (*sorok)->tovabb(); };      // the report asks at its end
class Nyomtatosorok {
public:
    static Result<std::unique_ptr<Nyomtatosorok>> kezd(shell::Kodlista& nezet, table::Cursor& pekonyv,
                                                       const Penztarak& desks, const NyomtatasiAdatok& a,
                                                       NyomtatasHalad halad = {});
    ~Nyomtatosorok();
    Nyomtatosorok(const Nyomtatosorok&) = delete;
    Nyomtatosorok& operator=(const Nyomtatosorok&) = delete;

    // Makes rows until the table holds `sorok` more than now (or every row is made); whether
    // it made any.
    Result<bool> tovabb(int64_t sorok = 1024);
    // Makes the rest.
    Status mind();
    bool kesz() const;
    // The rows made so far.
    int64_t sorok() const;

private:
    struct Impl;
    explicit Nyomtatosorok(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Empties the print-row table and builds every row of the view's entries at once (kezd and
// mind of Nyomtatosorok). The list's cursor is left on the view's last entry, the list read
// to its end.
Status nyomtelok(shell::Kodlista& nezet, table::Cursor& pekonyv, const Penztarak& desks, const NyomtatasiAdatok& a,
                 const NyomtatasHalad& halad = {});

// The rows per page of a stored setting: the value, or kAlapSorok below 1.
int sorok_oldalankent(int sorpero1);
// The closing rows' page group: ⌊k / s⌋, plus 1 when the remainder is above 28.
int64_t zaro_oldal(int64_t k, int64_t s);

// The layout for a print of the year: the current type from 2004, asked for an earlier year
// ("Szeretné az adatokat az új típusú pénztárkönyvbe nyomtatni?"); without a margin when `b8x`.
std::string nyomtatasi_minta(int ev, bool b8x, shell::Prompter& p);

}  // namespace vexo::cashbook
