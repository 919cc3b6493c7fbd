#pragma once
// Report layouts: what a printed list looks like, kept as a JSON file named after the layout
// in the folder of the layouts (`phelp` is data/reports/phelp.json).
//
//   {
//     "description": "Példa lista gyűjtőnként",
//     "page": {"size": "A4", "orientation": "portrait", "margins": [15, 10, 10, 10]},
//     "font": {"family": "DejaVu Sans", "size": 9},
//     "variables": [{"name": "gy_osszeg", "value": "osszeg", "calc": "sum", "reset": "gyujto"}],
//     "title":       {"height": 12, "fields": [{"x": 0, "width": 185, "value": "fel1", "font": {"size": 14, "bold": true}}]},
//     "page_header": {"height": 6, "fields": [{"x": 0, "width": 30, "text": "Dátum"}], "lines": [[0, 6, 185, 6]]},
//     "groups": [{"name": "gyujto", "key": "gyujto", "new_page": false,
//                 "header": {"height": 6, "shade": true, "fields": [...]},
//                 "footer": {"height": 6, "fields": [{"x": 150, "width": 35, "value": "gy_osszeg", "format": "999 999 999 999"}]}}],
//     "detail":      {"height": 5, "fields": [{"x": 0, "width": 30, "value": "datum"}, ...]},
//     "page_footer": {"height": 6, "fields": [{"x": 0, "width": 185, "align": "center",
//                     "value": "LTRIM(STR(_pageno)) + '/' + LTRIM(STR(_pagetotal)) + '. oldal'"}]},
//     "summary":     {"height": 8, "fields": [...]}
//   }
//
// Lengths are millimetres; a band's fields and lines are placed from the band's top left
// corner inside the page margins (left, top, right, bottom). A field shows either the
// literal `text` or the value of the expression `value`, through the TRANSFORM picture
// `format` when given ("999 999 999 999" groups an amount by thousands); `print_when`
// (fields and bands) is a condition that must hold for it to print. Expressions read the
// fields of the report's table, the report variables, `_pageno` and `_pagetotal`, and the
// caller's variables (which a report variable of the same name hides) and aliases.
//
// A field with `"stretch": true` shows its text (a memo, as a rule) wrapped at word
// boundaries within its width, the text's own line breaks kept, line below line from the
// field's top; the band grows by what its lines need beyond the field's height. Fields and
// lines of the band keep their places from its top. Only the bands between the page header
// and the page footer stretch: the detail, the group headers and footers and the summary.
//
// A report variable adds up (`sum`) its value or counts (`count`) the detail records and
// starts again from zero at each start of the `reset` scope: "report" (never), "page", or
// the name of a group. Groups nest in the order given, the first outermost; a group whose
// key changes closes the inner ones too. `new_page` starts each of its groups on a new page.
// A band may be made of parts, so that layouts that differ by a few rows share the rest:
//
//     "detail": {"parts": ["bertik_fej", "bertik06_tetelek", "bertik_lab"]}
//
// names parts/bertik_fej.json and the others beside the layouts, each a band of its own
// ({"description": ..., "height": 22, "fields": [...], "lines": [...]}). The band holds them one
// below the other, each moved down by the heights of the parts above it, then its own `fields`
// and `lines` placed from its top; its height is the parts' together unless it gives one. A part
// is made of no parts and has no `print_when` or `shade` of its own (its band's hold for it); a
// field of a part that reaches to the bottom (height 0) reaches to the bottom of its part.
//
// A layout may be another with some of its keys given anew: {"base": "berlist06", "description":
// ..., "title": {...}} is the layout berlist06 of the same folder with its own description and
// title; every key it gives replaces the base's whole, every other is the base's (a base may
// stand on a base in turn, never on itself).
//
// Every key of the file is checked: an unknown key is an error, not silently dropped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace vexo::report {

enum class Align { Auto, Left, Center, Right };  // Auto: numbers right, everything else left

struct FontSpec {
    std::string family;  // empty: the layout's
    double size = 0;     // points; 0: the layout's
    bool bold = false;
    bool italic = false;
};

struct Field {
    double x = 0, y = 0, width = 0, height = 0;  // height 0: to the bottom of the band
    std::string text;        // literal text, or
    std::string value;       // an expression
    std::string format;      // a TRANSFORM picture for the value
    std::string print_when;  // a condition; empty: always
    Align align = Align::Auto;
    std::optional<FontSpec> font;  // the layout's font when absent
    bool stretch = false;          // the text wraps into lines and the band grows by them
    double line_height = 0;        // of a stretched field's lines: set when the report is laid out
};

struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2;
};

struct Band {
    bool present = false;
    double height = 0;
    std::string print_when;
    bool shade = false;  // a grey background across the page
    std::vector<Field> fields;
    std::vector<Line> lines;
};

struct Group {
    std::string name;
    std::string key;  // an expression; the group changes when its value does
    bool new_page = false;
    Band header, footer;
};

enum class Calc { Sum, Count };

struct Variable {
    std::string name;
    std::string value;  // the expression a sum adds up; a count takes none
    Calc calc = Calc::Sum;
    std::string reset = "report";  // "report", "page" or a group's name
};

struct PageSetup {
    std::string size = "A4";  // A3, A4 or A5
    bool landscape = false;
    double margin_left = 10, margin_top = 10, margin_right = 10, margin_bottom = 10;
    double width = 210, height = 297;  // of the sheet as printed, orientation applied

    double content_width() const { return width - margin_left - margin_right; }
};

struct Layout {
    std::string name;
    std::string description;
    PageSetup page;
    FontSpec font{"DejaVu Sans", 9};
    // The comment (`komnyomtat`) and the stamp (`datnyomtat`) on top of every page when
    // either is set.
    bool stamp = true;
    std::vector<Variable> variables;
    Band title, page_header, detail, page_footer, summary;
    std::vector<Group> groups;
};

// The folder of the parts, inside the folder of the layouts.
inline constexpr const char* kPartsFolder = "parts";

// `name` only names the layout in error messages; `folder` is where its parts are found (a layout
// read from no folder can have none).
Result<Layout> parse_layout(std::string_view json, std::string_view name, const std::filesystem::path& folder = {});
// The layout `name` from `folder` (name + ".json"). A name other than letters, digits and
// underscores is refused, so that it cannot lead out of the folder.
Result<Layout> load_layout(const std::filesystem::path& folder, std::string_view name);

}  // namespace vexo::report
