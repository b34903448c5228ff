#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// The balloon ids of the cup's config asset, each with its sprite's name;
// null until static data has loaded.
using BalloonsSource = std::function<const std::map<std::string, std::string>*()>;
BalloonsSource BalloonsOf(std::shared_ptr<Data::IStaticDataService> staticData);

// A sprite of the game's interface sheets by name, as the node's UI resolves
// it; null for an empty name or one no sheet has.
const platform::render::Sprite* FindUiSprite(const platform::scene::Node& node, const std::string& name);

// A template setting that lists node paths; anything else is a problem of the template.
std::vector<std::string> ReadPaths(platform::scene::ComponentSettings& settings, const char* key);

// The fixed place label on a finished lane: "1st\nPlace" to "3rd\nPlace", else empty.
std::string GetTrophyTextBy(int place);

} // namespace Orchardy::Scripts::Events::StarlightCup
