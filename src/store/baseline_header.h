#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvarin {

// What a baseline's record 1 carries in its bytes 2-79, which readers of the
// format ignore: what its stamps were rendered in and which directory it
// describes. A field too long for its room is stored as "#" and a
// fingerprint of it (the locale is only cut: it is told, never compared).
//
//   bytes 2-5    "KLV1": the mark and its version
//   bytes 6-37   the time zone the stamps were rendered in, "" when unknown
//   bytes 38-49  the locale (of times) they were rendered in
//   bytes 50-79  the watched directory
//
// Each field is padded with NUL bytes, so trailing blanks of a path stay.
struct BaselineHeader {
    std::string zone;
    std::string locale;
    std::string directory;

    bool operator==(const BaselineHeader&) const = default;
};

inline constexpr std::size_t kHeaderOffset = 2;
inline constexpr std::size_t kHeaderBytes = 78;

// Exactly kHeaderBytes bytes.
std::string EncodeHeader(const BaselineHeader& header);
// The header in record 1's bytes 2-79; nullopt for bytes of no header of
// ours (the zeros of earlier builds, or anything else).
std::optional<BaselineHeader> DecodeHeader(std::string_view bytes);

// How `text` is stored in a field of `width` bytes: itself when it fits,
// else "#" and its fingerprint in 16 hexadecimal digits.
std::string FieldMark(std::string_view text, std::size_t width);
// Whether a stored directory field names `directory`.
bool NamesDirectory(const BaselineHeader& header, std::string_view directory);
// The same for the time zone.
bool NamesZone(const BaselineHeader& header, std::string_view zone);

}  // namespace kelvarin
