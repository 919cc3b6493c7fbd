// Reading layout files: what a layout holds, the bands made of shared parts, and the mistakes in one
// that are refused.

#include <fstream>

#include "fixture.h"

using namespace vexo;
using namespace vexo::report;
using namespace vexo::report::test;

TEST(Layout, ShippedDemonstrationLoads) {
    Layout l = must(load_layout(test_layouts(), "pelda_lista"));
    EXPECT_EQ(l.name, "pelda_lista");
    EXPECT_FALSE(l.page.landscape);
    EXPECT_DOUBLE_EQ(l.page.width, 210);
    EXPECT_DOUBLE_EQ(l.page.content_width(), 185);
    ASSERT_EQ(l.groups.size(), 1u);
    EXPECT_EQ(l.groups[0].key, "gyujto");
    EXPECT_TRUE(l.groups[0].header.shade);
    ASSERT_EQ(l.variables.size(), 5u);
    EXPECT_EQ(l.variables[1].calc, Calc::Count);
    EXPECT_EQ(l.variables[2].reset, "page");
    EXPECT_EQ(l.detail.fields[3].format, "999 999 999 999");
    EXPECT_EQ(l.page_header.fields[3].align, Align::Right);
    EXPECT_TRUE(l.page_header.fields[3].font->bold);
}

TEST(Layout, LandscapeSwapsTheSheet) {
    Layout l = layout_of(R"J({"page": {"size": "A4", "orientation": "landscape", "margins": [5, 5, 5, 5]},
                              "detail": {"height": 5}})J");
    EXPECT_DOUBLE_EQ(l.page.width, 297);
    EXPECT_DOUBLE_EQ(l.page.height, 210);
    EXPECT_DOUBLE_EQ(l.page.content_width(), 287);
}

TEST(Layout, MistakesAreNamed) {
    struct Case {
        const char* json;
        const char* message;  // a part of the message
    } cases[] = {
        {R"J({"detail": {"height": 5})J", "nem olvasható JSON"},
        {R"J([1, 2])J", "nem egy JSON-objektum"},
        {R"J({"page_header": {"height": 5}})J", "\"detail\": hiányzik"},
        {R"J({"detail": {"height": 5, "colour": "red"}})J", "detail, \"colour\": ismeretlen kulcs"},
        {R"J({"detail": {"height": 5, "fields": [{"x": 0, "width": 10, "text": "a", "value": "b"}]}})J",
         "detail, 1. mező, \"value\""},
        {R"J({"detail": {"height": 5, "fields": [{"x": 0, "text": "a"}]}})J", "detail, 1. mező, \"width\": hiányzik"},
        {R"J({"detail": {"height": 5, "fields": [{"x": 0, "width": 9, "text": "a", "align": "jobbra"}]}})J",
         "\"align\": nem ezek egyike: auto, left, center, right"},
        {R"J({"detail": {"fields": []}})J", "detail, \"height\": hiányzik"},
        {R"J({"detail": {"height": "5"}})J", "\"height\": nem nemnegatív szám"},
        {R"J({"detail": {"height": 5}, "variables": [{"name": "s", "value": "osszeg", "reset": "nincs"}]})J",
         "1. változó, \"reset\""},
        {R"J({"detail": {"height": 5}, "variables": [{"name": "s", "calc": "sum"}]})J", "az összegnek kifejezés kell"},
        {R"J({"detail": {"height": 5}, "groups": [{"name": "g"}]})J", "1. csoport, \"key\": hiányzik"},
        {R"J({"detail": {"height": 5}, "page": {"size": "B5"}})J", "page, \"size\""},
        {R"J({"detail": {"height": 5}, "page": {"margins": [1, 2]}})J", "page, \"margins\""},
        {R"J({"detail": {"height": 5, "lines": [[0, 1, 2]]}})J", "1. vonal"},
    };
    for (const Case& c : cases) {
        auto l = parse_layout(c.json, "proba");
        ASSERT_FALSE(l.ok()) << c.json;
        EXPECT_EQ(l.error().kind, ErrorKind::Format);
        EXPECT_NE(l.error().message.find("A(z) „proba” jelentés hibás: "), std::string::npos) << l.error().message;
        EXPECT_NE(l.error().message.find(c.message), std::string::npos) << c.json << "\n" << l.error().message;
    }
}

TEST(Layout, MissingFileAndUnsafeNames) {
    Folder f;
    auto missing = load_layout(f.path, "nincs_ilyen");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
    EXPECT_NE(missing.error().message.find("Nem található a(z) „nincs_ilyen” jelentés"), std::string::npos);
    for (const char* name : {"../pelda_lista", "reports/pelda_lista", "", "a b"}) {
        auto bad = load_layout(test_layouts(), name);
        ASSERT_FALSE(bad.ok()) << name;
        EXPECT_EQ(bad.error().kind, ErrorKind::Invalid);
    }
}

