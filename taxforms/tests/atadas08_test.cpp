// The declaration's hand-over written as the form registry carries it and read back.
#include <gtest/gtest.h>

#include "taxforms/atadas08.h"

namespace vexo::payroll {
namespace {

TEST(Atadas08, WhatIsWrittenIsReadBack) {
    Atadas08 a;
    a.honap = 3;
    a.berbol = true;
    a.rekordokkal = true;
    a.alkalm = {"/k/alkalm.dbf", 7};
    a.ber = {"/k/ber10.dbf", 12};
    a.berjov = {"", 0};
    a.kiesoido = "/k/kiesoido.dbf";
    a.sorsz = 42;
    const std::vector<Value> v = a.ertekek();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[5].as_decimal(), Decimal(12));  // the payroll month's record where the month form reads it
    const Atadas08 b = Atadas08::ertekekbol(v);
    EXPECT_EQ(b.honap, 3);
    EXPECT_TRUE(b.berbol);
    EXPECT_TRUE(b.rekordokkal);
    EXPECT_EQ(b.alkalm.tabla, "/k/alkalm.dbf");
    EXPECT_EQ(b.alkalm.recno, 7u);
    EXPECT_EQ(b.ber.tabla, "/k/ber10.dbf");
    EXPECT_EQ(b.ber.recno, 12u);
    EXPECT_EQ(b.berjov.tabla, "");
    EXPECT_EQ(b.kiesoido, "/k/kiesoido.dbf");
    EXPECT_EQ(b.sorsz, 42);
}

TEST(Atadas08, TheMonthAloneOrWrongValues) {
    // The casual-work entry: the month and true, no records.
    const Atadas08 csak = Atadas08::ertekekbol(Atadas08{.honap = 5, .berbol = true}.ertekek());
    EXPECT_EQ(csak.honap, 5);
    EXPECT_TRUE(csak.berbol);
    EXPECT_FALSE(csak.rekordokkal);
    // Nothing, or values of the wrong kind: no month, no records, nothing thrown.
    EXPECT_EQ(Atadas08::ertekekbol({}).honap, 0);
    const Atadas08 rossz = Atadas08::ertekekbol({Value("x"), Value(Decimal(1)), Value(Decimal(2)), Value(true),
                                                 Value(), Value(), Value(), Value(), Value(Decimal(3))});
    EXPECT_EQ(rossz.honap, 0);
    EXPECT_FALSE(rossz.berbol);
    EXPECT_TRUE(rossz.rekordokkal);
    EXPECT_EQ(rossz.alkalm.tabla, "");
    EXPECT_EQ(rossz.kiesoido, "");
}

}  // namespace
}  // namespace vexo::payroll
