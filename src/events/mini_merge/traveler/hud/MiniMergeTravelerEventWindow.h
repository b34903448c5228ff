#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeTravelerEvent;
class MiniMergeTravelerItemsBar;

// The traveler's event card in its four forms: coming soon and started with
// a countdown, completed and ended with a still copy of the items bar. The
// started card's OK opens the board while the run is still on.
//
// Template settings: "closeButton", "startedRoot", "completedRoot",
// "endedRoot", "timerView", "timerCaption", "okButton", "okButtonLabel",
// "itemsBarRoot" (paths); "itemsBarTemplate" (the still bar's template key);
// "comingSoonCaption", "startedCaption", "startedButtonText", "endButtonText"
// (the words when the localization table has none), and their keys
// "comingSoonCaptionKey", "startedCaptionKey", "startedButtonKey", "endButtonKey".
class MiniMergeTravelerEventWindow final : public Core::WindowWithCloseButton<MiniMergeTravelerEventWindowData> {
public:
    static constexpr const char* GO_OPEN_SOURCE = "event_started_card";

    explicit MiniMergeTravelerEventWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<MiniMergeTravelerEventWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // The templates and sprites build the still items bar; without them the cards show none.
    void Construct(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent, std::shared_ptr<MiniMergeEventDirectory> directory,
                   std::shared_ptr<const platform::scene::TemplateRegistry> templates = nullptr,
                   const platform::render::ISpriteSource* sprites = nullptr);

    void Setup(const MiniMergeTravelerEventWindowData& data) override;
    void HandleOkClick();

    platform::scene::Node* startedRoot() const { return _startedRoot; }
    platform::scene::Node* completedRoot() const { return _completedRoot; }
    platform::scene::Node* endedRoot() const { return _endedRoot; }
    platform::scene::Node* itemsBarRoot() const { return _itemsBarRoot; }
    MiniMergeTravelerItemsBar* itemsBar() const { return _itemsBar.get(); }
    platform::ui::Text* timerCaption() const { return _timerCaption.get(); }
    platform::ui::Text* okButtonLabel() const { return _okButtonLabel.get(); }
    platform::ui::Button* okButton() const { return _okButton.get(); }
    Core::TimerView* timerView() const { return _timerView.get(); }
    using Core::WindowWithCloseButton<MiniMergeTravelerEventWindowData>::closeButton;

    std::string _comingSoonCaption, _startedCaption, _startedButtonText, _endButtonText;
    std::string _comingSoonCaptionKey, _startedCaptionKey, _startedButtonKey, _endButtonKey;

protected:
    void Awake() override;

private:
    std::string _startedPath, _completedPath, _endedPath, _timerViewPath, _timerCaptionPath, _okButtonPath, _okButtonLabelPath,
        _itemsBarRootPath, _itemsBarTemplate;
    std::shared_ptr<const platform::render::ISpriteSource> _boardSprites;
    platform::scene::Node* _startedRoot = nullptr;
    platform::scene::Node* _completedRoot = nullptr;
    platform::scene::Node* _endedRoot = nullptr;
    platform::scene::Node* _itemsBarRoot = nullptr;
    platform::scene::Ref<Core::TimerView> _timerView;
    platform::scene::Ref<platform::ui::Text> _timerCaption, _okButtonLabel;
    platform::scene::Ref<platform::ui::Button> _okButton;
    platform::scene::Ref<MiniMergeTravelerItemsBar> _itemsBar;
    std::shared_ptr<MiniMergeTravelerEvent> _travelerEvent;
    std::shared_ptr<MiniMergeEventDirectory> _directory;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    const platform::render::ISpriteSource* _sprites = nullptr;
    MiniMergeTravelerEventWindowKind _kind = MiniMergeTravelerEventWindowKind::ComingSoon;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