// A band made of parts: the parts one below the other, then the band's own fields and lines from
// its top; the height theirs unless given; a field to the bottom of its part stays in its part.
TEST(Layout, ABandOfPartsStacksThemBelowEachOther) {
    Folder f;
    std::filesystem::create_directories(std::filesystem::path(f.path) / kPartsFolder);
    auto write = [&](const std::string& rel, const std::string& text) {
        std::ofstream(std::filesystem::path(f.path) / rel) << text;
    };
    write("parts/fej.json", R"J({"description": "fej", "height": 10,
        "fields": [{"x": 0, "y": 2, "width": 50, "height": 4, "text": "Név:"}, {"x": 60, "y": 6, "width": 20, "value": "nev"}],
        "lines": [[0, 9, 100, 9]]})J");
    write("parts/tetelek.json", R"J({"height": 7.5, "fields": [{"x": 0, "y": 1, "width": 40, "height": 4.5, "value": "brutto", "format": "999 999"}],
        "lines": [[0, 0, 0, 7.5, 0.4]]})J");
    write("lista.json", R"J({"detail": {"parts": ["fej", "tetelek", "fej"],
        "fields": [{"x": 100, "y": 1, "width": 20, "height": 4, "text": "saját"}], "lines": [[1, 2, 3, 2]]},
        "summary": {"height": 40, "parts": ["tetelek"]}})J");
    const Layout l = must(load_layout(f.path, "lista"));
    const Band& d = l.detail;
    EXPECT_DOUBLE_EQ(d.height, 27.5);
    ASSERT_EQ(d.fields.size(), 6u);
    EXPECT_EQ(d.fields[0].text, "Név:");
    EXPECT_DOUBLE_EQ(d.fields[0].y, 2);
    EXPECT_EQ(d.fields[1].value, "nev");
    EXPECT_DOUBLE_EQ(d.fields[1].y, 6);
    EXPECT_DOUBLE_EQ(d.fields[1].height, 4);  // to the bottom of its part, not of the band
    EXPECT_EQ(d.fields[2].format, "999 999");
    EXPECT_DOUBLE_EQ(d.fields[2].y, 11);
    EXPECT_DOUBLE_EQ(d.fields[3].y, 19.5);
    EXPECT_DOUBLE_EQ(d.fields[4].y, 23.5);
    EXPECT_DOUBLE_EQ(d.fields[4].height, 4);
    EXPECT_EQ(d.fields[5].text, "saját");
    EXPECT_DOUBLE_EQ(d.fields[5].y, 1);
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_DOUBLE_EQ(d.lines[0].y1, 9);
    EXPECT_DOUBLE_EQ(d.lines[1].y1, 10);
    EXPECT_DOUBLE_EQ(d.lines[1].y2, 17.5);
    EXPECT_DOUBLE_EQ(d.lines[1].width, 0.4);
    EXPECT_DOUBLE_EQ(d.lines[2].y1, 26.5);
    EXPECT_DOUBLE_EQ(d.lines[3].y1, 2);
    EXPECT_DOUBLE_EQ(l.summary.height, 40);  // given
    ASSERT_EQ(l.summary.fields.size(), 1u);
    EXPECT_DOUBLE_EQ(l.summary.fields[0].y, 1);
}

