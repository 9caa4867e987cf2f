#include "listing/stamp_cache.h"

#include "listing/listing_row.h"

namespace kelvarin {

const std::string& StampCache::text(std::int64_t mtime) {
    // Batches of files share a time; nearby distinct times spread over the
    // slots.
    const std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(mtime) * 0x9E3779B97F4A7C15ull) >> 56);
    Slot& slot = slots_[at];
    if (slot.text == nullptr || slot.mtime != mtime) {
        slot.text = &texts_.emplace_back(StampText(mtime, locale_));
        slot.mtime = mtime;
    }
    return *slot.text;
}

}  // namespace kelvarin
