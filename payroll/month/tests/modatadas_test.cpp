// The month forms' hand-over written as the form registry carries it and read back.
#include <gtest/gtest.h>

#include "payroll/month/modatadas.h"

namespace vexo::payroll {
namespace {

TEST(ModAtadas, WhatIsWrittenIsReadBack) {
    for (int mod : {1, 2, 3}) {
        const std::vector<Value> v = ModAtadas{mod}.ertekek();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(ModAtadas::ertekekbol(v).mod, mod);
    }
    // No mode hands over nothing, and the form reads none.
    EXPECT_TRUE(ModAtadas{}.ertekek().empty());
    EXPECT_EQ(ModAtadas::ertekekbol({}).mod, 0);
    EXPECT_EQ(ModAtadas::ertekekbol({Value(std::string("2"))}).mod, 0);
}

}  // namespace
}  // namespace vexo::payroll
