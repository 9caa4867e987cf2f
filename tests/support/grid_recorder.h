#pragma once

#include <string>
#include <vector>

#include "platform/grid.h"

namespace kelvarin::testsupport {

// What a view can see of a grid: its cells, the selection, and the change notices it was sent since the last snapshot.
class GridRecorder {
  public:
    explicit GridRecorder(Grid& grid);

    struct Snapshot {
        int rows = 0;
        int selectionRow = -1;
        std::vector<std::string> cells;  // row-major
        std::vector<Grid::Change> notices;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot take();

  private:
    Grid& grid_;
    std::vector<Grid::Change> notices_;
};

}  // namespace kelvarin::testsupport
