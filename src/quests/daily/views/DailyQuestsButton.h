#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace Orchardy::Scripts::UI {
class DragSafeButton;
}

namespace Orchardy::Scripts::Quests {

class IDailyQuestsService;

// The tower's daily quests button: shown once daily quests are on for the
// player, with a red dot while a claim waits.
//
// Template settings (paths below the button): "button" (a DragSafeButton; empty: this node), "redDot".
class DailyQuestsButton final : public Core::InnerView<> {
public:
    explicit DailyQuestsButton(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IDailyQuestsService> dailyQuests) { _dailyQuestsService = std::move(dailyQuests); }

    using Core::InnerView<>::Setup;
    void Setup() override;

    UI::DragSafeButton* button() const { return _button.get(); }
    bool isRedDotShown() const;

protected:
    void Awake() override;

private:
    std::string _buttonPath, _redDotPath;
    platform::scene::Ref<UI::DragSafeButton> _button;
    platform::scene::Node* _redDot = nullptr;
    std::shared_ptr<IDailyQuestsService> _dailyQuestsService;
};

} // namespace Orchardy::Scripts::Quests
