#pragma once
#include "rewards/presentation/info/TooltipBaseView.h"
#include "rewards/presentation/info/TooltipDataBase.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::Ruvara {

// What the tooltip of one chest says: its background (a sprite name of the
// merge screen's sprites, optional) and its title and description keys.
struct RuvaraChestTooltipContent {
    std::string background;
    std::string titleKey;
    std::string descriptionKey;
};

// The chest tooltips of Ruvara's order cards. Asset JSON:
// {"tooltipPrefab": "<template key>", "tooltipsByChestConfigId": {"<chest id>":
// {"background": "<sprite>", "titleKey": "<key>", "descriptionKey": "<key>"}}}.
struct RuvaraTooltipConfig {
    std::string tooltipPrefab;
    std::map<std::string, RuvaraChestTooltipContent> tooltipsByChestConfigId;

    // False for an empty id, an unknown one or an entry without any key.
    bool TryGetContent(const std::string& chestConfigId, RuvaraChestTooltipContent& content) const;
    // None for a text that is not such an object; problems name what was skipped.
    static std::optional<RuvaraTooltipConfig> Read(const std::string& text, std::vector<std::string>* problems = nullptr);
};

class RuvaraChestTooltipData : public Rewards::TooltipDataBase {
public:
    const platform::render::Sprite* background = nullptr;
    std::string title;
    std::string description;
};

}  // namespace Orchardy::Scripts::Events::Ruvara

namespace Orchardy::Scripts::Rewards {
extern template class TooltipBaseView<Events::Ruvara::RuvaraChestTooltipData>;
}

namespace Orchardy::Scripts::Events::Ruvara {

// The bubble a chest order's card opens: the chest's name and what it holds,
// beside the card, over everything of the screen; a press outside it closes it.
//
// Extra template settings (paths): "background", "titleText", "descriptionText".
class RuvaraChestTooltipView final : public Rewards::TooltipBaseView<RuvaraChestTooltipData> {
public:
    static constexpr int _SORTING_ORDER = 100;

    explicit RuvaraChestTooltipView(platform::scene::ComponentSettings& settings);

    void Setup(const RuvaraChestTooltipData& data) override;
    void ApplyContent();
    // A press that began outside the bubble closes it at once.
    void OnPointerPressed(platform::Vector2 screenPoint);

protected:
    void Update() override;

private:
    std::string _backgroundPath, _titlePath, _descriptionPath;
    bool _wasPressed = false;
};

// "RuvaraChestTooltipView".
bool RegisterRuvaraTooltipComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Events::Ruvara
