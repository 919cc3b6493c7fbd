// Reading the rules and inputs from the tables.

#include <fstream>

#include "fixture.h"

namespace payroll_test {
namespace {

// Writes a table from shipped-table text into the folder.
void write_table(const DataFolder& f, const std::string& text) {
    auto t = shell::parse_shipped_table(text, "fixture");
    ASSERT_TRUE(t.ok()) << t.error().message;
    ASSERT_TRUE(shell::write_shipped_table(*t, f.dir / t->file, CodePage::Cp1250).ok());
}

std::string shipped_text(const std::string& name) {
    std::ifstream in(shipped_dir() / (name + ".txt"));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped rules text with every line that `drop` matches left out.
std::string rules_without(const std::string& drop) {
    std::string out, line;
    std::istringstream in(shipped_text("berszabaly"));
    while (std::getline(in, line))
        if (line.find(drop) == std::string::npos) out += line + "\n";
    return out;
}

TEST(Loader, BothYearsLoadFromTheShippedTables) {
    for (const char* kev : {"2013", "2014"}) {
        const Rules& r = shipped_rules(kev);
        EXPECT_EQ(r.year.year, std::stoi(kev));
        EXPECT_EQ(r.figures.sct_rate, Decimal(27));
        EXPECT_EQ(r.figures.supplements.size(), 7u);
        EXPECT_EQ(r.family.size(), 3u);
        EXPECT_EQ(r.pension_rate(), Decimal(10));
    }
    EXPECT_EQ(shipped_rules("2014").figures.types.size(), 14u);
    EXPECT_EQ(shipped_rules("2013").figures.types.size(), 13u);
    EXPECT_EQ(shipped_rules("2013").figures.disability_amount, Decimal(4900));
    EXPECT_EQ(shipped_rules("2014").figures.disability_share, Decimal(5));
}

TEST(Loader, MissingTablesAndRulesAreNamed) {
    DataFolder f("missing");
    install_year_tables(f, "2014");
    auto none = load_rules(f.dir, 2014);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().message.find("bérszámfejtési szabályok táblája"), std::string::npos) << none.error().message;

    write_table(f, rules_without("2014 | SZOCADO"));
    auto key = load_rules(f.dir, 2014);
    ASSERT_FALSE(key.ok());
    EXPECT_NE(key.error().message.find("SZOCADO"), std::string::npos) << key.error().message;
    EXPECT_NE(key.error().message.find("berszabaly.dbf"), std::string::npos);
    // The other year does not need that row.
    install_year_tables(f, "2013");
    EXPECT_TRUE(load_rules(f.dir, 2013).ok());

    write_table(f, rules_without("2014 | POTLEK     | MP"));
    auto supplement = load_rules(f.dir, 2014);
    ASSERT_FALSE(supplement.ok());
    EXPECT_NE(supplement.error().message.find("MP"), std::string::npos);

    EXPECT_FALSE(load_rules(f.dir, 2015).ok());
}

TEST(Loader, FaultyRulesRefuseToOpen) {
    DataFolder f("faulty");
    install_year_tables(f, "2014");
    const std::string shipped = shipped_text("berszabaly");
    struct Row {
        std::string text, says;
    } rows[] = {
        {shipped + "\n2014 | SZOCADO | | 28 | | | | | |\n", "kétszer"},
        {shipped + "\n2014 | SZOKADO | | 27 | | | | | |\n", "SZOKADO"},
        {shipped + "\n2014 | TIPUS | 15 | 27 | X | 1 | | | |\n", "15"},
        {rules_without("2014 | MINOSZTO") + "2014 | MINOSZTO | | 0 | | | | | |\n", "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.says);
        write_table(f, r.text);
        auto loaded = load_rules(f.dir, 2014);
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().message.find(r.says), std::string::npos) << loaded.error().message;
    }
}

TEST(Loader, MissingSettingsFieldIsNamed) {
    DataFolder f("settings");
    f.install("berszabaly");
    f.install("csalk12");
    write_table(f, "@table berbea14.dbf\n@fields nyj1 N(5,2) | minimalber N(9,0)\n10 | 101500\n");
    auto r = load_rules(f.dir, 2014);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("2014. évi bérszámfejtési beállítások"), std::string::npos) << r.error().message;
    EXPECT_NE(r.error().message.find("nyj2"), std::string::npos);
}

TEST(Loader, TitlesTypeNamesAndStatuses) {
    DataFolder f("codes");
    write_table(f, "@table jogcim2.dbf\n@fields jckod C(2) | megnev C(30) | jc N(1,0) | szja16 L | szja162 L\n"
                   "LM | Munkabér | 1 | F | F\nBT | Étkezési utalvány | 5 | T | F\n\\s\\s | üres | 1 | F | F\n");
    auto titles = load_titles(f.dir / "jogcim2.dbf");
    ASSERT_TRUE(titles.ok()) << titles.error().message;
    ASSERT_EQ(titles->size(), 2u);
    EXPECT_EQ(titles->at("BT").jc, 5);
    EXPECT_TRUE(titles->at("BT").szja16);
    EXPECT_EQ(titles->at("BT").megnev, "Étkezési utalvány");
    write_table(f, "@table szakedv14.dbf\n@fields kod C(2) | mnrovid C(20) | megnev C(100)\n05 | Szakképzetlen | x\n");
    auto names = load_type_names(f.dir / "szakedv14.dbf");
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(names->at("05"), "Szakképzetlen");
    EXPECT_FALSE(load_titles(f.dir / "nincs.dbf").ok());

    f.install("berstat");
    auto statuses = load_statuses(f.dir);
    ASSERT_TRUE(statuses.ok()) << statuses.error().message;
    ASSERT_FALSE(statuses->empty());
    const StatusFlags none = status_flags(find_status(*statuses, "??"));
    EXPECT_FALSE(none.nyugjar || none.tbjar);
}

TEST(Loader, EmployeeAndMonthRecords) {
    DataFolder f("records");
    write_table(f, "@table alkalm.dbf\n@fields sorsz N(5,0) | nev C(40) | alapber N(12,0) | tarsasvall L | belepdat D | "
                   "szakedvtip C(2) | hetiora N(2,0)\n7 | Kiss Anna | 250000 | T | 2014.02.03 | 05 | 20\n");
    auto c = table::Cursor::open((f.dir / "alkalm.dbf").string(), table::OpenMode::ReadOnly);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c->go_top().ok());
    const Employee e = employee_from(c->record());
    EXPECT_EQ(e.sorsz, 7);
    EXPECT_EQ(e.nev, "Kiss Anna");
    EXPECT_EQ(e.alapber, Decimal(250000));
    EXPECT_TRUE(e.tarsasvall);
    EXPECT_EQ(e.belepdat, *Date::from_ymd(2014, 2, 3));
    EXPECT_EQ(e.szakedvtip, "05");
    EXPECT_EQ(e.hetiora, 20);
    EXPECT_FALSE(e.csakjar);  // a field the table lacks stays empty

