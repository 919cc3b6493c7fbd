// The menu's bars open the payroll forms by name: each registered form opens on the shipped
// tables of a data folder (books of 2014) and closes with Esc, and a year without its tables
// is told by a message that names the missing table.
#include "payroll/reference/register.h"

#include <QApplication>
#include <QCheckBox>

#include "fixture.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/tests/widgettest.h"

using namespace vexo;
using namespace vexo::payroll::test;
using namespace vexo::shell::testing;

namespace {

struct InFolder {
    fs::path was = fs::current_path();
    explicit InFolder(const fs::path& p) { fs::current_path(p); }
    ~InFolder() { fs::current_path(was); }
};

}  // namespace

TEST(PayrollForms, TheBarsOpenTheirFormsByName) {
    app();
    CaughtWarnings warnings;
    DataFolder f("forms");
    for (const char* t : {"berbea14", "csalk12", "napt2014"}) f.ship(t);
    f.ship_indexed("berstat");
    fs::create_directories(f.dir / "DEMO2014");
    ASSERT_TRUE(table::create_table((f.dir / "DEMO2014" / "alkalm.dbf").string(),
                                    {{"sorsz", 'N', 10}, {"nev", 'C', 30}, {"jovtip", 'N', 2}}).ok());
    ASSERT_TRUE(table::create_table((f.dir / "DEMO2014" / "ber10.dbf").string(),
                                    {{"sorsz", 'N', 10}, {"ho", 'N', 2}, {"jelenlet", 'C', 31}}).ok());
    {
        auto a = table::Cursor::open((f.dir / "DEMO2014" / "alkalm.dbf").string());
        auto b = table::Cursor::open((f.dir / "DEMO2014" / "ber10.dbf").string());
        ASSERT_TRUE(a.ok() && b.ok());
        ASSERT_TRUE(a->append({{"sorsz", N("1")}, {"nev", Value("Kiss Anna")}, {"jovtip", N("1")}}).ok());
        ASSERT_TRUE(b->append({{"sorsz", N("1")}, {"ho", N("3")}, {"jelenlet", Value("XXSSX")}}).ok());
    }
    InFolder here(f.dir);
    auto& g = shell::globals();
    g.set_year(2014);
    g.ktar = "DEMO2014";
    shell::FormRegistry registry;
    payroll::register_payroll_forms(registry);
    for (const char* name : {"berbea12", "bernapt", "berstat10", "beratlstat", "berszabnyilv"}) {
        ASSERT_TRUE(registry.has(name)) << name;
        bool opened = false;
        on_modal([&](QWidget* w) {
            opened = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        registry.open(name);
        EXPECT_TRUE(opened) << name;
    }
    EXPECT_TRUE(warnings.shown().empty()) << warnings.shown().front().text;
    // Attendance: the string given, Esc hands back the empty text.
    on_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    auto s = registry.open("jelenlet09", {Value("XXXX"), Value(Decimal(1)), Value(Decimal(9)), Value(false)});
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->text(), "");
    // A year whose settings are not in the data folder: the table named, no form.
    g.set_year(2011);
    registry.open("berbea11");
    ASSERT_FALSE(warnings.shown().empty());
    EXPECT_NE(warnings.shown().back().text.find("2011. évi bérszámfejtési beállítások"), std::string::npos) << warnings.shown().back().text;
    for (const char* name : {"berbeall", "berbea04", "berbea06", "berbea07", "berbea09", "berbea10", "berstat",
                             "jelenlet", "berszabossz"})
        EXPECT_TRUE(registry.has(name)) << name;
    EXPECT_FALSE(registry.has("berbea20")) << "not given";
    // The status master of 2020 on opens without the year's settings table: the flags alone.
    g.set_year(2020);
    const size_t elotte = warnings.shown().size();
    bool opened = false;
    QStringList mezok;
    on_modal([&](QWidget* w) {
        opened = true;
        for (auto* c : w->findChildren<QCheckBox*>()) mezok << c->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    registry.open("berstat20");
    EXPECT_TRUE(opened);
    EXPECT_EQ(warnings.shown().size(), elotte) << warnings.shown().back().text;
    EXPECT_TRUE(mezok.contains("KATA emelt")) << mezok.join(",").toStdString();
}
