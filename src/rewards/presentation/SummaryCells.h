#pragma once
// Included only by the two reward summaries' sources, so its bodies stay inline.
#include "rewards/presentation/OnGrantRewardViewHolder.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace Orchardy::Scripts::Rewards {

// The grid both reward summaries lay their cells out in: as many square
// cells to a row as fit the holder's width, each made from the cell template.
struct SummaryCells {
    // At least one, so a holder not laid out yet still gets its cells.
    static int PerRow(const platform::scene::Node& holder, float cellSize, float offset) {
        const auto* rect = holder.GetComponent<platform::ui::RectTransform>();
        const float width = rect ? rect->rect().width : 0.f;
        return std::max(1, static_cast<int>(width / (cellSize + offset)));
    }

    // A cell `cellSize` square under `row`; null, logged under `logTag`,
    // when the template makes no reward cell.
    static OnGrantRewardViewHolder* Add(const platform::scene::TemplateRegistry& templates,
                                        const std::string& cellTemplate, platform::scene::Node& row, float cellSize,
                                        const char* logTag) {
        auto* cellNode = templates.Instantiate(cellTemplate, row);
        auto* cell = cellNode ? cellNode->GetComponent<OnGrantRewardViewHolder>() : nullptr;
        if (!cell) {
            platform::Log::Error("[{}] the cell template {} has no OnGrantRewardViewHolder", logTag, cellTemplate);
            return nullptr;
        }
        if (auto* rect = cellNode->GetComponent<platform::ui::RectTransform>()) rect->setSizeDelta({cellSize, cellSize});
        return cell;
    }
};

} // namespace Orchardy::Scripts::Rewards
