#pragma once
#include "core/layout/IGridLayoutData.h"

#include <nlohmann/json_fwd.hpp>

namespace Orchardy::Scripts::Core {

// A shared grid placement that several rectangles (or the merge field's
// configuration) point at, so one edit moves them all. Plain data: it links
// nothing and can sit in any configuration record, which is why it lives in core,
// below the boards' configurations and the interface that lays rectangles out by it.
//
// JSON (every key optional): {"gridLayout": [1, 12], "start": [0, 0], "takes": [1, 1]}.
// Values are made consistent with GridLayoutUtils::Validate when read.
class GridLayoutConfig : public IGridLayoutData {
public:
    Vector2Int gridLayout() const override { return _gridLayout; }
    void setGridLayout(Vector2Int value) override { _gridLayout = value; }
    Vector2Int start() const override { return _start; }
    void setStart(Vector2Int value) override { _start = value; }
    Vector2Int takes() const override { return _takes; }
    void setTakes(Vector2Int value) override { _takes = value; }

private:
    Vector2Int _gridLayout{1, 12};
    Vector2Int _start{0, 0};
    Vector2Int _takes{1, 1};
};

// Reads the JSON above; a value that is not a pair of integers raises.
void from_json(const nlohmann::json& json, GridLayoutConfig& config);
void to_json(nlohmann::json& json, const GridLayoutConfig& config);

} // namespace Orchardy::Scripts::Core
