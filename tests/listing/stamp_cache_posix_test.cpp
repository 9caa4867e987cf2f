// The cache under zones a test switches to: a Windows process cannot
// change its own zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "listing/listing_row.h"
#include "listing/stamp_cache.h"

namespace kelvarin {
namespace {

// Runs a test body under a time zone, restoring the one before.
class InZone {
  public:
    explicit InZone(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

  private:
    bool hadOld_ = false;
    std::string old_;
};

// Times on both sides of the 2021 changes in Berlin and New York, each asked
// for several times in a mixed order, as files of one install share a time.
std::vector<std::int64_t> TimesAroundChanges() {
    const std::int64_t changes[] = {1616893200, 1635642000, 1615705200, 1636264800};  // UTC instants
    std::vector<std::int64_t> times;
    for (int round = 0; round < 3; ++round) {
        for (const std::int64_t change : changes) {
            for (const int delta : {-3601, -1, 0, 1, 3599, 86400 * 183}) times.push_back(change + delta);
        }
    }
    times.push_back(0);
    times.push_back(-1);
    return times;
}

TEST(StampCache, givesTheRenderedTextForEveryTime_acrossDstChanges) {
    for (const char* zone : {"Europe/Berlin", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        InZone inZone(zone);
        const DisplayLocale locale;
        StampCache cache(locale);
        for (const std::int64_t t : TimesAroundChanges()) {
            SCOPED_TRACE(t);
            EXPECT_EQ(cache.text(t), StampText(t, locale));
        }
    }
}

}  // namespace
}  // namespace kelvarin
