// The conversions between the services' texts and ours.
#include <gtest/gtest.h>

#include "online/ansi.h"

using namespace vexo;
using namespace vexo::online;

namespace {

TEST(Ansi, Base64OfTheWindowsCodePageBytes) {
    EXPECT_EQ(ToBase64("Jóáűó"), "SvPh+/M=");
    EXPECT_EQ(ToBase64("Kovács"), "S2924WNz");
    EXPECT_EQ(ToBase64(""), "");
    EXPECT_EQ(ToBase64("Жук"), "");  // a letter the code page lacks: the encoding fails
}

TEST(Ansi, Utf8ReadStrictly) {
    EXPECT_EQ(Utf8ToAnsi("\xEF\xBB\xBF" "Őr;Жук"), std::optional<std::string>("Őr;???"));
    EXPECT_EQ(Utf8ToAnsi("\xC3\x28"), std::nullopt);
    EXPECT_EQ(Utf8ToAnsi("\xF5r"), std::nullopt);  // Windows-1250 bytes are no UTF-8
}

TEST(Ansi, EscapesAndColumnTexts) {
    EXPECT_EQ(EUtf8ToAnsi("Kov\\u00e1cs \\u0151r \\u0416 \\u00g1 \\u12"), "Kovács őr ? \\u00g1 \\u12");
    EXPECT_EQ(fit_text("Árvíztűrő tükörfúrógép", 9), "Árvíztűrő");
    EXPECT_EQ(fit_text("Жук", 2), "??");
}

}  // namespace
