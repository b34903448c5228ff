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
namespace platform::ui {
class Text;
}
namespace rx {
class Disposable;
class MessageBroker;
} // namespace rx
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::UI {
class BadgeView;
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

class IStarlightCupSpecialEvent;
class StarlightInfoPopup;

// The time left of the run on a window's label, in the two-digit form, while the run is on.
rx::Disposable ShowTimeLeft(std::shared_ptr<IStarlightCupSpecialEvent> cup, platform::ui::Text* label);
// The time left on a badge's label in the compact form, guarded by the badge as "timer".
rx::Disposable ShowShortTimeLeft(UI::BadgeView& badge, std::shared_ptr<IStarlightCupSpecialEvent> cup, platform::ui::Text* label);
// The badge's red dot follows the cup's, guarded by the badge as "red dot".
rx::Disposable FollowRedDot(UI::BadgeView& badge, const IStarlightCupSpecialEvent& cup, platform::scene::Node* dot);
// Shows the rules panel of a cup window and reports the how-to as opened from
// its button on the game's broker (nowhere without one).
void OpenRules(StarlightInfoPopup* popup, const char* windowName, rx::MessageBroker* broker);

// The fixed place label on a finished lane: "1st\nPlace" to "3rd\nPlace", else empty.
std::string GetTrophyTextBy(int place);

} // namespace Orchardy::Scripts::Events::StarlightCup
