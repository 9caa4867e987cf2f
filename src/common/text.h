#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvarin {

// Names are byte strings as the file system gives them: case mapping touches
// ASCII letters only, so no byte sequence of another character set changes.
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
// The same in place, for loops that reuse one buffer.
void LowerAsciiInPlace(std::string& text);
void UpperAsciiInPlace(std::string& text);

// Drops trailing blanks (0x20) only, as the stored fields are blank-padded.
std::string_view TrimRight(std::string_view text);

// Left-justifies text in exactly `width` bytes: blank-padded or cut.
std::string FitField(std::string_view text, std::size_t width);

// The numeric value of a size cell: leading blanks skipped, then the leading
// run of digits; an empty or non-numeric cell counts 0.
std::int64_t LeadingNumber(std::string_view text);

// Strict form for comparisons: blanks around a run of digits and nothing
// else. Returns false when the cell does not convert.
bool ParseSizeCell(std::string_view text, std::int64_t& value);

// Appends `text` with a backslash, TAB and newline written \\, \t and \n and
// every other control byte (0x00-0x1F, 0x7F) as \xHH, so that a name can
// neither break a record nor reach a terminal or a message box as a control
// sequence. Bytes from 0x80 up pass as they are: names are mostly UTF-8.
void AppendEscaped(std::string& out, std::string_view text);
std::string Escaped(std::string_view text);

}  // namespace kelvarin
