#include "platform/core/text.h"
#include "shell/controlrules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/expr/picture.h"
#include "shell/picture.h"

using namespace vexo;
using namespace vexo::shell;

namespace {

Date d(int y, int m, int day) { return *Date::from_ymd(y, m, day); }
Value num(int n) { return Value(Decimal(n)); }

}  // namespace

TEST(ControlRules, ScrollKeepsTheFieldAndItsMarginInView) {
    // top, offset, height, value, maximum -> value
    EXPECT_EQ(scroll_target(50, 100, 400, 0, 1000), 0);       // in view already
    EXPECT_EQ(scroll_target(350, 100, 400, 0, 1000), 50);     // too near the bottom: down to the margin
    EXPECT_EQ(scroll_target(1300, 100, 400, 0, 1000), 1000);  // stops at the end of the range
    EXPECT_EQ(scroll_target(1300, 100, 400, 1000, 1000), 1000);
    EXPECT_EQ(scroll_target(300, 100, 400, 500, 1000), 200);  // above the view: up, keeping the margin
    EXPECT_EQ(scroll_target(60, 100, 400, 500, 1000), 0);     // up, at most to the top
    EXPECT_EQ(scroll_target(550, 200, 400, 0, 1000), 350);    // a wider margin
}

TEST(ControlRules, ClickSelectsTheWholeNumberOnlyBeforeIt) {
    Picture amount("999 999 999");
    for (int caret = 0; caret <= 10; ++caret) {
        EXPECT_EQ(click_selects_all(num(1234), amount, caret), caret <= 6) << caret;
        EXPECT_EQ(click_selects_all(num(123), amount, caret), caret <= 7) << caret;
    }
    EXPECT_TRUE(click_selects_all(num(-12), amount, 7));  // the sign counts: three characters count as four
    EXPECT_FALSE(click_selects_all(num(-12), amount, 8));
    EXPECT_FALSE(click_selects_all(num(1234), Picture(), 0));  // no picture: never
    EXPECT_FALSE(click_selects_all(Value("1234"), amount, 0)); // text: never
}

TEST(ControlRules, DatePartSelection) {
    Date march15 = d(2014, 3, 15);
    EXPECT_EQ(date_selection(march15, 1).start, 0);
    EXPECT_EQ(date_selection(march15, 1).length, 10);
    EXPECT_EQ(date_selection(march15, 2).start, 5);
    EXPECT_EQ(date_selection(march15, 2).length, 6);
    EXPECT_EQ(date_selection(march15, 3).start, 8);
    EXPECT_EQ(date_selection(march15, 3).length, 2);
    for (int mode : {1, 2, 3}) EXPECT_EQ(date_selection(Date(), mode).length, 10);
}

TEST(ControlRules, DayStepsWithinTheBounds) {
    EXPECT_EQ(day_later(d(2014, 12, 31), Date()), d(2015, 1, 1));
    EXPECT_EQ(day_earlier(d(2014, 3, 1), Date()), d(2014, 2, 28));
    EXPECT_EQ(day_later(d(2014, 6, 30), d(2014, 6, 30)), d(2014, 6, 30));
    EXPECT_EQ(day_later(d(2014, 6, 29), d(2014, 6, 30)), d(2014, 6, 30));
    EXPECT_EQ(day_earlier(d(2014, 1, 1), d(2014, 1, 1)), d(2014, 1, 1));
    EXPECT_EQ(day_later(Date(), Date()), Date());
}

TEST(ControlRules, BoundBreaches) {
    Date lo = d(2014, 1, 1), hi = d(2014, 12, 31);
    EXPECT_FALSE(bound_breach(d(2014, 5, 5), lo, hi));
    EXPECT_FALSE(bound_breach(d(2099, 5, 5), Date(), Date()));
    auto above = bound_breach(d(2015, 1, 1), lo, hi);
    ASSERT_TRUE(above);
    EXPECT_EQ(above->clamped, hi);
    EXPECT_EQ(above->message, "A megadott érték nagyobb a legnagyobb megengedett értéknél!");
    auto below = bound_breach(d(2013, 12, 31), lo, hi);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->clamped, lo);
    EXPECT_EQ(below->message, "A megadott érték kisebb a legkisebb megengedett értéknél!");
}

TEST(ControlRules, ProgressPercentAndBar) {
    EXPECT_EQ(progress_percent(50, 200), 25);
    EXPECT_EQ(progress_width(202, 50, 200), 50);
    EXPECT_EQ(progress_percent(200, 200), 100);
    EXPECT_EQ(progress_width(202, 200, 200), 200);
    EXPECT_EQ(progress_percent(1, 3), 33);
    EXPECT_EQ(progress_percent(2, 3), 67);
    EXPECT_EQ(progress_percent(5, 0), 0);
    EXPECT_EQ(progress_width(202, 5, 0), 0);
}

