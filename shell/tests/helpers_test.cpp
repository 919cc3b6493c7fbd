#include "shell/helpers.h"
#include "shell/cimsor.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/core/syserror.h"

using namespace vexo;
using namespace vexo::shell;

namespace {
Decimal dec(const char* s) { return *Decimal::parse(s); }
}  // namespace

TEST(Helpers, StrzeroAndEstr) {
    struct { const char* n; int width; const char* want; } zero[] = {
        {"7", 2, "07"}, {"2014", 4, "2014"}, {"123", 2, "**"}, {"0", 3, "000"},
        {"2.5", 2, "03"}, {"-1", 3, "***"}, {"5", 0, ""},
        {"5", 20, "00000000000000005"},  // no more than 16 zeros
    };
    for (auto& c : zero) EXPECT_EQ(strzero(dec(c.n), c.width), c.want) << c.n << " " << c.width;

    struct { const char* n; const char* want; } e[] = {
        {"0", ""}, {"0.00", ""}, {"-1500", "-1500"}, {"2.5", "3"}, {"-2.5", "-3"},
        {"0.4", "0"}, {"-0.4", "0"}, {"12345678901234", "12345678901234"},
    };
    for (auto& c : e) EXPECT_EQ(estr(dec(c.n)), c.want) << c.n;
}

// A booking date outside the year is refused naming the year's first and last day.
TEST(Helpers, ADateOutsideTheYearNamesItsBounds) {
    EXPECT_EQ(hibas_datum(2014), "Hibás dátum! A könyvelési év 2014.01.01-től 2014.12.31-ig tart.");
}

TEST(Helpers, MonthAndDayNames) {
    const char* names[] = {"január", "február", "március", "április", "május", "június",
                           "július", "augusztus", "szeptember", "október", "november", "december"};
    const char* shorts[] = {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sze", "okt", "nov", "dec"};
    int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(honap(m), names[m - 1]);
        EXPECT_EQ(honaprov(m), shorts[m - 1]);
        EXPECT_EQ(honaphossz(m, 2013), days[m - 1]);
    }
    EXPECT_EQ(honaphossz(2, 2012), 29);
    EXPECT_EQ(honaphossz(2, 2100), 29);  // no century exception
    EXPECT_EQ(honap(0), "");
    EXPECT_EQ(honaprov(13), "");
    EXPECT_EQ(honaphossz(13, 2014), 0);

    const char* day[] = {"vasárnap", "hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat"};
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(napok(d), day[d - 1]);
    EXPECT_EQ(napok(8), "");
    EXPECT_EQ(DayToText(*Date::from_ymd(2014, 3, 31)), "hétfő");
    EXPECT_EQ(DayToText(Date()), "");

    EXPECT_EQ(vasarnapperhonap(3, 2014), 5);  // 2, 9, 16, 23, 30
    EXPECT_EQ(vasarnapperhonap(2, 2014), 4);
    EXPECT_EQ(vasarnapperhonap(2, 2100), 4);  // the 29th counts in length but is no date
    EXPECT_EQ(vasarnapperhonap(0, 2014), 0);
}

TEST(Helpers, DigitsQuotesAndWords) {
    EXPECT_EQ(csakszam("12345678-1-42"), "12345678142");
    EXPECT_EQ(csakszam("  06 1 234-5678"), "0612345678");
    EXPECT_EQ(csakszam("nincs"), "");
    EXPECT_EQ(idezojel("  \"Kiss, J.\"; 'Bt' "), "Kiss J Bt");

    const char* name = "Kiss  Anna Mária";
    EXPECT_EQ(szokereso(name, 1), "Kiss");
    EXPECT_EQ(szokereso(name, 2), "Anna");
    EXPECT_EQ(szokereso(name, 3), "Mária");
    EXPECT_EQ(szokereso(name, 4), "");
    EXPECT_EQ(szokereso(name, 0), "Mária");
    EXPECT_EQ(szokereso("  Kiss  ", 1), "Kiss");
    EXPECT_EQ(szokereso("", 1), "");
}

