// Every year's pages and form profile, cell by cell, against the listing kept beside the tests:
// a change of the year modules that moves, renames or re-masks a box of any year shows here.

#include <gtest/gtest.h>

#include <sstream>

#include "payroll/month/berb_pages.h"
#include "payroll/month/berb_profile.h"
#include "platform/core/tests/listing.h"

namespace vexo::payroll {
namespace {

// Writes one cell as one line with its labelled fields. The kind goes out as its bare number, so
// renumbering the kinds changes the listing even where no box has moved.
void cell_text(std::ostream& o, const PageCell& c) {
    o << "    " << int(c.kind) << " name=" << c.name << " text=" << c.text << " mask=" << c.mask << " w=" << c.width
      << " col=" << c.column << " span=" << c.span << " shown=" << c.shown << " member=" << c.member_text
      << " tip=" << c.tooltip << "\n";
}

// The "row" line before each row's cells marks where rows break: a cell moved from the end of one
// row to the start of the next changes the text though the order of cells stays the same.
void rows_text(std::ostream& o, const std::vector<PageRow>& rows) {
    for (const PageRow& r : rows) {
        o << "  row\n";
        for (const PageCell& c : r) cell_text(o, c);
    }
}

// Header, pages and buttons are written in their stored order, so swapping two pages or buttons
// shows as a change too.
std::string set_text(const PageSet& s) {
    std::ostringstream o;
    o << "header\n";
    rows_text(o, s.header);
    for (const PageSpec& p : s.pages) {
        o << "page " << p.object << " " << p.caption << "\n";
        rows_text(o, p.rows);
    }
    for (const FormButton& b : s.buttons) o << "button " << b.name << " " << b.caption << "\n";
    return o.str();
}

// Members put through bool() are listed only as set or not, 1 or 0. Replacing one set rule with
// another leaves this text unchanged, so its behaviour needs a test elsewhere. The profile's year
// must be in the year table, because the lookup is dereferenced unchecked.
std::string profile_text(const BerbProfile& p) {
    std::ostringstream o;
    o << "profile " << p.year << " " << p.name << " decl=" << p.declaration << " caption=" << p.declaration_caption
      << " titles=" << p.titles << " types=" << p.type_names << " income_lines=" << p.income_lines
      << " import=" << p.import << " recount=" << p.recount_on_cancel << " editable=" << bool(p.editable)
      << " visible=" << bool(p.visible) << " enabled=" << bool(p.enabled) << " table=" << vexo::years::ev(p.year)->bertabla
      << " suspensions=" << p.suspensions << " attendance=" << p.attendance_form << " count_days=" << bool(p.count_days)
      << " leave_checks=" << bool(p.leave_checks) << " sums=";
    // Each name is followed by a comma, the last one too; an empty list leaves "sums=" bare.
    for (std::string_view s : p.leave_sums) o << s << ",";
    o << " save_questions=" << bool(p.save_questions) << " copy_previous=" << bool(p.copy_previous)
      << " ceiling=" << bool(p.ceiling) << " from=" << p.declaration_from << " late=" << p.declaration_caption_late
      << " late_from=" << p.declaration_late_from << " rules=" << bool(p.rules)
      << " credit_page=" << p.declaration_credit_page << " computed_by=" << bool(p.computed_by)
      << " whole_year=" << p.view_leave_whole_year << " help=" << p.help_topic << "\n";
    return o.str();
}

// A year without a profile still gets a "none" line, so a form gained or lost shows at its year.
// Every profile found must have a page set, as the result is dereferenced directly.
std::string every_year() {
    std::string all;
    for (int year = 2001; year <= 2014; ++year) {
        const BerbProfile* p = berb_profile(year);
        if (!p) {
            all += "year " + std::to_string(year) + " none\n";
            continue;
        }
        all += profile_text(*p) + set_text(*page_set(*p));
    }
    // The loop asks by year alone; this second form of 2010 is asked for by name and comes last,
    // with no "none" line if it is missing.
    const BerbProfile* leavers = berb_profile_named("berb2010_1", 2010);
    if (leavers) all += profile_text(*leavers) + set_text(*page_set(*leavers));
    return all;
}

TEST(BerbLayout, EveryYearsPagesAndProfileStandAsListed) {
    vexo::test::expect_listing(
        std::filesystem::path(LEDVORA_SOURCE_DIR) / "payroll" / "month" / "tests" / "golden" / "berb_layout.txt",
        every_year());
}

}  // namespace
}  // namespace vexo::payroll
