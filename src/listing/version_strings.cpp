#include "listing/version_strings.h"

#include <string_view>

#include "common/utf8.h"
#include "common/windows_1252.h"
#include "platform/code_page.h"

namespace kelvarin {

namespace {

constexpr std::string_view kRootKey = "VS_VERSION_INFO";
constexpr std::string_view kStringFileInfoKey = "StringFileInfo";

std::uint16_t Le16(std::span<const std::uint8_t> block, std::size_t pos) {
    return static_cast<std::uint16_t>(block[pos] | (block[pos + 1] << 8));
}

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

std::string Utf16ToUtf8(std::u16string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(out, kReplacement);  // a lone half of a pair
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

constexpr unsigned kWindows1252 = 1252;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The code page of an 8-bit block's strings: the last four of the eight hex
// digits that name its first string table ("040904E4": language 0409, code
// page 04E4 = 1252), the first such key after "StringFileInfo". 1252 when
// there is none.
unsigned CodePageOf(std::string_view text) {
    const std::size_t info = text.find(kStringFileInfoKey);
    if (info == std::string_view::npos) return kWindows1252;
    for (std::size_t at = info + kStringFileInfoKey.size(); at + 9 <= text.size(); ++at) {
        unsigned value = 0;
        std::size_t i = 0;
        for (; i < 8 && HexDigit(text[at + i]) >= 0; ++i) value = value * 16 + static_cast<unsigned>(HexDigit(text[at + i]));
        if (i == 8 && text[at + 8] == '\0' && (at == 0 || text[at - 1] == '\0' || HexDigit(text[at - 1]) < 0)) {
            return value & 0xFFFF;
        }
    }
    return kWindows1252;
}

// 8-bit strings by their block's code page; Windows-1252 when it names none
// the system can decode (or 0, "no code page"), so the text is always valid
// UTF-8.
std::string EightBitToUtf8(std::string_view text, unsigned codePage) {
    if (codePage != kWindows1252 && codePage != 0) {
        if (std::optional<std::string> decoded = CodePageToUtf8(text, codePage)) return *decoded;
    }
    return Windows1252ToUtf8(text);
}

bool SameKey(std::u16string_view key, std::string_view ascii) {
    if (key.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != static_cast<unsigned char>(ascii[i])) return false;
    }
    return true;
}

// One record of a 16-bit block: wLength, wValueLength, wType, the key in
// UTF-16LE with its NUL, padding to 4, the value, padding, the children.
// Offsets count from the start of the block.
struct Record {
    std::size_t end = 0;
    std::u16string key;
    std::size_t valueStart = 0;
    std::size_t childrenStart = 0;
};

// The record at `start`, which must begin within `limit`. A record claiming
// more than `limit` is held to it when `clampToLimit` (the containers of a
// cut block keep their whole strings), and rejected otherwise.
std::optional<Record> ParseRecord(std::span<const std::uint8_t> block, std::size_t start, std::size_t limit,
                                  bool clampToLimit) {
    if (limit > block.size() || start > limit || limit - start < 6) return std::nullopt;
    const std::size_t length = Le16(block, start);
    if (length < 6) return std::nullopt;
    if (length > limit - start && !clampToLimit) return std::nullopt;
    Record r;
    r.end = std::min(start + length, limit);
    std::size_t pos = start + 6;
    bool terminated = false;
    while (pos + 2 <= r.end) {
        const char16_t c = Le16(block, pos);
        pos += 2;
        if (c == 0) {
            terminated = true;
            break;
        }
        r.key += c;
    }
    if (!terminated) return std::nullopt;
    r.valueStart = std::min(Align4(pos), r.end);
    // Text values count their length in characters, binary ones in bytes.
    const std::size_t valueBytes = std::size_t{Le16(block, start + 2)} * (Le16(block, start + 4) == 1 ? 2 : 1);
    r.childrenStart = valueBytes > r.end - r.valueStart ? r.end : Align4(r.valueStart + valueBytes);
    return r;
}

template <typename Visit>
void ForEachChild(std::span<const std::uint8_t> block, const Record& parent, bool clampChildren, Visit&& visit) {
    std::size_t pos = parent.childrenStart;
    // Each record is at least 6 bytes long, so the walk always advances.
    while (pos < parent.end) {
        const auto child = ParseRecord(block, pos, parent.end, clampChildren);
        if (!child || !visit(*child)) return;
        pos = Align4(child->end);
    }
}

// A text value runs to its NUL or to the end of its record, whichever comes
// first: linkers disagree on whether wValueLength counts the NUL, or bytes.
std::string TextValue(std::span<const std::uint8_t> block, const Record& r) {
    std::u16string value;
    for (std::size_t pos = r.valueStart; pos + 2 <= r.end; pos += 2) {
        const char16_t c = Le16(block, pos);
        if (c == 0) break;
        value += c;
    }
    return Utf16ToUtf8(value);
}

VersionStrings WalkSixteenBit(std::span<const std::uint8_t> block) {
    VersionStrings values;
    const auto root = ParseRecord(block, 0, block.size(), true);
    if (!root) return values;
    std::optional<Record> stringFileInfo;
    ForEachChild(block, *root, true, [&](const Record& child) {
        if (!SameKey(child.key, kStringFileInfoKey)) return true;
        stringFileInfo = child;
        return false;
    });
    if (!stringFileInfo) return values;
    std::optional<Record> firstTable;
    ForEachChild(block, *stringFileInfo, true, [&](const Record& table) {
        firstTable = table;
        return false;
    });
    if (!firstTable) return values;
    // A string is taken only whole: a cut one would show a cut value.
    ForEachChild(block, *firstTable, false, [&](const Record& string) {
        for (std::size_t k = 0; k < kVersionKeyTable.size(); ++k) {
            if (!values[k] && SameKey(string.key, kVersionKeyTable[k].key)) values[k] = TextValue(block, string);
        }
        return true;
    });
    return values;
}

VersionStrings SearchEightBit(std::span<const std::uint8_t> block) {
    VersionStrings values;
    const std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
    const unsigned codePage = CodePageOf(text);
    for (std::size_t k = 0; k < kVersionKeyTable.size(); ++k) {
        const std::size_t at = text.find(kVersionKeyTable[k].key);
        if (at == std::string_view::npos) continue;
        const std::size_t start = std::min(text.size(), at + static_cast<std::size_t>(kVersionKeyTable[k].offset));
        const std::size_t end = std::min(text.size(), text.find('\0', start));
        values[k] = EightBitToUtf8(text.substr(start, end - start), codePage);
    }
    return values;
}

}  // namespace

VersionBlockForm BlockForm(std::span<const std::uint8_t> block) {
    if (block.size() >= 4 + kRootKey.size() &&
        std::string_view(reinterpret_cast<const char*>(block.data()) + 4, kRootKey.size()) == kRootKey) {
        return VersionBlockForm::EightBit;
    }
    if (block.size() >= 6 + 2 * kRootKey.size()) {
        bool match = true;
        for (std::size_t i = 0; i < kRootKey.size() && match; ++i) {
            match = Le16(block, 6 + 2 * i) == static_cast<unsigned char>(kRootKey[i]);
        }
        if (match) return VersionBlockForm::SixteenBit;
    }
    return VersionBlockForm::Unknown;
}

VersionStrings ReadVersionStrings(std::span<const std::uint8_t> block) {
    if (BlockForm(block) == VersionBlockForm::SixteenBit) return WalkSixteenBit(block);
    return SearchEightBit(block);
}

}  // namespace kelvarin
