#pragma once
// The form-field dictionary `bevstr.dbf` (program folder, shipped, read only): one row per field
// of a form type, the rows of a type together in the order in which a form binds, fills and
// exports them. A row holds the field's column description (`field_name`, `field_type`,
// `field_len`, `field_dec`), its control's page and input attributes (`oldal`, `ml`, `fm`, `im`,
// `ro`), its fill rule (`ertek`), its identifier in the tax authority's form program (`abev`)
// and its batch-export mark (`xml1`).
//
//     auto d = bevstr_megnyit(data_folder);
//     auto rows = mezok(*d, "TBIGAZOL14", Egyezes::Elotag);   // a form selects by prefix
//     auto cols = oszlopok(*rows);                             // the form record's columns

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "platform/table/dbf.h"

namespace vexo::taxforms {

// One row of the dictionary; texts without their trailing blanks (`fm` and `im` trimmed).
struct Mezo {
    std::string bevtip;
    std::string field_name;  // column of the form record and name of its control; "" holds no field
    char field_type = 'C';   // C text, N number, D date, L logical, M notes
    int field_len = 0;
    int field_dec = 0;
    std::string oldal;  // the page of the control ("1", "2", ...)
    int ml = 0;         // maximum input length; 0 leaves the control's own
    std::string fm;     // format codes
    std::string im;     // input mask
    bool ro = false;    // read-only
    std::string ertek;  // fill rule; "" when the field is not filled
    std::string abev;   // form-program identifier ("22830", "23751[1]"); "" not exported
    std::string xml1;   // batch export: "S" sum, "M" largest, "" the record's own value
    uint32_t recno = 0;

    bool szam() const { return field_type == 'N' || field_type == 'F' || field_type == 'Y' || field_type == 'I'; }
    bool szoveg() const { return field_type == 'C' || field_type == 'M'; }
    // Whether the row holds a tax number, a tax identifier, a social-security or a telephone
    // number: its fill rule is such a field of the client or of the employee (`vallalk.adoszam`,
    // `alkalm.tajszam`, with or without the blanks or dashes taken off). The import files write
    // such a row's value digits only.
    bool azonosito() const;
};

// How a type's code selects rows: a form compares the code with the row's `bevtip`
// (trailing blanks dropped) as far as the code reaches, so "1408M" takes "1408M2" and
// "1408M3" too; the builders of persistent tables take the code exactly.
enum class Egyezes { Elotag, Pontos };

// The dictionary of the data folder, opened shared and only for reading.
Result<table::Cursor> bevstr_megnyit(const std::filesystem::path& data_folder);

// The rows of a type in record order. Seeks through the `bevtip` tag when the dictionary has
// one, else reads the whole table; the cursor's position is kept.
Result<std::vector<Mezo>> mezok(table::Cursor& bevstr, std::string_view tipus, Egyezes egyezes);

// The column descriptions of the rows with a field name, in row order: the layout of a form
// record. A name that stands twice, or a description the table format cannot hold, is an
// error naming the type and the field.
Result<std::vector<table::FieldDef>> oszlopok(const std::vector<Mezo>& mezok);

}  // namespace vexo::taxforms
