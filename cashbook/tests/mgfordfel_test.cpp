// The agricultural item dialog's rules: the product, the partner check, the dates of the year and
// the save checks in their order.
#include <gtest/gtest.h>

#include "cashbook/mgfordfel.h"
#include "urlapfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class Mezogazdasag : public UrlapTeszt {
protected:
    void SetUp() override {
        UrlapTeszt::SetUp();
        partner = std::make_unique<table::Cursor>(must(table::Cursor::open(g.hovap)));
        must(partner->set_order("partazon"));
        alaphelyzet();
    }
    // The item as an entry form hands it over.
    void alaphelyzet() {
        mgft.assign(15, Value());
        mgft[1] = Value(Decimal(1));
        mgft[3] = Value(Decimal(1));
        mgft[6] = Value(nap(2014, 5, 2));
        mgft[10] = Value(Decimal(50000));
        mgft[12] = Value(Decimal(8));
        mgft[13] = Value(nap(2014, 5, 2));
    }
    Mgfordfel dialog(int ev = 2014) { return Mgfordfel(mgft, *partner, ev, p, must(mg_termekek())); }

    std::unique_ptr<table::Cursor> partner;
    std::vector<Value> mgft;
};

}  // namespace

TEST_F(Mezogazdasag, OpeningFillsTheProductAndThePartner) {
    auto m = dialog();
    EXPECT_EQ(m.elem(9), Value("1008 90 10"));
    EXPECT_EQ(m.elem(8), Value("Triticale"));
    EXPECT_EQ(m.elem(5), Value("Alfa Kft."));
    EXPECT_EQ(m.elem(6), Value("12345676-2-42"));
    EXPECT_FALSE(m.partner_nyitott());
    m.termek_be(4);
    EXPECT_EQ(m.elem(9), Value("1206 00"));
    EXPECT_FALSE(m.partner_be(Decimal(99), true));
    EXPECT_EQ(p.shown.back().text, "Nem létező partnerkód!");
    EXPECT_EQ(m.elem(4), Value(Decimal(0)));
    EXPECT_TRUE(m.partner_nyitott());
    EXPECT_EQ(m.fokusz(), MgFokusz::Partner);
    EXPECT_FALSE(m.datum_be(14, nap(2013, 12, 31), true));
    EXPECT_EQ(p.shown.back().text, "Hibás dátum! Csak a kiválasztott évre könyvelhet!");
    EXPECT_EQ(m.elem(14), Value(nap(2014, 1, 1)));
}

TEST_F(Mezogazdasag, SaveChecksInTheirOrder) {
    struct Eset {
        const char* mit;
        std::function<void(Mgfordfel&)> beallit;
        const char* uzenet;  // nullptr: saved
    };
    const std::vector<Eset> esetek = {
        {"2012.06.30", [](Mgfordfel& m) { m.elem_be(7, Value(nap(2012, 6, 30))); }, "Csak 2012.06.30 utáni dátumot adhat meg!"},
        {"2012.07.01", [](Mgfordfel& m) { m.elem_be(7, Value(nap(2012, 7, 1))); }, nullptr},
        {"partner without a tax number", [](Mgfordfel& m) { m.partner_be(Decimal(2), false); }, "Az adószám kitöltése kötelező!"},
        {"no tariff number", [](Mgfordfel& m) { m.elem_be(9, Value("")); }, "A vámtarifaszám kitöltése kötelező!"},
        {"no product name", [](Mgfordfel& m) { m.elem_be(8, Value("")); }, "A termék megnevezésének kitöltése kötelező!"},
        {"tax base 0", [](Mgfordfel& m) { m.elem_be(11, Value(Decimal(0))); }, "Az adóalap kitöltése kötelező!"},
        {"quantity 0 is fine", [](Mgfordfel& m) { m.elem_be(10, Value(Decimal(0))); }, nullptr},
    };
    for (const Eset& e : esetek) {
        alaphelyzet();
        auto m = dialog(2012);
        e.beallit(m);
        p.shown.clear();
        bool ok = m.ment();
        EXPECT_EQ(ok, e.uzenet == nullptr) << e.mit;
        if (e.uzenet) {
            ASSERT_EQ(p.shown.size(), 1u) << e.mit;
            EXPECT_EQ(p.shown[0].text, e.uzenet) << e.mit;
        }
        EXPECT_EQ(mgft[11].type() == ValueType::Logical && mgft[11].logical(), ok) << e.mit;
    }
}

TEST_F(Mezogazdasag, AWrongCheckDigitIsAskedAbout) {
    auto m = dialog();
    m.partner_be(Decimal(0), false);
    m.elem_be(6, Value("12345670-2-42"));
    p.answers = {false};
    EXPECT_FALSE(m.ment());
    EXPECT_EQ(p.shown.back().title, "ADATHIBA!");
    EXPECT_EQ(m.fokusz(), MgFokusz::Adoszam);
    p.answers = {true};
    EXPECT_TRUE(m.ment());
    m.megsem();
    EXPECT_EQ(mgft[11], Value(false));
}
