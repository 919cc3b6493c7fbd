// Painting and routing: the demonstration list as a PDF file read back with pdftotext,
// copies and page ranges, failures that leave no file behind, the printing convention.

#include <fstream>
#include <regex>

#include "fixture.h"
#include <QPrinterInfo>
#include <QProcess>

#include "platform/report/print.h"
#include "platform/report/render.h"

using namespace vexo;
using namespace vexo::report;
using namespace vexo::report::test;
using namespace vexo::table::test;

namespace {

struct Demo {
    Folder f;
    table::Cursor items;
    Variables vars{{{"fel1", Value("Példa lista – tételek gyűjtőnként")}, {"idoszak", Value("2014.03.01 - 2014.03.31")}}};
    Context ctx;
    PrintJob job;

    explicit Demo(int rows) : items(items_table(f, numbered_items(rows))) {
        app();
        ctx.env.variables = &vars;
        ctx.komnyomtat = "Ellenőrzésre, főkönyvi egyeztetéshez";
        ctx.datnyomtat = stamp_text(*DateTime::from_parts(*Date::from_ymd(2014, 3, 31), 14, 5, 9), true, true);
        job.destination = Destination::Pdf;
        job.pdf_path = f.file("lista.pdf");
    }
    Status print() { return print_report(test_layouts(), "pelda_lista", items, ctx, job); }
    int pages() { return int(must(build_document(must(load_layout(test_layouts(), "pelda_lista")), items, ctx)).pages.size()); }
};

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Print, DemonstrationListAsPdf) {
    Demo d(120);  // 40 items in each of A1, B2, C3
    must(d.print());
    std::string text = pdf_text(d.job.pdf_path);
    int pages = d.pages();
    EXPECT_EQ(pdf_pages(text), pages);
    EXPECT_EQ(pages, 3);
    for (const char* s : {"Példa lista – tételek gyűjtőnként", "2014.03.01 - 2014.03.31", "Dátum", "Bizonylat", "Partner", "Összeg",
                          "Gyűjtő: A1", "Gyűjtő: B2", "Gyűjtő: C3", "A1 gyűjtő összesen (40 tétel):", "820 000",
                          "B2 gyűjtő összesen (40 tétel):", "2 420 000", "C3 gyűjtő összesen (40 tétel):", "4 020 000",
                          "Mindösszesen (120 tétel):", "7 260 000", "Őrhegyi Ödön", "Űrhajó Bt.", "Tűzoltó Egyesület",
                          "2014.03.02", "B117", "120 000", "Ellenőrzésre, főkönyvi egyeztetéshez", "2014.03.31 14:05:09",
                          "1/3. oldal", "2/3. oldal", "3/3. oldal"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    EXPECT_EQ(occurrences(text, "2014.03.31 14:05:09"), 3) << "the stamp heads every page";
    EXPECT_EQ(occurrences(text, "Példa lista – tételek gyűjtőnként"), 1) << "the title only on the first page";
}

TEST(Print, CopiesAndPageRange) {
    Demo d(120);
    d.job.copies = 2;
    d.job.first_page = 2;
    d.job.last_page = 3;
    must(d.print());
    std::string text = pdf_text(d.job.pdf_path);
    EXPECT_EQ(pdf_pages(text), 4);
    EXPECT_EQ(occurrences(text, "1/3. oldal"), 0);
    EXPECT_EQ(occurrences(text, "2/3. oldal"), 2);
    EXPECT_EQ(occurrences(text, "3/3. oldal"), 2);

    d.job.copies = 1;
    d.job.first_page = 3;
    d.job.last_page = 9999;  // a range beyond the report prints the pages there are
    must(d.print());
    EXPECT_EQ(pdf_pages(pdf_text(d.job.pdf_path)), 1);
    d.job.first_page = 2;
    d.job.last_page = PrintJob::kToTheEnd;  // from page 2 to the last, whichever it is
    must(d.print());
    EXPECT_EQ(pdf_pages(pdf_text(d.job.pdf_path)), 2);
}

// A print with no range asked goes to the report's last page, were it the 12,000th: no page
// number stands in for "all of them".
TEST(Print, NoRangeAskedIsEveryPageHoweverMany) {
    EXPECT_EQ(PrintJob{}.first_page, 1);
    EXPECT_EQ(PrintJob{}.last_page, PrintJob::kToTheEnd);
    for (int pages : {1, 9999, 10000, 12024, 400000}) {
        const std::vector<int> all = page_selection(pages, 1, PrintJob::kToTheEnd, 1);
        ASSERT_EQ(int(all.size()), pages);
        EXPECT_EQ(all.back(), pages - 1);
    }
    EXPECT_EQ(page_selection(12024, 9999, 10001, 2), (std::vector<int>{9998, 9999, 10000, 9998, 9999, 10000}));
    EXPECT_EQ(page_selection(12024, 12000, PrintJob::kToTheEnd, 1).size(), 25u);
}

// A PDF file is written page by page: a file that cannot grow past a size (a full disk) stops
// the print with the reason, and neither it nor a work file is left; an earlier file stays.
TEST(Print, APdfThatMeetsAFullDiskLeavesTheEarlierFile) {
    Demo d(2000);
    d.job.pdf_path = d.f.file("lista.pdf");
    write_file(d.job.pdf_path, "régi");
    ASSERT_EQ(wait_for(spawn([&] {
                  limit_file_size(64 * 1024);
                  Status st = d.print();
                  return child_check(!st.ok() && st.error().kind == ErrorKind::Io &&
                                         st.error().message.rfind("A(z) " + d.job.pdf_path + " fájl nem írható: ", 0) == 0,
                                     st.ok() ? "printed" : st.error().message);
              })),
              0);
    EXPECT_EQ(read_file(d.job.pdf_path), "régi");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.f.path), {}), 2) << "no work file is left";
    must(d.print());  // with room, the whole list
    EXPECT_EQ(pdf_pages(pdf_text(d.job.pdf_path)), d.pages());
}

