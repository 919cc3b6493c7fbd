// The bases of the month: minimum base, START cards, career bridge, allowance types and the
// client's regimes.

#include "fixture.h"

namespace payroll_test {
namespace {

Date ymd(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

TEST(MinimumBase, ProratedByDaysWorked) {
    Case c;
    c.emp.minjara = true;
    c.m.ber.ledolgnap = 10;
    c.gross(20000).run();
    EXPECT_EQ(c.m.ber.minjara, Decimal(33833));
    // As many days worked as working days: the whole minimum, in any month.
    Case feb("2014", 2);
    feb.emp.minjara = true;
    feb.ctx.n7 = 20;
    feb.m.ber.ledolgnap = 20;
    feb.gross(20000).run();
    EXPECT_EQ(feb.m.ber.minjara, Decimal(101500));
    expect_balanced(feb);
}

TEST(MinimumBase, GuaranteedMinimumDecides) {
    Case c;
    c.emp.minjara = true;
    c.emp.gminjara = true;
    c.gross(20000).run();
    EXPECT_EQ(c.m.ber.minjara, c.rules.settings.garbermin);
}

TEST(MinimumBase, LiftsTheBasesAboveALowerPay) {
    Case c;
    c.emp.minjara = true;
    c.gross(50000).run();
    const Ber& b = c.m.ber;
    EXPECT_EQ(b.anyugjar, Decimal(101500));
    EXPECT_EQ(b.anyugjar3, Decimal(152250));
    EXPECT_EQ(b.anyugjar3p, Decimal(152250));
    EXPECT_EQ(b.aemepjar, Decimal(152250));
    EXPECT_EQ(b.atbnyj, Decimal(114188));  // 114 187.5
    EXPECT_EQ(b.anyugjarm, Decimal(0));
    expect_balanced(c);
}

TEST(Bases, PensionRateZeroGivesNoPensionBase) {
    Case c;
    c.rules.settings.nyj1 = 0;
    c.rules.settings.nyj2 = 0;
    c.gross(300000).run();
    EXPECT_EQ(c.m.ber.anyugjar, Decimal(0));
}

TEST(Bases, IndependentActivityUnderIbStaysInTheTaxBase) {
    Case c;
    c.gross(100000);
    c.m.berjov.jc11 = "IB";
    c.m.berjov.jovtip11 = "NJ";
    c.m.berjov.bev11 = 60000;
    c.m.berjov.jov11 = 54000;
    c.run();
    EXPECT_EQ(c.m.ber.bruttober, Decimal(160000));
    EXPECT_EQ(c.m.w.jara, Decimal(100000));
    EXPECT_EQ(c.m.ber.ovadoalap, Decimal(154000));
    expect_balanced(c);
}

TEST(Bases, EmployersMemberFeeSupplementCountsAsIncome) {
    Case c;
    c.m.ber.makiegsz = 10;
    c.gross(200000).run();
    EXPECT_EQ(c.m.ber.amakiego, Decimal(200000));
    EXPECT_EQ(c.m.ber.makiego, Decimal(20000));
    EXPECT_EQ(c.m.w.jara, Decimal(220000));
    EXPECT_EQ(c.m.ber.ovadoalap, Decimal(220000));
    EXPECT_EQ(c.m.w.mujaro, c.m.ber.szocado + c.m.ber.mvalljar + Decimal(20000));
    expect_balanced(c);
}

TEST(Bases, WithoutPensionNoSupplementsEither) {
    Case c;
    c.st.nyugjar = false;
    c.m.ber.makiegsz = 10;
    c.m.ber.mvkiegsz = 5;
    c.gross(200000).run();
    EXPECT_EQ(c.m.ber.amakiego, Decimal(0));
    EXPECT_EQ(c.m.ber.makiego, Decimal(0));
    EXPECT_EQ(c.m.ber.mvkiego, Decimal(0));
    EXPECT_EQ(c.m.ber.nyugjar, Decimal(0));
}

TEST(Bases, PensionFundByShareOrFixedAmount) {
    Case c;
    c.emp.mnypszaz = 5;
    c.gross(200000).run();
    EXPECT_EQ(c.m.ber.anyugjarm, Decimal(200000));
    EXPECT_EQ(c.m.ber.nyugjarm, Decimal(10000));
    Case d;
    d.emp.mnypossz = 250000;
    d.gross(200000).run();
    EXPECT_EQ(d.m.ber.nyugjarm, Decimal(200000));  // cut to the gross pay
    expect_balanced(d);
}

// ---- START cards, career bridge ----

TEST(StartCard, PlusOverAPeriodEnd) {
    Case c;
    c.emp.startkarp = true;
    c.emp.startkez = ymd(2013, 6, 1);
    c.emp.start1kat = ymd(2014, 3, 15);
    c.emp.start2kat = ymd(2015, 5, 31);
    c.gross(250000).run();
    const Ber& b = c.m.ber;
    EXPECT_EQ(b.astart0, Decimal(0));
    EXPECT_EQ(b.astart1, Decimal(98226));
    EXPECT_EQ(b.astart2, Decimal(104774));
    EXPECT_EQ(b.start1, Decimal(16698));
    EXPECT_EQ(b.start2, Decimal(7334));
    EXPECT_EQ(b.tbnyj, Decimal(67500));
    EXPECT_EQ(b.szocado, Decimal(43468));
    EXPECT_TRUE(start_rows_enabled(c.emp, c.ctx));
    expect_balanced(c);
}

TEST(StartCard, PlainCardInThirds) {
    Case c("2014", 4);  // 30 days
    c.emp.startkar = true;
    c.emp.startkez = ymd(2014, 1, 1);
    c.emp.start1kat = ymd(2014, 4, 10);
    c.emp.start2kat = ymd(2015, 12, 31);
    c.gross(300000).run();
    const Ber& b = c.m.ber;
    EXPECT_EQ(b.astart0, Decimal(0));
    EXPECT_EQ(b.astart1, Decimal(50750));   // a third of 1.5 × 101 500
    EXPECT_EQ(b.astart2, Decimal(101500));  // two thirds
    expect_balanced(c);
}

TEST(StartCard, ExtraAcrossItsFirstPeriod) {
    Case c;
    c.emp.startkare = true;
    c.emp.startkez = ymd(2013, 9, 1);
    c.emp.start1kat = ymd(2014, 3, 10);
    c.emp.start2kat = ymd(2014, 8, 31);
    c.gross(300000).run();
    const Ber& b = c.m.ber;
    EXPECT_EQ(b.astart0, Decimal(65484));   // 203 000 × 10 / 31
    EXPECT_EQ(b.astart1, Decimal(137516));  // 203 000 × 21 / 31
    EXPECT_EQ(b.astart2, Decimal(0));
    EXPECT_EQ(b.start0, Decimal(17681));
    EXPECT_EQ(b.start1, Decimal(23378));
    expect_balanced(c);
}

TEST(StartCard, BonusAndCareerBridge) {
    Case c;
    c.emp.startkarb = true;
    c.emp.startkez = ymd(2014, 3, 17);
    c.emp.start1kat = ymd(2015, 3, 16);
    c.emp.karrierhid = true;
    c.emp.karkedvtol = ymd(2013, 7, 1);
    c.emp.karkedvig = ymd(2014, 3, 20);
    c.gross(300000).run();
    const Ber& b = c.m.ber;
    EXPECT_EQ(b.astart0, Decimal(73669));  // 152 250 × 15 / 31
    EXPECT_EQ(b.start0, Decimal(19891));
    EXPECT_EQ(b.akhkedv, Decimal(130968));  // 203 000 × 20 / 31
    EXPECT_EQ(b.khkedv, Decimal(17681));
    EXPECT_EQ(b.szocado, Decimal(81000) - Decimal(19891) - Decimal(17681));
    expect_balanced(c);
}

TEST(StartCard, NegativePayableTaxOnlyWithPlusExtraOrBonus) {
    struct Row {
        bool plain, plus, extra, bonus;
        bool negative;
    } rows[] = {{true, false, false, false, false},
                {false, true, false, false, true},
                {false, false, true, false, true},
                {false, false, false, true, true},
                {false, false, false, false, false}};
    for (const Row& r : rows) {
        Case c;
        c.emp.startkar = r.plain;
        c.emp.startkarp = r.plus;
        c.emp.startkare = r.extra;
        c.emp.startkarb = r.bonus;
        c.gross(100000).run();
        c.type("start1", Value(Decimal(50000)));  // allowances above the tax
        SCOPED_TRACE(int(r.plus) + 2 * int(r.extra) + 4 * int(r.bonus));
        if (r.negative) {
            EXPECT_EQ(c.m.ber.szocado, Decimal(27000 - 50000));
            EXPECT_EQ(c.m.w.mujaro, Decimal(27000 - 50000) + c.m.ber.mvalljar);
        } else {
            EXPECT_EQ(c.m.ber.szocado, Decimal(0));
        }
        expect_balanced(c);
    }
}

TEST(StartCard, NoEmploymentDayGivesZeroBasesAndOneNotice) {
    Case c;
    c.emp.startkarp = true;
    c.emp.start1kat = ymd(2014, 12, 31);
    c.emp.karrierhid = true;
    c.emp.karkedvig = ymd(2014, 12, 31);
    c.attendance("");
    c.gross(100000);
    auto notices = c.run();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(c.m.ber.astart1, Decimal(0));
    EXPECT_EQ(c.m.ber.akhkedv, Decimal(0));
    EXPECT_TRUE(c.run().empty());  // told once per opening
    expect_balanced(c);
}

TEST(StartCard, RowsDisabledWhenBothPeriodsEnded) {
    Case c;
    c.emp.startkar = true;
    c.emp.start1kat = ymd(2014, 1, 31);
    c.emp.start2kat = ymd(2014, 2, 28);
    EXPECT_FALSE(start_rows_enabled(c.emp, c.ctx));
    c.emp.start2kat = ymd(2014, 3, 1);
    EXPECT_TRUE(start_rows_enabled(c.emp, c.ctx));
    c.emp.startkar = false;
    EXPECT_FALSE(start_rows_enabled(c.emp, c.ctx));
}

// ---- allowance types ----

TEST(AllowanceType, TypeOfANewMonth) {
    Employee e;
    e.szakedvtip = "05";
    MonthContext ctx{.ev = 2014, .honapx = 3};
    EXPECT_EQ(allowance_type_of_month(e, ctx), "05");  // both dates empty
    e.m13kedvtol = ymd(2014, 3, 20);  // a period that touches the month covers it
    EXPECT_EQ(allowance_type_of_month(e, ctx), "05");
    e.m13kedvtol = ymd(2014, 4, 1);
    EXPECT_EQ(allowance_type_of_month(e, ctx), "00");
    e.m13kedvtol = Date();
    e.m13kedvig = ymd(2014, 2, 28);
    EXPECT_EQ(allowance_type_of_month(e, ctx), "00");
    e.m13kedvig = ymd(2014, 3, 1);
    EXPECT_EQ(allowance_type_of_month(e, ctx), "05");
    ctx.kivasx = true;
    EXPECT_EQ(allowance_type_of_month(e, ctx), "00");
}

struct TypeRow {
    const char* kev;
    const char* code;
    int hetiora;
    Decimal base, rate, allowance;
};

TEST(AllowanceType, RatesAndCapsByTypeAndWeeklyHours) {
    const TypeRow rows[] = {
        {"2014", "01", 40, 203000, 7, 14210},
        {"2014", "02", 40, 125840, Decimal::from_parts(135, 1), 16988},
        {"2014", "05", 40, 100000, Decimal::from_parts(145, 1), 14500},
        {"2014", "05", 20, 50000, Decimal::from_parts(145, 1), 7250},
        {"2014", "05", 45, 100000, Decimal::from_parts(145, 1), 14500},
        {"2014", "05", 0, 0, Decimal::from_parts(145, 1), 0},
        {"2014", "12", 40, 300000, 27, 81000},
        {"2014", "13", 20, 100000, Decimal::from_parts(145, 1), 14500},
        {"2013", "13", 20, 300000, 27, 81000},
        {"2014", "14", 40, 300000, 27, 81000},
        {"2013", "14", 40, 0, 0, 0},
    };
    for (const TypeRow& r : rows) {
        SCOPED_TRACE(std::string(r.kev) + " " + r.code + " " + std::to_string(r.hetiora));
        Case c(r.kev);
        c.emp.hetiora = r.hetiora;
        c.allowance_type(r.code);
        c.gross(300000).run();
        EXPECT_EQ(c.m.w.szaksz1, r.rate);
        EXPECT_EQ(c.m.ber.armkedv, r.base);
        EXPECT_EQ(c.m.ber.rmkedv, r.allowance);
        EXPECT_EQ(c.m.ber.szocado, Decimal(81000) - r.allowance);
        expect_balanced(c);
    }
}

TEST(AllowanceType, BaseTakesOffSickPayButKeepsTheMinimum) {
    Case c;
    c.allowance_type("05");
    c.m.w.bszber = 25200;
    c.gross(110000).run();
    EXPECT_EQ(c.m.ber.armkedv, Decimal(84800));
    c.emp.minjara = true;
    c.run();
    EXPECT_EQ(c.m.ber.armkedv, Decimal(100000));  // at least 1.125 × the minimum base, capped
}

TEST(AllowanceType, LaterRateAfterItsDays) {
    struct Row {
        const char* kev;
        const char* code;
        Date from;
        bool extra;
        Decimal rate;
    } rows[] = {
        // 730 days after 2012.02.29 is 2014.02.28: before 2014.03.01, so the later rate.
        {"2014", "10", ymd(2012, 2, 29), false, Decimal::from_parts(145, 1)},
        {"2014", "10", ymd(2012, 3, 1), false, 27},   // 2014.03.01 itself: not earlier
        {"2014", "10", ymd(2011, 3, 2), true, 27},    // 1 095 days: 2014.03.01
        {"2014", "10", ymd(2011, 3, 1), true, Decimal::from_parts(145, 1)},  // 2014.02.28
        {"2013", "10", ymd(2011, 2, 28), true, Decimal::from_parts(145, 1)},  // no longer period in 2013
        {"2013", "10", ymd(2011, 3, 2), true, 27},    // 730 days: 2013.03.01
        {"2014", "11", ymd(2011, 4, 1), true, Decimal::from_parts(145, 1)},  // 730 days always
        {"2014", "10", Date(), false, Decimal::from_parts(145, 1)},  // an empty start has passed
        {"2014", "11", Date(), false, Decimal::from_parts(145, 1)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.kev) + " " + r.code + " " + r.from.to_string());
        Case c(r.kev);
        c.emp.m13kedvtol = r.from;
        c.emp.szk10kieg = r.extra;
        c.allowance_type(r.code);
        EXPECT_EQ(c.m.w.szaksz1, r.rate);
        EXPECT_TRUE(c.m.w.type_row_enabled);
    }
}

TEST(AllowanceType, VocationalBaseLoweredByTheTypeBase) {
    struct Row {
        const char* code;
        Date from;
        Decimal vocational;
    } rows[] = {
        {"06", Date(), 200000},           // 300 000 − 100 000
        {"05", Date(), 300000},           // not lowered
        {"10", ymd(2014, 1, 1), 200000},  // at the full rate
        {"10", ymd(2010, 1, 1), 300000},  // at the later rate: not lowered
        {"11", ymd(2010, 1, 1), 200000},  // lowered at either rate
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        Case c;
        c.emp.m13kedvtol = r.from;
        c.allowance_type(r.code);
        c.gross(300000).run();
        EXPECT_EQ(c.m.ber.amvalljar, r.vocational);
        expect_balanced(c);
    }
}

TEST(AllowanceType, UnknownCodeGivesNoAllowance) {
    Case c;
    c.allowance_type("99");
    EXPECT_EQ(c.m.ber.szakedvnev, "");
    EXPECT_FALSE(c.m.w.type_row_enabled);
    c.gross(300000).run();
    EXPECT_EQ(c.m.ber.rmkedv, Decimal(0));
}

TEST(AllowanceType, ShortNameFromTheTypeTable) {
    Case c;
    c.allowance_type("05");
    EXPECT_EQ(c.m.ber.szakedvnev, "Szakképzetlen");
}

// ---- the client's regimes ----

TEST(Regime, KivaPaysNoSocialContributionTax) {
    Case c;
    c.ctx.kivasx = true;
    c.emp.startkarp = true;
    c.emp.start1kat = ymd(2014, 12, 31);
    c.gross(300000).run();
    EXPECT_EQ(c.m.ber.atbnyj, Decimal(0));
    EXPECT_EQ(c.m.ber.tbnyj, Decimal(0));
    EXPECT_EQ(c.m.ber.astart1, Decimal(0));
    EXPECT_EQ(c.m.ber.szocado, Decimal(0));
    EXPECT_EQ(c.m.ber.amvalljar, Decimal(0));
    expect_balanced(c);
}

TEST(Regime, EvaVocationalBaseIsTwoMinimumWages) {
    Case c;
    c.ctx.evasx = true;
    c.gross(50000).run();
    EXPECT_EQ(c.m.ber.amvalljar, Decimal(203000));
    EXPECT_EQ(c.m.ber.mvalljar, Decimal(3045));
    expect_balanced(c);
}

// ---- employer's charges ----

TEST(Employer, HealthServiceContributionByDays) {
    Case c("2014", 4);  // 30 days
    c.st.euszolgj = true;
    c.gross(100000).run();
    EXPECT_EQ(c.m.ber.euszjn, Decimal(30));
    EXPECT_EQ(c.m.ber.euszj, c.rules.settings.euszjhavi);  // a full month: the monthly amount
    Case part("2014", 4);
    part.st.euszolgj = true;
    part.emp.belepdat = ymd(2014, 4, 11);
    part.m.ber.tappenzn = 5;
    part.gross(100000).run();
    EXPECT_EQ(part.m.ber.euszjn, Decimal(15));
    EXPECT_EQ(part.m.ber.euszj, part.rules.settings.euszjnapi * 15);
    part.type("euszjn", Value(Decimal(40)));
    EXPECT_EQ(part.m.ber.euszjn, Decimal(30));
    EXPECT_EQ(part.m.ber.euszj, part.rules.settings.euszjhavi);
    // An exit before the month leaves no day, not a negative count.
    Case gone("2014", 4);
    gone.st.euszolgj = true;
    gone.emp.kilepdat = ymd(2014, 2, 15);
    gone.gross(0).run();
    EXPECT_EQ(gone.m.ber.euszjn, Decimal(0));
    EXPECT_EQ(gone.m.ber.euszj, Decimal(0));
    expect_balanced(part);
}

TEST(Employer, PercentageHealthContributionKeepsTypedValuesWithoutItsFlag) {
    Case c;
    c.st.ehosz = true;
    c.gross(100000).run();
    EXPECT_EQ(c.m.ber.aeuhozz, Decimal(100000));
    EXPECT_EQ(c.m.ber.euhozz, Decimal(27000));
    Case d;
    d.gross(100000).run();
    d.type("aeuhozz", Value(Decimal(50000)));
    EXPECT_EQ(d.m.ber.euhozz, Decimal(0));  // typing the base computes nothing
    d.type("euhozz", Value(Decimal(999)));
    d.type("jov01", Value(Decimal(120000)));
    EXPECT_EQ(d.m.ber.aeuhozz, Decimal(50000));
    EXPECT_EQ(d.m.ber.euhozz, Decimal(999));
    EXPECT_EQ(d.m.w.mujaro, d.m.ber.szocado + d.m.ber.mvalljar + Decimal(999));
    expect_balanced(d);
}

TEST(Employer, KataAndEarlyRetirement) {
    Case c;
    c.st.kata2 = true;
    c.st.kkbjar = true;
    c.rules.settings.kkbjarsz = 13;
    c.gross(100000).run();
    EXPECT_EQ(c.m.ber.kata, c.rules.settings.katao2);
    EXPECT_EQ(c.m.ber.kkbjara, Decimal(100000));
    EXPECT_EQ(c.m.ber.kkbjar, Decimal(13000));
    expect_balanced(c);
}

}  // namespace
}  // namespace payroll_test
