// The year's rules that stand beside the generations: the social contribution tax rate of a month.
#include <gtest/gtest.h>

#include "payrollcore/computation/rules.h"

using vexo::Decimal;
using namespace vexo::payroll;

namespace {

Decimal D(const char* s) { return Decimal::parse(s).value_or(Decimal::invalid()); }

}  // namespace

TEST(SocialContributionTax, TwoRatesIn2019) {
    EXPECT_EQ(szocho_rate(2019, 1, D("19.5")), D("19.5"));
    EXPECT_EQ(szocho_rate(2019, 6, D("0")), D("19.5"));
    EXPECT_EQ(szocho_rate(2019, 7, D("19.5")), D("17.5"));
    EXPECT_EQ(szocho_rate(2019, 12, D("30")), D("17.5"));
    EXPECT_EQ(szocho_rate(2018, 7, D("19.5")), D("19.5"));
    EXPECT_EQ(szocho_rate(2014, 3, D("27")), D("27"));
}
