// Controls bound to the fields of a cursor's buffer.
#include "shell/fieldsource.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/table/structure.h"
#include "shell/datumbev.h"
#include "shell/sajcheckbox.h"
#include "shell/sajtextbox.h"
#include "widgettest.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }

class FieldSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        char tmpl[] = "/tmp/ledvora-fields-XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::string path = dir + "/partner.dbf";
        ASSERT_TRUE(table::create_table(path, {{"nev", 'C', 20}, {"osszeg", 'N', 12, 2}, {"datum", 'D'}, {"afas", 'L'}}));
        auto c = table::Cursor::open(path);
        ASSERT_TRUE(c);
        cursor = std::make_unique<table::Cursor>(std::move(*c));
        ASSERT_TRUE(cursor->append({{"nev", Value("Kiss Anna")}, {"osszeg", Value(Decimal(1234))},
                                    {"datum", Value(d(2014, 3, 15))}, {"afas", Value(true)}}));
        ASSERT_TRUE(cursor->append({{"nev", Value("Tóth Béla")}, {"osszeg", Value(Decimal(-5))}}));
        ASSERT_TRUE(cursor->set_buffering(table::Buffering::RowOptimistic));
        ASSERT_TRUE(cursor->go_top());
    }
    void TearDown() override {
        cursor.reset();
        std::filesystem::remove_all(dir);
    }
    std::string text(const char* field) { return cursor->get(field)->text(); }

    std::string dir;
    std::unique_ptr<table::Cursor> cursor;
};

}  // namespace

TEST_F(FieldSourceTest, ControlsShowAndEditTheCurrentRecord) {
    CursorFields fields(*cursor);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* nev = new sajtextbox;
    auto* osszeg = new sajtextbox;
    auto* datum = new datumbev;
    auto* afas = new sajcheckbox(QStringLiteral("ÁFA alany"));
    for (QWidget* w : std::initializer_list<QWidget*>{nev, osszeg, datum, afas}) layout->addWidget(w);
    nev->bind(*fields.field("nev"));
    osszeg->setPicture("999 999 999.99");
    osszeg->bind(*fields.field("osszeg"));
    datum->bind(*fields.field("datum"));
    afas->bind(*fields.field("afas"));
    EXPECT_FALSE(fields.field("nincsilyen"));

    EXPECT_EQ(nev->text(), "Kiss Anna");  // without the blanks the field pads it with
    EXPECT_EQ(nev->maxLength(), 20);
    EXPECT_EQ(osszeg->text(), "      1 234,00");
    EXPECT_EQ(datum->datum()->text(), "2014.03.15");
    EXPECT_TRUE(afas->isChecked());

    show_active(form);
    nev->setFocus();
    osszeg->setFocus();  // leaving a field unchanged changes nothing in the buffer
    EXPECT_FALSE(cursor->has_changes());

    nev->setFocus();
    nev->selectAll();
    QTest::keyClicks(nev, "Nagy Eva");
    osszeg->setFocus();
    EXPECT_EQ(text("nev"), "Nagy Eva            ");
    EXPECT_TRUE(cursor->has_changes());
    osszeg->selectAll();
    {
        // A third decimal does not fit: refused with a message, never cut to another number.
        CaughtWarnings warnings;
        QTest::keyClicks(osszeg, "12.345");
        EXPECT_EQ(osszeg->text(), "12.345");
        EXPECT_FALSE(osszeg->commit());
        ASSERT_EQ(warnings.shown().size(), 1u);
        EXPECT_NE(warnings.shown()[0].text.find("legfeljebb 2 tizedesjegy"), std::string::npos) << warnings.shown()[0].text;
    }
    osszeg->selectAll();
    QTest::keyClicks(osszeg, "12.34");
    EXPECT_TRUE(osszeg->commit());
    EXPECT_EQ(cursor->get("osszeg")->number(), *Decimal::parse("12.34"));
    ASSERT_TRUE(cursor->write_back());

    ASSERT_TRUE(cursor->skip());
    fields.refresh();
    EXPECT_EQ(nev->text(), "Tóth Béla");
    EXPECT_EQ(osszeg->text(), "         -5,00");
    EXPECT_EQ(datum->value(), Date());
    EXPECT_FALSE(afas->isChecked());

    ASSERT_TRUE(cursor->go_top());
    fields.refresh();
    EXPECT_EQ(nev->text(), "Nagy Eva");
    EXPECT_EQ(osszeg->text(), "         12,34");
}
