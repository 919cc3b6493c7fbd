#include "shell/picture.h"

#include "platform/core/text.h"
#include "platform/expr/picture.h"

namespace vexo::shell {

namespace {

bool is_place(char c) { return c == '9' || c == '#'; }

// The digits of a number as written, the sign included, and its decimals apart.
struct Written {
    std::string whole;     // "-1234"
    std::string decimals;  // "50"
};

Written write_out(const Decimal& d, int decimals) {
    std::string s = d.round(decimals).to_string(decimals);
    Written w;
    auto point = s.find('.');
    w.whole = s.substr(0, point);
    if (point != std::string::npos) w.decimals = s.substr(point + 1);
    if (w.whole == "-0" && w.decimals.find_first_not_of('0') == std::string::npos) w.whole = "0";
    return w;
}

}  // namespace

int Picture::trimmed_length() const {
    auto b = mask_.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    return int(mask_.find_last_not_of(' ') - b + 1);
}

Picture::Places Picture::places(const std::optional<FieldShape>& shape) const {
    Places p;
    if (!mask_.empty()) {
        bool after_point = false;
        for (char c : mask_) {
            if (c == '.' && !after_point) after_point = true;
            else if (is_place(c)) (after_point ? p.decimals : p.whole)++;
        }
        // A field that stores decimals takes them also under a picture that shows fewer.
        if (shape && shape->decimals > p.decimals) p.decimals = shape->decimals;
        p.any = true;
    } else if (shape && shape->width > 0) {
        p.decimals = shape->decimals;
        p.whole = shape->width - (shape->decimals > 0 ? shape->decimals + 1 : 0);
        p.any = true;
    }
    return p;
}

int Picture::mask_decimals() const {
    int n = 0;
    bool after_point = false;
    for (char c : mask_) {
        if (c == '.' && !after_point) after_point = true;
        else if (after_point && is_place(c)) ++n;
    }
    return n;
}

std::string Picture::with_decimals(int decimals) const {
    const int have = mask_decimals();
    if (decimals <= have) return mask_;
    std::string m = mask_;
    const size_t last = m.find_last_of("9#");
    if (last == std::string::npos) return m;
    std::string more(size_t(decimals - have), '9');
    if (have == 0 && m.find('.') == std::string::npos) more.insert(more.begin(), '.');
    m.insert(last + 1, more);
    return m;
}

// The evaluator's TRANSFORM is the one number formatter, written as a printout writes it: a box
// shows what a report prints ("13,00 %", "150 000"). A number with decimals beyond the picture's,
// which its field stores, shows them all, the field's decimals written out ("9,50 %" under "99%"),
// so that a box never shows another number than the one stored; a whole one shows as the picture
// writes it.
std::string Picture::show_number(const Decimal& d, const std::optional<FieldShape>& shape) const {
    std::string mask = mask_;
    if (shape && shape->decimals > mask_decimals() && d.round(mask_decimals()) != d)
        mask = with_decimals(shape->decimals);
    auto s = expr::transform(Value(d), mask);
    return s ? expr::hungarian_number(*s) : std::string(mask.size(), '*');
}

std::string Picture::show(const Value& v, const std::optional<FieldShape>& shape) const {
    switch (v.type()) {
        case ValueType::Text: return v.text().substr(0, v.text().find_last_not_of(' ') + 1);
        case ValueType::Date: return v.date().to_string();
        case ValueType::DateTime: return v.datetime().to_string();
        case ValueType::Number:
        case ValueType::Integer:
        case ValueType::Double: {
            Decimal d = v.as_decimal();
            if (!mask_.empty()) return show_number(d, shape);
            if (shape && shape->width > 0) {
                Written w = write_out(d, shape->decimals);
                return w.decimals.empty() ? w.whole : w.whole + "," + w.decimals;
            }
            return expr::hungarian_number(d.to_string());
        }
        default: return {};
    }
}

bool Picture::number_typing_ok(std::string_view text, const std::optional<FieldShape>&) const {
    // Every character a number may be written with stands as typed, also where the box will not
    // take the number (a decimal mark in a whole-forint box, a digit beyond the places): leaving
    // the box reads it whole and refuses it with a message, so a key dropped on the way never
    // joins the digits around it into another number ("1 234,5" is never 12 345).
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',' || c == ' ' ||
              (mask_.find(c) != std::string::npos && !is_place(c))))
            return false;
    return true;
}

