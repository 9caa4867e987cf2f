#include "cli/json_text.h"

#include <cstdint>

#include "common/utf8.h"

namespace kelvarin::cli {

namespace {

constexpr std::uint32_t kEscapeBase = 0xF700;

unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool Continuation(std::string_view s, std::size_t i) { return i < s.size() && (Byte(s, i) & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at i (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0. Its code point goes to
// `cp`.
std::size_t CharacterAt(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const unsigned char b = Byte(s, i);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if ((b & 0xE0) == 0xC0) {
        length = 2, cp = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, cp = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, cp = b & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!Continuation(s, i + k)) return 0;
        cp = (cp << 6) | (Byte(s, i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool IsEscape(std::uint32_t cp) { return cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF; }

}  // namespace

std::string JsonText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = CharacterAt(bytes, i, cp);
        if (length > 0 && !IsEscape(cp)) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // A stray byte, or every byte of a character that reads as an escape.
        const std::size_t end = i + (length > 0 ? length : 1);
        for (; i < end; ++i) AppendUtf8(out, kEscapeBase + Byte(bytes, i));
    }
    return out;
}

std::string BytesFromJsonText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = CharacterAt(text, i, cp);
        if (length == 0) {
            // Not what JsonText writes; keep the byte rather than lose it.
            out += text[i++];
            continue;
        }
        if (IsEscape(cp)) out += static_cast<char>(cp - kEscapeBase);
        else out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace kelvarin::cli
