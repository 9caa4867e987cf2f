#pragma once

#include <string>
#include <vector>

#include "common/display_locale.h"
#include "platform/grid.h"

namespace kelvarin {

// Pairs a MISSING and a NEW entry of a scan's report as a probable rename of
// each other when they have the same size and the same stamp (the MISSING
// one's remembered, the NEW one's present) and neither has another partner
// of its status with those values: only one-to-one pairs are marked. For
// each of the first `changeCount` report rows, the row of its partner, or -1.
std::vector<int> ProbableRenames(const Grid& report, int changeCount, const DisplayLocale& locale);

// The number of pairs marked.
int ProbableRenameCount(const std::vector<int>& partners);

// "1 probable rename", "2 probable renames".
std::string ProbableRenameText(int pairs);

}  // namespace kelvarin
