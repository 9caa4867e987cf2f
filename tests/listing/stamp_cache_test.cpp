#include "listing/stamp_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "common/display_locale.h"

namespace kelvarin {
namespace {

TEST(StampCache, textsStayInPlaceWhileOtherTimesAreRendered) {
    const DisplayLocale locale;
    StampCache cache(locale);
    const std::string& first = cache.text(1000000000);
    const std::string copy = first;
    // Far more distinct times than the cache has slots.
    for (std::int64_t t = 0; t < 5000; ++t) cache.text(1000000001 + t * 7);
    EXPECT_EQ(first, copy);
}

}  // namespace
}  // namespace kelvarin
