// The print list's own layouts lay out headless over the payroll tables of their years, as the
// schema dictionary makes them, with the list's employee under `alkalm`.
#include <gtest/gtest.h>

#include <algorithm>

#include "payroll/lists/evek.h"
#include "payroll/printlist/nyilatkozat.h"
#include "platform/report/text.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/tests/widgettest.h"
#include "taxforms/tests/konyvek.h"

using namespace vexo;
using namespace vexo::taxforms::test;

namespace {

TEST(Layouts, TheCardsAndTheAttendanceSheetOfEachYear) {
    shell::testing::app();
    struct Case {
        const char* kev;
        std::string elrendezes;
    } cases[] = {
        {"2003", payroll::lists::karton_nyomtatvany(2003)}, {"2005", payroll::lists::karton_nyomtatvany(2005)},
        {"2008", payroll::lists::karton_nyomtatvany(2008)}, {"2009", payroll::lists::karton_nyomtatvany(2009)},
        {"2011", payroll::lists::karton_nyomtatvany(2011)}, {"2012", payroll::lists::karton_nyomtatvany(2012)},
        {"2009", "jelenlet"},                                 {"2014", "jelenlet"},
    };
    for (const auto& c : cases) {
        Konyvek k(c.kev);
        k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}});
        for (int ho = 0; ho <= 12; ++ho)
            k.honap({{"sorsz", N(1)}, {"ho", N(ho)}, {"honev", Value(ho ? shell::honap(ho) : std::string("Hozott bér"))},
                     {"bruttober", N(100000 + ho)}, {"jelenlet", Value(std::string(30, 'M'))}, {"ledolgnap", N(20)}});
        tableexpr::CursorSource alkalm(*k.alkalm);
        shell::Aliases aliases = {{"alkalm", &alkalm}};
        auto d = shell::list_document(source_dir() / "data" / "reports", c.elrendezes, *k.ber, shell::ListVariables({}),
                                      aliases, k.g);
        ASSERT_TRUE(d.ok()) << c.kev << " " << c.elrendezes << ": " << d.error().message;
        EXPECT_GE(d->pages.size(), 1u) << c.elrendezes;
    }
    EXPECT_EQ(payroll::lists::karton_nyomtatvany(2003), "berkart2");
    EXPECT_EQ(payroll::lists::karton_nyomtatvany(2013), "");
}

// Every statement of the print list prints the one layout of our own: a page per employee with
// the employer, the employee, the year, the statement's title and subject, its details and the
// place for the date and the signatures.
TEST(Layouts, EveryStatementPrintsItsSubjectForEachEmployeeOnAPageOfItsOwn) {
    shell::testing::app();
    Konyvek k("2014");
    const std::string cim = "Kossuth Lajos utca 112. B épület 3. emelet 14. ajtó, csengő";  // the register holds 60
    k.dolgozo({{"sorsz", N(1)}, {"nev", Value("Kiss Anna")}, {"adoazon", Value("8123456789")},
               {"varos", Value("Pécsvárad-Nagyhegy")}, {"irszam", Value("7720")}, {"cim", Value(cim)}});
    k.dolgozo({{"sorsz", N(2)}, {"nev", Value("Nagy Béla")}});
    ASSERT_TRUE(k.vallalk->go_top().ok());
    int db = 0;
    for (const auto& n : payroll::printlist::nyilatkozatok()) {
        if (n.kep() != payroll::printlist::kNyilatkozatKep) continue;
        ++db;
        tableexpr::CursorSource vallalk(*k.vallalk);
        shell::Aliases aliases = {{"vallalk", &vallalk}};
        shell::ListVariables v({{"ny_nev", Value(n.elrendezes)},
                                {"ny_cim", Value(n.fejlec)},
                                {"ny_targy", Value(n.targy)},
                                {"ny_szoveg", Value(n.kovid ? "Munkavégzés helye: Budapest\nJelölések: a)" : "")}});
        auto d = shell::list_document(source_dir() / "data" / "reports", n.kep(), *k.alkalm, v, aliases, k.g);
        ASSERT_TRUE(d.ok()) << n.muvelet << ": " << d.error().message;
        ASSERT_EQ(d->pages.size(), 2u) << n.muvelet;
        std::string lap;
        report::TextMeasure measure(d->layout);
        for (const auto& b : d->pages[0].bands) {
            const report::Band& sav = d->band(b);
            for (size_t i = 0; i < b.texts.size(); ++i) {
                std::string t = b.texts[i];
                // A long address wraps within its box.
                const report::Field& mezo = sav.fields[i];
                for (const std::string& sor : measure.wrap(t, mezo.font ? &*mezo.font : nullptr, 1e6))
                    EXPECT_LE(measure.width(sor, mezo.font ? &*mezo.font : nullptr), mezo.width + 0.05) << n.muvelet << ": " << sor;
                std::replace(t.begin(), t.end(), '\n', ' ');
                lap += t + "|";
            }
        }
        EXPECT_NE(lap.find("Kiss Anna|"), std::string::npos) << n.muvelet << ": " << lap;
        EXPECT_NE(lap.find("8123456789|"), std::string::npos) << n.muvelet;
        EXPECT_NE(lap.find("|7720 Pécsvárad-Nagyhegy, " + cim + "|"), std::string::npos) << n.muvelet << ": " << lap;
        EXPECT_NE(lap.find("|1000 Budapest, Alma utca 1.|"), std::string::npos) << n.muvelet << ": the employer's seat";
        EXPECT_NE(lap.find(shell::text::trim(n.fejlec + " " + n.targy) + "|"), std::string::npos) << n.muvelet << ": " << lap;
        EXPECT_NE(lap.find("2014. év|"), std::string::npos) << n.muvelet;
        EXPECT_NE(lap.find("a magánszemély aláírása|"), std::string::npos) << n.muvelet;
        if (n.kovid) { EXPECT_NE(lap.find("Munkavégzés helye: Budapest"), std::string::npos) << lap; }
        EXPECT_EQ(lap.find("Nagy Béla"), std::string::npos) << n.muvelet << ": the second employee on the first page";
        // The footer names the statement as its reader knows it, never by its layout.
        EXPECT_NE(lap.find("|" + n.fejlec + "   1/2. oldal|"), std::string::npos) << n.muvelet << ": " << lap;
        EXPECT_EQ(lap.find(n.elrendezes + " "), std::string::npos) << n.muvelet << ": " << lap;
    }
    EXPECT_EQ(db, 17) << "the sixteen statements and the employer's tax-credit certificate";
}

}  // namespace
