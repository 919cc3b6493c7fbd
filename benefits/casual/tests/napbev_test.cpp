// The day sheets on the hub's workspace: burden and hours as typed, "Mégsem" leaving nothing,
// "Mentés" storing the month, a second user told who holds the month, the stamp sheet without bands.

#include "benefits/casual/napbev.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "benefits/casual/alkmv09.h"
#include "benefits/casual/napbev_view.h"
#include "shell/sajtextbox.h"
#include "shell/tests/widgettest.h"

#include <QLabel>
#include <QLineEdit>
#include "fixture.h"

namespace vexo::benefits::casual {
namespace {

struct Sheet {
    Folder f;
    fs::path& dir = f.dir;
    std::unique_ptr<Alkmv09> hub;
    explicit Sheet(const std::string& name, int ev) : f("napbev_" + name) {
        f.shipped("berszabaly.txt");
        auto a = table::Cursor::open(f.table("ALKALM.DBF"));
        f.month_table();
        EXPECT_TRUE(a->append({{"sorsz", Value(5)}, {"nev", Value("Tóth Éva")}, {"alkmin", Value("96")},
                               {"alkmvtip", Value(6)}})
                        .ok());
        a->close();
        hub = open_hub(ev);
    }
    std::unique_ptr<Alkmv09> open_hub(int ev) {
        auto h = Alkmv09::open({dir, dir, ev});
        EXPECT_TRUE(h.ok()) << (h.ok() ? "" : h.error().message);
        return h.ok() ? std::move(*h) : nullptr;
    }
    std::unique_ptr<Napbev> day(Alkmv09& h, const NapbevSzabaly& sz, int ho) {
        EXPECT_TRUE(h.honap(ho).ok());
        EXPECT_TRUE(h.valaszt(5).ok());
        auto n = Napbev::open(sz, {&h.ws(), dir, h.ev(), 5, ho});
        EXPECT_TRUE(n.ok()) << (n.ok() ? "" : n.error().message);
        return n.ok() ? std::move(*n) : nullptr;
    }
    uint32_t records() {
        auto c = table::Cursor::open((dir / "ALKMV.DBF").string());
        return c->record_count();
    }
};

TEST(CasualDayEntry, TypedCancelledThenSaved) {
    Sheet s("typed", 2010);
    ASSERT_TRUE(s.hub);
    {
        auto n = s.day(*s.hub, alkmvbev10_szabaly(), 5);
        ASSERT_TRUE(n);
        EXPECT_TRUE(n->uj());
        EXPECT_EQ(n->napok(), 31);
        EXPECT_TRUE(n->jov(1, Decimal(1015)).uzenet.empty());
        EXPECT_EQ(n->rekord().belyeg[0], Decimal(305));
        auto v = n->ora(2, 25);
        EXPECT_EQ(v.uzenet, kOraHiba);
        EXPECT_TRUE(v.fokusz);
        n->megsem();
    }
    EXPECT_EQ(s.records(), 0u);
    EXPECT_EQ(s.hub->adat_gomb(5), "Adatok rögzítése");
    {
        auto n = s.day(*s.hub, alkmvbev10_szabaly(), 5);
        ASSERT_TRUE(n);
        ASSERT_TRUE(n->ment().ok());  // nothing typed: a record of zeros
    }
    EXPECT_EQ(s.records(), 1u);
    EXPECT_EQ(s.hub->adat_gomb(5), "Adatok módosítása");
    auto n = s.day(*s.hub, alkmvbev10_szabaly(), 5);
    ASSERT_TRUE(n);
    EXPECT_FALSE(n->uj());
    EXPECT_EQ(n->bevallas_gomb(), "Mentés + 1008");
}

TEST(CasualDayEntry, ASecondUserIsToldWhoHoldsTheMonth) {
    Sheet s("two", 2011);
    ASSERT_TRUE(s.hub);
    {
        auto n = s.day(*s.hub, alkmvbev10_szabaly(), 8);
        ASSERT_TRUE(n && n->ment().ok());
    }
    auto other = s.open_hub(2011);
    ASSERT_TRUE(other);
    auto a = s.day(*s.hub, alkmvbev10_szabaly(), 8);
    auto b = s.day(*other, alkmvbev10_szabaly(), 8);
    ASSERT_TRUE(a && b);
    other->ws().cursor("alkmv")->set_lock_wait(0);
    EXPECT_TRUE(a->jov(3, Decimal(9000)).uzenet.empty());
    auto refused = b->jov(3, Decimal(1));
    EXPECT_NE(refused.uzenet.find("szerkeszti"), std::string::npos) << refused.uzenet;
    ASSERT_TRUE(a->ment().ok());
    b->megsem();
    auto c = s.day(*other, alkmvbev10_szabaly(), 8);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rekord().jov[2], Decimal(9000));
    EXPECT_EQ(c->rekord().belyeg[2], Decimal(1000));
}

TEST(CasualDayEntry, StampSheetWithoutBandsTakesTypedStamps) {
    Sheet s("stamps", 2009);
    ASSERT_TRUE(s.hub);
    auto n = s.day(*s.hub, alkmvbev_szabaly(), 6);
    ASSERT_TRUE(n);
    ASSERT_TRUE(n->hiany());
    EXPECT_EQ(*n->hiany(), kNincsSav);
    EXPECT_TRUE(n->jov(4, Decimal(3000)).uzenet.empty());
    EXPECT_TRUE(n->jegy(4, Decimal(700)).uzenet.empty());
    EXPECT_EQ(n->rekord().osszbelyeg, Decimal(700));
    EXPECT_EQ(n->rekord().ossznap, 1);
    EXPECT_EQ(n->bevallas_gomb(), "Mentés + 0908");
    ASSERT_TRUE(n->ment().ok());
}

TEST(CasualDayEntryWindow, PayTypedByKeyThenEscapeLeavesNothing) {
    shell::testing::app();
    Sheet s("window", 2012);
    ASSERT_TRUE(s.hub);
    auto n = s.day(*s.hub, alkmvbev10_szabaly(), 2);
    ASSERT_TRUE(n);
    shell::testing::CaughtWarnings w;
    napbev form(*n, s.hub->ws());
    shell::testing::show_active(form);
    EXPECT_TRUE(form.jov_mezo(29)->isVisible());   // February 2012 has 29 days
    EXPECT_FALSE(form.jov_mezo(30)->isVisible());
    form.jov_mezo(1)->setFocus();
    form.jov_mezo(1)->selectAll();
    QTest::keyClicks(form.jov_mezo(1), "8000");
    QTest::keyClick(form.jov_mezo(1), Qt::Key_Tab);
    EXPECT_EQ(form.belyeg_mezo(1)->text(), "1000");
    EXPECT_EQ(form.osszjov()->text(), "8 000") << "the thousands set off, as printed";
    // A decimal typed into the whole-forint pay is refused with a message, never joined into 80 005.
    form.jov_mezo(1)->setFocus();
    form.jov_mezo(1)->selectAll();
    QTest::keyClicks(form.jov_mezo(1), "8000,5");
    QTest::keyClick(form.jov_mezo(1), Qt::Key_Tab);
    ASSERT_FALSE(w.shown().empty());
    EXPECT_NE(w.shown().back().text.find("egész szám"), std::string::npos) << w.shown().back().text;
    EXPECT_EQ(n->rekord().jov[0], Decimal(8000));
    form.jov_mezo(1)->setText(QStringLiteral("8000"));
    form.ora_mezo(2)->setFocus();
    form.ora_mezo(2)->selectAll();
    QTest::keyClicks(form.ora_mezo(2), "25");
    QTest::keyClick(form.ora_mezo(2), Qt::Key_Tab);
    ASSERT_FALSE(w.shown().empty());
    EXPECT_EQ(w.shown().back().text, kOraHiba);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(s.records(), 0u);
}

}  // namespace
}  // namespace vexo::benefits::casual

// The hub's hand-over to the day sheet written as the form registry carries it and read back;
// missing or wrong values read as none.
namespace vexo::benefits::casual {
namespace {

TEST(CasualDayEntry, TheHandOverIsReadBack) {
    const NapAtadas a = NapAtadas::ertekekbol(NapAtadas{.sorsz = 17, .ho = 11}.ertekek());
    EXPECT_EQ(a.sorsz, 17);
    EXPECT_EQ(a.ho, 11);
    const NapAtadas ures = NapAtadas::ertekekbol({});
    EXPECT_EQ(ures.sorsz, 0);
    EXPECT_EQ(ures.ho, 0);
    const NapAtadas rossz = NapAtadas::ertekekbol({Value(std::string("x")), Value(Decimal(3))});
    EXPECT_EQ(rossz.sorsz, 0);
    EXPECT_EQ(rossz.ho, 3);
}

}  // namespace
}  // namespace vexo::benefits::casual
