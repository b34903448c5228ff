#pragma once
#include "mini_merge/records/MiniMergeLevelConfig.h"

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// One board level in the rewards window: done levels carry a mark, levels
// ahead of the current one are drawn faded.
//
// Template settings: "levelText", "rewardsText", "group", "doneMark" (node paths).
class MiniMergeRewardsRowView final : public platform::scene::Component {
public:
    struct Data {
        int levelNumber = 1;
        Orchardy::Scripts::MiniMerge::MiniMergeLevelConfig level;
        bool isDone = false;
        bool isCurrent = false;
    };

    explicit MiniMergeRewardsRowView(platform::scene::ComponentSettings& settings);

    void Setup(const Data& data);
    // "<id> x<count>" of each reward, three blanks apart.
    static std::string FormatRewards(const Orchardy::Scripts::MiniMerge::MiniMergeLevelConfig& level);

    platform::ui::Text* levelText() const { return _levelText.get(); }
    platform::ui::Text* rewardsText() const { return _rewardsText.get(); }
    platform::ui::CanvasGroup* group() const { return _group.get(); }
    platform::scene::Node* doneMark() const { return _doneMark; }

private:
    std::string _levelTextPath, _rewardsTextPath, _groupPath, _doneMarkPath;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Ref<platform::ui::Text> _rewardsText;
    platform::scene::Ref<platform::ui::CanvasGroup> _group;
    platform::scene::Node* _doneMark = nullptr;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