TEST(Print, FailuresLeaveNoFileBehind) {
    Demo d(10);
    d.job.pdf_path = d.f.file("nincs/lista.pdf");
    Status st = d.print();
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Io);
    EXPECT_EQ(st.error().message.rfind("A(z) " + d.job.pdf_path + " fájl nem írható: ", 0), 0u) << st.error().message;
    EXPECT_FALSE(std::filesystem::exists(d.f.file("nincs")));

    // A range with no page of the report writes nothing; an earlier file stays as it was.
    d.job.pdf_path = d.f.file("regi.pdf");
    std::ofstream(d.job.pdf_path) << "régi";
    d.job.first_page = 5;
    st = d.print();
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, "A megadott oldalak (5. oldaltól) nincsenek a listában; 1 oldalas.");
    std::ifstream in(d.job.pdf_path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "régi");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.f.path), {}), 2) << "no temporary file is left";

    // A missing layout or a wrong expression stops before any file is opened.
    d.job.first_page = 1;
    d.job.pdf_path = d.f.file("uj.pdf");
    st = print_report(test_layouts(), "nincs_ilyen_lista", d.items, d.ctx, d.job);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::NotFound);
    Context no_variables;  // the layout reads fel1 and idoszak
    st = print_report(test_layouts(), "pelda_lista", d.items, no_variables, d.job);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::Syntax);
    EXPECT_FALSE(std::filesystem::exists(d.job.pdf_path));
}

// A one-line text wider than its box is drawn in a smaller size of its font, never cut off at
// the box's edge: every word of it stands inside the box in the PDF (pdftotext's word boxes).
TEST(Print, ATextWiderThanItsBoxIsDrawnSmallerNotCut) {
    app();
    Folder f;
    const std::string nev = "Árvíztűrő Tükörfúrógép Kft.";
    auto items = items_table(f, {{"A1", nev, "B1", 3, 1000}});
    write_file(f.file("szeles.json"), R"json({"page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
        "font": {"family": "DejaVu Sans", "size": 9},
        "detail": {"height": 5, "fields": [{"x": 0, "width": 30, "value": "ALLTRIM(partnev)"},
                                           {"x": 40, "width": 60, "value": "ALLTRIM(partnev)"}]}})json");
    Context ctx;
    PrintJob job;
    job.destination = Destination::Pdf;
    job.pdf_path = f.file("szeles.pdf");
    must(print_report(f.path, "szeles", items, ctx, job));
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(job.pdf_path), "-"});
    ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0);
    const std::string html = p.readAllStandardOutput().toStdString();
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    const double pt = 72 / 25.4;
    std::string kicsi, nagy;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const double x1 = std::stod((*it)[1]), x2 = std::stod((*it)[2]);
        if (x1 < 45 * pt) {
            EXPECT_LE(x2, 40 * pt + 0.5) << (*it)[3] << " stands past its 30 mm box";
            kicsi += (kicsi.empty() ? "" : " ") + (*it)[3].str();
        } else {
            nagy += (nagy.empty() ? "" : " ") + (*it)[3].str();
        }
    }
    EXPECT_EQ(kicsi, nev);
    EXPECT_EQ(nagy, nev) << "the same text in a box wide enough keeps its size";
}

