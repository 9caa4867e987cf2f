/*
 * Gives tests the fixture's path and its rows as cells, so that saved bytes can be compared with
 * the fixture.
 */
#pragma once

#include <string>

#include "store/baseline_entry.h"

namespace kelvarin {

// The three entries of tests/fixtures/three_entries.bsl, as cells.
inline const std::string kFixture = KELVARIN_TEST_FIXTURES "/three_entries.bsl";

inline BaselineEntry FixtureEntry(int i) {
    const BaselineEntry cells[] = {
        {"A_VERY_LONG_NAME_THAT_GOES_PAST_FORTY_BYTES.TXT", "1234567890", "01/01/80  12:00:00 AM"},
        {"AUTOEXEC.BAT", "        5", "03/07/97  07:57:08 PM"},
        {"CONFIG.SYS", "        0", "12/31/99  11:59:59 PM"}};
    // The index wraps, so 0 and 3 both give the first row; it must not be negative.
    return cells[i % 3];
}

}  // namespace kelvarin
