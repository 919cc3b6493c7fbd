#pragma once
// The re-sort of a company year's cash book (`rendez`, "Adatok rendezése"): the one operation
// that makes the book consistent. It puts the entries in date order (stable: entries of one
// date keep their order), drops the entries marked deleted, numbers them from 1 and gives each
// its running totals and column amounts through the core (tetel.h), so that they equal what
// the entry save stores; every desk's balance becomes the sum of its entries.
//
// Both tables are held for exclusive use before anything changes; while another user has
// either open, nothing is changed and the mark stays. The book is written once into a new
// file beside it and renamed into place (rewrite_records), so a failure or a crash leaves the
// old book or the new one; the mark is set first and cleared only when the desks are written
// too, so an interrupted run is repeated. The entries are read and their totals written a
// block at a time on several threads; what the book gets is what one pass in order gives.
//
// The form (rendez_view.h) shows the progress; this runs without a screen.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/record.h"
#include "platform/table/table.h"

namespace vexo::cashbook {

inline constexpr const char* kRendezFoglalt =
    "Nem sikerült a fájlokat megnyitni! A rendezéskor más nem dolgozhat ebben a könyvelésben!";

struct RendezUtak {
    std::string hova;    // the cash book
    std::string hovape;  // the cash desks and banks
    std::string ktar;    // the company-year folder, for the mark
};

// Called once per entry, in order and on the thread that runs the re-sort, with the entry's
// position (1-based) and the number of entries.
using Halad = std::function<void(int64_t, int64_t)>;

// An entry's place in the order the re-sort gives the book.
struct DatumSor {
    uint32_t nap = 0;    // the booking date as the number YYYYMMDD; 0 without one (first)
    uint32_t recno = 0;
};
// The entries of the book that are not marked deleted, in ascending order of date; entries of
// one date keep their record order. `datum` is the index of the book's date field.
Result<std::vector<DatumSor>> datum_sorrend(table::Table& t, int datum);

// A fault met reading an entry of the book (a number another program wrote wrongly), with the
// entry named by its record number, date and document number, so that the user can find it.
Error tetel_hiba(const table::Record& r, const Error& e);

// Locked (with kRendezFoglalt) when either table cannot be held for exclusive use; any other
// error names what failed, and the old book stays in place.
Status rendezes(const RendezUtak& utak, const Halad& halad = {});

}  // namespace vexo::cashbook