TEST(Helpers, NumbersInWords) {
    struct { int64_t n; const char* want; } c[] = {
        {0, "nulla"}, {1, "egy"}, {2, "kettő"}, {10, "tíz"}, {15, "tizenöt"}, {20, "húsz"},
        {21, "huszonegy"}, {99, "kilencvenkilenc"}, {100, "egyszáz"}, {200, "kettőszáz"},
        {1000, "egyezer"}, {2000, "kettőezer"}, {1001, "egyezeregy"}, {-12, "mínusz tizenkettő"},
        {2000000, "kettőmillió"}, {1234567, "egymilliókettőszázharmincnégyezerötszázhatvanhét"},
        {999999999, "kilencszázkilencvenkilencmilliókilencszázkilencvenkilencezerkilencszázkilencvenkilenc"},
    };
    for (auto& x : c) EXPECT_EQ(BETUVEL(x.n).value_or("?"), x.want) << x.n;
    EXPECT_FALSE(BETUVEL(1000000000).ok());
    EXPECT_FALSE(BETUVEL(-1000000000).ok());
    EXPECT_EQ(BETUSEG(0), "");
    EXPECT_EQ(BETUSEG(310), "háromszáztíz");
    EXPECT_EQ(BETUSEG(1000), "");
}

TEST(Helpers, Versions) {
    struct { const char* v; const char* want; } norm[] = {
        {"3.71", "V03.71"}, {"10.02", "V10.02"}, {"V03.71", "V03.71"}, {"1.00", "V01.00"},
        {" 3.71 ", "V03.71"}, {"22.10.0.1", "V022.1"},  // a long text keeps only four characters
    };
    for (auto& c : norm) EXPECT_EQ(verkonvert(c.v), c.want) << c.v;

    struct { const char* a; const char* b; int want; } cmp[] = {
        {"3.71", "10.02", -1}, {"V03.71", "3.71", 0}, {"V22.10", "V10.02", 1}, {"22.10", "22.10.1", -1},
        {"22.10", "22.10.0", 0}, {"V01.00", "1.00", 0}, {"", "1.00", -1},
        // as text "10.2" normalises to V010.2 and would sort before V09.99
        {"10.2", "9.99", 1}, {"V100.01", "V99.99", 1},
    };
    for (auto& c : cmp) {
        EXPECT_EQ(verhasonlit(c.a, c.b), c.want) << c.a << " " << c.b;
        EXPECT_EQ(verhasonlit(c.b, c.a), -c.want) << c.b << " " << c.a;
    }
}

TEST(Helpers, HexAndUrlEncoding) {
    EXPECT_EQ(int2Hex(16), "10");
    EXPECT_EQ(int2Hex(1), "1");
    EXPECT_EQ(int2Hex(255), "FF");
    EXPECT_EQ(int2Hex(0), "0");
    EXPECT_EQ(int2Hex(-1), "* error *");

    EXPECT_EQ(URLencode(" "), "%20");
    EXPECT_EQ(URLencode("\x10"), "%10");
    EXPECT_EQ(URLencode("+%\",'`=&"), "%2B%25%22%2C%27%60%3D%26");
    EXPECT_EQ(URLencode("https://x.hu/a?b#c"), "https://x.hu/a?b#c");
    EXPECT_EQ(URLencode("Á"), "%C3%81");  // UTF-8 bytes

    EXPECT_EQ(URLdecode("a%2Fb+c"), "a/b c");
    EXPECT_EQ(URLdecode("%2f"), "%2f");
    EXPECT_EQ(URLdecode("%2B%"), "+%");
    EXPECT_EQ(URLdecode("%4"), "%4");
    EXPECT_EQ(URLdecode(URLencode("Kiss & Tsa = 100%")), "Kiss & Tsa = 100%");
}

