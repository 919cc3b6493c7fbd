/*
 * Checks how EU partner turnover is summed from cash book entries and written as import files for
 * the VAT summary forms of different years. Small fixtures supply partners, column codes, entries
 * and clients, so the expected rows can be worked out by hand. The summing tests push entries
 * through OnyilSzamolo, which first selects and then adds. The file tests feed ready-made rows
 * straight to onyil_fajl, so a failure there does not depend on the summing. Whole files are
 * compared with golden copies, while single rules are looked up in the generated text.
 */
#include "vat/afaonyil.h"
#include "platform/years/evtabla.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <tuple>

namespace vexo::vat {
namespace {

// The result is dereferenced without a check, so pass only real calendar dates.
Date nap(int y, int m, int d) { return *Date::from_ymd(y, m, d); }

// Binary mode keeps the \r\n line ends, which the byte comparison in golden() relies on. A file
// that cannot be opened gives an empty string, so an absent golden copy shows up as a difference
// from the bytes written.
std::string olvas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- Sheet codes ---------------------------------------------------------------------------

TEST(OnyilKodok, EverySheetOnItsTellingLines) {
    struct Eset {
        const char* rekord;
        int fajta, sor;
        SorKod kod;
    } esetek[] = {
        // From 2012: four regular sheets.
        {"afaonyil12", 1, 1, {1713, 1714, 1715}},   {"afaonyil12", 1, 2, {1725, 1726, 1727}},
        {"afaonyil12", 1, 12, {1845, 1846, 1847}},  {"afaonyil12", 1, 13, {1857, 1858, 1859}},
        {"afaonyil12", 1, 24, {1989, 1990, 1991}},  {"afaonyil12", 2, 1, {2059, 2060, 2061}},
        {"afaonyil12", 2, 24, {2335, 2336, 2337}},  {"afaonyil12", 3, 1, {2380, 2381, 2382}},
        {"afaonyil12", 3, 13, {2488, 2489, 2490}},  {"afaonyil12", 3, 24, {2587, 2588, 2589}},
        {"afaonyil12", 4, 1, {2629, 2630, 2631}},   {"afaonyil12", 4, 24, {2836, 2837, 2838}},
        // 2010-2011: sheet 01 from its table, 03 and 04 with the short step after line 12.
        {"afaonyil10", 1, 1, {19, 21, 378}},        {"afaonyil10", 1, 12, {54, 60, 389}},
        {"afaonyil10", 1, 13, {53, 61, 390}},       {"afaonyil10", 1, 24, {92, 97, 401}},
        {"afaonyil10", 2, 1, {9168, 9169, 9170}},   {"afaonyil10", 2, 12, {9223, 9224, 9225}},
        {"afaonyil10", 2, 13, {9228, 9229, 9230}},  {"afaonyil10", 2, 24, {9283, 9284, 9285}},
        {"afaonyil10", 3, 1, {9494, 9495, 9496}},   {"afaonyil10", 3, 12, {9615, 9616, 9617}},
        {"afaonyil10", 3, 13, {9625, 9626, 9627}},  {"afaonyil10", 3, 24, {9746, 9747, 9748}},
        {"afaonyil10", 4, 1, {10080, 10081, 10082}}, {"afaonyil10", 4, 12, {10168, 10169, 10170}},
        {"afaonyil10", 4, 13, {10175, 10176, 10177}}, {"afaonyil10", 4, 24, {10263, 10264, 10265}},
        // 2009: the first two sheets of 2010.
        {"afaonyil09", 1, 13, {53, 61, 390}},       {"afaonyil09", 2, 24, {9283, 9284, 9285}},
        // 2008: sheet 02's amount leaves the rule from line 10.
        {"afaonyil08", 1, 1, {19, 21, 378}},        {"afaonyil08", 1, 24, {92, 97, 401}},
        {"afaonyil08", 2, 1, {765, 766, 767}},      {"afaonyil08", 2, 2, {773, 774, 775}},
        {"afaonyil08", 2, 9, {829, 830, 831}},      {"afaonyil08", 2, 10, {837, 838, 403}},
        {"afaonyil08", 2, 11, {845, 846, 404}},     {"afaonyil08", 2, 12, {853, 854, 405}},
        {"afaonyil08", 2, 13, {861, 862, 406}},     {"afaonyil08", 2, 24, {949, 950, 417}},
        // Before 2008: sheet 01's codes, the amount 377 + l (0760) or 393 + l (0761).
        {"afaonyil", 1, 1, {19, 21, 378}},          {"afaonyil", 1, 12, {54, 60, 389}},
        {"afaonyil", 1, 13, {53, 61, 390}},         {"afaonyil", 1, 24, {92, 97, 401}},
        {"afaonyil", 2, 1, {19, 21, 394}},          {"afaonyil", 2, 12, {54, 60, 405}},
        {"afaonyil", 2, 13, {53, 61, 406}},         {"afaonyil", 2, 24, {92, 97, 417}},
    };
    for (const Eset& e : esetek) {
        const OnyilRekord* r = onyil_rekord(e.rekord);
        // ASSERT rather than EXPECT, because the next line dereferences r.
        ASSERT_NE(r, nullptr) << e.rekord;
        EXPECT_EQ(onyil_sorkod(*r, e.fajta, e.sor), e.kod) << e.rekord << " kind " << e.fajta << " line " << e.sor;
    }
    // The 25th row of a kind: page 2, line 1.
    EXPECT_EQ(shell::laphely(25, 24).oldal, 2);
    // Positions count from 1 and a full page does not open the next one: with 24 lines a page, row
    // 24 is still on page 1 and row 25 is the first on page 2.
    EXPECT_EQ(shell::laphely(25, 24).pozicio, 1);
    EXPECT_EQ(shell::laphely(24, 24).oldal, 1);
}

TEST(OnyilKodok, FormCodeAndRecordByYear) {
    // One record serves several years, so the form code needs the year as well as the record:
    // afaonyil12 gives 12A60 for 2012 and 23A60 for 2023. The direction shows in the code only
    // before 2008, as 0760 for 1 and 0761 for 2.
    struct Eset {
        const char* kev;
        const char* nev;
        int irany;
        const char* kod;
    } esetek[] = {{"2012", "afaonyil12", 1, "12A60"}, {"2014", "afaonyil12", 1, "14A60"}, {"2020", "afaonyil12", 1, "20A60"},
                  {"2023", "afaonyil12", 1, "23A60"}, {"2011", "afaonyil10", 1, "11A60"}, {"2010", "afaonyil10", 1, "10A60"},
                  {"2009", "afaonyil09", 1, "09A60"}, {"2008", "afaonyil08", 1, "08A60"}, {"2007", "afaonyil", 1, "0760"},
                  {"2005", "afaonyil", 2, "0761"},    {"2003", "afaonyil", 1, "0760"}};
    for (const Eset& e : esetek) {
        const OnyilRekord& r = onyil_rekord_ev(years::evszam(e.kev));
        EXPECT_STREQ(r.nev, e.nev) << e.kev;
        EXPECT_EQ(onyil_kod(r, years::evszam(e.kev), e.irany), e.kod) << e.kev;
    }
    // Lookup by name is exact and returns null for an unknown name. The year 2011 has no record of
    // its own and is served by afaonyil10 through onyil_rekord_ev.
    EXPECT_EQ(onyil_rekord("afaonyil11"), nullptr);
    // The client code loses its outer blanks and the date is written as year, month, day without
    // separators. The next case shows that before 2008 the middle part is not the form code:
    // direction 2 gives ossznyil61, not 0761.
    EXPECT_EQ(onyil_fajlnev(onyil_rekord_ev(2014), 2014, 1, " ABCD ", nap(2014, 2, 3)), "ABCD_14A60_20140203");
    EXPECT_EQ(onyil_fajlnev(onyil_rekord_ev(2007), 2007, 2, "ABCD", nap(2007, 2, 3)), "ABCD_ossznyil61_20070203");
}

// ---- Summing -------------------------------------------------------------------------------

// Partners: 1 and 2 share an EU VAT number, 3 is not marked, 4 has no EU VAT number.
std::map<int64_t, OnyilPartner> partnerek() {
    // Keyed by partner code; the values are the EU flag, EU VAT number, country and name. Partner
    // 5's name is longer than the 30 characters a row keeps. The expected rows end at "osztrák",
    // which is 30 characters but 33 bytes in UTF-8, so the cut has to count characters.
    return {{1, {true, "DE123456789", "DE", "Erste GmbH"}},
            {2, {true, "DE123456789", "AT", "Zweite GmbH"}},
            {3, {false, "FR11111111111", "FR", "Jelöletlen SA"}},
            {4, {true, "", "SK", "Szám nélküli s.r.o."}},
            {5, {true, "AT00000000", "AT", "Egy nagyon hosszú nevű osztrák partner GmbH"}}};
}

// Column codes: goods, services, both, neither.
std::map<std::string, OnyilRovat> rovatok() {
    return {{"1100", {true, false}}, {"1200", {false, true}}, {"1300", {true, true}}, {"1400", {false, false}}};
}

// Builds an entry from pairs of column code and net amount. The net total is summed from the same
// pairs, so the modes that take whole entries and the mode that takes lines work from consistent
// amounts. The VAT total is set on its own and is 0 unless given, which is what OnyilMod::NullaAfa
// selects on.
cashbook::Bejegyzes bej(bool bevet, Date afaesed, int64_t cegkod, std::vector<std::pair<const char*, int>> sorok,
                        int afa = 0) {
    cashbook::Bejegyzes b;
    b.bevet = bevet;
    b.afaesed = afaesed;
    b.cegkod = cegkod;
    for (size_t i = 0; i < sorok.size(); ++i) {
        b.sorok[i].rovat = sorok[i].first;
        b.sorok[i].netto = Decimal(sorok[i].second);
        b.nettossz = b.nettossz + Decimal(sorok[i].second);
    }
    b.afaossz = Decimal(afa);
    return b;
}

// Runs entries through the summing in the order given, adding only those valaszt accepts. The
// order matters where rows are listed as found and where partners share a VAT number. The bevet
// argument narrows the result only in OnyilMod::Irany; the other modes take income and expense
// together, which is why the expense cases below pass with the default true.
std::vector<OnyilSor> osszegez(OnyilMod mod, const std::vector<cashbook::Bejegyzes>& bk, bool bevet = true,
                               Date tol = nap(2014, 1, 1), Date ig = nap(2014, 1, 31)) {
    OnyilSzamolo s(mod, partnerek(), rovatok(), bevet);
    for (const auto& b : bk)
        if (s.valaszt(b, tol, ig)) s.hozzaad(b);
    return s.sorok();
}

// Expected kinds are 1 for goods income, 2 for goods expense, 3 for services income and 4 for
// services expense. A row holds country, EU VAT number, name, count, amount and kind. The count
// here is of lines, not entries: one entry with 100 on 1100 and 200 on 1300 gives a single row
// with count 2 and amount 300. Rows are keyed by VAT number and kind, so its 40 on 1200 goes to a
// separate row of kind 3.
TEST(OnyilOsszegzes, LinesIntoFourKindsByFlags) {
    Date be = nap(2014, 1, 15);
    struct Eset {
        const char* mi;
        std::vector<cashbook::Bejegyzes> bk;
        std::vector<OnyilSor> sorok;
    } esetek[] = {
        {"goods income", {bej(true, be, 1, {{"1100", 1000}})}, {{"DE", "DE123456789", "Erste GmbH", 1, Decimal(1000), 1}}},
        {"services expense", {bej(false, be, 1, {{"1200", 700}})}, {{"DE", "DE123456789", "Erste GmbH", 1, Decimal(700), 4}}},
        {"both flags count as goods", {bej(false, be, 1, {{"1300", 50}})}, {{"DE", "DE123456789", "Erste GmbH", 1, Decimal(50), 2}}},
        {"a code with neither flag, an unknown code, an empty code",
         {bej(true, be, 1, {{"1400", 10}, {"9999", 20}, {"", 30}})},
         {}},
        {"codes compared without blanks", {bej(true, be, 1, {{" 1100 ", 5}})}, {{"DE", "DE123456789", "Erste GmbH", 1, Decimal(5), 1}}},
        {"two lines of one kind into one row",
         {bej(true, be, 1, {{"1100", 100}, {"1300", 200}, {"1200", 40}})},
         {{"DE", "DE123456789", "Erste GmbH", 2, Decimal(300), 1}, {"DE", "DE123456789", "Erste GmbH", 1, Decimal(40), 3}}},
        {"a shared EU VAT number keeps the first partner's name and country",
         {bej(true, be, 2, {{"1100", 100}}), bej(true, be, 1, {{"1100", 200}})},
         {{"AT", "DE123456789", "Zweite GmbH", 2, Decimal(300), 1}}},
        {"the flag off adds nothing", {bej(true, be, 3, {{"1100", 100}})}, {}},
        {"no such partner, no partner", {bej(true, be, 99, {{"1100", 100}}), bej(true, be, 0, {{"1100", 100}})}, {}},
        {"without an EU VAT number under an empty one", {bej(true, be, 4, {{"1100", 100}})}, {{"SK", "", "Szám nélküli s.r.o.", 1, Decimal(100), 1}}},
        {"a credit note brings the row to zero and the row stays",
         {bej(true, be, 1, {{"1100", 100}}), bej(true, be, 1, {{"1100", -100}})},
         {{"DE", "DE123456789", "Erste GmbH", 2, Decimal(0), 1}}},
        {"VAT due date a day outside, either side",
         {bej(true, nap(2014, 2, 1), 1, {{"1100", 100}}), bej(true, nap(2013, 12, 31), 1, {{"1100", 100}}),
          bej(true, Date(), 1, {{"1100", 100}})},
         {}},
        {"both bounds included", {bej(true, nap(2014, 1, 1), 1, {{"1100", 1}}), bej(true, nap(2014, 1, 31), 1, {{"1100", 2}})},
         {{"DE", "DE123456789", "Erste GmbH", 2, Decimal(3), 1}}},
        {"VAT on the entry does not matter here", {bej(true, be, 1, {{"1100", 100}}, 27)}, {{"DE", "DE123456789", "Erste GmbH", 1, Decimal(100), 1}}},
        {"rows by kind, then EU VAT number",
         {bej(false, be, 5, {{"1200", 1}}), bej(true, be, 5, {{"1100", 2}}), bej(true, be, 1, {{"1100", 3}}), bej(true, be, 4, {{"1100", 4}})},
         {{"SK", "", "Szám nélküli s.r.o.", 1, Decimal(4), 1},
          {"AT", "AT00000000", "Egy nagyon hosszú nevű osztrák", 1, Decimal(2), 1},
          {"DE", "DE123456789", "Erste GmbH", 1, Decimal(3), 1},
          {"AT", "AT00000000", "Egy nagyon hosszú nevű osztrák", 1, Decimal(1), 4}}},
    };
    for (const Eset& e : esetek) EXPECT_EQ(osszegez(OnyilMod::Sorok, e.bk), e.sorok) << e.mi;
}

TEST(OnyilOsszegzes, AnEntryWithoutAVatDueDateIsInNoPeriod) {
    // An empty date box leaves a bound open, yet an entry without a VAT due date never lies
    // between two dates, in any mode.
    std::vector<cashbook::Bejegyzes> bk = {bej(true, Date(), 1, {{"1100", 100}}), bej(true, nap(2014, 1, 10), 1, {{"1100", 5}})};
    // The bounds are not symmetrical. An empty lower date lets the 10 January entry through, so 5
    // is expected, but an empty upper date selects nothing, not even that dated entry. With both
    // empty, the undated entry equals both bounds and must still be left out.
    for (OnyilMod mod : {OnyilMod::Sorok, OnyilMod::NullaAfa, OnyilMod::Irany})
        for (auto [tol, ig, vart] : {std::tuple{Date(), nap(2014, 1, 31), 5}, std::tuple{Date(), Date(), 0},
                                     std::tuple{nap(2014, 1, 1), Date(), 0}}) {
            Decimal ossz;
            for (auto& x : osszegez(mod, bk, true, tol, ig)) ossz = ossz + x.osszeg;
            EXPECT_EQ(ossz, Decimal(vart)) << int(mod) << " " << tol.dtos() << "-" << ig.dtos();
        }
}

// These modes count entries, not lines: the first entry's 300 and 200 become one row with count 1
// and amount 500. Rows stay in the order their partner was first met, so the AT row of kind 2
// precedes the DE row of kind 1, unlike the sorted rows of OnyilMod::Sorok.
TEST(OnyilOsszegzes, WholeEntriesOfZeroVatOrOfADirection) {
    Date be = nap(2014, 1, 15);
    // An invoice read after the cash book: its new partner's row comes last, in the order found.
    std::vector<cashbook::Bejegyzes> bk = {bej(false, be, 5, {{"1400", 300}, {"", 200}}), bej(true, be, 1, {{"", 1000}}),
                                          bej(true, be, 2, {{"1100", -400}}), bej(true, be, 1, {{"", 999}}, 250),
                                          bej(true, be, 3, {{"", 5}}), bej(true, be, 4, {{"", 7}})};
    // Partners 1 and 2 share a row through their VAT number: 1000 - 400 = 600 from two entries.
    // The 999 entry is left out for its VAT of 250, and partner 3 for its flag.
    EXPECT_EQ(osszegez(OnyilMod::NullaAfa, bk),
              (std::vector<OnyilSor>{{"AT", "AT00000000", "Egy nagyon hosszú nevű osztrák", 1, Decimal(500), 2},
                                     {"DE", "DE123456789", "Erste GmbH", 2, Decimal(600), 1},
                                     {"SK", "", "Szám nélküli s.r.o.", 1, Decimal(7), 1}}))
        << "VAT not 0 left out, codes not read, kind by income";
    // The 999 entry now counts too, giving 1000 - 400 + 999 = 1599 from three entries. The kind is
    // 0 because this mode does not split rows by kind.
    EXPECT_EQ(osszegez(OnyilMod::Irany, bk, true),
              (std::vector<OnyilSor>{{"DE", "DE123456789", "Erste GmbH", 3, Decimal(1599), 0},
                                     {"SK", "", "Szám nélküli s.r.o.", 1, Decimal(7), 0}}))
        << "supplies: every income entry, whatever its VAT";
    EXPECT_EQ(osszegez(OnyilMod::Irany, bk, false),
              (std::vector<OnyilSor>{{"AT", "AT00000000", "Egy nagyon hosszú nevű osztrák", 1, Decimal(500), 0}}))
        << "acquisitions: the expense entry only";
}

// ---- The import files ------------------------------------------------------------------------

OnyilUgyfel ceg() {
    // A company: the three separate name parts stay unset, unlike in szemely(). The ampersand and
    // the accented letters put the text encoding of the golden files to the test.
    OnyilUgyfel u;
    u.nev = "Kiss & Társa Kft.";
    u.kadoszam = "HU12345678";
    u.adoazon = "12345678-2-42";
    u.irsz = "7621";
    u.varos = "Pécs";
    u.cim_ktnev = "Király";
    u.ktjelleg = "utca";
    u.cim_hsz = "12";
    u.cim_ep = "B";
    u.cim_lh = "2";
    u.cim_em = "3";
    u.cim_ajto = "4";
    u.telefon = "+36 (72) 123-456";
    u.kapcsolat = "Kiss Ödön";
    return u;
}

OnyilUgyfel szemely() {
    // Keeps the company's address and tax numbers, so a person's file differs from a company's
    // only through the name fields.
    OnyilUgyfel u = ceg();
    u.nev = "dr. Nagy Éva e.v.";
    u.nev_t = "dr.";
    u.nev_v = "Nagy";
    u.nev_k = "Éva";
    return u;
}

// 25 rows of the second kind (over a page boundary) and one row of each other kind, with the
// amounts 499, 500 and -1500; kinds 1 and 2 only for the two-kind forms, no kind before 2008.
std::vector<OnyilSor> sorok(int fajtak) {
    std::vector<OnyilSor> r;
    // Maps a kind to 0 for the forms that have no kinds, so all 28 rows then share one sheet and
    // still run on to a second page.
    auto f = [&](int k) { return fajtak == 0 ? 0 : k; };
    // Amounts go into the file in thousands (1000 is written as 1 in ValuesNeverAddALine), so 499
    // and 500 lie on either side of the rounding limit and -1500 is a negative half.
    r.push_back({"AT", "ATU1", "Egy", 1, Decimal(499), f(1)});
    for (int i = 1; i <= 25; ++i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        r.push_back({"DE", "DE1000000" + n, "Partner " + n, 1, Decimal(1234567 * i), f(2)});
    }
    if (fajtak == 4) {
        r.push_back({"FR", "FR9", "Trois", 2, Decimal(500), 3});
        r.push_back({"IT", "IT8", "Quattro", 1, Decimal(-1500), 4});
    } else {
        // With two kinds this row of kind 1 comes after the rows of kind 2, so the input is not
        // grouped by kind.
        r.push_back({"FR", "FR9", "Trois", 2, Decimal(500), f(1)});
        r.push_back({"IT", "IT8", "Quattro", 1, Decimal(-1500), f(2)});
    }
    return r;
}

// The golden copies are read from the source tree, so LEDVORA_SOURCE_DIR must expand to a string
// with its root.
std::string golden_path(const std::string& name) { return std::string(LEDVORA_SOURCE_DIR) + "/vat/tests/golden/" + name; }

// The file written to disk byte for byte against its golden copy (the bytes written go to
// /tmp/<name> when they differ, to compare).
void golden(const shell::ImpFajl& f, const std::string& name) {
    QTemporaryDir dir;
    std::string path = dir.filePath("x.imp").toStdString();
    // A failed ASSERT leaves only this helper, so the calling loop goes on to the next form. The
    // file must be read back while dir is alive, since QTemporaryDir deletes its contents when
    // destroyed.
    ASSERT_TRUE(f.ment(path).ok());
    std::string irt = olvas(path);
    std::string vart = olvas(golden_path(name));
    // The temporary stream is closed at the end of this statement, so the copy is complete before
    // the comparison reports the difference.
    if (irt != vart) std::ofstream("/tmp/" + name, std::ios::binary) << irt;
    EXPECT_EQ(irt, vart) << name;
}

TEST(OnyilFajl, GoldenFilesOfEveryGeneration) {
    // The same 2014 quarter is used for every form year; the record and the form code follow kev,
    // not these dates.
    Date tol = nap(2014, 1, 1), ig = nap(2014, 3, 31), ma = nap(2014, 4, 10);
    struct Eset {
        const char* kev;
        int irany;
        OnyilUgyfel u;
        // Must suit the form: 4 kinds from 2010, 2 for 2008 and 2009, 0 before 2008.
        int fajtak;
        const char* golden;
    } esetek[] = {
        {"2014", 1, ceg(), 4, "14A60.imp"},      {"2020", 1, szemely(), 4, "20A60.imp"},
        {"2011", 1, szemely(), 4, "11A60.imp"},  {"2010", 1, ceg(), 4, "10A60.imp"},
        {"2009", 1, ceg(), 2, "09A60.imp"},      {"2008", 1, ceg(), 2, "08A60.imp"},
        {"2007", 1, ceg(), 0, "0760.imp"},       {"2005", 2, ceg(), 0, "0761.imp"},
    };
    for (const Eset& e : esetek) golden(onyil_fajl(onyil_rekord_ev(years::evszam(e.kev)), years::evszam(e.kev), e.irany, e.u, sorok(e.fajtak), tol, ig, ma), e.golden);
}

TEST(OnyilFajl, EmptyTableAndMissingClient) {
    // Reversed dates select nothing: the header with one page a sheet and the main sheet.
    Date tol = nap(2014, 3, 31), ig = nap(2014, 1, 1);
    golden(onyil_fajl(onyil_rekord_ev(2014), 2014, 1, OnyilUgyfel{}, {}, tol, ig, nap(2014, 4, 10)), "14A60_ures.imp");
    struct Eset {
        const char* kev;
        int irany;
        // The closing \r pins the whole number, so a longer one starting with the same digits does
        // not match.
        const char* sorok;
    } esetek[] = {{"2014", 1, "$sorok_száma=110\r"}, {"2010", 1, "$sorok_száma=100\r"}, {"2011", 1, "$sorok_száma=110\r"},
                  {"2009", 1, "$sorok_száma=40\r"},  {"2008", 1, "$sorok_száma=23\r"},  {"2007", 2, "$sorok_száma=22\r"}};
    for (const Eset& e : esetek) {
        std::string t = onyil_fajl(onyil_rekord_ev(years::evszam(e.kev)), years::evszam(e.kev), e.irany, OnyilUgyfel{}, {}, tol, ig, nap(2014, 4, 10)).szovegkent();
        EXPECT_NE(t.find(e.sorok), std::string::npos) << e.kev;
        EXPECT_EQ(t.find("["), std::string::npos) << e.kev << ": no sheet line";
        // The comma belongs to the search: without it the line count of 22 expected for 2007 would
        // match as well.
        EXPECT_EQ(t.find(",2\r"), std::string::npos) << e.kev << ": one page a sheet";
    }
}

// Carriage returns and line feeds are dropped from values, not replaced by a blank:
// "Kiss\r\nTársa" becomes "KissTársa" and "DE1\n2" becomes "DE12". A line ends in \r\n in this
// format, so a break left inside a value would split its line in two. Both client data and row
// data are covered.
TEST(OnyilFajl, ValuesNeverAddALine) {
    OnyilUgyfel u = ceg();
    u.nev = "Kiss\r\nTársa";
    u.varos = "Pé\ncs";
    std::vector<OnyilSor> s = {{"D\rE", "DE1\n2", "x", 1, Decimal(1000), 1}};
    std::string t = onyil_fajl(onyil_rekord_ev(2014), 2014, 1, u, s, nap(2014, 1, 1), nap(2014, 1, 31), nap(2014, 2, 1)).szovegkent();
    EXPECT_NE(t.find("$info=KissTársa - 14A60-as bevallás\r"), std::string::npos);
    EXPECT_NE(t.find("23819=Pécs\r"), std::string::npos);
    EXPECT_NE(t.find("1713[1]=DE\r\n1714[1]=DE12\r\n1715[1]=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vexo::vat
