#pragma once
#include "story/messenger/views/StoryMessengerWindowData.h"

#include "core/time/DateTime.h"
#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class RectTransform;
class ScrollRect;
} // namespace platform::ui
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IContentService;
class SkipButton;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}

namespace Orchardy::Scripts::Story::Messenger {

class IStoryMessageView;

// The chat of a scenario, one line per tap on next. Skip closes it at any
// line; continue appears with the last one.
//
// Template settings: "content" (layout container of the lines),
// "scrollRect", "skipButton", "nextButton", "continueButton",
// "visibleArea" (the rect a line must overlap to keep its avatar moving;
// the window's own rect when empty) as node paths; the line templates
// "spokenPhraseTemplate", "thoughtTemplate", "pictureTemplate",
// "openingPictureTemplate".
class StoryMessengerWindow : public Core::Window<StoryMessengerWindowData> {
public:
    static constexpr float _SCROLL_TO_BOTTOM_DURATION = 0.2f;
    static constexpr const char* kOpeningPictureId = "story-img-opening";

    explicit StoryMessengerWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    struct Services {
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Core::IContentService> content;
        std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest;
        std::shared_ptr<const platform::scene::TemplateRegistry> templates;
        std::shared_ptr<Data::Sprites::ISpriteService> sprites;
        // Where the closing is reported; nowhere without one.
        rx::MessageBroker* broker = nullptr;
    };
    void Construct(Services services);

    void Setup(const StoryMessengerWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    using Window::CloseWindow;
    void CloseWindow(const std::string& closeSource);

    const std::vector<IStoryMessageView*>& lines() const { return _storyMessengerViewCollection; }
    int32_t currentStep() const { return _currentStep; }
    platform::ui::Button* nextButton() const { return _nextButton.get(); }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    Core::SkipButton* skipButton() const { return _skipButton.get(); }
    platform::ui::ScrollRect* scrollRect() const { return _scrollRect.get(); }

    // Shows or stops each line's avatar by whether it is in sight.
    void UpdateAvatarsVisibility();

protected:
    void Awake() override;

private:
    void ShowNextPhrase();
    IStoryMessageView* CreateLine(const StoryMessangerData& line);
    void ScrollToBottom();
    const std::string& TemplateFor(const StoryMessangerData& line) const;

    std::string _contentPath, _scrollRectPath, _skipButtonPath, _nextButtonPath, _continueButtonPath, _visibleAreaPath;
    std::string _spokenPhraseTemplate, _thoughtTemplate, _pictureTemplate, _openingPictureTemplate;

    platform::scene::Ref<platform::ui::RectTransform> _content;
    platform::scene::Ref<platform::ui::ScrollRect> _scrollRect;
    platform::scene::Ref<Core::SkipButton> _skipButton;
    platform::scene::Ref<platform::ui::Button> _nextButton;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::scene::Ref<platform::ui::RectTransform> _visibleArea;

    std::vector<IStoryMessageView*> _storyMessengerViewCollection;
    Core::DateTime windowOpenTime;
    int32_t _currentStep = 0;
    platform::tween::Tween _scrollTween;
    bool _closing = false;

    Services _services;
};

} // namespace Orchardy::Scripts::Story::Messenger
