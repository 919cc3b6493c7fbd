#pragma once
// A report laid out into pages, before any painting: which bands land on which page, at
// what height, with the texts of their fields. Built headless from a layout and a cursor;
// the renderer only paints it.
//
//   report::Context ctx;
//   ctx.env.variables = &globals_source;       // fel1, idoszak, ... of the caller
//   ctx.datnyomtat = g.datnyomtat; ctx.komnyomtat = g.komnyomtat; ctx.hcsiknyomtat = g.hcsiknyomtat;
//   auto doc = report::build_document(*layout, cursor, ctx);
//
// The report runs over the records the cursor shows, in its current order, from the top;
// afterwards the cursor stands on its last record (at the end when it shows none).
//
// Bands of a page, from the top: the stamp line (the comment and the stamp, when either is
// set), on the first page the title, the page header, then group headers, detail rows and
// group footers as the records come, the summary after the last group footer, and the
// page footer at the bottom of the page. A band that does not fit above the page footer
// starts a new page; a group header only stays on a page that has room for its first
// detail row too. Report variables take each record just before its detail row is laid
// out, after any page break it causes: a report-wide sum shows in a page header what the
// pages before it added up (the amount carried over), in a page footer the total to the
// end of that page (the amount carried forward).
//
// Group headers and the page bands see the record that follows the break; group footers
// and the summary see the last record of the group (of the report).
//
// A band with stretched fields is as high as its lines make it. What does not fit above
// the page footer goes on to the next page, after the footer of this one and the top bands
// of the next: the band is cut between lines, never through one, and never inside its
// own height, so that what the band shows besides its stretched texts (a topic's title)
// stays with their first lines. The part on the next page shows only the stretched texts'
// further lines; a band whose lines are all placed takes no further page.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/result.h"
#include "platform/expr/expr.h"
#include "platform/report/layout.h"
#include "platform/table/cursor.h"
#include "platform/tableexpr/tableexpr.h"

namespace vexo::report {

enum class BandKind { Stamp, Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

struct PlacedBand {
    BandKind kind = BandKind::Detail;
    int group = -1;          // the group of a group header or footer
    double y = 0;            // millimetres from the top of the sheet
    bool alternate = false;  // a detail row on the alternate background
    uint32_t recno = 0;      // the record it was laid out on; 0 at the end of the table
    double height = 0;       // as placed: the band's, grown by its stretched fields, or the part of it on this page
    double from = 0;         // where on the band this part starts: 0, or further down when continued from a page before
    // One per field of the band; empty where it does not print. A stretched field's text
    // is its lines on this part, joined by "\n".
    std::vector<std::string> texts;
    std::vector<int> first_line;  // of a band with stretched fields: per field, the index of its first line on this part
};

struct Page {
    std::vector<PlacedBand> bands;
};

struct Document {
    Layout layout;  // with every Align::Auto resolved by the field's first value, and the line heights of stretched fields
    Band stamp;     // the comment and stamp line
    std::vector<Page> pages;

    const Band& band(const PlacedBand& b) const;
};

// What a report reads besides its table.
struct Context {
    tableexpr::Environment env;  // functions, the caller's variables, collation
    // Further open tables by alias (`vallalk.nev`).
    std::vector<std::pair<std::string, const expr::RecordSource*>> aliases;
    std::string datnyomtat;   // the date and time stamp
    std::string komnyomtat;   // the comment line
    bool hcsiknyomtat = true; // every second detail row of a page on a light background
    // A table whose rows are made as the report reaches them: asked at the cursor's end, it
    // appends further rows (through a cursor of its own) and says whether it did; false when
    // the table is whole. The report then goes on with the first new row.
    std::function<Result<bool>()> more_rows;
};

// Compiles every expression of the layout against the cursor's table (a wrong one is an
// error naming its band and field) and lays the report out. A layout with stretched
// fields measures text, which takes the application object (QGuiApplication).
Result<Document> build_document(const Layout& layout, table::Cursor& cursor, const Context& context);

// The same report laid out page by page as its pages are wanted, so that a report of
// thousands of pages shows its first page at once and never holds them all: a first pass
// counts the pages and notes where each one starts, without the texts of the fields that do
// not stretch; a page asked for is laid out with its texts from where it starts, the next
// one by going on from there. A few pages are kept. The pages are the ones build_document
// makes. The cursor is the caller's: between two calls the report may have moved it.
//
//   auto pages = report::Pages::open(*layout, cursor, ctx);
//   VEXO_TRY((*pages)->count());                 // all of them (or a slice of time)
//   auto page = (*pages)->page(0);               // nullptr past the last page
//
// A layout that prints `_pagetotal` shows the number of pages counted so far until the count
// is complete; then the pages kept are laid out again with the total.
class Pages {
public:
    static Result<std::unique_ptr<Pages>> open(const Layout& layout, table::Cursor& cursor, const Context& context);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    // The layout and the stamp band the pages are painted with; its `pages` stay empty.
    const Document& document() const;
    // Counts on for about `budget`, or to the end when it is zero.
    Status count(std::chrono::milliseconds budget = std::chrono::milliseconds(0));
    int counted() const;
    bool complete() const;
    bool shows_total() const;
    // The page, counted from 0, with its texts; nullptr past the last page.
    Result<const Page*> page(int index);

private:
    struct Impl;
    explicit Pages(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexo::report
