/*
 * Packs a header struct into 78 bytes and reads it back. EncodeHeader and the two comparisons
 * share FieldMark, so an overlong directory or zone is matched by its stored form and never has to
 * be recovered. DecodeHeader hands back those stored forms, not necessarily the full texts.
 */
#include "store/baseline_header.h"

#include <algorithm>
#include <cstdint>

namespace kelvarin {

namespace {

constexpr std::string_view kMark = "KLV1";
// Offsets count from the header's start, 2 bytes into record 1; the fields abut and end at 48 + 30
// = 78.
constexpr std::size_t kZoneAt = 4, kZoneWidth = 32;
constexpr std::size_t kLocaleAt = 36, kLocaleWidth = 12;
constexpr std::size_t kDirectoryAt = 48, kDirectoryWidth = 30;

// FNV-1a, 64 bits: stable on every platform and build.
std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        // Without the cast a byte above 127 would sign-extend where char is signed and change the
        // fingerprint.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

void Put(std::string& out, std::size_t at, std::size_t width, std::string_view text) {
    out.replace(at, std::min(width, text.size()), text.substr(0, width));
}

std::string Get(std::string_view bytes, std::size_t at, std::size_t width) {
    std::string_view field = bytes.substr(at, width);
    // A field filled to its width has no NUL and is taken whole.
    const std::size_t end = field.find('\0');
    return std::string(end == std::string_view::npos ? field : field.substr(0, end));
}

}  // namespace

std::string FieldMark(std::string_view text, std::size_t width) {
    // Text that itself starts with "#" is fingerprinted even when it fits, so it cannot pass for a
    // mark. A 31-byte directory becomes 17 bytes.
    if (text.size() <= width && text.substr(0, 1) != "#") return std::string(text);
    static const char kHex[] = "0123456789abcdef";
    std::string mark = "#";
    const std::uint64_t hash = Fingerprint(text);
    for (int shift = 60; shift >= 0; shift -= 4) mark += kHex[(hash >> shift) & 0xF];
    return mark;
}

std::string EncodeHeader(const BaselineHeader& header) {
    std::string out(kHeaderBytes, '\0');
    Put(out, 0, kMark.size(), kMark);
    Put(out, kZoneAt, kZoneWidth, FieldMark(header.zone, kZoneWidth));
    Put(out, kLocaleAt, kLocaleWidth, header.locale);
    Put(out, kDirectoryAt, kDirectoryWidth, FieldMark(header.directory, kDirectoryWidth));
    return out;
}

std::optional<BaselineHeader> DecodeHeader(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes || bytes.substr(0, kMark.size()) != kMark) return std::nullopt;
    BaselineHeader header;
    header.zone = Get(bytes, kZoneAt, kZoneWidth);
    header.locale = Get(bytes, kLocaleAt, kLocaleWidth);
    header.directory = Get(bytes, kDirectoryAt, kDirectoryWidth);
    return header;
}

bool NamesDirectory(const BaselineHeader& header, std::string_view directory) {
    return header.directory == FieldMark(directory, kDirectoryWidth);
}

// An unknown zone, stored as "", matches only an empty argument.
bool NamesZone(const BaselineHeader& header, std::string_view zone) {
    return header.zone == FieldMark(zone, kZoneWidth);
}

}  // namespace kelvarin