TEST(Print, PrintingConvention) {
    EXPECT_EQ(route(true, false), Destination::Preview);
    EXPECT_EQ(route(true, true), Destination::Preview) << "the preview wins";
    EXPECT_EQ(route(false, true), Destination::Dialog);
    EXPECT_EQ(route(false, false), Destination::Printer);
}

TEST(Print, StampText) {
    DateTime t = *DateTime::from_parts(*Date::from_ymd(2014, 3, 31), 9, 5, 7);
    EXPECT_EQ(stamp_text(t, true, true), "2014.03.31 09:05:07");
    EXPECT_EQ(stamp_text(t, true, false), "2014.03.31");
    EXPECT_EQ(stamp_text(t, false, true), "09:05:07");
    EXPECT_EQ(stamp_text(t, false, false), "");
}

TEST(Print, StraightToAMissingPrinterIsAnError) {
    Demo d(3);
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    d.job.destination = Destination::Printer;
    Status st = d.print();
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().kind, ErrorKind::External);
    EXPECT_EQ(st.error().message, "Nincs alapértelmezett nyomtató beállítva, a lista nem nyomtatható ki.");
}

// Without a printer the handler is asked, and the report goes where it says: a PDF file here;
// a handler that gives up cancels, one that keeps the printer gets the reason.
TEST(Print, WithoutAPrinterTheHandlerOffersAnotherPlace) {
    Demo d(3);
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    std::string told, named;
    set_no_printer([&](const std::string& reason, std::string_view report, const PrintJob& job) -> Result<PrintJob> {
        told = reason;
        named = std::string(report);
        PrintJob pdf = job;
        pdf.destination = Destination::Pdf;
        pdf.pdf_path = d.f.file("helyette.pdf");
        return pdf;
    });
    d.job.destination = Destination::Printer;
    must(d.print());
    EXPECT_EQ(told, "Nincs alapértelmezett nyomtató beállítva, a lista nem nyomtatható ki.");
    EXPECT_EQ(named, "pelda_lista");
    EXPECT_NE(pdf_text(d.f.file("helyette.pdf")).find("Példa lista"), std::string::npos);

    set_no_printer([](const std::string&, std::string_view, const PrintJob&) -> Result<PrintJob> {
        return Error(ErrorKind::Cancelled, "A nyomtatás elmaradt.");
    });
    EXPECT_EQ(d.print().error().kind, ErrorKind::Cancelled);
    set_no_printer([](const std::string&, std::string_view, const PrintJob& job) -> Result<PrintJob> { return job; });
    EXPECT_EQ(d.print().error().kind, ErrorKind::External);
    set_no_printer({});
}

// Each print asks the program's stamp source as it starts, so two prints a minute apart carry
// their own times; a print window that worded its stamp keeps it.
TEST(Print, EachPrintTakesItsOwnStamp) {
    Demo d(10);
    int asked = 0;
    const char* times[] = {"2014.03.31 14:05:09", "2014.03.31 14:06:10"};
    set_stamp_source([&] { return std::string(times[std::min(asked++, 1)]); });
    must(d.print());
    EXPECT_NE(pdf_text(d.job.pdf_path).find("2014.03.31 14:05:09"), std::string::npos);
    must(d.print());
    std::string text = pdf_text(d.job.pdf_path);
    EXPECT_NE(text.find("2014.03.31 14:06:10"), std::string::npos);
    EXPECT_EQ(text.find("2014.03.31 14:05:09"), std::string::npos) << "not the time of the print before";
    EXPECT_EQ(asked, 2);

    d.job.own_stamp = true;
    d.ctx.datnyomtat = "2014.04.01";
    must(d.print());
    EXPECT_NE(pdf_text(d.job.pdf_path).find("2014.04.01"), std::string::npos);
    EXPECT_EQ(asked, 2) << "a stamp of the caller's own is not replaced";
    set_stamp_source({});
}