TEST(Helpers, AnsiToUtf8ConvertsTheWholeCodePage) {
    // öÖüÜóÓőŐúÚéÉáÁűŰíÍäÄß in Windows-1250, then š, Ł and the euro sign beyond those letters.
    std::string ansi = "\xF6\xD6\xFC\xDC\xF3\xD3\xF5\xD5\xFA\xDA\xE9\xC9\xE1\xC1\xFB\xDB\xED\xCD\xE4\xC4\xDF"
                       "\x9A\xA3\x80 abc";
    EXPECT_EQ(AnsiToUtf8(ansi), "öÖüÜóÓőŐúÚéÉáÁűŰíÍäÄßšŁ€ abc");
}

TEST(Helpers, StringExtract) {
    const char* t = ";12;A;;3;;";
    struct { int occ; const char* want; } c[] = {{1, "12"}, {0, "12"}, {2, "A"}, {3, ""}, {4, "3"}, {7, ""}};
    for (auto& x : c) EXPECT_EQ(StringExtract(t, ";", ";", x.occ), x.want) << x.occ;
    EXPECT_EQ(StringExtract("Kiss Anna", "", " "), "Kiss");
    EXPECT_EQ(StringExtract("Kiss Anna", " ", " "), "Anna");  // no blank after: to the end
    EXPECT_EQ(StringExtract("Kiss Anna", " ", ";"), "");      // no ";" after: nothing
    EXPECT_EQ(StringExtract("Kiss Anna", " ", ""), "Anna");
    EXPECT_EQ(StringExtract("Kiss Anna", "x", " "), "");
    EXPECT_EQ(StringExtract("<a><b>", "<", ">", 2), "b");
}

// An address line leaves out the separators of the parts it lacks: no trailing comma without a
// street, no leading blank without a postcode.
TEST(Helpers, AnAddressLineWithoutTheSeparatorsOfMissingParts) {
    struct {
        const char *irsz, *varos, *cim, *sor;
    } const esetek[] = {{"1051", "Budapest", "Minta utca 1.", "1051 Budapest, Minta utca 1."},
                        {"1051 ", "Budapest   ", "", "1051 Budapest"},
                        {"", "Budapest", "Minta utca 1.", "Budapest, Minta utca 1."},
                        {"", "", "Minta utca 1.", "Minta utca 1."},
                        {"", "", "", ""}};
    for (const auto& e : esetek) EXPECT_EQ(cim_sor(e.irsz, e.varos, e.cim), e.sor) << e.sor;
}

// A save of several tables that failed: nothing written said once, the unit's journal told as
// the user's tables with the cause, a table's own error kept, a save left half-way not said to
// have written nothing.
TEST(Helpers, TheMessageOfAFailedSaveOfSeveralTables) {
    const std::vector<std::string> tablak = {"berjov.dbf", "ber10.dbf"};
    EXPECT_EQ(mentes_hiba("A hónap", Error(ErrorKind::Io, "A mentés naplója nem írható: megtelt a lemez (semmi sem íródott ki)", ENOSPC),
                          tablak),
              "A hónap mentése nem sikerült, semmi sem íródott ki: a(z) berjov.dbf, ber10.dbf táblák nem írhatók: " +
                  errno_phrase(ENOSPC));
    EXPECT_EQ(mentes_hiba("A hónap", Error(ErrorKind::Io, "A(z) BER10.DBF tábla nem írható: megtelt a lemez", ENOSPC), tablak),
              "A hónap mentése nem sikerült, semmi sem íródott ki: A(z) BER10.DBF tábla nem írható: megtelt a lemez");
    EXPECT_EQ(mentes_hiba("A hozott bér", Error(ErrorKind::Conflict, "Más felhasználó közben módosította"), {"ber10.dbf"}),
              "A hozott bér mentése nem sikerült, semmi sem íródott ki: Más felhasználó közben módosította");
    const std::string felbe = "A(z) ber10.dbf tábla nem írható: megtelt a lemez. A mentés félbemaradt; a program a táblák "
                              "következő megnyitásakor visszaállítja a korábbi állapotot.";
    EXPECT_EQ(mentes_hiba("A hónap", Error(ErrorKind::Io, felbe, ENOSPC), tablak), "A hónap mentése nem sikerült: " + felbe);
}
