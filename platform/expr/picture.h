#pragma once
// Values as text: STR's right-aligned numbers, TRANSFORM's pictures, and the plain text
// of any value: the evaluator's, the report writer's and the text boxes' one formatter.

#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/core/value.h"

namespace vexo::expr {

// STR(n, width, decimals): rounded half away from zero, right-aligned in `width`; fewer
// decimals when they do not fit; `width` asterisks when the whole part does not fit.
std::string str_number(const Decimal& n, int width, int decimals);

// TRANSFORM(v, picture). Function codes: @Z (zero as blanks), @B (left-aligned), @L
// (leading zeros), @T (trimmed text), @! (upper case), @R (accepted; literals are always
// inserted). Number templates: 9 and # are digits, the first "." is the decimal point,
// "," is a separator that turns blank left of the number, anything else is copied
// ("999 999 999 Ft", "999.99%"). Text templates: 9 # X A N L Y take the next character,
// ! takes it in upper case, anything else is inserted ("99999999-9-99").
// An unknown function code is an error message (without the "Hibás kifejezés" prefix).
Result<std::string> transform(const Value& v, std::string_view picture);

// A number as TRANSFORM or plain_text wrote it, in Hungarian notation for a reader: the decimal
// point a comma, a thousands comma a blank, a per cent sign after a digit set off by a blank
// ("16.00%" → "16,00 %", "1,234.5" → "1 234,5"). For printed numbers; files keep the point.
std::string hungarian_number(std::string_view shown);
// A text's per cent signs after a digit set off by a blank, as Hungarian writes a rate ("27%" →
// "27 %", "7% komp." → "7 % komp."); nothing else of the text changes. For names that hold a
// rate, such as the VAT rates' names, where they are shown.
std::string percent_set_off(std::string_view text);

// The text of a value as TRANSFORM shows it without a picture: numbers plainly, dates as
// year.month.day, logicals as .T. and .F.
std::string plain_text(const Value& v);

// DTOC and TTOC: the empty value keeps the layout in blanks ("    .  .  ").
std::string date_text(const Date& d);
std::string datetime_text(const DateTime& t);

}  // namespace vexo::expr
