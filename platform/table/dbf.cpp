/*
 * Reads and writes the .dbf file itself: Schema turns a header into field definitions and back and
 * converts single field values between record bytes and Value, while DbfFile moves whole records
 * and header words between the file and memory. Opening reads the header, parses it, compares the
 * record count with the file size and then maps the file. Reads copy out of the read-only mapping,
 * or use pread where direct() says so, and writes go through pwrite. In shared use a copy of
 * records counts only if the change counter in the header was the same before and after it, so a
 * reader never takes a half-written record. Decoding and encoding work on such copies and rely on
 * the field offsets that build() or parse() has checked.
 */
#include "platform/table/dbf.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <setjmp.h>
#include <signal.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/core/letters.h"
#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/syserror.h"
#include "platform/table/lock.h"

namespace vexo::table {

namespace {

// Part of header_length_ for a Visual FoxPro table: it follows the 0x0D that ends the field
// descriptors, so the first record starts 263 bytes later than in the other formats.
constexpr size_t kBacklinkSize = 263;     // Visual FoxPro: the database container path
// The day numbers of 0001.01.01 and 9999.12.31: T fields hold only the dates the program can show.
constexpr int32_t kFirstDay = 1721426, kLastDay = 5373484;
// Bits of byte 18 of a field descriptor. They are read and written for Visual FoxPro tables alone;
// in the other formats that byte counts as 0.
constexpr uint8_t kFlagSystem = 0x01;
constexpr uint8_t kFlagNullable = 0x02;
constexpr uint8_t kFlagBinary = 0x04;
constexpr uint8_t kFlagAutoinc = 0x08;
// Bit of byte 28 of the file header.
constexpr uint8_t kTableHasMemo = 0x02;

// Numbers in the file are little-endian whatever the machine. Each byte passes through uint8_t
// first, because a signed char such as 0xF0 would otherwise spread its sign bit over the higher
// bytes. Bytes 88 01 give 0x0188 = 392.
uint16_t le16(const char* p) {
    return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8);
}
uint32_t le32(const char* p) {
    return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
           uint32_t(uint8_t(p[3])) << 24;
}
void put16(char* p, uint16_t v) {
    p[0] = char(v);
    p[1] = char(v >> 8);
}
void put32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i));
}

// Field names are kept upper-case in UTF-8; accented letters count as letters.
std::string upper_ascii(std::string_view s) { return upper_case(s); }

// Today as the header stores it: year - 1900, month, day.
// Worked out once a minute: appends write it every time.
void today(uint8_t out[3]) {
    // Refreshed when the minute of the clock changes, so at midnight the cached day is replaced
    // with the first call of the new day. A year of 2014 is kept as 114.
    static std::time_t last = -1;
    static uint8_t cached[3];
    std::time_t now = std::time(nullptr);
    if (last < 0 || now / 60 != last / 60) {
        std::tm tm{};
        localtime_r(&now, &tm);
        cached[0] = uint8_t(tm.tm_year);
        cached[1] = uint8_t(tm.tm_mon + 1);
        cached[2] = uint8_t(tm.tm_mday);
        last = now;
    }
    std::memcpy(out, cached, 3);
}

// The width a type dictates, or 0 for C, N and F, whose width the definition has to give. build()
// fills a missing width from here, so a C field given without one stays at 0 and width_fault()
// rejects it.
int fixed_width(char type, DbfFormat format) {
    switch (type) {
        case 'D': return 8;
        case 'L': return 1;
        case 'I': return 4;
        case 'Y': case 'T': case 'B': return 8;
        case 'M': case 'G': return format == DbfFormat::VisualFoxPro ? 4 : 10;
        default: return 0;
    }
}

// The letters must be upper-case here; build() raises them before it asks.
bool type_allowed(char type, DbfFormat format) {
    std::string_view types = format == DbfFormat::VisualFoxPro ? "CNFDLMGIYTB" : format == DbfFormat::FoxPro2 ? "CNFDLMG" : "CNDLM";
    return types.find(type) != std::string_view::npos;
}

// A name of at most 10 bytes in the table's code page (the descriptor's room).
bool valid_name(std::string_view n, CodePage cp) {
    // The limit counts bytes after conversion to the table's code page, not UTF-8 bytes: a name of
    // ten accented letters takes 20 bytes in UTF-8 but may still fit.
    if (!is_name(n)) return false;
    auto bytes = from_utf8(n, cp);
    return bytes.ok() && !bytes->empty() && bytes->size() <= 10;
}

std::string describe(const FieldDef& f) {
    std::string s = f.name + " " + f.type + "(" + std::to_string(f.width);
    if (f.decimals) s += "," + std::to_string(f.decimals);
    return s + ")";
}

// Checks a field's width and decimals for its type; the message names the fault.
std::string width_fault(const FieldDef& f, DbfFormat format) {
    switch (f.type) {
        case 'C':
            if (f.width < 1 || f.width > 254) return "a szöveges mező hossza 1 és 254 között lehet";
            return {};
        case 'N': case 'F':
            if (f.width < 1 || f.width > 20) return "a numerikus mező hossza 1 és 20 között lehet";
            // Decimals need room for the point and at least one digit before it: a width of 5
            // takes at most 3 decimals, as in 9.999, and widths 1 and 2 take none.
            if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2)) return "a tizedesjegyek száma nem fér el a mező hosszában";
            return {};
        case 'B':
            if (f.width != 8) return "a B mező hossza 8";
            if (f.decimals < 0 || f.decimals > 18) return "a B mező tizedesjegyeinek száma 0 és 18 között lehet";
            return {};
        default:
            // The other types have one width in each format. Both build() and parse() come through
            // here, so encode and decode may read a memo field of width 4 as a binary block number
            // and one of width 10 as digits.
            if (f.width != fixed_width(f.type, format))
                return std::string("a(z) ") + f.type + " mező hossza " + std::to_string(fixed_width(f.type, format));
            return {};
    }
}

// Fast path for the usual N field text: blanks, sign, digits, point, digits, blanks.
bool parse_plain_number(const char* p, int width, int decimals, Decimal& out) {
    int i = 0;
    while (i < width && (p[i] == ' ' || p[i] == '\0')) ++i;
    // A blank field reads as zero, at the field's own scale.
    if (i == width) {
        out = Decimal::from_parts(0, decimals);
        return true;
    }
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    __int128 m = 0;
    int digits = 0, scale = 0;
    bool point = false;
    for (; i < width; ++i) {
        char c = p[i];
        if (c >= '0' && c <= '9') {
            m = m * 10 + (c - '0');
            ++digits;
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < width && (p[i] == ' ' || p[i] == '\0')) ++i;
    // A second point, a letter or a blank between digits stops the loop above before the end of
    // the field. The caller then gets false and tries Decimal::parse on the whole text.
    if (i != width || digits == 0 || digits > 30) return false;
    // The scale is raised to the field's decimals but never lowered: "1.5" in a field of 2
    // decimals becomes 150 at scale 2, while "1.234" stays 1234 at scale 3.
    while (scale < decimals) {
        m *= 10;
        ++scale;
    }
    out = Decimal::from_parts(neg ? -m : m, scale);
    return true;
}

// Writes an integer or a decimal of at most `decimals` places right-aligned into an N field
// without going through text: 1 written, 0 it does not fit, -1 not handled here.
int format_plain_number(const Value& v, int width, int decimals, char* p) {
    // The field's bytes are touched only when the result is 1; after 0 or -1 they are as before,
    // so encode() can report the error or take the slower way with nothing to undo.
    int64_t m;
    int scale;
    if (v.type() == ValueType::Integer) {
        m = v.integer();
        scale = 0;
    } else if (v.type() == ValueType::Number) {
        const Decimal& d = v.number();
        __int128 mm = d.mantissa();
        // More decimals than the field has would need rounding, and a large mantissa could
        // overflow below; both are left to the Decimal path of encode().
        if (!d.is_valid() || d.scale() > decimals || mm > INT64_MAX / 1000 || mm < -(INT64_MAX / 1000)) return -1;
        m = int64_t(mm);
        scale = d.scale();
    } else {
        return -1;
    }
    for (; scale < decimals; ++scale) {
        if (m > INT64_MAX / 10 || m < -(INT64_MAX / 10)) return -1;
        m *= 10;
    }
    bool neg = m < 0;
    // Negated as unsigned, since the most negative int64_t has no positive counterpart.
    uint64_t u = neg ? uint64_t(0) - uint64_t(m) : uint64_t(m);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + u % 10);
        // Digits come out lowest first, and at least decimals + 1 of them, so that there is one
        // before the point: 5 at 2 decimals yields 5, 0, 0 and prints as 0.05.
        u /= 10;
    } while (u || n <= decimals);
    // The sign and the point take room too: -12.50 is 4 digits + 1 + 1 = 6 characters.
    int len = n + (neg ? 1 : 0) + (decimals ? 1 : 0);
    if (len > width) return 0;
    char* out = p + (width - len);
    std::memset(p, ' ', size_t(width - len));
    if (neg) *out++ = '-';
    for (int i = n - 1; i >= 0; --i) {
        *out++ = digits[i];
        // digits[decimals] is the units digit, so the point follows it.
        if (i == decimals && decimals) *out++ = '.';
    }
    return 1;
}

