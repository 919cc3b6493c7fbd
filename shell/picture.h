#pragma once
// The input mask ("picture") of a text box, as the forms give it: "999 999 999" for an amount,
// "99999999-9-99" for a tax number, "!!" for a code in capitals.
//
// For a number the picture is a row of digit places ('9' or '#') with at most one point and
// separators between them: the number is written right-aligned into the places, rounded to
// the places after the point, and a separator shows only where a digit stands to its left.
// For text each place says what it takes: '9' a digit or blank, '#' a digit, blank or sign,
// 'A' a letter, 'N' a letter or digit, 'X' anything, '!' anything, turned into a capital;
// every other character of the picture stands in the text as it is.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "shell/controlsource.h"

namespace vexo::shell {

class Picture {
public:
    Picture() = default;
    explicit Picture(std::string mask) : mask_(std::move(mask)) {}

    bool empty() const { return mask_.empty(); }
    const std::string& mask() const { return mask_; }
    // The length of the picture without its leading and trailing blanks.
    int trimmed_length() const;

    // The text a value shows: numbers through the picture (or the shape's decimals when
    // there is no picture) as a printout writes them, with the decimal comma and the per cent
    // sign set off ("13,00 %"), dates as year.month.day, text without the blanks a field pads it
    // with. A number with decimals the picture has no places for shows them with the decimals
    // of its field ("9,50 %" under "99%" for 9.5 of an N(5,2) field). A number too long for the
    // picture shows as asterisks.
    std::string show(const Value& v, const std::optional<FieldShape>& shape = std::nullopt) const;
    // A number typed by the user, the one reading of a typed number in the program: digits, a
    // sign before them and one decimal mark, the comma or the point alike ("9,5" and "9.5" are
    // 9.5); separators and blanks are dropped ("1 234,5"); an empty text is 0. The box takes the
    // decimals of its picture, and those its field (the shape) stores beyond them. The number
    // typed is taken as it is or refused with a message saying what the box takes, never made
    // into another number: a decimal mark in a box without decimals ("1 234,5", "1234.5" into a
    // whole-forint box, where a point may as well be meant to group thousands), more decimals
    // than it takes (trailing zeros aside) or more digits than its places (a sign counting as
    // one), two marks or a sign after a digit.
    Result<Decimal> read_number(std::string_view text, const std::optional<FieldShape>& shape = std::nullopt) const;
    // Whether a text may stand so while it is typed: every character a number is written with
    // (digits, a sign, both decimal marks, blanks, the picture's own characters), however many;
    // read_number judges the whole when the box is left.
    bool number_typing_ok(std::string_view text, const std::optional<FieldShape>& shape = std::nullopt) const;

    // What a box of this picture takes, said when it refuses a character the user typed:
    // "Ebbe a mezőbe csak számjegy írható, legfeljebb 4 karakter." `value` is the kind of
    // value the box edits, `max_length` its length limit (0 for none).
    std::string typing_hint(const Value& value, const std::optional<FieldShape>& shape, int max_length) const;

private:
    struct Places { int whole = 0, decimals = 0; bool any = false; };
    Places places(const std::optional<FieldShape>& shape) const;
    // The places after the picture's point.
    int mask_decimals() const;
    // The picture with `decimals` places after its point.
    std::string with_decimals(int decimals) const;
    std::string show_number(const Decimal& d, const std::optional<FieldShape>& shape) const;

    std::string mask_;
};

}  // namespace vexo::shell
