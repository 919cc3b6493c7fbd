// A report laid out page by page: every page as the whole document has it, whichever order
// the pages are asked in, with the count growing until it is known; also over a table whose
// rows are made as the report reaches them.

#include "fixture.h"

#include "platform/report/print.h"

#include <cmath>
#include <fstream>

using namespace vexo;
using namespace vexo::report;
using namespace vexo::report::test;

namespace {

// Lengths are doubles and may differ by less than 1e-6; texts must be equal to the letter, so a
// sum wrongly carried over a page break shows as a difference here.
bool same(const PlacedBand& a, const PlacedBand& b) {
    return a.kind == b.kind && a.group == b.group && std::abs(a.y - b.y) < 1e-6 && a.alternate == b.alternate &&
           a.recno == b.recno && std::abs(a.height - b.height) < 1e-6 && std::abs(a.from - b.from) < 1e-6 &&
           a.texts == b.texts && a.first_line == b.first_line;
}

// One line a band for the failure message: kind, y cut to a whole number, record number, "a" for
// an alternate row, then its texts. Two bands less than 1 apart in y can read alike here although
// same() tells them apart.
std::string text_of(const Page& p) {
    std::string s;
    for (const PlacedBand& b : p.bands) {
        s += std::to_string(int(b.kind)) + "@" + std::to_string(int(b.y)) + "#" + std::to_string(b.recno) + (b.alternate ? "a" : "") + ":";
        for (const auto& t : b.texts) s += t + "|";
        s += "\n";
    }
    return s;
}

void expect_same_page(const Page& lazy, const Page& whole, int index) {
    // The number of bands is compared first, since the loop indexes both pages by lazy's size; it
    // stops at the first band that differs.
    bool equal = lazy.bands.size() == whole.bands.size();
    for (size_t i = 0; equal && i < lazy.bands.size(); ++i) equal = same(lazy.bands[i], whole.bands[i]);
    EXPECT_TRUE(equal) << "page " << index + 1 << "\nlaid out alone:\n" << text_of(lazy) << "\nin the whole document:\n" << text_of(whole);
}

// A table with a memo of very uneven length, for bands that stretch. The group changes halfway:
// with a count of 120, records 1 to 60 are A1 and 61 to 120 are B2.
table::Cursor memo_items(const Folder& f, int count) {
    must(table::create_table(f.file("tema.dbf"), {{"gyujto", 'C', 2}, {"cim", 'C', 20}, {"osszeg", 'N', 10, 0}, {"szoveg", 'M'}}));
    auto c = must(table::Cursor::open(f.file("tema.dbf"), table::OpenMode::Exclusive));
    for (int k = 1; k <= count; ++k) {
        std::string text;
        // Every seventh record gets 80 lines, the others k % 3: record 3 has an empty memo, 4 one
        // line, 5 two, 7 eighty. Seven wins over three, so record 21 has 80 as well.
        for (int j = 0; j < (k % 7 == 0 ? 80 : k % 3); ++j) text += "Sor " + std::to_string(j + 1) + "\r\n";
        must(c.append({{"gyujto", Value(k <= count / 2 ? "A1" : "B2")}, {"cim", Value("T" + std::to_string(k))},
                       {"osszeg", Value(Decimal(k * 100))}, {"szoveg", Value(text)}}));
    }
    return c;
}

// Layouts that exercise what a page break carries: sums carried over and reset by page or group,
// group headers kept with their first row, groups on new pages, the page count, the title and
// the summary, alternate rows, bands stretched over several pages.
const char* kSums = R"J({
    "page": {"margins": [10, 10, 10, 10]},
    "variables": [{"name": "lap", "value": "osszeg", "reset": "page"}, {"name": "mind", "value": "osszeg"},
                  {"name": "csop", "value": "osszeg", "reset": "gyujto"}],
    "groups": [{"name": "gyujto", "key": "gyujto", "new_page": true,
                "header": {"height": 8, "fields": [{"x": 0, "width": 50, "value": "'Gyűjtő: ' + gyujto"}]},
                "footer": {"height": 8, "fields": [{"x": 0, "width": 50, "value": "csop"}]}}],
    "title": {"height": 15, "fields": [{"x": 0, "width": 100, "text": "Cím"}]},
    "page_header": {"height": 12, "fields": [{"x": 0, "width": 50, "value": "'Áthozat: ' + LTRIM(STR(mind))"}]},
    "detail": {"height": 7, "fields": [{"x": 0, "width": 50, "value": "bizszam"}, {"x": 60, "width": 40, "value": "osszeg"}]},
    "page_footer": {"height": 10, "fields": [
        {"x": 0, "width": 50, "value": "LTRIM(STR(_pageno)) + '/' + LTRIM(STR(_pagetotal))"},
        {"x": 60, "width": 40, "value": "lap"}, {"x": 110, "width": 40, "value": "mind"}]},
    "summary": {"height": 30, "fields": [{"x": 0, "width": 50, "value": "mind"}]}
})J";