std::string Picture::typing_hint(const Value& value, const std::optional<FieldShape>& shape, int max_length) const {
    if (value.is_numeric()) {
        Places p = places(shape);
        if (p.any && p.decimals == 0)
            return "Ebbe a mezőbe csak egész szám írható, legfeljebb " + std::to_string(p.whole) + " jeggyel.";
        std::string out = "Ebbe a mezőbe csak szám írható";
        if (p.any) out += ", legfeljebb " + std::to_string(p.whole) + " jeggyel";
        if (p.any) out += " és " + std::to_string(p.decimals) + " tizedesjeggyel";
        return out + "; a tizedesjel vessző (vagy pont), például 9,5.";
    }
    if (value.type() == ValueType::Date) return "Ebbe a mezőbe dátum írható, év.hó.nap alakban.";
    // Text: what the places of the picture take, when they all take the same.
    std::string kinds;
    for (char c : mask_)
        if (std::string_view("9#ANX!").find(c) != std::string_view::npos && kinds.find(c) == std::string::npos) kinds += c;
    std::string out;
    if (kinds == "9") out = "Ebbe a mezőbe csak számjegy írható";
    else if (kinds == "#") out = "Ebbe a mezőbe csak számjegy, szóköz és előjel írható";
    else if (kinds == "A") out = "Ebbe a mezőbe csak betű írható";
    else if (kinds == "N") out = "Ebbe a mezőbe csak betű és számjegy írható";
    else if (!mask_.empty() && kinds.find_first_of("9#AN") != std::string::npos)
        out = "Ebbe a mezőbe a minta szerint írhat: " + mask_;
    std::string length = max_length > 0 ? "legfeljebb " + std::to_string(max_length) + " karakter" : "";
    if (out.empty()) return length.empty() ? "Ez a karakter ide nem írható." : "Ebbe a mezőbe " + length + " írható.";
    return out + (length.empty() ? "." : ", " + length + ".");
}

Result<Decimal> Picture::read_number(std::string_view text, const std::optional<FieldShape>& shape) const {
    const std::string quoted = "„" + std::string(trim_view(text)) + "”";
    auto refused = [&](const std::string& why) { return make_error(ErrorKind::Invalid, why + " " + quoted + " nem vehető át."); };
    const Places p = places(shape);
    std::string clean;
    int whole = 0, decimals = 0, zeros = 0;  // zeros: the decimals' trailing zeros
    bool sign = false, point = false, digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
            clean += c;
            if (!point) {
                if (whole > 0 || c != '0') ++whole;  // leading zeros take no place
            } else {
                ++decimals;
                zeros = c == '0' ? zeros + 1 : 0;
            }
        } else if (c == '-' && !sign && !digit && !point) {
            sign = true;
            clean += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            clean += '.';
        } else if (c == ' ' || (c != '.' && c != ',' && c != '-' && mask_.find(c) != std::string::npos && !is_place(c))) {
            // blanks and the picture's own separators are dropped
        } else {
            return refused("Hibás szám:");
        }
    }
    if (p.any && point && p.decimals == 0)
        return refused("Ebbe a mezőbe csak egész szám írható, tizedesjel nélkül:");
    if (p.any && decimals - zeros > p.decimals)
        return refused("Ebbe a mezőbe legfeljebb " + std::to_string(p.decimals) + " tizedesjegy írható:");
    if (p.any && whole + (sign ? 1 : 0) > p.whole)
        return refused("Ebbe a mezőbe legfeljebb " + std::to_string(p.whole) + " jegyű szám írható" +
                       (sign ? " (az előjellel együtt):" : ":"));
    if (!digit) {
        if (point || sign) return refused("Hibás szám:");
        return Decimal(0);  // an empty box
    }
    auto d = Decimal::parse(clean);
    if (!d) return refused("Hibás szám:");
    return *d;
}

}  // namespace vexo::shell
