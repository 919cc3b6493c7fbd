#include "online/ansi.h"

#include <QByteArray>

#include "platform/core/codepage.h"
#include "platform/core/utf8.h"
#include "shell/helpers.h"

namespace vexo::online {

namespace {

// One character into the code page's repertoire: itself, or "?".
void append_ansi(std::string& out, char32_t c) {
    std::string one;
    utf8::append(one, c);
    auto bytes = from_utf8(one, CodePage::Cp1250);
    if (bytes.ok()) out += one;
    else out += '?';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ToBase64(std::string_view utf8) {
    auto bytes = from_utf8(utf8, CodePage::Cp1250);
    if (!bytes.ok()) return {};
    return QByteArray::fromStdString(*bytes).toBase64().toStdString();
}

std::optional<std::string> Utf8ToAnsi(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        bool ok = true;
        char32_t c = utf8::next(bytes, i, ok);
        if (!ok) return std::nullopt;
        append_ansi(out, c);
    }
    return out;
}

std::string EUtf8ToAnsi(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 6 <= text.size() && text[i + 1] == 'u') {
            int v = 0;
            bool ok = true;
            for (int k = 0; k < 4; ++k) {
                int d = hex_digit(text[i + 2 + size_t(k)]);
                if (d < 0) ok = false;
                v = v * 16 + (d < 0 ? 0 : d);
            }
            if (ok) {
                append_ansi(out, char32_t(v));
                i += 6;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string fit_text(std::string_view utf8_text, int width) {
    const std::string tiszta = shell::text::vezerlo_nelkul(utf8_text);
    std::string_view t = tiszta;
    std::string out;
    size_t i = 0;
    int chars = 0;
    while (i < t.size() && chars < width) {
        unsigned char b = static_cast<unsigned char>(t[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
        } else {
            bool ok = true;
            char32_t c = utf8::next(t, i, ok);
            if (ok) append_ansi(out, c);
            else out += '?';
        }
        ++chars;
    }
    return out;
}

}  // namespace vexo::online
