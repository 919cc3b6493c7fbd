// The VAT returns' row tables cut short by another program (the rows installed from the form
// program's field-definition file): the return, the installer's reading of the rows, the row
// register, the row picker and the VAT list stop with a Hungarian message naming the table, never
// working on with fewer rows (a silently wrong total) or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "cashbook/tests/konyvfixture.h"
#include "shell/helpers.h"
#include "shell/prompter.h"
#include "shell/torzs.h"
#include "vat/afabeva.h"
#include "vat/afabevkeret.h"
#include "vat/afalista.h"
#include "vat/afasorkez.h"
#include "vat/bevsorki.h"
#include "vat/mdfsorok.h"

namespace vexo::vat {
namespace {

using namespace cashbook::testing;
namespace fs = std::filesystem;

// Bytes 10 and 11 of a DBF header hold the record length, low byte first. With a length of 100 the
// file loses 100 / 2 + 1 = 51 bytes, while the header still announces the full row count. The
// table must have at least one row, or the cut would reach into the header.
void elvag(const fs::path& p) {
    std::string b;
    {
        std::ifstream in(p, std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(b.size(), 32u);
    // The casts to uint8_t keep a byte of 128 or more from being sign-extended where char is
    // signed.
    const size_t rl = size_t(uint8_t(b[10])) | size_t(uint8_t(b[11])) << 8;
    fs::resize_file(p, b.size() - rl / 2 - 1);  // the last row cut in half
}

class SortablaCsonka : public Konyvek {};

// Runs each of the four readers on each of the four returns' tables: first whole, then cut, then
// restored for the next reader.
TEST_F(SortablaCsonka, EveryReaderOfACutRowTableNamesIt) {
    struct Olvaso {
        const char* mi;
        std::function<Status(const AfabevEv&)> olvas;
    };
    // The lambdas reduce four different result types to a Status, so the loop below can treat the
    // readers alike.
    const Olvaso olvasok[] = {
        {"the return", [&](const AfabevEv& ev) -> Status {
             // The table is cut under dir but read through ".", so the test needs dir to be the
             // working directory.
             Afabeva::Utak u{".", g.hova, g.hovas, g.hovap, g.ktar + "/mgnyil.dbf", "TESZ", CollationKind::Hungarian};
             auto f = Afabeva::nyit(ev, u);
             return f.ok() ? Status() : Status(f.error());
         }},
        {"the installer's reading", [](const AfabevEv&) -> Status {
             // Takes no return name, so a table left cut by an earlier round could make this
             // reader fail for another return.
             auto u = mdf_urlapok_afa(".");
             return u.ok() ? Status() : Status(u.error());
         }},
        {"the row register", [&](const AfabevEv& ev) -> Status {
             // The year is set on a copy, which leaves the fixture's g as it was for the other
             // readers.
             shell::Globals gg = g;
             gg.set_year(ev.ev);
             shell::ScriptedPrompter p;
             auto t = shell::Torzs::open(afasorkez_leiras(), shell::TorzsKornyezet{gg, p, dir, nullptr, {}, {}, nullptr});
             return t.ok() ? Status() : Status(t.error());
         }},
        {"the row picker", [](const AfabevEv& ev) -> Status {
             auto b = Bevsorki::nyit(ev.sortabla);
             return b.ok() ? Status() : Status(b.error());
         }},
    };
    for (const char* nev : {"afabeva14", "afabeva12", "afabeva10", "afabeva2"}) {
        const AfabevEv* ev = afabev_tag(nev);
        ASSERT_NE(ev, nullptr) << nev;
        for (const Olvaso& o : olvasok) {
            SCOPED_TRACE(std::string(nev) + " " + ev->sortabla + ", " + o.mi);
            const fs::path t = dir / ev->sortabla;
            const fs::path mentett = dir / "mentett.dbf";
            // Saved before rows are added, so the restore at the end of the round also removes the
            // added rows.
            fs::copy_file(t, mentett, fs::copy_options::overwrite_existing);
            {
                auto c = must(table::Cursor::open(t.string()));
                // An empty table has no last row to cut, so it gets three first. The enclosing
                // block ends the cursor before the file is read and resized.
                if (c.record_count() == 0)
                    for (const char* sz : {"01", "02", "03"}) must(c.append({{"sorszam", Value(std::string(sz))}}));
            }
            // Shows that the failure expected afterwards comes from the cut and not from the
            // setup.
            ASSERT_TRUE(o.olvas(*ev).ok()) << "the whole table reads";
            elvag(t);
            Status st = o.olvas(*ev);
            if (st.ok()) {
                ADD_FAILURE() << "read on as if nothing were wrong";
            } else {
                // The message must hold both the table's file name and the word "hibás".
                EXPECT_NE(st.error().message.find(ev->sortabla), std::string::npos) << st.error().message;
                EXPECT_NE(st.error().message.find("hibás"), std::string::npos) << st.error().message;
            }
            fs::copy_file(mentett, t, fs::copy_options::overwrite_existing);
        }
    }
    // The VAT list reads the row names of the year's table.
    for (const char* kev : {"2014", "2012", "2010"}) {
        SCOPED_TRACE(std::string("the VAT list of ") + kev);
        const fs::path t = dir / bevallas_tabla(years::evszam(kev));
        // A year whose table is not in the folder is passed over.
        if (!fs::exists(t)) continue;
        {
            auto c = must(table::Cursor::open(t.string()));
            if (c.record_count() == 0)
                for (const char* sz : {"01", "02", "03"}) must(c.append({{"sorszam", Value(std::string(sz))}}));
        }
        elvag(t);
        Afalista::Utak u{g.hova, g.hovas, g.hovap, dir, years::evszam(kev), CollationKind::Hungarian};
        auto l = Afalista::epit(u);
        if (l.ok()) {
            ADD_FAILURE() << "the list was built without the cut table";
        } else {
            // Here the table's name in the message is enough; the wording is not checked.
            EXPECT_NE(l.error().message.find(bevallas_tabla(years::evszam(kev))), std::string::npos) << l.error().message;
        }
    }
}

}  // namespace
}  // namespace vexo::vat
