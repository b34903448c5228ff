#pragma once
#include "mini_merge/layout/MiniMergeCellSetup.h"
#include "platform/math/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// A board's shape, blocked cells and starting items, parsed from a layout
// table: a JSON array of {cellX, cellY, cellState, itemId} rows, every member
// read as text. Parsing never throws: each problem goes to the error callback
// as one line and the result always exists, possibly with gaps (holes).
class MiniMergeFieldData {
public:
    // The row as the table writes it.
    struct FieldRow {
        std::string cellX;
        std::string cellY;
        std::string cellState;
        std::string itemId;
    };

    using ErrorSink = std::function<void(const std::string&)>;

    static MiniMergeFieldData Parse(const std::string& json, const ErrorSink& onError);

    // One more than the largest accepted column and row; 0 x 0 when empty.
    int gridWidth = 0;
    int gridHeight = 0;
    std::vector<MiniMergeCellSetup> cells;

    // The board-world rectangle holding every cell of the grid (cells one unit
    // wide corner to corner, columns 0.75 apart, odd columns half a row up).
    platform::Rect EvaluateWorldRect() const { return EvaluateWorldRect(gridWidth, gridHeight); }
    static platform::Rect EvaluateWorldRect(int gridWidth, int gridHeight);
};

} // namespace Orchardy::Scripts::MiniMerge