    // A month out to a record and back.
    Case month;
    month.gross(300000).run();
    const std::string ber = (f.dir / "ber10.dbf").string();
    std::vector<table::FieldDef> defs = {{"sorsz", 'N', 5}, {"ho", 'N', 2},       {"kifiz", 'N', 10},
                                         {"összeslev", 'N', 12}, {"jelenlet", 'C', 31}, {"szakedvkod", 'C', 2}};
    ASSERT_TRUE(table::create_table(ber, defs).ok());
    auto out = table::Cursor::open(ber);
    ASSERT_TRUE(out.ok());
    const auto values = record_values(month.m, FieldRef::Table::Ber, out->schema());
    EXPECT_EQ(values.size(), defs.size());
    ASSERT_TRUE(out->append(values).ok());
    ASSERT_TRUE(out->go_top().ok());
    Month back;
    const table::Record r = out->record();
    month_from(back, &r, nullptr);
    EXPECT_EQ(back.ber.kifiz, Decimal(196500));
    EXPECT_EQ(back.ber.osszeslev, Decimal(103500));
    EXPECT_EQ(back.ber.jelenlet, std::string(31, 'X'));
    EXPECT_EQ(back.ber.nyugjar, Decimal(0));  // not in the table
}

}  // namespace
}  // namespace payroll_test

namespace payroll_test {
namespace {

TEST(Loader, ReadsWhileAnotherUserEditsTheSettings) {
    DataFolder f("shared");
    f.install("berszabaly");
    install_year_tables(f, "2014");
    auto editor = table::Cursor::open((f.dir / "berbea14.dbf").string());
    ASSERT_TRUE(editor.ok());
    ASSERT_TRUE(editor->set_buffering(table::Buffering::RowPessimistic).ok());
    ASSERT_TRUE(editor->go_top().ok());
    ASSERT_TRUE(editor->set("minimalber", Value(Decimal(111111))).ok());  // locked, not yet written
    table::set_lock_wait_ms(0);
    auto before = load_rules(f.dir, 2014);
    ASSERT_TRUE(before.ok()) << before.error().message;
    EXPECT_EQ(before->settings.minimalber, Decimal(101500));
    ASSERT_TRUE(editor->write_back().ok());
    // Rules already loaded keep their values; the next opening reads the change.
    EXPECT_EQ(before->settings.minimalber, Decimal(101500));
    EXPECT_EQ(load_rules(f.dir, 2014)->settings.minimalber, Decimal(111111));
}

TEST(Loader, DamagedRulesTableIsRefused) {
    DataFolder f("damaged");
    install_year_tables(f, "2014");
    f.install("berszabaly");
    const fs::path p = f.dir / "berszabaly.dbf";
    fs::resize_file(p, 40);  // the header cut short
    auto r = load_rules(f.dir, 2014);
    ASSERT_FALSE(r.ok());
    std::ofstream(p, std::ios::binary) << std::string(600, '\xff');
    EXPECT_FALSE(load_rules(f.dir, 2014).ok());
}

}  // namespace
}  // namespace payroll_test
