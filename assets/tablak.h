#pragma once
// The asset tables of the company-year folder as the forms use them: `eszkoz` (one row per
// asset, path `hovat`), `tartozek` (accessories, `hovatt`) and `teertek` (value-change lines,
// `hovate`). An accessory or a line belongs to the asset whose `leltszam` equals its own over
// the whole field: the text without the blanks the field pads it with, leading blanks and
// letter case counting.
//
// Rows are read into the depreciation core's values (ecs.h); of a re-roll only what changes is
// written (gorgetes_mezoi, sor_mezoi): a line's running values or an asset's values that are
// already right are not written again.
//
//     auto lines = sorok(teertek, "A1");                    // the asset's lines, in order
//     Eszkoz e = sorai_szerint(eszkoz_of(row), *lines, ev);  // the asset as they give it
//
// What writes an asset and its lines together goes through tomeges.h, one unit of the engine.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/ecs.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"

namespace vexo::assets {

// The inventory number as the rows compare it: the field without its trailing blanks.
std::string kulcs(std::string_view leltszam);
std::string kulcs_of(const Value& v);
// The number typed in a box, without surrounding blanks (as the swap compares it).
std::string vagott(const Value& v);

// The width of the `leltszam` field of a table (0 when it has none).
int leltszam_hossz(const table::Cursor& c);

// An asset row and a line row as the core's values (a missing or empty field gives 0 or the
// empty date).
Eszkoz eszkoz_of(const table::Record& r);
Sor sor_of(const table::Record& r);
// The asset's values the re-roll sets, those of `uj` that differ from `regi`.
table::FieldValues gorgetes_mezoi(const Eszkoz& regi, const Eszkoz& uj);
// A line's running values, those of `uj` that differ from `regi`.
table::FieldValues sor_mezoi(const Sor& regi, const Sor& uj);

// The asset as its lines give it: re-rolled from them (a price changed in the register since
// the last re-roll does not count, the re-roll taking it back), or as stored when it has no line.
// What the run, the value changes and the lists work from.
Eszkoz sorai_szerint(Eszkoz e, std::vector<Sor> sorok, int ev);

// The lines of one asset in their order (deleted lines are not seen). Reads the table in record
// order; the cursor's position is lost.
Result<std::vector<Sor>> sorok(table::Cursor& teertek, std::string_view leltszam);
// Every asset's lines by number, each in its order: one pass over the table.
Result<std::unordered_map<std::string, std::vector<Sor>>> osszes_sor(table::Cursor& teertek);
// The record numbers of the rows of `tartozek` or `teertek` that belong to the asset.
Result<std::vector<uint32_t>> rekordjai(table::Cursor& c, std::string_view leltszam);

// The fields of a new line of the asset: its date, text, gross change, depreciation and
// running values.
table::FieldValues uj_sor_mezoi(std::string_view leltszam, const Sor& s);


// A cursor on one of the tables, opened shared and unbuffered, in an order ("" record order).
// The message names the table.
Result<table::Cursor> nyit(const std::filesystem::path& mappa, const std::string& utvonal, std::string_view sorrend = {});

// A lock refused: the message naming the asset and who holds it, for every form of the register.
std::string zarolt_eszkoz(const std::filesystem::path& mappa, const table::Cursor& eszkoz, uint32_t recno,
                          std::string_view leltszam, std::string_view megnev);

}  // namespace vexo::assets
