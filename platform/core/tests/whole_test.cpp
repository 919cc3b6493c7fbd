// A number as a whole number: cut or rounded half away from zero, 0 for what has none; as text.

#include "platform/core/whole.h"

#include <gtest/gtest.h>

using vexo::Decimal;

namespace {

Decimal D(const char* s) { return *Decimal::parse(s); }

TEST(Whole, CutOrRoundedHalfAwayFromZero) {
    struct Case {
        const char* in;
        int64_t whole, rounded;
    };
    for (const Case& c : {Case{"2.5", 2, 3}, Case{"-2.5", -2, -3}, Case{"2.49", 2, 2}, Case{"-0.5", 0, -1},
                          Case{"7", 7, 7}, Case{"0", 0, 0}, Case{"123456789012.7", 123456789012, 123456789013}}) {
        EXPECT_EQ(vexo::whole_of(D(c.in)), c.whole) << c.in;
        EXPECT_EQ(vexo::int_of(D(c.in)), c.rounded) << c.in;
    }
    // An invalid number and one beyond 64 bits have no whole number: 0.
    EXPECT_EQ(vexo::whole_of(Decimal::invalid()), 0);
    EXPECT_EQ(vexo::int_of(Decimal::invalid()), 0);
    EXPECT_EQ(vexo::whole_of(D("123456789012345678901234")), 0);
}

TEST(Whole, AsText) {
    EXPECT_EQ(vexo::int_text(D("1234.5")), "1235");
    EXPECT_EQ(vexo::int_text(D("-1234.5")), "-1235");
    EXPECT_EQ(vexo::int_text(D("99.49")), "99");
    EXPECT_EQ(vexo::int_text(D("0")), "0");
}

}  // namespace
