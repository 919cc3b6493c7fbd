#pragma once
// The ledger column codes: the register `rovatkez` ("Rovat törzs kezelése") over `rovatok` and
// the picker `rovatkiv` ("Rovat kiválasztása"); the collectors: `gyujtok` and `gyujtoki`; the
// cash desks and banks of the year: `penzbank` and `penzkiv`; the currencies: `devkez` and
// `devkiv`. Each register is a description of the generic register (shell/torzs.h) with the
// rules of its own; each picker a description of the generic picker (shell/kodkiv.h).
//
// A form working on its own open table calls the picker on it:
//
//     Value code = rovatkiv::run(rovatok, field_text);   // the code, or four blanks
//     if (kodkiv_valasztott(code)) ...                   // a cancel keeps the field
//
// Forms that hold no such table open them by name: forms().open("rovatkiv", {Value(start)}).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/table/cursor.h"
#include "shell/kodkiv.h"
#include "shell/torzs.h"

class QWidget;

namespace vexo::masterdata {

// The rows a return-row list offers: the table of the generation for the year `ev`.
std::string afab_tabla(std::string_view mezo, int ev);
// The five return rows a code gets when "Áfás" is ticked by hand, in the order afabev,
// afabev09, afabev10, afabev11, afabev12.
std::array<const char*, 5> afas_sorok(int oszlop);
// The column a code or a name proposes: its first character when that is a digit 1-9.
std::optional<int> javasolt_oszlop(std::string_view szoveg);

const shell::TorzsLeiras& rovatkez_leiras();
const shell::TorzsLeiras& gyujtok_leiras();
// `ktjellkez` "Közterület-jellegek": the street types of the addresses, opened from the client
// register's street-type lists.
const shell::TorzsLeiras& ktjellkez_leiras();
const shell::TorzsLeiras& penzbank_leiras();
const shell::TorzsLeiras& devkez_leiras();

const shell::KodkivLeiras& rovatkiv_leiras();
const shell::KodkivLeiras& gyujtoki_leiras();
const shell::KodkivLeiras& penzkiv_leiras();
const shell::KodkivLeiras& devkiv_leiras();

// The pickers on the caller's open table. rovatkiv and gyujtoki return the code of the
// record the table stands on (blanks of the code's width after a cancel, the table then past
// its end); penzkiv returns `n1` (four blanks for none).
struct rovatkiv {
    static Value run(table::Cursor& rovatok, std::string_view start = {}, QWidget* parent = nullptr);
};
struct gyujtoki {
    static Value run(table::Cursor& gyujtok, std::string_view start = {}, QWidget* parent = nullptr);
};
struct penzkiv {
    static Value run(table::Cursor& penztar, QWidget* parent = nullptr);
};
// The currency picker on its own table; `n1`.
struct devkiv {
    static Value run(QWidget* parent = nullptr);
};

}  // namespace vexo::masterdata
