#pragma once

#include <string>
#include <string_view>

namespace kelvarin::cli {

// File names and version strings are byte strings: most are UTF-8, some are
// not (8-bit names, a name cut inside a character at 40 bytes). JSON needs
// valid UTF-8, so the text written for a byte string is:
//   - every well-formed UTF-8 character as itself;
//   - every other byte 0xHH as the private-use character U+F7HH;
//   - a character that is itself in U+F780..U+F7FF byte by byte, as above,
//     so that decoding is never ambiguous.
// The mapping is lossless: BytesFromJsonText gives the exact bytes back
// (every U+F780..U+F7FF stands for the byte it ends in).
std::string JsonText(std::string_view bytes);
std::string BytesFromJsonText(std::string_view text);

}  // namespace kelvarin::cli
