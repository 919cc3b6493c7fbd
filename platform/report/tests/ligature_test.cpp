// A printed word is found in the PDF as it was typed: the report fonts draw no ligatures, so
// "Kifizetendő" and "megfizetett" of the payslips, the pay lists and the income certificate are
// searched and copied as such, never with the one-letter "ﬁ" (U+FB01) in their text.
//
// Every shipped layout is walked: each word of its texts (a field's literal text and the quoted
// texts of its expressions) that holds a pair a font may join ("fi", "fl", "ff") is printed in the
// layout's own font of that field, on the layout's page, into a PDF file, and pdftotext must give
// it back letter for letter.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/report/print.h"

using namespace vexo;
using namespace vexo::report;
using namespace vexo::report::test;

namespace {

// The words of a text that hold a pair a font may join into one glyph.
std::vector<std::string> joinable_words(const std::string& text) {
    static const std::regex word(R"([^\s'"()+,;:.!?]+)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string w = it->str();
        if (w.find("fi") != std::string::npos || w.find("fl") != std::string::npos || w.find("ff") != std::string::npos)
            out.push_back(w);
    }
    return out;
}

// The texts a field prints of its own: its literal text, and the quoted texts of its expression.
std::vector<std::string> own_texts(const Field& f) {
    std::vector<std::string> out;
    if (!f.text.empty()) out.push_back(f.text);
    static const std::regex quoted(R"re('([^']*)'|"([^"]*)")re");
    for (auto it = std::sregex_iterator(f.value.begin(), f.value.end(), quoted); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    return out;
}

std::vector<const Band*> bands(const Layout& l) {
    std::vector<const Band*> out = {&l.title, &l.page_header, &l.detail, &l.page_footer, &l.summary};
    for (const Group& g : l.groups) {
        out.push_back(&g.header);
        out.push_back(&g.footer);
    }
    return out;
}

}  // namespace

TEST(Ligatures, EveryLayoutsWordsAreFoundInItsPdfAsTyped) {
    app();
    Folder f;
    auto rows = items_table(f, numbered_items(1));
    const std::filesystem::path folder = std::filesystem::path(LEDVORA_SOURCE_DIR) / "data" / "reports";
    std::set<std::string> all_words;
    int layouts = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        const Layout shipped = must(load_layout(folder, name));
        // The layout's words, each in its field's font, one a line on the layout's page.
        Layout probe;
        probe.name = name;
        probe.page = shipped.page;
        probe.font = shipped.font;
        probe.stamp = false;
        std::vector<std::string> words;
        double y = 0;
        for (const Band* b : bands(shipped))
            for (const Field& field : b->fields)
                for (const std::string& t : own_texts(field))
                    for (const std::string& w : joinable_words(t)) {
                        Field p;
                        p.y = y;
                        p.width = shipped.page.content_width();
                        p.height = 6;
                        p.text = w;
                        p.align = Align::Left;
                        p.font = field.font;
                        probe.detail.fields.push_back(p);
                        words.push_back(w);
                        y += 7;
                    }
        if (words.empty()) continue;
        ++layouts;
        probe.detail.present = true;
        probe.detail.height = y;
        Context ctx;
        PrintJob job;
        job.destination = Destination::Pdf;
        job.pdf_path = f.file(name + ".pdf");
        ASSERT_TRUE(rows.go_top().ok());
        const Document doc = must(build_document(probe, rows, ctx));
        ASSERT_TRUE(output(doc, job).ok()) << name;
        const std::string text = pdf_text(job.pdf_path);
        for (const std::string& w : words) {
            all_words.insert(w);
            EXPECT_NE(text.find(w), std::string::npos) << name << ": \"" << w << "\" is not in the PDF's text";
        }
        EXPECT_EQ(text.find("\xEF\xAC\x81"), std::string::npos) << name << ": the ligature fi (U+FB01) in the PDF's text";
    }
    EXPECT_TRUE(all_words.count("Kifizetendő")) << "the payslips' word was not among the layouts' texts";
    EXPECT_GT(layouts, 0);
}
