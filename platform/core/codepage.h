#pragma once
// Conversion between UTF-8 (inside the program) and the code pages of tables and of
// files for outside parties (852 for DOS data, 1250 for Windows data, and the others a
// table header can name). Exact in both directions through iconv.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace vexo {

enum class CodePage : uint16_t {
    Utf8 = 65001,
    Cp437 = 437,
    Cp850 = 850,
    Cp852 = 852,
    Cp866 = 866,
    Cp1250 = 1250,
    Cp1251 = 1251,
    Cp1252 = 1252,
};

// The code page a DBF header's language byte names (0x64 is 852, 0xC8 is 1250...). A table
// without a mark (0) holds its text in the Windows code page the program keeps its text in,
// 1250, as a Windows program on a Hungarian system reads and writes it; a reader with another
// rule for unmarked tables (the DOS import: 852) marks its own copy before it opens it.
// Unknown bytes give 1252.
CodePage codepage_from_dbf_byte(uint8_t byte);
// The language byte to write for a code page.
uint8_t dbf_byte_from_codepage(CodePage cp);

// Bytes of `cp` to UTF-8. Every byte of a single-byte code page has a character, so this
// only fails for UTF-8 input that is not UTF-8.
Result<std::string> to_utf8(std::string_view bytes, CodePage cp);
// UTF-8 to `cp`. A character the code page lacks is an error naming it, unless
// `replace` is set: then it becomes '?'.
Result<std::string> from_utf8(std::string_view text, CodePage cp, bool replace = false);

}  // namespace vexo
