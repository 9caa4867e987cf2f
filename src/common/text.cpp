/*
 * Byte-level helpers for blank-padded fields, size cells and displayable names. Both number
 * readers share DigitRun, which advances the caller's position so that ParseSizeCell can tell an
 * empty run from a zero and check what follows. Nothing here depends on the C locale.
 */
#include "common/text.h"

#include <limits>

namespace kelvarin {

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void LowerAsciiInPlace(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

void UpperAsciiInPlace(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

// The result is a view into the caller's bytes, so it must not outlive them.
std::string_view TrimRight(std::string_view text) {
    std::size_t end = text.size();
    // Stored fields are mostly blanks: eight at a time first.
    while (end >= 8 && text.substr(end - 8, 8) == "        ") end -= 8;
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

std::string FitField(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

namespace {

// Reads a run of digits starting at `pos`, saturating rather than overflowing.
std::int64_t DigitRun(std::string_view text, std::size_t& pos) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        const int digit = text[pos] - '0';
        // Tests before multiplying, so the product cannot overflow. 922337203685477580 followed by
        // 7 still fits exactly; followed by 8 it becomes kMax, and further digits keep it there
        // while pos moves on.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        ++pos;
    }
    return value;
}

}  // namespace

// "  12 KB" gives 12 and "-5" gives 0.
std::int64_t LeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return DigitRun(text, pos);
}

bool ParseSizeCell(std::string_view text, std::int64_t& value) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t digitsStart = pos;
    // Written even when the cell is then refused: "12x" leaves 12 and a blank cell leaves 0, so
    // callers must test the result.
    value = DigitRun(text, pos);
    if (pos == digitsStart) return false;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos == text.size();
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Takes an unsigned byte because char may be signed, and a UTF-8 byte would then compare below
    // 0x20.
    const auto plain = [](unsigned char byte) { return byte >= 0x20 && byte != 0x7F && byte != '\\'; };
    std::size_t i = 0;
    while (i < text.size()) {
        // Bytes that go out as they are, the whole of most texts, at once.
        std::size_t end = i;
        while (end < text.size() && plain(static_cast<unsigned char>(text[end]))) ++end;
        out.append(text, i, end - i);
        if (end == text.size()) return;
        const char c = text[end];
        i = end + 1;
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            // Doubled so that a backslash followed by n in a name stays distinct from an escaped
            // newline.
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += "\\x";
            // High half first: byte 0x1B is written \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

}  // namespace kelvarin