Error field_error(const Schema& s, ErrorKind kind, const Field& f, const std::string& what) {
    return Error(kind, s.where() + " " + f.name + " mezője: " + what);
}

}  // namespace

// Builds what the finished field list needs for quick use: the index from name to field and the
// UTF-8 form of each of the 256 byte values. build() and parse() both end with it; append_utf8()
// dereferences the table and must not run before.
Status Schema::make_tables() {
    by_name_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) by_name_.emplace(fields_[i].name, int(i));
    // Text is converted one byte at a time through the table, which works only for code pages
    // where one byte is one character.
    if (codepage_ == CodePage::Utf8) return Error(ErrorKind::Invalid, where() + ": a táblák kódlapja egybájtos (852, 1250...) lehet");
    auto t = std::make_shared<Utf8Table>();
    for (int b = 0; b < 256; ++b) {
        char byte = char(b);
        auto u = to_utf8(std::string_view(&byte, 1), codepage_);
        if (!u.ok()) return Error(ErrorKind::Invalid, where() + ": " + u.error().message);
        if (u->empty() || u->size() > 3) return Error(ErrorKind::Invalid, where() + ": a kódlap nem egybájtos");
        uint32_t packed = 0;
        // The first UTF-8 byte goes lowest, so that storing the word on a little-endian machine
        // lays the bytes out in order: é (C3 A9) is packed as 0xA9C3 with length 2.
        for (size_t i = 0; i < u->size(); ++i) packed |= uint32_t(uint8_t((*u)[i])) << (8 * i);
        t->bytes[size_t(b)] = packed;
        t->length[size_t(b)] = uint8_t(u->size());
    }
    utf8_ = std::move(t);
    return {};
}

void Schema::append_utf8(std::string_view bytes, std::string& out) const {
    // Room for three bytes a character and the fourth byte each store writes; cut to size after.
    const size_t at = out.size();
    out.resize(at + bytes.size() * 3 + 1);
    char* p = out.data() + at;
    const Utf8Table& t = *utf8_;
    for (unsigned char c : bytes) {
        // Stores four bytes every time but moves on only by the character's real length; the next
        // store overwrites the surplus, and the final resize cuts off the last one.
        std::memcpy(p, &t.bytes[c], 4);
        p += t.length[c];
    }
    out.resize(size_t(p - out.data()));
}

// The start of the error messages here. It falls back to a general word for a table without a file
// name.
std::string Schema::where() const {
    return "A(z) " + (file_name_.empty() ? std::string("tábla") : file_name_ + " tábla");
}

// Makes a schema for a new table. Each definition is put into its normal form first (upper-case
// name and type, default width) and checked after that, so the checks see what will be written to
// the header.
Result<Schema> Schema::build(std::vector<FieldDef> defs, DbfFormat format, CodePage codepage, std::string file_name) {
    Schema s;
    s.file_name_ = std::move(file_name);
    s.format_ = format;
    s.codepage_ = codepage;
    if (defs.empty()) return Error(ErrorKind::Invalid, s.where() + " legalább egy mezőt kell tartalmazzon");
    // Byte 0 of a record is its deleted mark, so fields start at 1.
    uint32_t offset = 1;
    int nullable = 0;
    bool memo = false;
    for (auto& d : defs) {
        if (!valid_name(d.name, codepage)) return Error(ErrorKind::Invalid, s.where() + ": hibás mezőnév: \"" + d.name + "\"");
        // Duplicates are compared after this, so "Nev" and "NEV" count as the same name.
        d.name = upper_ascii(d.name);
        if (d.type >= 'a' && d.type <= 'z') d.type = char(d.type - 'a' + 'A');
        if (!type_allowed(d.type, format))
            return Error(ErrorKind::Invalid, s.where() + " " + d.name + " mezője: ebben a táblaformátumban nincs " + d.type + " típus");
        if (d.width == 0) d.width = fixed_width(d.type, format);
        // Money is stored as a 64-bit count of ten-thousandths, so its decimals are fixed whatever
        // the definition says.
        if (d.type == 'Y') d.decimals = 4;
        if (auto fault = width_fault(d, format); !fault.empty())
            return Error(ErrorKind::Invalid, s.where() + " " + describe(d) + " mezője: " + fault);
        if (d.nullable && format != DbfFormat::VisualFoxPro)
            return Error(ErrorKind::Invalid, s.where() + " " + d.name + " mezője: csak Visual FoxPro táblában lehet üres (NULL) érték");
        // The binary mark means something only for C and M; on other types it is dropped without
        // an error.
        if (d.binary && d.type != 'C' && d.type != 'M') d.binary = false;
        for (auto& f : s.fields_)
            if (f.name == d.name) return Error(ErrorKind::Invalid, s.where() + ": kétszer szereplő mezőnév: " + d.name);
        Field f;
        static_cast<FieldDef&>(f) = d;
        f.offset = uint16_t(offset);
        // Null bits are numbered in field order over the nullable fields alone; set_null_flag()
        // finds the bit by this number.
        if (d.nullable) f.null_bit = int16_t(nullable++);
        memo |= f.memo();
        offset += uint32_t(d.width);
        s.fields_.push_back(std::move(f));
    }
    // Nullable fields bring a hidden column behind the last field, one bit each, rounded up to
    // whole bytes: 9 nullable fields take 2 bytes. It is not in fields_, but it counts in the
    // record length and has a descriptor of its own.
    if (nullable) {
        s.nullflags_offset_ = int(offset);
        s.nullflags_width_ = (nullable + 7) / 8;
        offset += uint32_t(s.nullflags_width_);
    }
    // The sum is kept in 32 bits and checked before it becomes the 16-bit record length. A schema
    // whose offsets had been cut to 16 bits would have a sum above this limit and is refused.
    if (offset > 65500) return Error(ErrorKind::Invalid, s.where() + ": a rekord túl hosszú (" + std::to_string(offset) + " bájt)");
    s.record_length_ = uint16_t(offset);
    VEXO_TRY(s.make_tables());
    size_t descriptors = s.fields_.size() + (nullable ? 1 : 0);
    // Three fields, none nullable, in a Visual FoxPro table: 32 + 3 * 32 + 1 + 263 = 392 bytes.
    size_t hl = 32 + 32 * descriptors + 1 + (format == DbfFormat::VisualFoxPro ? kBacklinkSize : 0);
    s.header_length_ = uint16_t(hl);
    switch (format) {
        case DbfFormat::VisualFoxPro:
            s.version_ = 0x30;
            s.table_flags_ = memo ? kTableHasMemo : 0;
            s.memo_kind_ = memo ? MemoKind::Fpt : MemoKind::None;
            break;
        case DbfFormat::FoxPro2:
            // Outside Visual FoxPro the version byte itself tells whether there is a memo file, so
            // it depends on the fields.
            s.version_ = memo ? 0xF5 : 0x03;
            s.memo_kind_ = memo ? MemoKind::Fpt : MemoKind::None;
            break;
        case DbfFormat::DBase3:
            s.version_ = memo ? 0x83 : 0x03;
            s.memo_kind_ = memo ? MemoKind::Dbt : MemoKind::None;
            break;
    }
    return s;
}