TEST(Picture, NumbersStandRightAlignedInTheirPlaces) {
    struct Case {
        const char* mask;
        Value v;
        const char* shown;
    };
    // On screen as on paper: the decimal comma, a blank between the thousands, the per cent sign set
    // off by a blank.
    const Case cases[] = {
        {"999 999 999", num(1234), "      1 234"},
        {"999 999 999", num(123), "        123"},
        {"999 999 999", num(0), "          0"},
        {"999 999 999", num(-1234567), " -1 234 567"},
        {"999,999,999", num(1234), "      1 234"},
        {"999 %", num(25), " 25 %"},
        {"99%", num(27), "27 %"},
        {"99.99%", num(13), "13,00 %"},
        {"99.9%", Value(*Decimal::parse("13.5")), "13,5 %"},
        {"9.9%", num(0), "0,0 %"},
        {"9 999.99", Value(*Decimal::parse("12.5")), "   12,50"},
        {"9 999.99", Value(*Decimal::parse("0.125")), "    0,13"},
        {"999", num(12345), "***"},
        {"99", num(-12), "**"},
        // A negative number whose digits fill whole groups: the sign stands by its digits.
        {"999 999", num(-284), "   -284"},
        {"9 999 999 999", num(-284123), "     -284 123"},
        {"999 999 999", num(-999999), "   -999 999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Picture(c.mask).show(c.v), c.shown) << c.mask;
        // A text box shows a number as a report's TRANSFORM prints it.
        EXPECT_EQ(Picture(c.mask).show(c.v), expr::hungarian_number(*expr::transform(c.v, c.mask))) << c.mask;
    }
    EXPECT_EQ(Picture().show(Value(*Decimal::parse("12.50"))), "12,50");
    EXPECT_EQ(Picture().show(num(7), FieldShape{ValueType::Number, 10, 2}), "7,00");
    EXPECT_EQ(Picture().show(Value(d(2014, 3, 31))), "2014.03.31");
    EXPECT_EQ(Picture("!!").show(Value("ab")), "ab");
    EXPECT_EQ(Picture().show(Value("Kiss Anna   ")), "Kiss Anna");
}

// The decimal mark as Hungarian writes it, the comma, or the point alike, in every numeric picture
// of the forms; a picture without decimals takes neither, and a number beyond the picture's places is
// refused. Each text is also typed back as the box shows it.
TEST(Picture, TheDecimalCommaAndThePointAlike) {
    const char* const typed[] = {"9,5", "9.5", "1,50", "11,5", "1 234,5"};
    struct Case {
        const char* mask;
        std::optional<FieldShape> shape;
        std::array<const char*, 5> read;  // "" refused
    };
    const FieldShape n102{ValueType::Number, 10, 2};
    const Case cases[] = {
        {"99.99%", {}, {"9.5", "9.5", "1.5", "11.5", ""}},        // percent
        {"999.99%", {}, {"9.5", "9.5", "1.5", "11.5", ""}},       // percent up to 999.99
        {"99.9%", {}, {"9.5", "9.5", "1.5", "11.5", ""}},         // one decimal: 1,50 is 1,5
        {"9.9%", {}, {"9.5", "9.5", "1.5", "", ""}},              // one place before the mark
        {"99%", {}, {"", "", "", "", ""}},                         // whole percent
        {"999 999 999", {}, {"", "", "", "", ""}},                 // forints
        {"9 999", {}, {"", "", "", "", ""}},
        {"999 999 999.99", {}, {"9.5", "9.5", "1.5", "11.5", "1234.5"}},
        {"", n102, {"9.5", "9.5", "1.5", "11.5", "1234.5"}},       // no picture: the field's shape
        {"99%", FieldShape{ValueType::Number, 5, 2}, {"9.5", "9.5", "1.5", "11.5", ""}},  // a rate field's decimals
    };
    for (const Case& c : cases) {
        const Picture p(c.mask);
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(c.mask) + " <- " + typed[i]);
            auto r = p.read_number(typed[i], c.shape);
            // Typing keeps every character of a number; the box judges it whole when it is left.
            EXPECT_TRUE(p.number_typing_ok(typed[i], c.shape));
            if (!*c.read[i]) {
                EXPECT_FALSE(r.ok()) << r->to_string();
                continue;
            }
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(*r, *Decimal::parse(c.read[i]));
            // What the box then shows reads back as the same number.
            auto again = p.read_number(p.show(Value(*r), c.shape), c.shape);
            ASSERT_TRUE(again.ok()) << p.show(Value(*r), c.shape);
            EXPECT_EQ(*again, *r);
        }
    }
    EXPECT_FALSE(Picture("99.99%").read_number("9,5,1"));
    EXPECT_FALSE(Picture("99.99%").read_number("9.,5"));
    // Refused with what the box takes, never read as another number: the digits around a decimal
    // mark in a whole-forint box are not joined, a digit beyond the places is not dropped.
    const FieldShape n52{ValueType::Number, 5, 2};
    struct Refused {
        const char* mask;
        std::optional<FieldShape> shape;
        const char* typed;
        const char* says;
    } refused[] = {
        {"999 999 999", {}, "1 234,5", "csak egész szám írható, tizedesjel nélkül"},
        {"999 999 999", {}, "1234.5", "csak egész szám írható, tizedesjel nélkül"},
        {"999 999 999", {}, "1234,50", "csak egész szám írható, tizedesjel nélkül"},
        {"999 999 999", {}, "9,5", "csak egész szám írható, tizedesjel nélkül"},
        {"999 999 999", {}, "1234567890", "legfeljebb 9 jegyű szám"},
        {"99.99%", {}, "9,555", "legfeljebb 2 tizedesjegy"},
        {"99%", n52, "9,555", "legfeljebb 2 tizedesjegy"},
        {"999 999 999", {}, "1-2", "Hibás szám"},
        {"999 999 999", {}, "-", "Hibás szám"},
    };
    for (const Refused& x : refused) {
        SCOPED_TRACE(std::string(x.mask) + " <- " + x.typed);
        EXPECT_TRUE(Picture(x.mask).number_typing_ok(x.typed, x.shape)) << "kept while typed";
        auto r = Picture(x.mask).read_number(x.typed, x.shape);
        ASSERT_FALSE(r.ok()) << r->to_string();
        EXPECT_NE(r.error().message.find(x.says), std::string::npos) << r.error().message;
        EXPECT_NE(r.error().message.find(std::string("„") + x.typed + "”"), std::string::npos) << r.error().message;
    }
    EXPECT_EQ(*Picture("99.99%").read_number("9,500"), *Decimal::parse("9.5")) << "trailing zeros are the same number";
    EXPECT_EQ(*Picture("999 999 999").read_number("-0"), Decimal(0));
    EXPECT_FALSE(Picture("999 999 999").number_typing_ok("12a")) << "a letter is refused at its key";
    // A number shows the decimals its field stores where it has any the picture has no places for.
    EXPECT_EQ(vexo::trim(Picture("99%").show(Value(*Decimal::parse("9.5")), n52)), "9,50 %");
    EXPECT_EQ(Picture("99%").show(num(27), n52), "27 %");
    EXPECT_EQ(vexo::trim(Picture("999 999 999").show(Value(*Decimal::parse("1234.56")), FieldShape{ValueType::Number, 12, 2})),
              "1 234,56");
    EXPECT_EQ(vexo::trim(Picture("999 999 999").show(num(1234), FieldShape{ValueType::Number, 12, 2})), "1 234")
        << "a whole number as the picture writes it";
    // The hint says which mark the box takes, and a whole-number box that it takes none.
    const Value n = num(0);
    EXPECT_EQ(Picture("99.99%").typing_hint(n, {}, 0),
              "Ebbe a mezőbe csak szám írható, legfeljebb 2 jeggyel és 2 tizedesjeggyel; a tizedesjel vessző (vagy pont), "
              "például 9,5.");
    EXPECT_EQ(Picture("999 999 999").typing_hint(n, {}, 0), "Ebbe a mezőbe csak egész szám írható, legfeljebb 9 jeggyel.");
}

