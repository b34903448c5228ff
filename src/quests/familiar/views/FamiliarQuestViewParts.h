#pragma once
#include "platform/scene/ComponentSettings.h"

#include <string>
#include <vector>

namespace platform::scene {
class Node;
}
namespace platform::ui {
class Image;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Quests::FamiliarQuestViewParts {

std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, const char* key);
// Puts the named interface sprite on the image; false (the image keeps its sprite) when there is none.
bool SetSprite(platform::ui::Image* image, const std::string& name);
// The item's field picture; throws what the field configuration throws for an unknown item.
bool SetItemSprite(platform::ui::Image* image, const MergeField::MergeFieldConfig& config, const std::string& itemId);
void SetShown(platform::scene::Node* node, bool shown);

} // namespace Orchardy::Scripts::Quests::FamiliarQuestViewParts
