// The prefix index of a list in Hungarian order: the first row whose field begins with the
// text, against a scan of the rows, where a prefix seek on the Hungarian tag would go wrong
// ("C" before "Cs", "E" and "É" one letter); the postcode picker opened on a typed town.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/core/letters.h"
#include "shell/elotag.h"
#include "shell/kodkiv.h"
#include "tablefixture.h"

using namespace vexo;
using namespace vexo::shell;
using namespace vexo::shell::testing;

namespace {

// The scan the index stands in for.
std::optional<int> scan(const std::vector<std::vector<std::string>>& fields, const std::string& t) {
    size_t n = fields.empty() ? 0 : fields[0].size();
    for (size_t row = 0; row < n; ++row)
        for (auto& f : fields)
            if (f[row].starts_with(t)) return int(row);
    return std::nullopt;
}

TEST(ElotagIndex, FindsTheFirstRowOfAnyFieldAsAScanDoes) {
    // Rows in a list order that is not the byte order of either field.
    std::vector<std::vector<std::string>> fields = {
        {"CECÍLIA", "CSABA", "CZAKÓ", "EDE", "ÉVA", "ERIKA", "12 KFT", "SZABÓ", "SÁNDOR", ""},
        {"", "12345678-1-12", "", "", "12399999-2-41", "", "", "", "", "123"}};
    ElotagIndex ix;
    ix.epit(fields);
    for (const char* t : {"C", "CS", "CZ", "E", "É", "ÉV", "12", "123", "1234", "S", "SZ", "SÁ", "X", "12 ", ""}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(ix.elso(t), std::string_view(t).empty() ? std::optional<int>(0) : scan(fields, t));
    }
    EXPECT_EQ(ix.elso("C"), 0);
    EXPECT_EQ(ix.elso("CS"), 1);
    EXPECT_EQ(ix.elso("É"), 4);
    EXPECT_EQ(ix.elso("123"), 1);  // a tax number before a later name
    EXPECT_EQ(ix.mind("12"), (std::vector<int>{1, 4, 6, 9}));
    EXPECT_EQ(ix.mind("S"), (std::vector<int>{7, 8}));
    EXPECT_TRUE(ix.mind("Q").empty());

    ElotagIndex empty;
    empty.epit({{}, {}});
    EXPECT_EQ(empty.elso(""), std::nullopt);
    EXPECT_EQ(empty.elso("A"), std::nullopt);
}

TEST(ElotagIndex, RandomRowsAgreeWithTheScan) {
    std::mt19937 rng(7);
    const char* parts[] = {"C", "CS", "Z", "ZS", "É", "E", "1", "12", "A", "Á"};
    std::vector<std::vector<std::string>> fields(2);
    for (int i = 0; i < 500; ++i)
        for (auto& f : fields) {
            std::string s;
            for (int k = 0; k < 3; ++k) s += parts[rng() % 10];
            f.push_back(s);
        }
    ElotagIndex ix;
    ix.epit(fields);
    for (int q = 0; q < 300; ++q) {
        std::string t;
        for (int k = 0, n = 1 + int(rng() % 3); k < n; ++k) t += parts[rng() % 10];
        ASSERT_EQ(ix.elso(t), scan(fields, t)) << t;
        std::vector<int> all;
        for (int row = 0; row < 500; ++row)
            if (fields[0][size_t(row)].starts_with(t) || fields[1][size_t(row)].starts_with(t)) all.push_back(row);
        ASSERT_EQ(ix.mind(t), all) << t;
    }
}

// A list in the Hungarian order of its tag, searched on two fields in capitals.
TEST(ElotagIndex, ListInHungarianOrderSearchedByNameOrTaxNumber) {
    TempFolder folder(true);
    write_table(folder.dir,
                "@table partner.dbf\n@fields partnev C(60) | partadosz C(13)\n"
                "Csaba Kft | 12345678-2-41\nCecília Bt | \nÉva Kft | 23456789-2-13\nEde Zrt | \n"
                "Zsolt és társa | \nZoltán Kft | 12399999-1-01\n");
    add_tags(folder / "partner.dbf", {"partnev"});
    auto c = table::Cursor::open((folder / "partner.dbf").string(), table::OpenMode::Shared);
    ASSERT_TRUE(c.ok());
    Kodlista lista(*c, "partnev", Kereses::Index, true);
    lista.set_elotag_mezok({"partnev", "partadosz"});
    ASSERT_TRUE(lista.sorrend("partnev").ok());
    auto name = [&](const char* t) {
        auto r = lista.keres(t);
        EXPECT_TRUE(r.ok());
        return r.ok() && *r ? lista.kod(**r) : std::string("-");
    };
    EXPECT_EQ(name("C"), "Cecília Bt");  // c before cs in the Hungarian order
    EXPECT_EQ(name("cs"), "Csaba Kft");
    EXPECT_EQ(name("E"), "Ede Zrt");     // "É" is no "E"
    EXPECT_EQ(name("é"), "Éva Kft");
    EXPECT_EQ(name("Z"), "Zoltán Kft");
    EXPECT_EQ(name("Zs"), "Zsolt és társa");
    EXPECT_EQ(name("123"), "Csaba Kft");
    EXPECT_EQ(name("1239"), "Zoltán Kft");
    EXPECT_EQ(name("  ede "), "Ede Zrt");
    EXPECT_EQ(name("Q"), "-");
    EXPECT_EQ(name(""), "Cecília Bt");
}

TEST(Irszkiv, OpensOnATypedPostcodeOrTown) {
    TempFolder folder(true);
    write_table(folder.dir, "@table tirsz.dbf\n@fields irszam C(6) | varos C(25)\n7400 | Kaposvár\n6720 | Szeged\n6000 | Kecskemét\n");
    add_tags(folder / "tirsz.dbf", {"irszam"});
    const KodkivLeiras* l = kodkiv_leiras("irszkiv");
    ASSERT_NE(l, nullptr);
    auto k = Kodkiv::open(*l, folder.dir, 2014);
    ASSERT_TRUE(k.ok()) << k.error().message;
    auto row = k->kezdoertek("67");
    ASSERT_TRUE(row.ok() && *row);
    EXPECT_EQ(k->lista().kod(**row), "6720");
    EXPECT_FALSE(k->kezdo_nevbol());
    row = k->kezdoertek("kecs");
    ASSERT_TRUE(row.ok() && *row);
    EXPECT_EQ(k->lista().kod(**row), "6000");
    EXPECT_TRUE(k->kezdo_nevbol());
    row = k->kezdoertek("Budapest");
    ASSERT_TRUE(row.ok());
    EXPECT_FALSE(*row);
    EXPECT_EQ(k->valaszt(0), "6000");
    EXPECT_EQ(k->megsem(), kNincsKod);
}

}  // namespace

// Another program cuts the table short while a list shows it: the rows past the new end paint
// empty instead of taking the program down (in a child, so that a signal shows as its status).
TEST(ElotagIndex, AListOverATableCutShortPaintsEmptyRows) {
    TempFolder folder(true);
    std::string rows = "@table partner.dbf\n@fields partnev C(60)\n";
    for (int i = 0; i < 2000; ++i) rows += "Partner " + std::to_string(i) + "\n";
    write_table(folder.dir, rows);
    const std::string path = (folder / "partner.dbf").string();
    pid_t child = ::fork();
    if (child == 0) {
        auto c = table::Cursor::open(path, table::OpenMode::Shared);
        if (!c) ::_exit(2);
        Kodlista lista(*c, "partnev");
        if (!lista.olvas().ok() || lista.sorok() != 2000) ::_exit(3);
        if (::truncate(path.c_str(), 600) != 0) ::_exit(4);
        Value v = lista.mezo(1999, "partnev");
        ::_exit(v.is_null() ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
