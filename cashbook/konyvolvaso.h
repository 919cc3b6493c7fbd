#pragma once
// The one reader of the books: a pass over the cash book `vexo.dbf` (or the unpaid invoices
// `szamlak.dbf`, which keep the same entry fields) in record order, shared and without locks,
// the records marked deleted left out. Each entry is handed over as plain values: its header
// and its six lines, amounts as exact decimals. The reports compute through it, one pass per
// computation; entries another user saves during the pass, past the record count taken at its
// start, show at the next one.
//
//   auto olvaso = KonyvOlvaso::of(vexo.schema(), KonyvOlvaso::kSzovegek);
//   VEXO_TRY(olvaso->olvas(vexo, [&](const Bejegyzes& b) { ...; return Status{}; },
//                          [&](uint32_t recno, uint32_t count) { bar->setErtek(recno); }));

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/konyv.h"
#include "cashbook/tetel.h"
#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::cashbook {

// An entry of the books. Codes (line codes, desk, collector) keep their leading blanks and lose
// their trailing ones; texts lose their trailing blanks.
struct Bejegyzes : Tetel {
    uint32_t recno = 0;
    int64_t sorszam = 0;  // 0 where the table has no sequence number
    Date datum;           // the booking date (of an invoice: its payment due date)
    std::string gyujto;   // the collector, empty when none
    // With kDatumok:
    Date telj, afaesed;
    // With kSzovegek:
    int64_t cegkod = 0;
    std::string bizszam, cegnev, szoveg;
};

// Progress of a pass: the record number reached over the record count. Called whenever the
// share reached grows by a thousandth, and once at the end with both equal.
using Haladas = std::function<void(uint32_t recno, uint32_t count)>;
using BejegyzesFn = std::function<Status(const Bejegyzes&)>;

class KonyvOlvaso {
public:
    // What is read besides the date, the kind, the desk, the collector, the sequence number,
    // the six lines (code, column, rate, net, VAT) and the three totals.
    enum Resz : unsigned { kAlap = 0, kDatumok = 1, kSzovegek = 2 };

    // An error naming the first entry field the table lacks.
    static Result<KonyvOlvaso> of(const table::Schema& s, unsigned reszek = kAlap);

    // Every entry in record order, through a cursor of its own on the table of `konyv` (its
    // position, order and filter stay as they are). Stops at the first error of `fn`, and at
    // a field that cannot be read, its error then naming the record ("A(z) 12. rekord: ...").
    Status olvas(const table::Cursor& konyv, const BejegyzesFn& fn, const Haladas& halad = {}) const;
    // The entry of one record.
    Status bejegyzes(const table::Record& r, Bejegyzes& b) const;

private:
    unsigned reszek_ = kAlap;
    TetelMezok m_{};
    int sorszam_ = -1, gyujto_ = -1;
    int telj_ = -1, afaesed_ = -1, cegkod_ = -1, bizszam_ = -1, cegnev_ = -1, szoveg_ = -1;
};

// Opens the table shared and reads it.
Status konyv_olvas(const std::string& path, unsigned reszek, const BejegyzesFn& fn, const Haladas& halad = {});

// Reads the cash book `hova` and then the unpaid invoices `hovas` (when that table exists), the
// progress over both; `reszek` what is read besides the dates.
Status konyv_es_szamlak(const std::string& hova, const std::string& hovas, const BejegyzesFn& fn,
                        const Haladas& halad, unsigned reszek = KonyvOlvaso::kDatumok);
// The same with the unpaid invoices handed to a function of their own.
Status konyv_es_szamlak(const std::string& hova, const std::string& hovas, const BejegyzesFn& konyv,
                        const BejegyzesFn& szamlak, const Haladas& halad, unsigned reszek = KonyvOlvaso::kDatumok);

// The VAT rates of the bookkeeping year `ev` in record order, from the table the year's entry
// forms offer (shell::afak_tabla) in the data folder.
Result<std::vector<Kulcs>> evi_kulcsok(const std::filesystem::path& data_folder, int ev);

}  // namespace vexo::cashbook
