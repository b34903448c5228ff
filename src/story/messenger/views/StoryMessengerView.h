/*
 * Declares the phrase line of the chat, which the window creates from a template and drives
 * through IStoryMessageView. Texts are ready when Setup returns, while the avatar comes later from
 * a background load, so avatar accessors have to be tested for null. Parts missing from the
 * template are left null and skipped.
 */
#pragma once
#include "story/messenger/StoryMessengerScenario.h"
#include "story/messenger/views/IStoryMessageView.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Data::Sprites {
class ISpriteService;
}
namespace rx {
class IDisposable;
}
namespace Orchardy::Scripts::Progress {
class MessengerAvatarAnimator;
}
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}

namespace Orchardy::Scripts::Story::Messenger {

// A spoken or thought phrase: the speaker's avatar, name and bubble. Left
// lines are the right-hand template mirrored, with the avatar and texts
// mirrored back so they read normally.
//
// Template settings: "avatarContainer", "bubbleContainer", "phraseText",
// "nameText", "namePanelImage" (node paths).
class StoryMessengerView : public Core::InnerView<StoryMessangerData>, public IStoryMessageView {
public:
    static constexpr float kBubbleAppearSeconds = 0.4f;

    explicit StoryMessengerView(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<Data::IStaticDataService> staticData,
                   std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest,
                   std::shared_ptr<Data::Sprites::ISpriteService> sprites);

    using InnerView::Setup;
    void Setup(const StoryMessangerData& data) override;

    platform::ui::RectTransform* rt() const override { return _rt.get(); }
    // May be called at any time, even before the avatar has loaded; the last value wins.
    void SetAnimActive(bool isActive) override;

    bool isAnimActive() const { return _isAnimActive; }
    // Null while the avatar loads, and for good if the load fails.
    Progress::MessengerAvatarAnimator* avatarView() const { return _avatarView.get(); }
    platform::scene::Node* avatarContainer() const { return _avatarContainer; }
    platform::scene::Node* bubbleContainer() const { return _bubbleContainer; }
    platform::ui::Text* phraseText() const { return _phraseText.get(); }
    platform::ui::Text* nameText() const { return _nameText.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Static and given copies, so the load can outlive both the view and the message data.
    static task::Task<void> CreateAvatar(platform::scene::Ref<StoryMessengerView> self, std::string address,
                                         std::string emotionId, bool wearCloak);
    // Runs on a live view only, after CreateAvatar has checked it.
    void PlaceAvatar(Progress::MessengerAvatarAnimator& avatar, const std::string& emotionId, bool wearCloak);
    // Each call toggles the direction, so it is meant to run once for a left line.
    void Mirror();

    // Read in the constructor, resolved to nodes and components in Awake.
    std::string _avatarContainerPath, _bubbleContainerPath, _phraseTextPath, _nameTextPath, _namePanelImagePath;
    platform::scene::Ref<platform::ui::RectTransform> _rt;
    // Plain pointers, unlike the Refs around them, so they may be used only while the view itself
    // is known to be alive.
    platform::scene::Node* _avatarContainer = nullptr;
    platform::scene::Node* _bubbleContainer = nullptr;
    platform::scene::Ref<platform::ui::Text> _phraseText;
    platform::scene::Ref<platform::ui::Text> _nameText;
    platform::scene::Ref<platform::ui::Image> _namePanelImage;
    platform::scene::Ref<Progress::MessengerAvatarAnimator> _avatarView;
    // Starts true, so a line counts as in sight until the window says otherwise.
    bool _isAnimActive = true;

    // Setup tests each service before using it: without the tables the line is hidden, without the
    // other two it only lacks the cloak or the panel sprite.
    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<Quests::IFamiliarQuestService> _familiarQuest;
    std::shared_ptr<Data::Sprites::ISpriteService> _sprites;
    // Held for as long as the name panel shows its sprite; disposed in OnDestroy.
    std::shared_ptr<rx::IDisposable> _namePanelSprite;
};

} // namespace Orchardy::Scripts::Story::Messenger
