#pragma once
// The column-code extract ("Rovatszám kivonat") and its grouping by collector ("Gyűjtő /
// Rovatszám kivonat"): the lines of the entries booked in a period summed per column code (or
// per collector and column code, entries without a collector left out), with the number of
// lines, the net, the VAT and the gross, and the lines themselves as items for the details
// window. A line counts when its code begins with a digit; amounts add with their own sign.
//
// Both work tables live in the current folder (`tempf1` the summary, `tempf2` the items) with
// their tags; each run empties and refills them. The summary rows follow each other in the
// order the run met their codes, so that rows of equal keys keep that order in every tag. The
// window is rkivonat_view.h.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/collation.h"
#include "shell/kimutatas.h"

namespace vexo::cashbook {

enum class KivonatFajta { Rovat, Gyujto };

inline constexpr const char* kIsmeretlenRovat = "ISMERETLEN ROVATSZÁM";
inline constexpr const char* kIsmeretlenGyujto = "ISMERETLEN GYŰJTŐ";
inline constexpr const char* kNincsTetel = "Nincsenek könyvelési tételek a megadott időszakban!";

// The fields and tags of the two work tables.
std::vector<table::FieldDef> kivonat_mezok(KivonatFajta f);
std::vector<table::FieldDef> afalista_mezok(KivonatFajta f);

struct KivonatUtak {
    std::string hova;    // the cash book
    std::string hovape;  // the cash desks and banks
    std::filesystem::path data_folder;  // the column codes, the collectors, the VAT rates
    int ev = 0;          // the year, for its VAT-rate table
    CollationKind collation = CollationKind::Machine;
};

class Kivonat {
public:
    static Result<Kivonat> nyit(KivonatFajta f, const KivonatUtak& utak);

    KivonatFajta fajta() const { return fajta_; }
    table::Cursor& osszesito() { return osszesito_->cursor(); }
    table::Cursor& tetelek() { return tetelek_->cursor(); }

    // The run over the entries booked from `tol` to `ig`, both included; true when it found
    // lines. The registers are read once per run.
    Result<bool> futtat(const Date& tol, const Date& ig, const Haladas& halad = {});

    // The items of the summary row `recno` (its code, and its collector): the items cursor's
    // filter, its first row current. 0: none.
    Status kovet(uint32_t recno);
    // The details window's caption for the summary row: "5100 - Anyag" or
    // "A1 - Iroda / 5100 - Anyag".
    std::string reszletek_cim(uint32_t recno);
    // The name of a cash desk by its code; empty when there is none.
    std::string penztar_nev(std::string_view kod) const;

private:
    Kivonat() = default;
    Status gyujto_tag();

    KivonatFajta fajta_ = KivonatFajta::Rovat;
    KivonatUtak utak_;
    std::optional<table::Cursor> vexo_;
    std::optional<shell::Munkatabla> osszesito_, tetelek_;
    std::unordered_map<std::string, std::string> penztarak_;
};

}  // namespace vexo::cashbook
