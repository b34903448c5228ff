/*
 * Stateless helpers for the quest views that read path lists from settings, change sprites and
 * switch nodes on or off. A null image or node is accepted and left alone.
 */
#include "quests/familiar/views/FamiliarQuestViewParts.h"

#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests::FamiliarQuestViewParts {

std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    // An entry that is not a string becomes an empty path instead of being dropped, so positions
    // still match the template: ["a", 5, "c"] gives "a", "", "c". Anything but an array gives an
    // empty list.
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) paths.push_back(path.is_string() ? path.get<std::string>() : "");
    return paths;
}

bool SetSprite(platform::ui::Image* image, const std::string& name) {
    if (!image || name.empty()) return false;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(image->node());
    const platform::render::Sprite* sprite = ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
    if (!sprite) return false;
    image->setSprite(sprite);
    return true;
}

bool SetItemSprite(platform::ui::Image* image, const MergeField::MergeFieldConfig& config, const std::string& itemId) {
    // The lookup comes before the image is tested, so an unknown item throws even when the image
    // is null.
    const MergeField::ItemConfig& item = config.GetItemConfig(itemId);
    return SetSprite(image, item.sprite);
}

void SetShown(platform::scene::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace Orchardy::Scripts::Quests::FamiliarQuestViewParts
