#pragma once
#include "ui/badges/BadgeView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Quests {

class IFamiliarQuestService;

// The tower's entry to the familiar quest: shown while the quest runs, a tap
// opens the quest window.
//
// Template settings: "button" (node path).
class FamiliarQuestBadge final : public UI::BadgeView {
public:
    static constexpr const char* kAddress = "FamiliarQuestBadge";

    explicit FamiliarQuestBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IFamiliarQuestService> service) { _familiarQuestService = std::move(service); }

    platform::ui::Button* button() const { return _button.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();

    std::string _buttonPath;
    platform::scene::Ref<platform::ui::Button> _button;
    std::shared_ptr<IFamiliarQuestService> _familiarQuestService;
};

} // namespace Orchardy::Scripts::Quests
