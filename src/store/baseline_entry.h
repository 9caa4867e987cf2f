#pragma once

#include <string>

namespace kelvarin {

inline constexpr int kRecordLength = 80;
inline constexpr int kFileNameWidth = 40;
inline constexpr int kSizeTextWidth = 10;
inline constexpr int kStampTextWidth = 30;
// The count field is a signed 16-bit integer.
inline constexpr int kMaxEntries = 32767;

// One remembered file: three fixed-width text fields, blanks included.
struct BaselineEntry {
    std::string fileName;   // 40 bytes
    std::string sizeText;   // 10 bytes
    std::string stampText;  // 30 bytes

    // Blank-pads or cuts each field to its width.
    static BaselineEntry FromCells(const std::string& name, const std::string& size, const std::string& stamp);
};

}  // namespace kelvarin
