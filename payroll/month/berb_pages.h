#pragma once
// The pages of the payroll month form as data, year by year: nine pages of rows of cells. The
// window (berb_view.cpp) lays them out: a box is bound to the model's field (or working value,
// or rate) of its name, a button presses the model's button of that name (Berb::press), a cell
// with a visibility key is shown while the model says so (Berb::visible). A year's differences on
// screen are its own page list in berb_pages.cpp; the window knows no year.

#include <string_view>
#include <vector>

namespace vexo::payroll {

struct PageCell {
    enum class Kind {
        Label,    // text
        Heading,  // text in bold over the whole row
        Box,      // an entry box bound to `name`
        Display,  // a box that only shows `name`
        Check,    // a check box bound to the logical `name`
        Picker,   // the ">" button of the code box `name`
        Button,   // a button of the model (`name`), captioned `text`
        Hidden,   // a box bound to `name`, never shown
        Periods,  // the list of the employee's suspension periods
    };
    Kind kind = Kind::Label;
    std::string_view name = {};
    std::string_view text = {};
    std::string_view mask = {};
    int width = 100;
    int column = -1;  // -1: the column after the previous cell
    int span = 1;
    std::string_view shown = {};        // the visibility key ("" always shown)
    std::string_view member_text = {};  // a label's text for a company member ("" the same)
    std::string_view tooltip = {};
};

using PageRow = std::vector<PageCell>;

struct PageSpec {
    std::string_view object;   // "p8"
    std::string_view caption;  // "&Jelenlétek" (the access key after '&')
    std::vector<PageRow> rows;
};

// The buttons of the form's own row beside "Mentés", "Mégsem", "Jelenlétek" and the declaration.
struct FormButton {
    std::string_view name, caption;
};

struct PageSet {
    std::vector<PageSpec> pages;
    std::vector<FormButton> buttons;
    // Rows shown above the pages, with every page (2004-2005: the day counts).
    std::vector<PageRow> header;
};

// The pages of a year's form (the years the form serves); nullptr for a year without pages.
const PageSet* page_set(int year);
// The pages of a form: its own where it has them (the 2010 January leavers), else those of its
// pages' year (BerbProfile::pages_year, or its own year); nullptr for a form without pages, which
// the form refuses to open with.
struct BerbProfile;
const PageSet* page_set(const BerbProfile& form);

}  // namespace vexo::payroll
