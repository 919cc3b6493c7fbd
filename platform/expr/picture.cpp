#include "platform/expr/picture.h"

#include <cctype>
#include <vector>

#include "platform/core/text.h"
#include "platform/expr/chars.h"
#include "platform/expr/node.h"

namespace vexo::expr {

namespace {

struct Codes {
    bool zero_blank = false, left = false, lead_zeros = false, trim = false, upper = false;
};

bool is_digit_cell(std::string_view c) { return c == "9" || c == "#"; }

std::string number_picture(const Decimal& value, std::string_view tmpl, const Codes& codes) {
    auto cell = chars::split(tmpl);
    size_t point = cell.size();
    for (size_t i = 0; i < cell.size(); ++i)
        if (cell[i] == ".") {
            point = i;
            break;
        }
    int int_slots = 0, decimals = 0;
    for (size_t i = 0; i < cell.size(); ++i)
        if (is_digit_cell(cell[i])) (i < point ? int_slots : decimals)++;

    Decimal r = value.round(decimals).with_scale(decimals);
    if (codes.zero_blank && r.is_zero()) return std::string(cell.size(), ' ');
    bool neg = r.is_negative();
    std::string digits = r.abs().to_string();
    std::string whole = digits.substr(0, digits.find('.'));
    std::string frac = decimals > 0 ? digits.substr(digits.find('.') + 1) : "";
    if (whole == "0" && int_slots == 0) whole.clear();
    if (int(whole.size()) + neg > int_slots) return std::string(cell.size(), '*');

    std::vector<std::string_view> out(cell.size());  // views into the template and the digits
    // The whole part fills the digit cells from the right; literals inside the number
    // stay, a "," left of it turns blank; the sign takes the cell left of the number.
    int left = int(whole.size());
    bool sign_due = neg;
    size_t last_digit = 0;
    for (size_t i = 0; i < point; ++i)
        if (is_digit_cell(cell[i])) last_digit = i + 1;
    for (size_t i = point; i-- > 0;) {
        if (i >= last_digit) {
            out[i] = cell[i];
        } else if (left > 0) {
            out[i] = is_digit_cell(cell[i]) ? std::string_view(whole).substr(--left, 1) : cell[i];
        } else if (sign_due && !codes.lead_zeros) {
            out[i] = "-";
            sign_due = false;
        } else if (is_digit_cell(cell[i])) {
            out[i] = codes.lead_zeros ? "0" : " ";
        } else {
            out[i] = cell[i] == "," && !codes.lead_zeros ? " " : cell[i];
        }
    }
    if (sign_due) {  // leading zeros: the sign takes the leftmost digit cell
        for (size_t i = 0; i < point; ++i)
            if (is_digit_cell(cell[i])) {
                out[i] = "-";
                break;
            }
    }
    size_t next = 0;
    for (size_t i = point; i < cell.size(); ++i)
        out[i] = is_digit_cell(cell[i]) ? std::string_view(frac).substr(next++, 1) : cell[i];

    std::string s;
    for (auto& c : out) s += c;
    if (codes.left) {
        std::string_view t = trim_left_view(s);
        size_t blanks = s.size() - t.size();
        s.erase(0, blanks);
        s.append(blanks, ' ');
    }
    return s;
}

std::string text_picture(std::string_view text, std::string_view tmpl, const Codes& codes) {
    std::string out;
    size_t at = 0;
    for (std::string_view c : chars::split(tmpl)) {
        if (at >= text.size()) break;  // nothing shown past the end of the text
        if (c == "9" || c == "#" || c == "X" || c == "A" || c == "N" || c == "L" || c == "Y" || c == "!") {
            size_t n;
            chars::decode(text.substr(at), n);
            std::string_view ch = text.substr(at, n);
            out += c == "!" ? chars::upper(ch) : std::string(ch);
            at += n;
        } else {
            // A picture's own character stands between what was given, never after it: the
            // rest of the text all blanks (a field's padding) ends the value here too, so a
            // bank account without its third part has no dash after its second.
            if (text.substr(at).find_first_not_of(' ') == std::string_view::npos) break;
            out += c;
        }
    }
    return codes.upper ? chars::upper(out) : out;
}

}  // namespace

std::string hungarian_number(std::string_view shown) {
    std::string out;
    out.reserve(shown.size() + 2);
    for (size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        const bool digit_before = i > 0 && shown[i - 1] >= '0' && shown[i - 1] <= '9';
        if (c == '.') out += ',';
        else if (c == ',') out += ' ';
        else if (c == '%' && digit_before) out += " %";
        else out += c;
    }
    return out;
}

std::string percent_set_off(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') out += " %";
        else out += text[i];
    }
    return out;
}

std::string str_number(const Decimal& n, int width, int decimals) {
    if (width <= 0) return "";
    if (decimals < 0) decimals = 0;
    if (decimals > kSeenScale) decimals = kSeenScale;
    for (int d = decimals; d >= 0; --d) {
        std::string s = n.round(d).with_scale(d).to_string();
        if (int(s.size()) <= width) return s.insert(0, width - s.size(), ' ');
    }
    return std::string(width, '*');
}

std::string date_text(const Date& d) { return d.is_empty() ? "    .  .  " : d.to_string(); }

std::string datetime_text(const DateTime& t) { return t.is_empty() ? "    .  .     :  :  " : t.to_string(); }

std::string plain_text(const Value& v) {
    switch (v.type()) {
        case ValueType::Text: return v.text();
        case ValueType::Number:
        case ValueType::Double: return numeric(v).to_string();
        case ValueType::Date: return date_text(v.date());
        case ValueType::DateTime: return datetime_text(v.datetime());
        default: return v.debug_string();
    }
}

Result<std::string> transform(const Value& v, std::string_view picture) {
    Codes codes;
    std::string_view tmpl = picture;
    if (!tmpl.empty() && tmpl[0] == '@') {
        size_t end = tmpl.find(' ');
        std::string_view fn = tmpl.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        tmpl = end == std::string_view::npos ? std::string_view() : tmpl.substr(end + 1);
        for (char c : fn) {
            switch (std::toupper(static_cast<unsigned char>(c))) {
                case 'Z': codes.zero_blank = true; break;
                case 'B': codes.left = true; break;
                case 'L': codes.lead_zeros = true; break;
                case 'T': codes.trim = true; break;
                case '!': codes.upper = true; break;
                case 'R': break;
                default: return Error(ErrorKind::Eval, std::string("ismeretlen formátumkód: @") + c);
            }
        }
    }
    if (v.is_numeric()) {
        Decimal d = numeric(v);
        if (!tmpl.empty()) return number_picture(d, tmpl, codes);
        if (codes.zero_blank && d.is_zero()) return std::string();
        return d.to_string();
    }
    if (v.is_text()) {
        std::string_view t = v.text();
        if (codes.trim) t = trim_view(t);
        if (!tmpl.empty()) return text_picture(t, tmpl, codes);
        return codes.upper ? chars::upper(t) : std::string(t);
    }
    return plain_text(v);
}

}  // namespace vexo::expr
