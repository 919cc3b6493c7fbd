// The ceiling window's hand-over written as the form registry carries it and read back.
#include <gtest/gtest.h>

#include "payroll/month/nyjfhat_atadas.h"

namespace vexo::payroll {
namespace {

NyjfhatAtadas minta() {
    NyjfhatAtadas a;
    a.ceiling.from = *Date::from_ymd(2009, 2, 1);
    a.ceiling.to = *Date::from_ymd(2009, 12, 31);
    a.ceiling.absent_days = 7;
    a.ceiling.pension_so_far = Decimal(100000);
    a.ceiling.pension_month = Decimal(9500);
    a.ceiling.fund_so_far = Decimal(80000);
    a.ceiling.fund_month = Decimal(8000);
    a.ceiling.mnykod = "0101";
    return a;
}

TEST(NyjfhatAtadas, WhatIsWrittenIsReadBack) {
    const NyjfhatAtadas a = minta();
    const std::vector<Value> v = a.ertekek();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[2].as_decimal(), Decimal(7));  // the absent days where the month form's tests read them
    const auto b = NyjfhatAtadas::ertekekbol(v);
    ASSERT_TRUE(b.ok()) << b.error().message;
    EXPECT_EQ(b->ceiling.from, a.ceiling.from);
    EXPECT_EQ(b->ceiling.to, a.ceiling.to);
    EXPECT_EQ(b->ceiling.absent_days, 7);
    EXPECT_EQ(b->ceiling.pension_so_far, Decimal(100000));
    EXPECT_EQ(b->ceiling.pension_month, Decimal(9500));
    EXPECT_EQ(b->ceiling.fund_so_far, Decimal(80000));
    EXPECT_EQ(b->ceiling.fund_month, Decimal(8000));
    // The fund the month form read is the window's: never a "no fund" in its place.
    EXPECT_EQ(b->ceiling.mnykod, "0101");
}

// Values that are not the hand-over are refused, never read as an employee without a fund.
TEST(NyjfhatAtadas, WhatIsNotTheHandOverIsRefused) {
    EXPECT_FALSE(NyjfhatAtadas::ertekekbol({Value(*Date::from_ymd(2009, 1, 1))}).ok());
    EXPECT_FALSE(NyjfhatAtadas::ertekekbol({}).ok());
    std::vector<Value> v = minta().ertekek();
    v[7] = Value();  // the fund code missing
    EXPECT_FALSE(NyjfhatAtadas::ertekekbol(v).ok());
    v = minta().ertekek();
    v[3] = Value("100000");
    EXPECT_FALSE(NyjfhatAtadas::ertekekbol(v).ok());
    v = minta().ertekek();
    v.push_back(Value("/k/alkalm.dbf"));
    EXPECT_FALSE(NyjfhatAtadas::ertekekbol(v).ok());
}

}  // namespace
}  // namespace vexo::payroll
