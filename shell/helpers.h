#pragma once
// The small helpers every part of the program calls for the same jobs: numbers padded
// with zeros for codes and file names, amounts as text for the form program's import
// files, Hungarian month and day names, days in a month, digits-only text, a number in
// Hungarian words, version texts, URL encoding and the text between two delimiters.
// They keep no state, open no tables and show nothing. Texts are UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"

namespace vexo::shell {

// n (rounded to a whole number) in decimal digits, left-padded with zeros to `width`
// characters, at most 16 zeros added; `width` asterisks when n needs more room, and for
// a negative n, which is no code.
std::string strzero(const Decimal& n, int width);
// "" for 0, else n rounded half away from zero, with a minus sign when negative.
std::string estr(const Decimal& n);

// A date outside the bookkeeping year `ev`, refused: "Hibás dátum!" with the year's bounds.
std::string hibas_datum(int ev);

// Month names ("január") and three-letter names without accents ("jan"); "" outside 1-12.
std::string honap(int n);
std::string honaprov(int n);
// Days in the month; February has 29 days in every year divisible by 4. 0 outside 1-12.
int honaphossz(int month, int year);
// Day names, Sunday = 1 ("vasárnap"); "" outside 1-7.
std::string napok(int n);
// Name of the date's weekday; "" for the empty date.
std::string DayToText(Date d);
// Sundays among the days 1 to honaphossz(month, year) of the month.
int vasarnapperhonap(int month, int year);

// The digits of the text in their order.
std::string csakszam(std::string_view text);
// The trimmed text without double quotes, full stops, semicolons, commas and apostrophes.
std::string idezojel(std::string_view text);
// The n-th blank-separated word of the trimmed text, "" when there are fewer; n <= 0 gives
// the last word.
std::string szokereso(std::string_view text, int n);

// n in Hungarian words, one word ("egymilliókettőszázharmincnégyezerötszázhatvanhét",
// "mínusz tizenkettő", "nulla"); the magnitude must stay below a thousand million.
Result<std::string> BETUVEL(int64_t n);
// One group of 0-999 in words; "" for 0 and outside the range.
std::string BETUSEG(int g);

// A version text in the stored normal form: "3.71" -> "V03.71", "10.02" -> "V10.02".
std::string verkonvert(std::string_view version);
// Compares two version texts numerically, part by part ("V03.71" and "3.71" are equal,
// "3.71" is before "10.02", "22.10" before "22.10.1"); <0, 0 or >0. Every comparison of
// the program's, the master data's and a company-year folder's versions goes through it.
int verhasonlit(std::string_view a, std::string_view b);

// The message of a save of several tables that failed (table::write_back_all): "<mi> mentése
// nem sikerült", whether anything was written and why, each said once. A failure of the save's
// own journal (a full disk) is told by the tables the user saved (`tablak`, file names) and the
// cause, not by the journal's name.
std::string mentes_hiba(std::string_view mi, const Error& e, const std::vector<std::string>& tablak);

// Upper-case hexadecimal digits without leading zeros; "* error *" for a negative n.
std::string int2Hex(int64_t n);
// Percent-encoding of every byte below 33 or above 126 and of + % " , ' ` = & and blank.
std::string URLencode(std::string_view text);
// "+" to blank, then %XX with upper-case hex digits to that byte.
std::string URLdecode(std::string_view text);
// Windows-1250 bytes as UTF-8, every character of the code page.
std::string AnsiToUtf8(std::string_view cp1250);

// The text after the occurrence-th `begin` (from the start when `begin` is empty) up to
// the next `end`; when no `end` follows, the rest if `end` is empty or blanks, else "".
// An occurrence of 0 or less counts as 1.
std::string StringExtract(std::string_view text, std::string_view begin, std::string_view end,
                          int occurrence = 1);

// Text primitives the helpers share.
namespace text {
// Without leading and trailing blanks.
std::string trim(std::string_view s);
// ASCII letters in lower case (names of forms and variables).
std::string lower_ascii(std::string_view s);
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view s);
// A text taken from an outside file or service without its control characters (C0 with NUL,
// tab and line ends, DEL and C1): they are dropped, so no stored name carries one.
std::string vezerlo_nelkul(std::string_view utf8);
}  // namespace text

}  // namespace vexo::shell
