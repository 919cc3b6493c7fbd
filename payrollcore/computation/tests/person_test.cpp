// The employee's personal data read once from the register: texts trimmed, a column an older
// register lacks left empty; the checked reader names a field it cannot read.

#include "fixture.h"

#include <fstream>

namespace payroll_test {
namespace {

TEST(Person, ReadsThePersonalDataTrimmed) {
    DataFolder f("person");
    const std::string path = (f.dir / "alkalm.dbf").string();
    ASSERT_TRUE(table::create_table(path, {{"sorsz", 'N', 5}, {"nev", 'C', 30}, {"tajszam", 'C', 9}, {"neme", 'N', 1},
                                           {"szulido", 'D'}, {"alkmin", 'C', 2}, {"kilepdat", 'D'}})
                    .ok());
    auto c = table::Cursor::open(path);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->append({{"sorsz", Value(12)},
                           {"nev", Value(" Kiss Anna")},
                           {"tajszam", Value("123456789")},
                           {"neme", Value(2)},
                           {"szulido", Value(*Date::from_ymd(1980, 5, 17))},
                           {"alkmin", Value("1")}})
                    .ok());
    ASSERT_TRUE(c->go_top().ok());
    const Person p = person_from(c->record());
    EXPECT_EQ(p.sorsz, 12);
    EXPECT_EQ(p.nev, "Kiss Anna");
    EXPECT_EQ(p.tajszam, "123456789");
    EXPECT_EQ(p.neme, 2);
    EXPECT_EQ(p.szulido, *Date::from_ymd(1980, 5, 17));
    EXPECT_EQ(p.alkmin, "1");
    EXPECT_TRUE(p.kilepdat.is_empty());
    // Columns this register has not got.
    EXPECT_EQ(p.anyjaneve, "");
    EXPECT_EQ(p.adoazon, "");
    EXPECT_TRUE(p.belepdat.is_empty());
    // The computation's employee carries the same personal data, read by the same reader: the
    // number a whole number, the name without its leading blank.
    const Employee e = employee_from(c->record());
    EXPECT_EQ(e.sorsz, 12);
    EXPECT_EQ(e.nev, "Kiss Anna");
    EXPECT_EQ(e.alkmin, "1");
}

// Another program's bytes in the number: the plain reader reads 0, the checked one refuses,
// naming the table and the field; a whole record reads alike through both, the cursor's too.
TEST(Person, TheCheckedReaderNamesAFieldItCannotRead) {
    DataFolder f("person_checked");
    const std::string path = (f.dir / "alkalm.dbf").string();
    ASSERT_TRUE(table::create_table(path, {{"sorsz", 'N', 5}, {"nev", 'C', 30}}).ok());
    size_t at = 0;
    {
        auto c = table::Cursor::open(path);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->append({{"sorsz", Value(7)}, {"nev", Value("Nagy Pál")}}).ok());
        ASSERT_TRUE(c->go_top().ok());
        auto p = checked_person_from(c->record());
        ASSERT_TRUE(p.ok()) << p.error().message;
        EXPECT_EQ(p->sorsz, 7);
        EXPECT_EQ(p->nev, "Nagy Pál");
        EXPECT_EQ(person_from(&*c).nev, "Nagy Pál");
        ASSERT_TRUE(c->skip().ok());
        EXPECT_EQ(person_from(&*c).nev, "");  // at the end: nobody
        EXPECT_EQ(person_from(static_cast<const table::Cursor*>(nullptr)).sorsz, 0);
        at = c->schema().header_length() + size_t(c->schema().field(c->field_index("sorsz")).offset);
    }
    {
        std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(std::streamoff(at));
        io.write("xxxxx", 5);
    }
    auto c = table::Cursor::open(path);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    EXPECT_EQ(person_from(c->record()).sorsz, 0);
    auto p = checked_person_from(c->record());
    ASSERT_FALSE(p.ok());
    EXPECT_NE(p.error().message.find("alkalm"), std::string::npos) << p.error().message;
    EXPECT_NE(p.error().message.find("SORSZ"), std::string::npos) << p.error().message;
}

}  // namespace
}  // namespace payroll_test