TEST(Picture, NumbersTypedBack) {
    Picture amount("999 999 999");
    EXPECT_EQ(*amount.read_number("      1 234"), Decimal(1234));
    EXPECT_EQ(*amount.read_number("-12"), Decimal(-12));
    EXPECT_EQ(*amount.read_number(""), Decimal(0));
    EXPECT_EQ(*amount.read_number("999999999"), Decimal(999999999));
    EXPECT_FALSE(amount.read_number("1234567890"));  // more digits than places
    EXPECT_FALSE(amount.read_number("12.5"));        // no places after a point
    EXPECT_FALSE(amount.read_number("12,5"));
    EXPECT_FALSE(amount.read_number("12a"));
    EXPECT_FALSE(amount.read_number("1-2"));
    EXPECT_EQ(*Picture("9 999.99").read_number("1 234.5"), *Decimal::parse("1234.5"));
    EXPECT_EQ(*Picture("9 999.99").read_number("1 234,50"), *Decimal::parse("1234.5"));
    FieldShape n52{ValueType::Number, 5, 2};
    EXPECT_TRUE(Picture().read_number("99.99", n52));
    EXPECT_FALSE(Picture().read_number("100.00", n52));
    EXPECT_EQ(*Picture().read_number("123456.789"), *Decimal::parse("123456.789"));
    EXPECT_TRUE(amount.number_typing_ok("1 23"));
    EXPECT_FALSE(amount.number_typing_ok("1 23x"));
}
