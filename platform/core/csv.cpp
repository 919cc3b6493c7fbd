#include "platform/core/csv.h"

namespace vexo {

std::string formula_guarded(std::string_view value) {
    if (!value.empty()) {
        switch (value.front()) {
            case '=': case '+': case '-': case '@': case '\t': case '\r':
                return "'" + std::string(value);
            default:
                break;
        }
    }
    return std::string(value);
}

std::string csv_field(std::string_view value, char separator) {
    std::string v = formula_guarded(value);
    if (v.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace vexo


namespace vexo::csv {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

Error fault(int line, size_t field, const std::string& what) {
    return Error(ErrorKind::Format, "A(z) " + std::to_string(line) + ". sor " + std::to_string(field) + ". mezője: " + what);
}

}  // namespace

Reader::Reader(std::string_view text, char separator, bool cr_ends_lines, int first_line)
    : text_(text), line_(first_line), sep_(separator), cr_(cr_ends_lines) {}

Result<bool> Reader::next(Record& out) {
    const size_t n = text_.size();
    if (pos_ >= n) return false;
    out.fields.clear();
    out.line = line_;
    const size_t start = pos_;
    // A line break at p: LF; CRs before an LF (or before the end) belong to it; a lone CR ends
    // a line only where the caller says so.
    auto at_break = [&](size_t p) {
        if (text_[p] == '\n') return true;
        if (text_[p] != '\r') return false;
        if (cr_) return true;
        while (p < n && text_[p] == '\r') ++p;
        return p == n || text_[p] == '\n';
    };
    // Past the break at pos_; the position where the record's text ends comes back.
    auto take_break = [&]() {
        const size_t end = pos_;
        if (pos_ < n && text_[pos_] == '\r' && cr_) {
            ++pos_;
            if (pos_ < n && text_[pos_] == '\n') ++pos_;
        } else {
            while (pos_ < n && text_[pos_] == '\r') ++pos_;
            if (pos_ < n && text_[pos_] == '\n') ++pos_;
            if (!cr_)
                while (pos_ < n && text_[pos_] == '\r') ++pos_;
        }
        ++line_;
        return end;
    };
    std::string field;
    while (true) {
        const size_t number = out.fields.size() + 1;
        size_t p = pos_;
        while (p < n && blank(text_[p])) ++p;
        if (p < n && text_[p] == '"') {
            const int began = line_;
            field.clear();
            pos_ = p + 1;
            while (true) {
                if (pos_ >= n) return fault(began, number, "az idézőjele nincs lezárva.");
                const char c = text_[pos_];
                if (c == '"') {
                    if (pos_ + 1 < n && text_[pos_ + 1] == '"') {
                        field += '"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                if (c == '\n' || (cr_ && c == '\r' && !(pos_ + 1 < n && text_[pos_ + 1] == '\n'))) ++line_;
                field += c;
                ++pos_;
            }
            while (pos_ < n && blank(text_[pos_])) ++pos_;
            out.fields.push_back(field);
            if (pos_ < n && text_[pos_] == sep_) {
                ++pos_;
                continue;
            }
            if (pos_ < n && !at_break(pos_)) {
                std::string_view utana = text_.substr(pos_);
                utana = utana.substr(0, utana.find_first_of("\r\n"));
                return fault(line_, number, "a záró idézőjele után még szöveg áll (" + quoted(utana, 20) + ").");
            }
        } else {
            size_t q = pos_;
            while (q < n && text_[q] != sep_ && !at_break(q)) ++q;
            out.fields.emplace_back(text_.substr(pos_, q - pos_));
            pos_ = q;
            if (q < n && text_[q] == sep_) {
                ++pos_;
                continue;
            }
        }
        size_t end = pos_;
        if (pos_ < n) end = take_break();
        else ++line_;
        out.lines = line_ - out.line;
        out.text = text_.substr(start, end - start);
        return true;
    }
}

Result<std::vector<std::string>> split(std::string_view line, char separator) {
    Reader r(line, separator);
    Record rec;
    auto more = r.next(rec);
    if (!more) return more.error();
    if (!*more) return std::vector<std::string>{std::string()};
    return std::move(rec.fields);
}

std::optional<Decimal> number(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && blank(s[i])) ++i;
    while (n > i && blank(s[n - 1])) --n;
    if (i == n) return Decimal();
    std::string text;
    if (s[i] == '-' || s[i] == '+') {
        if (s[i] == '-') text += '-';
        ++i;
    }
    size_t digits = 0;
    bool mark = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            text += c;
            ++digits;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
            if (digits == 0) text += '0';
            text += '.';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    if (text.back() == '.') text.pop_back();
    return Decimal::parse(text);
}

std::string quoted(std::string_view s, size_t width) {
    std::string out = "„";
    size_t i = 0, chars = 0;
    while (i < s.size() && chars < width) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.append(s.substr(i, len));
        i += len;
        ++chars;
    }
    if (i < s.size()) out += "…";
    return out + "”";
}

}  // namespace vexo::csv
