#pragma once
// The fill of the yearly payroll summary `ber1` from the tables (the rules are osszesit.h's):
// the employee's records are found through the tables' tag on `sorsz`, never by reading the
// table through:
//
//     auto ossz = Osszesito::nyit(g.ev, ber, &berjov, ber1);   // second cursors of the tables
//     ossz->tolt(Osszesites::Mind, sorsz);                        // ber1 holds the totals
//
// The summary table is the caller's (created exclusively, see ber1_mezok()); its one record is
// written whole at each fill.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "payrollcore/osszesit/osszesit.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"

namespace vexo::payroll::printlist {

// The summary's fields as a table has them (ber1_mezoi()).
const std::vector<table::FieldDef>& ber1_mezok();

// A way of summing for one year's tables: the rules that apply, their fields resolved.
class Terv {
public:
    static Terv keszit(Osszesites o, int ev, const table::Schema& ber, const table::Schema* berjov);

    bool ho0() const { return ho0_; }
    // Adds a payroll record of month `ho`, then the income-lines record of that month when given.
    Status ber(const table::Record& r, int ho, Osszeg& o) const;
    Status berjov(const table::Record& r, Osszeg& o) const;

private:
    struct Lepes {
        int cel = 0;
        Szabaly::Mod mod = Szabaly::Mod::Osszeg;
        std::vector<int> forras;  // source field indices, those the table has
        int hozaji = -1;          // Hozott: `hozaji` of month 0
    };
    static Status hozzaad(const std::vector<Lepes>& lepesek, const table::Record& r, int ho, Osszeg& o);

    bool ho0_ = false;
    std::vector<Lepes> ber_, berjov_;
};

// An employee's records of a table in record order: through the table's tag on the key when it
// has one, else through an index of the key made once, at the first look-up. Works on a cursor of
// its own (the caller's keeps its position and order).
class Kulcsos {
public:
    static Result<Kulcsos> nyit(const table::Cursor& tabla, std::string kulcs);
    // The record numbers of the key's records.
    Result<std::vector<uint32_t>> rekordok(int64_t kulcs);
    table::Cursor& cursor() { return *c_; }
    bool van_tag() const { return tag_; }

private:
    std::unique_ptr<table::Cursor> c_;
    std::string kulcs_;
    bool tag_ = false;
    bool indexelt_ = false;
    std::unordered_map<int64_t, std::vector<uint32_t>> index_;
};

// The fill of a summary table from one year's payroll and income lines.
class Osszesito {
public:
    // `ber` and `berjov` (none: no income lines) are read through cursors of its own; `ber1` is the
    // caller's summary table, open exclusively.
    static Result<std::unique_ptr<Osszesito>> nyit(int ev, const table::Cursor& ber,
                                                    const table::Cursor* berjov, table::Cursor& ber1);

    // The totals of the employee `sorsz`; with `h`, what the same pass counts of his months.
    Result<Osszeg> osszegez(Osszesites o, int64_t sorsz, Honapszam* h = nullptr);
    // The same written into the summary: its one record replaced by them (empty texts and date).
    Status tolt(Osszesites o, int64_t sorsz);
    // Writes sums into the summary table's one record.
    static Status beir(table::Cursor& ber1, const Osszeg& o);

    int ev() const { return ev_; }
    // The payroll records by employee, as the fills find them.
    Kulcsos& ber_kulcs() { return *ber_; }

private:
    Osszesito() = default;
    const Terv& terv(Osszesites o);

    int ev_ = 0;
    std::optional<Kulcsos> ber_, berjov_;
    table::Cursor* ber1_ = nullptr;
    std::array<std::optional<Terv>, 3> tervek_;
    int ho_ = -1;
};

}  // namespace vexo::payroll::printlist