TEST(Layout, MistakesOfPartsAreNamed) {
    Folder f;
    std::filesystem::create_directories(std::filesystem::path(f.path) / kPartsFolder);
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(std::filesystem::path(f.path) / rel) << text; };
    write("parts/jo.json", R"J({"height": 5, "fields": [{"x": 0, "width": 10, "text": "a"}]})J");
    write("parts/nyulo.json", R"J({"height": 5, "fields": [{"x": 0, "width": 10, "value": "memo", "stretch": true}]})J");
    write("parts/reszes.json", R"J({"height": 5, "parts": ["jo"]})J");
    write("parts/feltetel.json", R"J({"height": 5, "print_when": ".T."})J");
    write("parts/magassag.json", R"J({"fields": []})J");
    write("parts/rossz.json", R"J({"height": 5, "fields": [{"x": 0, "text": "a"}]})J");
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"J({"detail": {"parts": ["nincs"]}})J", "detail, \"parts\": „nincs” rész: nem található"},
        {R"J({"detail": {"parts": ["../jo"]}})J", "„../jo” rész: érvénytelen résznév"},
        {R"J({"detail": {"parts": [3]}})J", "1. rész: a rész neve kell"},
        {R"J({"detail": {"parts": ["jo", "reszes"]}})J", "„reszes” rész: \"parts\": ismeretlen kulcs"},
        {R"J({"detail": {"parts": ["feltetel"]}})J", "„feltetel” rész: \"print_when\": ismeretlen kulcs"},
        {R"J({"detail": {"parts": ["magassag"]}})J", "„magassag” rész: \"height\": hiányzik"},
        {R"J({"detail": {"parts": ["rossz"]}})J", "„rossz” rész: 1. mező, \"width\": hiányzik"},
        {R"J({"detail": {"height": 5}, "page_header": {"parts": ["nyulo"]}})J", "„nyulo” rész: 1. mező, \"stretch\""},
        {R"J({"detail": {"parts": "jo"}})J", "detail, \"parts\": nem lista"},
    };
    for (const Case& c : cases) {
        std::ofstream(std::filesystem::path(f.path) / "proba.json") << c.json;
        auto l = load_layout(f.path, "proba");
        ASSERT_FALSE(l.ok()) << c.json;
        EXPECT_NE(l.error().message.find(c.message), std::string::npos) << c.json << "\n" << l.error().message;
    }
    // A stretching field in a part of the detail is taken; a layout read from no folder has no parts.
    std::ofstream(std::filesystem::path(f.path) / "proba.json") << R"J({"detail": {"parts": ["jo", "nyulo"]}})J";
    EXPECT_TRUE(load_layout(f.path, "proba").ok());
    auto semmibol = parse_layout(R"J({"detail": {"parts": ["jo"]}})J", "proba");
    ASSERT_FALSE(semmibol.ok());
    EXPECT_NE(semmibol.error().message.find("részek csak mappából betöltött jelentésben"), std::string::npos)
        << semmibol.error().message;
}

// A layout on a base: the base's keys beneath its own, each key it gives replacing the base's whole,
// a base on a base in turn; a base that leads back to the layout, or is missing, is refused.
TEST(Layout, ALayoutOnABaseReplacesTheKeysItGives) {
    Folder f;
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(std::filesystem::path(f.path) / rel) << text; };
    write("alap.json", R"J({"description": "alap", "page": {"orientation": "landscape"},
        "title": {"height": 6, "fields": [{"x": 0, "width": 50, "text": "Alapcím"}]},
        "detail": {"height": 5, "fields": [{"x": 0, "width": 50, "value": "nev"}, {"x": 60, "width": 20, "value": "osszeg"}]},
        "variables": [{"name": "s", "value": "osszeg"}]})J");
    write("kozep.json", R"J({"base": "alap", "title": {"height": 8, "fields": [{"x": 0, "width": 50, "text": "Új cím"}]}})J");
    write("felso.json", R"J({"base": "kozep", "description": "felső"})J");
    const Layout l = must(load_layout(f.path, "felso"));
    EXPECT_EQ(l.name, "felso");
    EXPECT_EQ(l.description, "felső");
    EXPECT_TRUE(l.page.landscape);
    ASSERT_EQ(l.title.fields.size(), 1u);
    EXPECT_EQ(l.title.fields[0].text, "Új cím");
    EXPECT_DOUBLE_EQ(l.title.height, 8);
    ASSERT_EQ(l.detail.fields.size(), 2u);
    EXPECT_EQ(l.detail.fields[1].value, "osszeg");
    ASSERT_EQ(l.variables.size(), 1u);

    write("kor1.json", R"J({"base": "kor2"})J");
    write("kor2.json", R"J({"base": "kor1"})J");
    write("onmaga.json", R"J({"base": "onmaga", "detail": {"height": 5}})J");
    write("hianyzo.json", R"J({"base": "nincs", "detail": {"height": 5}})J");
    write("rossznev.json", R"J({"base": "../alap"})J");
    write("hibas.json", R"J({"base": "alap", "detail": {"height": 5, "colour": "red"}})J");
    const std::pair<const char*, const char*> cases[] = {
        {"kor1", "a(z) „kor1” jelentés önmagára épül"},
        {"onmaga", "a(z) „onmaga” jelentés önmagára épül"},
        {"hianyzo", "„nincs” alapjelentés nem található"},
        {"rossznev", "\"base\": egy jelentés neve kell"},
        {"hibas", "detail, \"colour\": ismeretlen kulcs"},
    };
    for (const auto& [name, message] : cases) {
        auto bad = load_layout(f.path, name);
        ASSERT_FALSE(bad.ok()) << name;
        EXPECT_NE(bad.error().message.find(message), std::string::npos) << name << ": " << bad.error().message;
    }
    auto semmibol = parse_layout(R"J({"base": "alap"})J", "proba");
    ASSERT_FALSE(semmibol.ok());
    EXPECT_NE(semmibol.error().message.find("csak mappából betöltött"), std::string::npos) << semmibol.error().message;
}