// No field reads _pagetotal, so a page's texts do not depend on how many pages follow and can be
// compared as soon as the page is laid out.
const char* kNoTotal = R"J({
    "page": {"margins": [10, 10, 10, 10]},
    "variables": [{"name": "mind", "value": "osszeg"}],
    "page_header": {"height": 12, "fields": [{"x": 0, "width": 50, "value": "'Áthozat: ' + LTRIM(STR(mind))"}]},
    "detail": {"height": 9, "fields": [{"x": 0, "width": 50, "value": "bizszam"}, {"x": 60, "width": 40, "value": "osszeg"}]},
    "page_footer": {"height": 10, "fields": [{"x": 0, "width": 50, "value": "LTRIM(STR(_pageno))"}]}
})J";

// The memo's box starts at y 6, under the title's, and fills the 11 high band to its bottom edge
// before it stretches. The header prints the running sum, so a long row split over pages also
// tests what is carried.
const char* kStretched = R"J({
    "page": {"margins": [10, 10, 10, 10]},
    "variables": [{"name": "mind", "value": "osszeg"}],
    "groups": [{"name": "gyujto", "key": "gyujto",
                "header": {"height": 8, "fields": [{"x": 0, "width": 50, "value": "gyujto"}]}}],
    "page_header": {"height": 10, "fields": [{"x": 0, "width": 50, "value": "LTRIM(STR(mind))"}]},
    "detail": {"height": 11, "fields": [
        {"x": 0, "width": 100, "height": 6, "value": "cim"},
        {"x": 0, "y": 6, "width": 100, "height": 5, "value": "szoveg", "stretch": true}]},
    "page_footer": {"height": 10, "fields": [{"x": 0, "width": 50, "value": "LTRIM(STR(_pageno)) + '/' + LTRIM(STR(_pagetotal))"}]}
})J";

// Lays the report out whole, then page by page, and compares the pages listed in order, where a
// negative index counts from the end. Both runs share the cursor with no go_top between them, so
// neither may depend on where the other left it.
void check(const char* json, table::Cursor& c, const std::vector<int>& order) {
    Layout layout = layout_of(json);
    Document whole = must(build_document(layout, c, {}));
    // Four pages are the fewest for which -4 is still a page (4 - 4 = 0). A failed ASSERT returns
    // from this helper alone; the calling test goes on.
    ASSERT_GT(whole.pages.size(), 3u);
    auto pages = must(Pages::open(layout, c, {}));
    for (int index : order) {
        int i = index < 0 ? int(whole.pages.size()) + index : index;
        const Page* p = must(pages->page(i));
        ASSERT_NE(p, nullptr) << "page " << i + 1;
        if (pages->shows_total() && !pages->complete()) continue;  // the count still grows on it
        expect_same_page(*p, whole.pages[size_t(i)], i);
    }
    // From here the page total is final, so the pages skipped above can be compared too.
    must(pages->count());
    EXPECT_TRUE(pages->complete());
    EXPECT_EQ(pages->counted(), int(whole.pages.size()));
    // The same pages are asked for again: one first laid out with a smaller count must now show
    // the final one.
    for (int index : order) {
        int i = index < 0 ? int(whole.pages.size()) + index : index;
        expect_same_page(*must(pages->page(i)), whole.pages[size_t(i)], i);
    }
    // One past the last page is a success holding a null pointer, not an error.
    EXPECT_EQ(must(pages->page(int(whole.pages.size()))), nullptr);
}

}  // namespace

