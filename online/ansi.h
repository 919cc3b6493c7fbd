#pragma once
// The conversions the online services need between the services' texts and ours: Base64 of a
// text's Windows code-page bytes, UTF-8 read strictly, "\u" escapes, and texts fitted to a
// column of a table held in that code page.

#include <optional>
#include <string>
#include <string_view>


namespace vexo::online {

// Base64 (standard alphabet, "=" padding, no line breaks) of the text's Windows-1250 bytes;
// an empty text when the text has a character that code page lacks.
std::string ToBase64(std::string_view utf8);

// Bytes said to be UTF-8 as our text, keeping only what the Windows code page holds:
// characters it lacks become "?". Nothing when the bytes are not UTF-8. A leading byte-order
// mark is dropped.
std::optional<std::string> Utf8ToAnsi(std::string_view bytes);

// Every "\u" with four hexadecimal digits replaced by its character ("?" where the Windows
// code page lacks it); an escape without four hex digits stays as written.
std::string EUtf8ToAnsi(std::string_view text);

// The text as a character column of `width` holds it: its control characters (C0 with NUL, tab
// and line ends, DEL, C1) dropped, characters the Windows code page lacks as "?", cut to
// `width` characters (not bytes). Every text the services or their files bring goes through it.
std::string fit_text(std::string_view utf8, int width);

}  // namespace vexo::online