// Reads the schema out of the header bytes of an existing file. Nothing from the file is believed
// before it is checked: the lengths first, then each descriptor, and last that the fields add up
// to the record length.
Result<Schema> Schema::parse(std::string_view h, std::string file_name) {
    Schema s;
    s.file_name_ = std::move(file_name);
    auto bad = [&](const std::string& what) { return Error(ErrorKind::Format, s.where() + " hibás: " + what); };
    if (h.size() < 32) return bad("a fejléc csonka");
    s.version_ = uint8_t(h[0]);
    switch (s.version_) {
        case 0x30: case 0x31: case 0x32: s.format_ = DbfFormat::VisualFoxPro; break;
        case 0xF5: s.format_ = DbfFormat::FoxPro2; break;
        case 0x83: s.format_ = DbfFormat::DBase3; break;
        // 0x03 is shared by dBase III and FoxPro 2 tables without a memo. It is taken as FoxPro 2,
        // whose set of types is the wider one.
        case 0x03: s.format_ = DbfFormat::FoxPro2; break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", unsigned(s.version_));
            return bad(std::string("ismeretlen táblaformátum (") + buf + ")");
        }
    }
    s.header_length_ = le16(h.data() + 8);
    s.record_length_ = le16(h.data() + 10);
    s.table_flags_ = uint8_t(h[28]);
    s.codepage_ = codepage_from_dbf_byte(uint8_t(h[29]));
    // 33 is the 32 fixed bytes and the end mark. The upper bound keeps the descriptor loop inside
    // the bytes that were passed in.
    if (s.header_length_ < 33 || s.header_length_ > h.size())
        return bad("a fejléc hossza (" + std::to_string(s.header_length_) + ") lehetetlen");
    // The shortest record is the deleted mark and one byte of data.
    if (s.record_length_ < 2) return bad("a rekordhossz (" + std::to_string(s.record_length_) + ") lehetetlen");
    bool vfp = s.format_ == DbfFormat::VisualFoxPro;
    uint32_t offset = 1;
    int nullable = 0;
    bool memo = false, terminated = false;
    size_t pos = 32;
    for (; pos < s.header_length_; pos += 32) {
        if (h[pos] == 0x0D) {
            terminated = true;
            break;
        }
        if (pos + 32 > s.header_length_) return bad("a mezőleírók csonkák");
        const char* d = h.data() + pos;
        size_t nlen = 0;
        while (nlen < 11 && d[nlen] != '\0') ++nlen;
        std::string name(d, nlen);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        Field f;
        // Bytes that the code page cannot convert are kept as they are, and the name check below
        // decides about them.
        f.name = upper_ascii(to_utf8(name, s.codepage_).value_or(name));
        f.type = d[11];
        f.width = uint8_t(d[16]);
        f.decimals = uint8_t(d[17]);
        uint8_t flags = vfp ? uint8_t(d[18]) : 0;
        f.offset = uint16_t(offset);
        if (f.name.empty() || !valid_name(f.name, s.codepage_)) {
            // The hidden null-flag column is exempt from the name rule.
            if (!(vfp && f.type == '0')) return bad("hibás mezőnév a(z) " + std::to_string((pos - 32) / 32 + 1) + ". mezőleíróban");
        }
        // Recognised by its type and system bit, not by its name. It takes up room in the record
        // but does not become a field, and a second one is an error.
        if (vfp && f.type == '0' && (flags & kFlagSystem)) {
            if (s.nullflags_offset_ >= 0 || f.width < 1) return bad("hibás NULL-jelző mező");
            s.nullflags_offset_ = int(offset);
            s.nullflags_width_ = f.width;
            offset += uint32_t(f.width);
            continue;
        }
        if (!type_allowed(f.type, s.format_)) {
            std::string t = f.type >= 32 && f.type < 127 ? std::string(1, f.type) : "0x" + std::to_string(uint8_t(f.type));
            return bad("ismeretlen mezőtípus (" + t + ") a(z) " + f.name + " mezőben");
        }
        // These types have no decimals, so whatever byte 17 holds for them is ignored. For B and Y
        // it is kept.
        if (f.type == 'C' || f.type == 'D' || f.type == 'L' || f.memo() || f.type == 'I' || f.type == 'T') f.decimals = 0;
        if (auto fault = width_fault(f, s.format_); !fault.empty())
            return bad(describe(f) + " mezője: " + fault);
        f.nullable = (flags & kFlagNullable) != 0;
        f.binary = (flags & kFlagBinary) != 0 && (f.type == 'C' || f.type == 'M');
        if (f.nullable) f.null_bit = int16_t(nullable++);
        // The descriptor's own position is remembered, which differs from the field's index when
        // the hidden null column stands before it. The next value is in bytes 19 to 22 and the
        // step in byte 23.
        if (flags & kFlagAutoinc) {
            f.autoinc_descriptor = int16_t((pos - 32) / 32);
            f.autoinc_next = le32(d + 19);
            f.autoinc_step = uint8_t(d[23]);
        }
        for (auto& g : s.fields_)
            if (g.name == f.name) return bad("kétszer szereplő mezőnév: " + f.name);
        memo |= f.memo();
        offset += uint32_t(f.width);
        s.fields_.push_back(std::move(f));
    }
    if (!terminated) return bad("hiányzik a mezőleírók végjele");
    if (s.fields_.empty()) return bad("nincs egyetlen mezője sem");
    // This equality is what decode and encode rest on: every field, and the null flags, lie inside
    // a buffer of record_length_ bytes, and no offset was cut when it was stored in 16 bits.
    if (offset != s.record_length_)
        return bad("a rekordhossz (" + std::to_string(s.record_length_) + ") nem egyezik a mezők összes hosszával (" +
                   std::to_string(offset) + ")");
    // Every nullable field needs its bit: 9 of them with a one-byte flag column are refused, as is
    // a table with nullable fields and no flag column.
    if (nullable > s.nullflags_width_ * 8) return bad("a NULL-jelző mező túl rövid");
    if (memo) {
        // Version 0x03 says there is no memo file, so memo pointers in the records would lead
        // nowhere.
        if (s.version_ == 0x03) return bad("memómezői vannak, de a fejléce szerint nincs memófájlja");
        s.memo_kind_ = s.version_ == 0x83 ? MemoKind::Dbt : MemoKind::Fpt;
    }
    VEXO_TRY(s.make_tables());
    return s;
}

// The whole header, header_length_ bytes long, for a table of `count` records. Bytes not set below
// stay zero, the database container path among them.
std::string Schema::header_bytes(uint32_t count) const {
    std::string h(header_length_, '\0');
    bool autoinc = false;
    for (auto& f : fields_) autoinc |= f.autoinc_step != 0;
    // Visual FoxPro tables get 0x31 when a field counts by itself and 0x30 otherwise; the other
    // formats keep the version chosen by build() or parse().
    h[0] = char(format_ == DbfFormat::VisualFoxPro ? (autoinc ? 0x31 : 0x30) : version_);
    uint8_t d[3];
    today(d);
    std::memcpy(&h[1], d, 3);
    put32(&h[4], count);
    put16(&h[8], header_length_);
    put16(&h[10], record_length_);
    h[28] = char(format_ == DbfFormat::VisualFoxPro ? (has_memo() ? kTableHasMemo : 0) : 0);
    h[29] = char(dbf_byte_from_codepage(codepage_));
    size_t pos = 32;
    auto descriptor = [&](const std::string& name, char type, uint16_t offset, int width, int decimals, uint8_t flags) {
        char* p = &h[pos];
        std::string bytes = from_utf8(name, codepage_, true).value_or(name);  // checked by build()
        // At most 10 of the 11 name bytes are used, so a NUL always ends the name, which is where
        // parse() stops.
        std::memcpy(p, bytes.data(), std::min<size_t>(bytes.size(), 10));
        p[11] = type;
        put32(p + 12, offset);
        p[16] = char(width);
        p[17] = char(decimals);
        p[18] = char(flags);
        pos += 32;
    };
    for (auto& f : fields_) {
        uint8_t flags = 0;
        if (format_ == DbfFormat::VisualFoxPro) {
            flags = uint8_t((f.nullable ? kFlagNullable : 0) | (f.binary ? kFlagBinary : 0) | (f.autoinc_step ? kFlagAutoinc | kFlagBinary : 0));
        }
        descriptor(f.name, f.type, f.offset, f.width, f.decimals, flags);
        if (f.autoinc_step) {
            // descriptor() has already moved pos on, so pos - 32 is the start of the descriptor
            // just written.
            put32(&h[pos - 32 + 19], f.autoinc_next);
            h[pos - 32 + 23] = char(f.autoinc_step);
        }
    }
    // Written last, matching the place build() gives the column at the end of the record.
    if (nullflags_offset_ >= 0) descriptor("_NullFlags", '0', uint16_t(nullflags_offset_), nullflags_width_, 0, kFlagSystem | kFlagBinary);
    h[pos] = 0x0D;
    return h;
}

