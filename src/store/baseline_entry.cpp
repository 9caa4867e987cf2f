/*
 * Builds an entry of 40, 10 and 30 bytes, which together fill one 80-byte record.
 */
#include "store/baseline_entry.h"

#include "common/text.h"

namespace kelvarin {

BaselineEntry BaselineEntry::FromCells(const std::string& name, const std::string& size, const std::string& stamp) {
    return {FitField(name, kFileNameWidth), FitField(size, kSizeTextWidth), FitField(stamp, kStampTextWidth)};
}

}  // namespace kelvarin