TEST(Pages, EachPageAsTheWholeDocumentHasItInAnyOrder) {
    app();
    Folder f;
    auto c = items_table(f, numbered_items(400));
    // backward starts at the last page, before any other has been asked for, then jumps both ways
    // and asks for page index 3 twice running.
    const std::vector<int> forward{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, backward{-1, -2, -3, 5, 2, 0, -4, 3, 3, 1};
    for (const char* json : {kSums, kNoTotal}) {
        check(json, c, forward);
        check(json, c, backward);
    }
    // Of 120 records 17 are multiples of seven and carry the 80-line memo.
    auto m = memo_items(f, 120);
    check(kStretched, m, forward);
    check(kStretched, m, backward);
}

TEST(Pages, TheFirstPageComesBeforeTheRestIsCounted) {
    app();
    Folder f;
    // 3000 rows 9 mm high make 27 metres of detail, so a count below ten after the first page
    // shows that the rest was left for later.
    auto c = items_table(f, numbered_items(3000));
    Document whole = must(build_document(layout_of(kNoTotal), c, {}));
    auto pages = must(Pages::open(layout_of(kNoTotal), c, {}));
    const Page* first = must(pages->page(0));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(pages->complete()) << "only as much is counted as the first page needs";
    EXPECT_LT(pages->counted(), 10);
    ASSERT_GE(first->bands.size(), 2u);
    // This layout has no title and no groups, so band 0 is the page header and band 1 the first
    // row.
    EXPECT_EQ(first->bands[1].texts[0], "B1");
    must(pages->count());
    EXPECT_EQ(pages->counted(), int(whole.pages.size()));
    expect_same_page(*must(pages->page(0)), whole.pages[0], 0);
}

TEST(Pages, ThePageTotalIsTheLastCountOnceKnown) {
    app();
    Folder f;
    auto c = items_table(f, numbered_items(400));
    Layout layout = layout_of(kSums);
    Document whole = must(build_document(layout, c, {}));
    auto pages = must(Pages::open(layout, c, {}));
    EXPECT_TRUE(pages->shows_total());
    must(pages->page(0));  // laid out with the count so far
    must(pages->count());
    // Asked for again after count(), because the page laid out before it carried the count of that
    // moment.
    const Page* first = must(pages->page(0));
    expect_same_page(*first, whole.pages[0], 0);
    // The page footer is the last band placed on the page, and its first field prints page number
    // / total.
    EXPECT_EQ(first->bands.back().texts[0], "1/" + std::to_string(whole.pages.size()));
}

// A report printed from its pages laid out one by one gives the file the whole document gives.
TEST(Pages, APrintOfTheReportPaintsEveryPageInTurn) {
    app();
    Folder f;
    auto c = items_table(f, numbered_items(200));
    {
        // The inner block closes the stream, so the layout is fully on disk before print_report
        // loads it by name from the folder.
        std::ofstream out(f.file("lapok.json"));
        out << kSums;
    }
    PrintJob job;
    job.destination = Destination::Pdf;
    job.pdf_path = f.file("lapok.pdf");
    must(print_report(f.path, "lapok", c, {}, job));
    std::string text = pdf_text(job.pdf_path);
    Document whole = must(build_document(layout_of(kSums), c, {}));
    EXPECT_NE(text.find("1/" + std::to_string(whole.pages.size())), std::string::npos);
    // The last page prints the total on both sides of the slash, which shows that the print
    // reached it with the final count.
    EXPECT_NE(text.find(std::to_string(whole.pages.size()) + "/" + std::to_string(whole.pages.size())), std::string::npos);
    EXPECT_NE(text.find("B200"), std::string::npos);
}

// A table whose rows are made as the report reaches them (Context::more_rows): every page as
// the whole document of the finished table has it, in any order, the page count the same; the
// first page waits only for its own rows.
TEST(Pages, RowsMadeAsTheReportReachesThemGiveTheSamePages) {
    app();
    const std::vector<Item> items = numbered_items(400);
    for (const char* json : {kSums, kNoTotal}) {
        SCOPED_TRACE(json == kSums ? "sums" : "no total");
        Folder whole_folder, fed_folder;
        auto whole_c = items_table(whole_folder, items);
        const Document whole = must(build_document(layout_of(json), whole_c, {}));
        auto c = items_table(fed_folder, {});
        // Rows are appended through a second cursor on the same table, apart from the one the
        // report reads with.
        auto writer = must(c.again());
        size_t made = 0;
        Context ctx;
        // Returns true after adding rows and false when there are none left; a failed append is
        // passed on as the error. For 400 items that is 57 calls of seven rows, one call for the
        // last row, then false.
        ctx.more_rows = [&]() -> Result<bool> {
            // Seven rows at a time, through a cursor of their own.
            if (made == items.size()) return false;
            // min() cuts the last batch short: at 399 made, end is 400 and not 406. made moves on
            // after a successful append, so it counts the rows really in the table.
            for (size_t end = std::min(items.size(), made + 7); made < end; ++made) {
                const Item& i = items[made];
                VEXO_TRY(writer.append({{"gyujto", Value(i.gyujto)}, {"partnev", Value(i.partnev)},
                                        {"bizszam", Value(i.bizszam)}, {"datum", Value(*Date::from_ymd(2014, 3, i.day))},
                                        {"osszeg", Value(Decimal(i.osszeg))}}));
            }
            return true;
        };
        auto pages = must(Pages::open(layout_of(json), c, ctx));
        const Page* first = must(pages->page(0));
        ASSERT_NE(first, nullptr);
        // Rows come by sevens, so at most eight batches (56 rows) may have been made by now; a
        // ninth would give 63.
        EXPECT_LT(made, 60u) << "the first page waited for the rows of later pages";
        if (!pages->shows_total()) expect_same_page(*first, whole.pages[0], 0);
        // Page index 3 comes before 1, and -1 needs the table's last rows while nearer pages are
        // still to be asked for.
        for (int i : {3, 1, -1, 2, -2}) {
            const int index = i < 0 ? int(whole.pages.size()) + i : i;
            const Page* p = must(pages->page(index));
            ASSERT_NE(p, nullptr) << "page " << index + 1;
            if (!pages->shows_total() || pages->complete()) expect_same_page(*p, whole.pages[size_t(index)], index);
        }
        must(pages->count());
        // Counting the pages has to draw in all the rows, even those no requested page needed.
        EXPECT_EQ(made, items.size());
        EXPECT_EQ(pages->counted(), int(whole.pages.size()));
        for (int index = 0; index < int(whole.pages.size()); ++index)
            expect_same_page(*must(pages->page(index)), whole.pages[size_t(index)], index);
        EXPECT_EQ(must(pages->page(int(whole.pages.size()))), nullptr);
    }
}