std::string Schema::blank_record() const {
    std::string r(record_length_, ' ');
    for (auto& f : fields_) {
        bool binary_zero = f.type == 'I' || f.type == 'Y' || f.type == 'T' || f.type == 'B' ||
                           (f.memo() && format_ == DbfFormat::VisualFoxPro);
        if (binary_zero) std::memset(&r[f.offset], 0, size_t(f.width));
    }
    if (nullflags_offset_ >= 0) std::memset(&r[size_t(nullflags_offset_)], 0, size_t(nullflags_width_));
    return r;
}

std::vector<FieldDef> Schema::defs() const {
    std::vector<FieldDef> out;
    out.reserve(fields_.size());
    for (auto& f : fields_) out.push_back(static_cast<const FieldDef&>(f));
    return out;
}

// Finds a field by name in any letter case, ignoring blanks at the end; -1 when there is none.
// "partnev  " finds PARTNEV.
int Schema::find(std::string_view name) const {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Short ASCII names, the usual ones, are upper-cased here in a small buffer. A longer name may
    // still exist, because ten accented letters take more than 10 bytes in UTF-8, so it goes
    // through upper_case().
    bool ascii = name.size() <= 10;
    char upper[10];
    for (size_t i = 0; ascii && i < name.size(); ++i) {
        char c = name[i];
        ascii = static_cast<unsigned char>(c) < 0x80;
        upper[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    // Accented names (összeslev) are upper-cased letter by letter.
    auto it = by_name_.find(ascii ? std::string(upper, name.size()) : upper_case(name));
    return it == by_name_.end() ? -1 : it->second;
}

// Changes the schema in memory only; the descriptor in the file follows when header bytes are
// written. `field` must be a valid index. A step of 0 is refused because it is the mark of a field
// that does not count by itself.
Status Schema::set_autoincrement(int field, uint32_t next, uint8_t step) {
    Field& f = fields_[size_t(field)];
    if (format_ != DbfFormat::VisualFoxPro || f.type != 'I' || step == 0)
        return Error(ErrorKind::Invalid, where() + " " + f.name + " mezője nem lehet önszámláló");
    f.autoinc_descriptor = int16_t(field);
    f.autoinc_next = next;
    f.autoinc_step = step;
    return {};
}

// Does nothing for a field without a null bit, so encode() can call it for every field. Bit 9 is
// in the second flag byte under mask 0x02.
void Schema::set_null_flag(const Field& f, char* rec, bool on) const {
    if (f.null_bit < 0 || nullflags_offset_ < 0) return;
    auto& byte = reinterpret_cast<uint8_t&>(rec[nullflags_offset_ + f.null_bit / 8]);
    uint8_t mask = uint8_t(1u << (f.null_bit % 8));
    byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

namespace {

// True when none of the n bytes has its high bit set, eight at a time.
bool all_ascii(const char* p, size_t n) {
    // All bytes are ORed together and the high bits looked at once at the end, which avoids a
    // branch per word. The bytes of the tail land in the lowest byte, which the mask covers as
    // well.
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        any |= w;
    }
    for (; i < n; ++i) any |= uint8_t(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// The N field text of parse_plain_number whose mantissa, raised to the field's decimals, has
// at most 18 digits, read in 64 bits, and the blank field (0 at the field's decimals, as
// parse_plain_number gives it); false for anything else (parse_plain_number decides).
bool parse_short_number(const char* p, int width, int decimals, Decimal& out) {
    if (decimals > 18) return false;
    // The leading blanks (or NULs) eight at a time: a byte ORed with a blank is a blank only
    // when it is one or a NUL, so the first other byte is the lowest one left set (the bytes
    // read in the machine's little-endian order); the last word of a field of eight bytes or
    // more overlaps the one before.
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (i < width && width >= 8) {
            // In a field of 10 bytes the first word covers bytes 0 to 7 and the second bytes 2 to
            // 9; bytes 2 to 7 are known to be blank by then, so the hit can only be in byte 8 or
            // 9. Nothing past the field is read.
            const int at = std::min(i, width - 8);
            uint64_t w;
            std::memcpy(&w, p + at, 8);
            if (const uint64_t other = (w | kBlanks) ^ kBlanks) {
                i = at + std::countr_zero(other) / 8;
                break;
            }
            i = at + 8;
        }
    }
    while (i < width && (p[i] == ' ' || p[i] == '\0')) ++i;
    if (i == width) {
        out = Decimal::from_parts(0, decimals);
        return true;
    }
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    uint64_t m = 0;
    int digits = 0, scale = 0;
    bool point = false;
    for (; i < width; ++i) {
        // Characters below '0' wrap round to large unsigned values, so a single comparison rejects
        // both sides.
        unsigned d = unsigned(uint8_t(p[i])) - '0';
        if (d < 10) {
            m = m * 10 + d;
            // 18 digits fit in 64 bits with sign, so neither the sum nor the negation at the end
            // can overflow. Leading zeros count towards the limit too.
            if (++digits > 18) return false;
            scale += point;
        } else if (p[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (i < width && (p[i] == ' ' || p[i] == '\0')) ++i;
    if (i != width || digits == 0) return false;
    // Raising the scale adds digits: 17 digits without a point in a field of 2 decimals would
    // become 19, so the number goes to the 128-bit parser instead.
    for (; scale < decimals; ++scale, ++digits) {
        if (digits >= 18) return false;
        m *= 10;
    }
    int64_t v = int64_t(m);
    out = Decimal::from_parts(neg ? -v : v, scale);
    return true;
}

}  // namespace

// The usual fields the short way (text, plain and blank numbers, dates and blank dates,
// logicals); everything else, and every field that may hold null, as decode_general reads it.
Status Schema::decode(const Field& f, const char* rec, Value& out) const {
    // Null bits, and blanks that mean null, are dealt with in decode_general alone, which keeps
    // the short cases below free of them.
    if (f.null_bit >= 0 || f.nullable) return decode_general(f, rec, out);
    const char* p = rec + f.offset;
    switch (f.type) {
        case 'C': {
            if (f.binary) break;
            // A text value from the record before is written over, so a scan reuses its buffer
            // instead of allocating one for every row.
            if (!out.is_text()) out = Value(std::string());
            std::string& text = out.text();
            if (all_ascii(p, size_t(f.width))) {
                text.assign(p, size_t(f.width));
            } else {
                text.clear();
                append_utf8(std::string_view(p, size_t(f.width)), text);
            }
            return {};
        }
        case 'N': case 'F': {
            Decimal d;
            // Leaving the switch leads to decode_general, which reads the field again from the
            // start and either gets the value or makes the error.
            if (!parse_short_number(p, f.width, f.decimals, d)) break;
            // A number over the number the value held (the scan's usual case), written in
            // place: a whole new value would be put together on the stack and read back.
            if (out.type() == ValueType::Number) const_cast<Decimal&>(out.number()) = d;
            else out = Value(d);
            return {};
        }
        case 'D': {
            int n[8];
            bool digits = true;
            for (int i = 0; i < 8; ++i) {
                n[i] = int(uint8_t(p[i])) - '0';
                digits = digits && unsigned(n[i]) < 10;
            }
            Date d;  // "00000000" and a field of blanks (or NULs) are the empty date
            if (digits && (n[0] | n[1] | n[2] | n[3] | n[4] | n[5] | n[6] | n[7]) != 0) {
                // "20140315" gives 2014, 3 and 15. A day that does not exist, such as February 31,
                // leaves the switch, and decode_general reports it.
                auto day = Date::from_ymd(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
                if (!day) break;
                d = *day;
            } else if (!digits) {
                // Something other than digits and blanks, or a mix of digits and blanks, is no
                // date for the short way.
                for (int i = 0; i < 8; ++i)
                    if (p[i] != ' ' && p[i] != '\0') return decode_general(f, rec, out);
            }
            out = Value(d);
            return {};
        }
        case 'L': {
            const char c = *p;
            out = Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
            return {};
        }
    }
    return decode_general(f, rec, out);
}

// Reads every type, nulls included, and is the one place where a field that cannot be read gets
// its error. Memo fields give the block number of the memo, not its text.
Status Schema::decode_general(const Field& f, const char* rec, Value& out) const {
    // Comes first: when the flag is set, the field's own bytes are not looked at.
    if (null_flag(f, rec)) {
        out = Value();
        return {};
    }
    const char* p = rec + f.offset;
    switch (f.type) {
        case 'C': {
            std::string_view raw(p, size_t(f.width));
            if (f.binary) {
                out = Value(Bytes{std::string(raw)});
                return {};
            }
            bool ascii = true;
            for (char c : raw)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    ascii = false;
                    break;
                }
            if (!out.is_text()) out = Value(std::string());
            if (ascii) {
                out.text().assign(raw);
            } else {
                out.text().clear();
                append_utf8(raw, out.text());
            }
            return {};
        }
        case 'N': case 'F': {
            Decimal d;
            if (!parse_plain_number(p, f.width, f.decimals, d)) {
                std::string raw(p, size_t(f.width));
                auto parsed = Decimal::parse(raw);
                // Text that neither parser accepts is an error rather than 0, so damaged data does
                // not pass for a value.
                if (!parsed) return field_error(*this, ErrorKind::Format, f, "hibás szám: \"" + raw + "\"");
                d = *parsed;
            }
            out = Value(d);
            return {};
        }
        case 'D': {
            std::string_view raw(p, 8);
            // The length is given because the set of blanks holds a NUL, at which a plain string
            // literal would end.
            if (raw == "00000000" || raw.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos) {
                // A blank date of a field that takes null is the null value (as FoxPro shows it).
                if (f.nullable) out = Value();
                else out = Value(Date());
                return {};
            }
            auto d = Date::from_dtos(raw);
            if (!d) return field_error(*this, ErrorKind::Format, f, "hibás dátum: \"" + std::string(raw) + "\"");
            out = Value(*d);
            return {};
        }
        case 'L': {
            char c = *p;
            // The unknown logical: "?" or blank, null where the field takes null (.F. elsewhere).
            if (f.nullable && (c == '?' || c == ' ' || c == '\0')) {
                out = Value();
                return {};
            }
            out = Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
            return {};
        }
        case 'I':
            // The cast to int32_t before widening keeps the sign: FF FF FF FF is -1, not
            // 4294967295.
            out = Value(int64_t(int32_t(le32(p))));
            return {};
        case 'Y': {
            int64_t v = int64_t(uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32);
            // The stored integer counts ten-thousandths: 123400 is 12.3400.
            out = Value(Decimal::from_parts(v, 4));
            return {};
        }
        case 'B': {
            double v;
            uint64_t bits = uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
            std::memcpy(&v, &bits, 8);
            out = Value(v);
            return {};
        }
        case 'T': {
            // Two 32-bit halves: the day number, then the milliseconds since midnight, which must
            // stay below 24 * 3600 * 1000 = 86400000. Day 0 is the empty value, whatever the
            // second half holds.
            int32_t jd = int32_t(le32(p));
            uint32_t ms = le32(p + 4);
            if (jd == 0) {
                out = Value(DateTime());
                return {};
            }
            if (jd < kFirstDay || jd > kLastDay || ms >= 86400000u) return field_error(*this, ErrorKind::Format, f, "hibás dátum és idő");
            out = Value(DateTime(Date::from_julian(jd), int32_t(ms)));
            return {};
        }
        case 'M': case 'G': {
            if (f.width == 4) {
                out = Value(int64_t(le32(p)));
                return {};
            }
            // Blanks and NULs are passed over, so an empty pointer field comes out as block 0, no
            // memo.
            int64_t block = 0;
            for (int i = 0; i < f.width; ++i) {
                char c = p[i];
                if (c >= '0' && c <= '9') block = block * 10 + (c - '0');
                else if (c != ' ' && c != '\0') return field_error(*this, ErrorKind::Format, f, "hibás memómutató");
            }
            out = Value(block);
            return {};
        }
    }
    return field_error(*this, ErrorKind::Format, f, "ismeretlen mezőtípus");
}

// Writes one value into a record image: the field's bytes, then its null bit. Every check that can
// fail comes before the first byte is written, so after an error the image is as it was.
Status Schema::encode(const Field& f, const Value& v, char* rec) const {
    char* p = rec + f.offset;
    auto set_null_bit = [&](bool on) { set_null_flag(f, rec, on); };
    if (v.is_null()) {
        if (!f.nullable) return field_error(*this, ErrorKind::Invalid, f, "nem fogad el üres (NULL) értéket");
        // A null field still gets defined contents, the same blanks or zeros that blank_record()
        // uses; the flag is what makes it null.
        bool binary_zero = f.type == 'I' || f.type == 'Y' || f.type == 'T' || f.type == 'B' || (f.memo() && f.width == 4);
        std::memset(p, binary_zero ? 0 : ' ', size_t(f.width));
        set_null_bit(true);
        return {};
    }
    auto mismatch = [&]() {
        return field_error(*this, ErrorKind::Invalid, f, "típushiba: " + std::string(1, f.type) + " mezőbe nem írható ez az érték: " + v.debug_string());
    };
    switch (f.type) {
        case 'C': {
            std::string bytes;
            if (v.type() == ValueType::Binary) {
                bytes = v.bytes().data;
            } else if (v.is_text()) {
                const std::string& t = v.text();
                bool ascii = true;
                for (char ch : t)
                    if (static_cast<unsigned char>(ch) >= 0x80) {
                        ascii = false;
                        break;
                    }
                // Text going into a binary field is stored byte for byte, without conversion to
                // the code page.
                if (ascii || f.binary) {
                    // Text longer than the field is cut at its width without an error, and shorter
                    // text is filled up with blanks.
                    size_t n = std::min(t.size(), size_t(f.width));
                    std::memcpy(p, t.data(), n);
                    std::memset(p + n, ' ', size_t(f.width) - n);
                    break;
                } else {
                    auto conv = from_utf8(v.text(), codepage_);
                    if (!conv.ok()) return field_error(*this, ErrorKind::Invalid, f, conv.error().message);
                    bytes = std::move(*conv);
                }
            } else {
                return mismatch();
            }
            // The cut falls between characters, because after the conversion each one is a single
            // byte.
            size_t n = std::min(bytes.size(), size_t(f.width));
            std::memcpy(p, bytes.data(), n);
            std::memset(p + n, ' ', size_t(f.width) - n);
            break;
        }
        case 'N': case 'F': {
            if (!v.is_numeric()) return mismatch();
            int n = format_plain_number(v, f.width, f.decimals, p);
            if (n == 1) break;
            if (n == 0) return field_error(*this, ErrorKind::Overflow, f, "a(z) " + v.debug_string() + " érték nem fér el " + std::to_string(f.width) + " jegyen");
            // Here come the values format_plain_number() leaves alone, such as those with more
            // decimals than the field: 2.347 into a field of width 6 with 2 decimals is rounded to
            // 2.35 and stored with two blanks before it.
            Decimal d = v.as_decimal();
            if (!d.is_valid()) return field_error(*this, ErrorKind::Overflow, f, "érvénytelen szám");
            std::string s = d.round(f.decimals).to_string(f.decimals);
            // Checked after rounding, which can make a number longer: 9.996 becomes 10.00 and no
            // longer fits in 4 characters.
            if (s.size() > size_t(f.width))
                return field_error(*this, ErrorKind::Overflow, f, "a(z) " + s + " érték nem fér el " + std::to_string(f.width) + " jegyen");
            size_t pad = size_t(f.width) - s.size();
            std::memset(p, ' ', pad);
            std::memcpy(p + pad, s.data(), s.size());
            break;
        }
        case 'D': {
            Date d;
            if (v.type() == ValueType::Date) d = v.date();
            else if (v.type() == ValueType::DateTime) d = v.datetime().date();
            else return mismatch();
            // The empty date is stored as 8 blanks, which decode() reads back as empty.
            if (d.is_empty()) {
                std::memset(p, ' ', 8);
                break;
            }
            int y, m, dd;
            d.ymd(y, m, dd);
            // The year's digits are written from the last to the first.
            for (int i = 3; i >= 0; --i, y /= 10) p[i] = char('0' + y % 10);
            p[4] = char('0' + m / 10);
            p[5] = char('0' + m % 10);
            p[6] = char('0' + dd / 10);
            p[7] = char('0' + dd % 10);
            break;
        }
        case 'L':
            if (v.type() != ValueType::Logical) return mismatch();
            *p = v.logical() ? 'T' : 'F';
            break;
        case 'I': {
            if (!v.is_numeric()) return mismatch();
            // Integers go through unchanged; other numbers are rounded to a whole one before the
            // range check.
            auto i = v.type() == ValueType::Integer ? std::optional<int64_t>(v.integer()) : v.as_decimal().round(0).to_int64();
            if (!i || *i < INT32_MIN || *i > INT32_MAX) return field_error(*this, ErrorKind::Overflow, f, "az érték nem fér el egész mezőben: " + v.debug_string());
            put32(p, uint32_t(int32_t(*i)));
            break;
        }
        case 'Y': {
            if (!v.is_numeric()) return mismatch();
            Decimal d = v.as_decimal().round(4);
            // 12.34 becomes 123400. A product that does not fit in 64 bits leaves `m` empty and is
            // reported as an overflow.
            auto m = (d * Decimal(10000)).to_int64();
            if (!d.is_valid() || !m) return field_error(*this, ErrorKind::Overflow, f, "az érték nem fér el pénz mezőben: " + v.debug_string());
            put32(p, uint32_t(uint64_t(*m)));
            put32(p + 4, uint32_t(uint64_t(*m) >> 32));
            break;
        }
        case 'B': {
            if (!v.is_numeric()) return mismatch();
            double d = v.type() == ValueType::Double ? v.dbl() : v.as_decimal().to_double();
            uint64_t bits;
            std::memcpy(&bits, &d, 8);
            put32(p, uint32_t(bits));
            put32(p + 4, uint32_t(bits >> 32));
            break;
        }
        case 'T': {
            DateTime t;
            if (v.type() == ValueType::DateTime) t = v.datetime();
            else if (v.type() == ValueType::Date) t = DateTime(v.date(), 0);
            else return mismatch();
            put32(p, uint32_t(t.date().julian()));
            put32(p + 4, uint32_t(t.ms_of_day()));
            break;
        }
        case 'M': case 'G': {
            // Memo fields take a block number, not text; the memo itself has to be in the memo
            // file already. Block numbers have 32 bits in either form.
            if (v.type() != ValueType::Integer || v.integer() < 0 || v.integer() > UINT32_MAX) return mismatch();
            uint32_t block = uint32_t(v.integer());
            if (f.width == 4) {
                put32(p, block);
            } else if (block == 0) {
                // Block 0 is written as blanks in the text form, the same as in a blank record.
                std::memset(p, ' ', size_t(f.width));
            } else {
                char buf[16];
                // Right-aligned, as in eight blanks and 37. A 32-bit number has at most 10 digits,
                // which is the width of the text form.
                std::snprintf(buf, sizeof buf, "%*u", f.width, block);
                std::memcpy(p, buf, size_t(f.width));
            }
            break;
        }
        default:
            return mismatch();
    }
    // A value written over a null must clear the flag too, or the field would still read as null.
    set_null_bit(false);
    return {};
}

// Writes all n bytes at the given offset, going on after short writes and interruptions. Returns 0
// or an errno value. The file position is not used, so the calls do not depend on one another.
int write_all(int fd, const char* p, size_t n, off_t at) {
    while (n > 0) {
        ssize_t w = ::pwrite(fd, p, n, at);
        if (w < 0) {
            if (errno == EINTR) continue;
            // A failure must not come back as 0, which callers take for success.
            return errno ? errno : EIO;
        }
        // A write that makes no progress ends the loop as a full disk instead of repeating for
        // ever.
        if (w == 0) return ENOSPC;
        p += w;
        n -= size_t(w);
        at += w;
    }
    return 0;
}

// ---- reads guarded against a file shortened under its mapping ----

namespace {

// Where a guarded copy on this thread goes on when the mapped bytes are gone.
thread_local sigjmp_buf* t_guard = nullptr;
// The SIGBUS handling that was in place before on_bus; on_bus puts it back for faults that do not
// belong to a guarded copy.
struct sigaction g_previous_bus;

// Touching a mapped page that lies wholly past the end of the file raises SIGBUS in the thread
// that touched it. When that thread is inside a guarded copy, control jumps back to its sigsetjmp,
// which then returns 1, and the copy fails like any other read.
void on_bus(int sig, siginfo_t* info, void* context) {
    if (t_guard) siglongjmp(*t_guard, 1);
    // Not a read of ours: the handler that was there before takes it (the fault repeats on return).
    ::sigaction(SIGBUS, &g_previous_bus, nullptr);
    // A code of 0 or less means that a process sent the signal. Such a signal would not come again
    // on return, so it is raised once more for the handler just put back.
    if (info && info->si_code <= 0) ::raise(sig);
    (void)context;
}

// Signal handlers belong to the whole process, so this is done once, and open() calls it before
// any mapping exists. A second round would store on_bus itself as the previous handler.
void install_bus_guard() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_sigaction = on_bus;
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;  // the mask is left as it is, so a jump out needs no restore
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGBUS, &sa, &g_previous_bus);
    });
}

// One atomic load, so a header word is never seen half changed; the offset has to be a multiple of
// 4.
uint32_t load32(const char* p, int order) {
    return __atomic_load_n(reinterpret_cast<const uint32_t*>(p), order);
}

}  // namespace

// pread of all n bytes; false when the file ends before them.
static bool read_exact(int fd, char* p, size_t n, off_t at) {
    while (n > 0) {
        ssize_t r = ::pread(fd, p, n, at);
        if (r < 0 && errno == EINTR) continue;
        // A result of 0 is the end of the file before all bytes were there.
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
        at += r;
    }
    return true;
}

// The pread form of copy_mapped. The order is the point: counter, data, counter again, so that a
// write falling between them shows up as two different counters.
bool DbfFile::copy_direct(size_t at, size_t n, char* out, uint32_t* before, uint32_t* after) const {
    char w[4];
    if (before) {
        if (!read_exact(fd_, w, 4, off_t(kCounterOffset))) return false;
        *before = le32(w);
    }
    if (!read_exact(fd_, out, n, off_t(at))) return false;
    if (after) {
        if (!read_exact(fd_, w, 4, off_t(kCounterOffset))) return false;
        *after = le32(w);
    }
    note_if_stale(at, n, out);
    return true;
}

// Compares bytes just read by pread with the mapping and marks the mapping stale if they differ.
// Another user's write between the two reads can set the mark as well, which costs no more than a
// new mapping.
void DbfFile::note_if_stale(size_t at, size_t n, const char* fresh) const {
    if (!map_ || stale_.load(std::memory_order_relaxed)) return;
    // Only what the mapping is known to hold whole (records the file had when last mapped).
    size_t end = schema_.header_length() + size_t(mapped_count_) * schema_.record_length();
    // Reading further could touch pages past the end of the file, and the comparison buffer is on
    // the stack. Larger copies are simply not compared.
    if (at + n > end || n > 4096) return;
    char seen[4096];
    // Calls copy_mapped directly: copy_guarded could lead to copy_direct, which calls this method
    // again.
    if (copy_mapped(at, n, seen, nullptr, nullptr) && std::memcmp(seen, fresh, n) != 0) stale_.store(true, std::memory_order_relaxed);
}

// Replaces a mapping that note_if_stale() found out of date. The old address is gone afterwards,
// so no copy from the mapping may be running at the same time. The mark is cleared first, and a
// later difference sets it again.
void DbfFile::refresh_if_stale() {
    if (!stale_.exchange(false, std::memory_order_relaxed) || !map_) return;
    ::munmap(map_, map_len_);
    // Pages nobody maps any more can be dropped; the new mapping reads the file again.
    (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
    void* m = ::mmap(nullptr, map_len_, PROT_READ, MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED) {
        // Without a mapping the file stays usable: reads go through pread from here on.
        map_ = nullptr;
        map_len_ = 0;
        unmappable_ = true;
        return;
    }
    map_ = static_cast<char*>(m);
}

bool DbfFile::copy_guarded(size_t at, size_t n, char* out, uint32_t* before, uint32_t* after) const {
    if (direct()) return copy_direct(at, n, out, before, after);
    return copy_mapped(at, n, out, before, after);
}

bool DbfFile::copy_mapped(size_t at, size_t n, char* out, uint32_t* before, uint32_t* after) const {
    sigjmp_buf jb;
    // Reached a second time, with 1, when on_bus jumps here; `out` may then be partly filled and
    // must not be used. The 0 means that the signal mask is not saved, which fits the handler's
    // SA_NODEFER.
    if (sigsetjmp(jb, 0) != 0) {
        t_guard = nullptr;
        return false;
    }
    // Set just around the access to mapped memory and cleared right after. Left set, it would send
    // a later fault into a stack frame that no longer exists.
    t_guard = &jb;
    // The acquire keeps the copy from starting before this load, and the fence below keeps it from
    // ending after the second one. Without them the two counters would not enclose the copy.
    if (before) *before = load32(map_ + kCounterOffset, __ATOMIC_ACQUIRE);
    std::memcpy(out, map_ + at, n);
    if (after) {
        std::atomic_thread_fence(std::memory_order_acquire);
        *after = load32(map_ + kCounterOffset, __ATOMIC_RELAXED);
    }
    t_guard = nullptr;
    return true;
}

bool DbfFile::read_words(uint32_t& count, uint32_t& counter) const {
    if (direct()) {
        // One pread from the start of the file covers both words.
        char h[kCounterOffset + 4];
        if (!read_exact(fd_, h, sizeof h, 0)) return false;
        count = le32(h + kCountOffset);
        counter = le32(h + kCounterOffset);
        note_if_stale(kCountOffset, 4, h + kCountOffset);
        note_if_stale(kCounterOffset, 4, h + kCounterOffset);
        return true;
    }
    sigjmp_buf jb;
    if (sigsetjmp(jb, 0) != 0) {
        t_guard = nullptr;
        return false;
    }
    t_guard = &jb;
    count = load32(map_ + kCountOffset, __ATOMIC_ACQUIRE);
    counter = load32(map_ + kCounterOffset, __ATOMIC_ACQUIRE);
    t_guard = nullptr;
    return true;
}

Status DbfFile::header_words(uint32_t& count, uint32_t& counter) const {
    if (!read_words(count, counter)) return shortened(0);
    return {};
}

// `recno` 0 stands for the header, any other number for that record.
Error DbfFile::shortened(uint32_t recno) const {
    std::string what = recno ? "a(z) " + std::to_string(recno) + ". rekordja" : "a fejléce";
    return Error(ErrorKind::Io, schema_.where() + " " + what + " nem olvasható: a fájlt közben megrövidítették", EIO);
}

Status DbfFile::read_record(uint32_t recno, char* out, bool shared, uint32_t* counter) const {
    Error e;
    if (!copy_record(recno, out, shared, counter, e)) return e;
    return {};
}

bool DbfFile::copy_record(uint32_t recno, char* out, bool shared, uint32_t* counter, Error& error) const {
    return copy_records(recno, 1, out, shared, counter, error);
}

// Copies `records` records in a row, starting at number `recno`, which counts from 1. With a
// header of 392 bytes and records of 50, record 3 begins at 392 + 2 * 50 = 492. False means that
// `error` is set and `out` holds nothing usable.
bool DbfFile::copy_records(uint32_t recno, uint32_t records, char* out, bool shared, uint32_t* counter, Error& error) const {
    size_t at = schema_.header_length() + size_t(recno - 1) * schema_.record_length();
    size_t n = size_t(records) * schema_.record_length();
    // In exclusive use nobody else writes, so the counters need not be compared.
    if (!shared) {
        if (copy_guarded(at, n, out, nullptr, nullptr)) return true;
        error = shortened(recno);
        return false;
    }
    std::chrono::steady_clock::time_point deadline{};
    for (unsigned attempt = 0;; ++attempt) {
        uint32_t before = 0, after = 0;
        if (!copy_guarded(at, n, out, &before, &after)) {
            error = shortened(recno);
            return false;
        }
        // The counter is odd while a write is under way, so equal counters alone do not suffice.
        // An even one proves that the copy is whole; an odd one is accepted only if it is the
        // value remembered below as left behind by a dead writer.
        if (before == after && ((before & 1) == 0 || before == settled_odd_.load(std::memory_order_relaxed))) {
            if (counter) *counter = before;
            return true;
        }
        // The first eight tries go round at once, without asking about locks or the clock.
        if (attempt < 8) continue;  // a write ends within microseconds
        // Odd for longer: a writer at work, or one that died half-way (its locks died with it).
        if (before == after && !range_held(fd_, lockbyte::kCommit, 1)) {
            // With nobody holding the commit lock, no write is going on. The value is remembered,
            // so this and later reads take it without another lock query until the next write
            // changes the counter.
            settled_odd_.store(after, std::memory_order_relaxed);
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        // The waiting time starts with the first slow try and uses the process-wide lock wait.
        if (deadline == std::chrono::steady_clock::time_point{}) deadline = now + std::chrono::milliseconds(lock_wait_ms());
        else if (now > deadline) {
            error = Error(ErrorKind::Locked, schema_.where() + " " + std::to_string(recno) + ". rekordját más éppen írja");
            return false;
        }
        sched_yield();
    }
}

// Takes the same `width` bytes at offset `from` out of each of n records and lays them side by
// side in `out`: slice i starts at i * width.
bool DbfFile::copy_slices(uint32_t recno, uint32_t n, size_t from, size_t width, char* out, bool shared, Error& error) const {
    const size_t len = schema_.record_length();
    if (shared || direct()) {
        // Whole records, so that the copy is checked as any other.
        std::vector<char> run(size_t(n) * len);
        if (!copy_records(recno, n, run.data(), shared, nullptr, error)) return false;
        for (uint32_t i = 0; i < n; ++i) std::memcpy(out + size_t(i) * width, run.data() + size_t(i) * len + from, width);
        return true;
    }
    const size_t at = schema_.header_length() + size_t(recno - 1) * len + from;
    sigjmp_buf jb;
    if (sigsetjmp(jb, 0) != 0) {
        t_guard = nullptr;
        error = shortened(recno);
        return false;
    }
    t_guard = &jb;
    // Steps through the mapping by whole records but copies only the slice, so the rest of each
    // record is left out. The counter is not checked, because this way is for exclusive use.
    for (uint32_t i = 0; i < n; ++i) std::memcpy(out + size_t(i) * width, map_ + at + size_t(i) * len, width);
    t_guard = nullptr;
    return true;
}

// ---- DbfFile ----

DbfFile::DbfFile(DbfFile&& o) noexcept { *this = std::move(o); }

// Gives up its own mapping and descriptor before taking over the other's. The source is left
// without either, so its destructor does not close what now belongs here.
DbfFile& DbfFile::operator=(DbfFile&& o) noexcept {
    if (this != &o) {
        if (map_) ::munmap(map_, map_len_);
        if (fd_ >= 0) ::close(fd_);
        schema_ = std::move(o.schema_);
        path_ = std::move(o.path_);
        fd_ = o.fd_;
        inode_ = o.inode_;
        map_ = o.map_;
        map_len_ = o.map_len_;
        mapped_count_ = o.mapped_count_;
        unmappable_ = o.unmappable_;
        local_ = o.local_;
        held_ = std::move(o.held_);
        settled_odd_.store(o.settled_odd_.load());
        o.fd_ = -1;
        o.map_ = nullptr;
        o.map_len_ = 0;
    }
    return *this;
}

DbfFile::~DbfFile() {
    if (map_) ::munmap(map_, map_len_);
    if (fd_ >= 0) ::close(fd_);
    map_ = nullptr;
    fd_ = -1;
}

Error DbfFile::io_error(const char* what, int err) const {
    return os_error(ErrorKind::Io, schema_.where() + ": " + what, err);
}

// How many of the `count` records named by the header are really in the file. With a header of 392
// and records of 50, a file of 893 bytes holds 10: the division ignores the single end byte. A
// header count of 11 then gives 10 while the append lock is held and a format error otherwise; a
// count of 12 is an error either way.
Result<uint32_t> DbfFile::whole_records(uint32_t count, uint64_t size) const {
    uint64_t hl = schema_.header_length();
    uint64_t fits = size > hl ? (size - hl) / schema_.record_length() : 0;
    if (fits >= count) return count;
    // The last record is being appended right now: not there yet. Without an appender (nobody
    // holds the append lock) the file was cut short, which is damage.
    if (count - fits == 1 && range_held(fd_, lockbyte::kAppend, 1)) return uint32_t(fits);
    return Error(ErrorKind::Format, schema_.where() + " hibás: a fejléc szerint " + std::to_string(count) +
                                        " rekordja van, de a fájlban csak " + std::to_string(fits) + " fér el");
}

// Opens the file in steps that build on each other: 32 bytes tell the header length, the full
// header gives the schema, and only the schema can tell how many records the file size allows and
// how much to map.
Result<DbfFile> DbfFile::open(const std::string& path, bool writable) {
    install_bus_guard();
    DbfFile f;
    f.path_ = path;
    // Set before anything can fail, so that every error names the table.
    f.schema_.set_file_name(file_name_of(path));
    auto opened = safe::open_file(path, writable);
    if (!opened) {
        const Error& e = opened.error();
        if (e.kind == ErrorKind::NotFound) return Error(ErrorKind::NotFound, "Nem található a(z) " + file_name_of(path) + " tábla (" + path + ")", ENOENT);
        if (e.kind == ErrorKind::Io) return f.io_error("nem nyitható meg", e.sys_errno);
        return e;
    }
    // From here on `f` owns the descriptor, and its destructor closes it on each early return.
    f.fd_ = opened->release();
    struct stat st;
    if (::fstat(f.fd_, &st) != 0) return f.io_error("nem olvasható", errno);
    f.inode_ = uint64_t(st.st_ino);
    f.local_ = on_local_file_system(f.fd_);
    char head[32];
    ssize_t n = ::pread(f.fd_, head, sizeof head, 0);
    if (n < 0) return f.io_error("nem olvasható", errno);
    if (n < 32) return Error(ErrorKind::Format, f.schema_.where() + " hibás: a fejléc csonka (" + std::to_string(n) + " bájt)");
    size_t hl = le16(head + 8);
    // Never less than the fixed part, so a length that is too small reaches parse(), which reports
    // it.
    std::string header(std::max<size_t>(hl, 32), '\0');
    n = ::pread(f.fd_, header.data(), header.size(), 0);
    if (n < 0) return f.io_error("nem olvasható", errno);
    if (size_t(n) < header.size())
        return Error(ErrorKind::Format, f.schema_.where() + " hibás: a fejléc csonka: " + std::to_string(hl) + " bájtot ír, a fájl " +
                                            std::to_string(n) + " bájtos");
    auto schema = Schema::parse(header, file_name_of(path));
    if (!schema.ok()) return schema.error();
    f.schema_ = std::move(*schema);
    // The size is asked after the count was read: an append writes its record before it
    // raises the count, so every record the count names is in the file by now.
    uint32_t count = le32(head + 4);
    if (::fstat(f.fd_, &st) != 0) return f.io_error("nem olvasható", errno);
    auto usable = f.whole_records(count, uint64_t(st.st_size));
    if (!usable.ok()) return usable.error();
    VEXO_TRY(f.remap(f.schema_.header_length() + size_t(*usable) * f.schema_.record_length()));
    // Only records that were found in the file count as mapped, though the mapping itself reaches
    // further.
    f.mapped_count_ = *usable;
    return f;
}

// Makes the mapping cover at least `needed` bytes. A new mapping has a new address, so no pointer
// into the old one may be kept across this call.
Status DbfFile::remap(size_t needed) {
    if (unmappable_ || (map_ && needed <= map_len_)) return {};
    // Room to grow, so that appends by others rarely need a new mapping.
    size_t len = needed + std::max<size_t>(needed, size_t(64) << 20);
    // The new mapping is made before the old one is dropped, so that the old one is still there if
    // this fails for lack of memory.
    void* m = ::mmap(nullptr, len, PROT_READ, MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED) {
        int e = errno;
        // A file system without shared mappings (a mount without a page cache refuses them):
        // the file is read by pread from now on. Only a lack of memory is a failure.
        if (e == ENOMEM && map_) return io_error("nem képezhető le a memóriába", e);
        if (map_) ::munmap(map_, map_len_);
        map_ = nullptr;
        map_len_ = 0;
        unmappable_ = true;
        return {};
    }
    if (map_) ::munmap(map_, map_len_);
    map_ = static_cast<char*>(m);
    map_len_ = len;
    return {};
}

// Makes records 1 to `count` readable and returns how many are, which can be one fewer while
// another user's append is unfinished. `written` says that the caller knows the records are in the
// file.
Result<uint32_t> DbfFile::map_records(uint32_t count, bool written) {
    if (count <= mapped_count_) {
        // The number can go down here too, so that the mapping is not trusted for records the
        // table no longer has.
        mapped_count_ = count;
        return count;
    }
    uint64_t needed = schema_.header_length() + uint64_t(count) * schema_.record_length();
    // For records known to be in the file, and a mapping that already reaches them or none at all,
    // the size check and its system call are left out.
    if (written && (needed <= map_len_ || unmappable_)) {
        mapped_count_ = count;
        return count;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) return io_error("nem olvasható", errno);
    auto usable = whole_records(count, uint64_t(st.st_size));
    if (!usable.ok()) return usable.error();
    VEXO_TRY(remap(schema_.header_length() + size_t(*usable) * schema_.record_length()));
    mapped_count_ = std::max(mapped_count_, *usable);
    return *usable;
}

// All writes to the file pass through here and use pwrite, because the mapping is read-only.
Status DbfFile::write_at(off_t at, std::string_view bytes, const char* what) {
    if (int e = write_all(fd_, bytes.data(), bytes.size(), at)) return io_error(what, e);
    return {};
}

// `image` must be exactly one record long; a longer one would run into the next record. The header
// is not touched, so announcing the change through the counter is the caller's part.
Status DbfFile::write_record(uint32_t recno, std::string_view image) {
    return write_at(off_t(schema_.header_length()) + off_t(recno - 1) * schema_.record_length(), image, "nem írható");
}

// Writes neighbouring records with a single call; `block` holds their images one after another.
Status DbfFile::write_records_from(uint32_t first, std::string_view block) {
    return write_at(off_t(schema_.header_length()) + off_t(first - 1) * schema_.record_length(), block, "nem írható");
}

Status DbfFile::write_count(uint32_t count) {
    // Bytes 1 to 7 of the header in one write: three of date, four of record count. For an append
    // the records must be in the file before this, since readers take the count as a promise that
    // they are there.
    char b[7];
    uint8_t d[3];
    today(d);
    std::memcpy(b, d, 3);
    put32(b + 3, count);
    return write_at(1, std::string_view(b, 7), "a fejléce nem írható");
}

Status DbfFile::write_date() {
    uint8_t d[3];
    today(d);
    char now[3];
    // On most days the date is already right and no write is needed. If the old date cannot be
    // read, it is simply written.
    if (copy_guarded(1, 3, now, nullptr, nullptr) && std::memcmp(now, d, 3) == 0) return {};
    return write_at(1, std::string_view(reinterpret_cast<const char*>(d), 3), "a fejléce nem írható");
}

Status DbfFile::write_counter(uint32_t counter) {
    // The date goes first, so the counter is the last thing to change.
    VEXO_TRY(write_date());
    char b[4];
    put32(b, counter);
    return write_at(kCounterOffset, std::string_view(b, 4), "a fejléce nem írható");
}

Status DbfFile::write_count_and_counter(uint32_t count, uint32_t counter) {
    // Bytes 1..23: date, count, header and record length, reserved bytes as they are, counter.
    char b[23];
    // The bytes between the count and the counter are read first and written back unchanged, which
    // lets both words go out in one write.
    if (!copy_guarded(1, sizeof b, b, nullptr, nullptr)) return shortened(0);
    uint8_t d[3];
    today(d);
    std::memcpy(b, d, 3);
    put32(b + 3, count);
    // The buffer starts at byte 1 of the file, hence the - 1.
    put32(b + kCounterOffset - 1, counter);
    return write_at(1, std::string_view(b, sizeof b), "a fejléce nem írható");
}

Status DbfFile::write_header_bytes(size_t offset, std::string_view bytes) {
    return write_at(off_t(offset), bytes, "a fejléce nem írható");
}

// Reads by pread, not from the mapping. A short read means that the file ends inside its header.
Status DbfFile::read_header_bytes(size_t offset, size_t n, std::string& out) const {
    out.resize(n);
    ssize_t got = ::pread(fd_, out.data(), n, off_t(offset));
    if (got < 0) return io_error("a fejléce nem olvasható", errno);
    if (got != ssize_t(n)) return Error(ErrorKind::Format, schema_.where() + " hibás: a fejléc csonka");
    return {};
}

Status DbfFile::flush() {
    // EINVAL means that the file cannot be synced at all, as on some special file systems, and is
    // not counted as a failed write.
    if (fd_ >= 0 && ::fdatasync(fd_) != 0 && errno != EINVAL) return io_error("nem írható lemezre", errno);
    return {};
}

void DbfFile::revalidate() const {
    // Needed only for files on a network file system. The full name is required, because the
    // method hides the free function of the same name.
    if (!local_) vexo::table::revalidate(path_);
}

// Shortens the file to `count` records followed by the end byte 0x1A. The count in the header and
// mapped_count_ stay as they are, so the caller has to bring them in line.
Status DbfFile::cut_back(uint32_t count) {
    off_t end = off_t(schema_.header_length()) + off_t(count) * schema_.record_length();
    if (::ftruncate(fd_, end + 1) != 0) return io_error("nem állítható vissza", errno);
    return write_at(end, std::string_view("\x1A", 1), "nem állítható vissza");
}

}  // namespace vexo::table
