#include "platform/core/codepage.h"

#include "platform/core/utf8.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vexo {

namespace {

struct ByteMap {
    uint8_t dbf_byte;
    CodePage cp;
};

// DBF language-driver bytes as FoxPro and dBASE write them. The first byte of a code page
// is the one written; dBASE's national 852 drivers (Czech 0x1F, Hungarian 0x22, Polish 0x23)
// are read as 852 too.
constexpr ByteMap kDbfBytes[] = {
    {0x01, CodePage::Cp437}, {0x02, CodePage::Cp850}, {0x03, CodePage::Cp1252},
    {0x64, CodePage::Cp852}, {0x65, CodePage::Cp866}, {0xC8, CodePage::Cp1250},
    {0xC9, CodePage::Cp1251}, {0x57, CodePage::Cp1252}, {0x1F, CodePage::Cp852},
    {0x22, CodePage::Cp852}, {0x23, CodePage::Cp852},
};

// A single-byte code page as a table: byte -> code point, and back.
struct SingleByte {
    std::array<char32_t, 256> to_cp{};
    std::unordered_map<char32_t, uint8_t> from_cp;
};

// Built once per code page from iconv, so the tables are exactly the system's.
// A byte iconv cannot map (undefined in the code page) stands for the C1 control
// character of the same number, so that every byte survives a round trip.
const SingleByte* single_byte_table(CodePage cp) {
    static std::mutex mu;
    static std::unordered_map<uint16_t, std::unique_ptr<SingleByte>> tables;
    std::lock_guard<std::mutex> lock(mu);
    auto it = tables.find(uint16_t(cp));
    if (it != tables.end()) return it->second.get();
    std::string name = "CP" + std::to_string(unsigned(cp));
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == iconv_t(-1)) {
        tables[uint16_t(cp)] = nullptr;
        return nullptr;
    }
    auto t = std::make_unique<SingleByte>();
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char32_t out = 0;
        char* ip = &in;
        char* op = reinterpret_cast<char*>(&out);
        size_t il = 1, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        char32_t c = (r == size_t(-1) || ol != 0) ? char32_t(b) : out;
        t->to_cp[b] = c;
    }
    iconv_close(cd);
    for (int b = 255; b >= 0; --b) t->from_cp[t->to_cp[b]] = uint8_t(b);
    auto* raw = t.get();
    tables[uint16_t(cp)] = std::move(t);
    return raw;
}

}  // namespace

CodePage codepage_from_dbf_byte(uint8_t byte) {
    if (byte == 0) return CodePage::Cp1250;
    for (auto& m : kDbfBytes)
        if (m.dbf_byte == byte) return m.cp;
    return CodePage::Cp1252;
}

uint8_t dbf_byte_from_codepage(CodePage cp) {
    for (auto& m : kDbfBytes)
        if (m.cp == cp) return m.dbf_byte;
    return 0x03;
}

Result<std::string> to_utf8(std::string_view bytes, CodePage cp) {
    if (cp == CodePage::Utf8) {
        size_t i = 0;
        bool ok = true;
        while (i < bytes.size()) {
            size_t at = i;
            utf8::next(bytes, i, ok);
            if (!ok) return Error(ErrorKind::Format, "Hibás UTF-8 szöveg a " + std::to_string(at + 1) + ". bájtnál");
        }
        return std::string(bytes);
    }
    const SingleByte* t = single_byte_table(cp);
    if (!t) return Error(ErrorKind::Invalid, "Ismeretlen kódlap: " + std::to_string(unsigned(cp)));
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes) {
        if (b < 0x80) out += char(b);
        else utf8::append(out, t->to_cp[b]);
    }
    return out;
}

Result<std::string> from_utf8(std::string_view text, CodePage cp, bool replace) {
    if (cp == CodePage::Utf8) return to_utf8(text, cp);
    const SingleByte* t = single_byte_table(cp);
    if (!t) return Error(ErrorKind::Invalid, "Ismeretlen kódlap: " + std::to_string(unsigned(cp)));
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = text[i];
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        size_t at = i;
        bool ok = true;
        char32_t c = utf8::next(text, i, ok);
        if (!ok)
            return Error(ErrorKind::Format, "Hibás UTF-8 szöveg a " + std::to_string(at + 1) + ". bájtnál");
        auto it = t->from_cp.find(c);
        if (it != t->from_cp.end()) {
            out += char(it->second);
        } else if (replace) {
            out += '?';
        } else {
            return Error(ErrorKind::Invalid, "A(z) \"" + std::string(text.substr(at, i - at)) + "\" karakter nem írható a " +
                                                 std::to_string(unsigned(cp)) + " kódlapon");
        }
    }
    return out;
}

}  // namespace vexo
