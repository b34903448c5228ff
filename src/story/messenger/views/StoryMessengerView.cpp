/*
 * Fills one phrase line of the chat. Setup finds the speaker in the static tables, writes the name
 * and phrase, closes the bubble to zero scale and starts CreateAvatar in the background.
 * PlaceAvatar then fits the loaded avatar into its container, sets its emotion and opens the
 * bubble. The window may switch the line's animation before the avatar exists, so _isAnimActive
 * remembers the last request and PlaceAvatar applies it. Setup relies on the services from
 * Construct and the nodes found in Awake.
 */
#include "story/messenger/views/StoryMessengerView.h"

#include "data/content/ComponentReference.h"
#include "data/localization/LocalizationUtils.h"
#include "data/static_data/IStaticDataService.h"
#include "progress/avatars/MessengerAvatarAnimator.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "data/sprites/ISpriteService.h"
#include "quests/familiar/IFamiliarQuestService.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/rx/IDisposable.h"

namespace Orchardy::Scripts::Story::Messenger {

namespace {

class MessengerAvatarReference final : public Core::ComponentReference<Progress::MessengerAvatarAnimator> {
public:
    using ComponentReference::ComponentReference;
};

// Null for an empty path, a missing node or a node without the component, so a template may leave
// out a part.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

// Flips the sign of x only, so a second call undoes the first: 1 becomes -1, then 1 again.
void MirrorX(platform::scene::Node* node) {
    if (!node) return;
    const platform::Vector3 scale = node->localScale();
    node->setLocalScale({-scale.x, scale.y, scale.z});
}

} // namespace

StoryMessengerView::StoryMessengerView(platform::scene::ComponentSettings& settings)
    : _avatarContainerPath(settings.GetString("avatarContainer", "")),
      _bubbleContainerPath(settings.GetString("bubbleContainer", "")),
      _phraseTextPath(settings.GetString("phraseText", "")),
      _nameTextPath(settings.GetString("nameText", "")),
      _namePanelImagePath(settings.GetString("namePanelImage", "")) {}

void StoryMessengerView::Construct(std::shared_ptr<Data::IStaticDataService> staticData,
                                   std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest,
                                   std::shared_ptr<Data::Sprites::ISpriteService> sprites) {
    _staticData = std::move(staticData);
    _familiarQuest = std::move(familiarQuest);
    _sprites = std::move(sprites);
}

void StoryMessengerView::OnDestroy() {
    // Empty when Setup set no panel sprite, for instance on a hidden line.
    if (_namePanelSprite) _namePanelSprite->Dispose();
    InnerView::OnDestroy();
}

void StoryMessengerView::Awake() {
    InnerView::Awake();
    _rt = node().GetComponent<platform::ui::RectTransform>();
    _avatarContainer = NodeAt(node(), _avatarContainerPath);
    _bubbleContainer = NodeAt(node(), _bubbleContainerPath);
    _phraseText = ComponentAt<platform::ui::Text>(node(), _phraseTextPath);
    _nameText = ComponentAt<platform::ui::Text>(node(), _nameTextPath);
    _namePanelImage = ComponentAt<platform::ui::Image>(node(), _namePanelImagePath);
}

void StoryMessengerView::Setup(const StoryMessangerData& data) {
    InnerView::Setup(data);
    const Progress::CharacterConfig* character = nullptr;
    if (_staticData) {
        const auto& characters = _staticData->charactersConfig().charactersConfig();
        // Points into the table instead of copying the entry, so it serves only within Setup;
        // CreateAvatar receives its own copy of the address.
        if (auto found = characters.find(data.characterName); found != characters.end()) character = &found->second;
    }
    // Without a speaker there is no avatar, name or panel to show; a bubble
    // from nobody would read as a mistake, so the line stays out of sight.
    if (!character) {
        platform::Log::Error("[StoryMessenger] no character '{}' for the phrase \"{}\"; the line is hidden",
                             data.characterName, data.phrase);
        Hide();
        return;
    }
    if (auto* name = _nameText.get()) name->setText(Core::LocalizationUtils::GetLocalizedString(character->localizationNameKey));
    // Without a panel, a sprite service or a configured name, the template's own sprite stays. The
    // returned object is kept so that OnDestroy can dispose it.
    if (auto* panel = _namePanelImage.get(); panel && _sprites && !character->namePanelSprite.empty())
        _namePanelSprite = _sprites->SetSpriteSingle(*panel, character->namePanelSprite);
    if (auto* phrase = _phraseText.get()) phrase->setText(data.phrase);
    // The bubble stays closed until PlaceAvatar scales it up beside the avatar.
    if (_bubbleContainer) _bubbleContainer->setLocalScale({0, 0, 1});
    if (data.type == EStoryMessangerType::LeftPhrase) Mirror();

    // Read once per line: a cloak change while the avatar loads does not reach this line.
    const bool wearCloak = _familiarQuest && _familiarQuest->familiarStateData().Value().isFamiliarCloakActive;
    task::Forget(CreateAvatar(this, character->avatarAnimatorReferenceMessenger, data.emotionId, wearCloak));
}

// Flipping the root turns the whole line, and flipping a part again cancels that for the part: -1
// times -1 gives 1. The bubble container is left out on purpose of its tween, which ends at scale
// 1 and would wipe out a flip; its artwork therefore stays mirrored with the root.
void StoryMessengerView::Mirror() {
    MirrorX(&node());
    MirrorX(_avatarContainer);
    MirrorX(_phraseText ? &_phraseText->node() : nullptr);
    MirrorX(_nameText ? &_nameText->node() : nullptr);
}

task::Task<void> StoryMessengerView::CreateAvatar(platform::scene::Ref<StoryMessengerView> self, std::string address,
                                                  std::string emotionId, bool wearCloak) {
    StoryMessengerView* view = self.get();
    // The container is needed up front because the avatar is created directly inside it.
    if (!view || address.empty() || !view->_avatarContainer) co_return;
    MessengerAvatarReference reference(address);
    MessengerAvatarReference::Handle handle = reference.InstantiateAsync(view->_avatarContainer, false);
    co_await handle.Task();
    // A failed operation and one that succeeded with an empty result both end as a null avatar.
    Progress::MessengerAvatarAnimator* avatar = handle.Succeeded() && handle.Result() ? *handle.Result() : nullptr;
    if (!avatar) {
        platform::Log::Warning("[StoryMessenger] the avatar \"{}\" did not load: {}", address, handle.Error());
        reference.ReleaseInstance(handle);
        co_return;
    }
    // The handle is let go while the avatar stays in the scene; from here on the avatar is
    // released through its node, as in the branch below.
    handle.Release();
    // Fetched again because the pointer taken before the wait may no longer be valid. An avatar
    // that arrives for a destroyed line has no owner and is released on the spot.
    view = self.get();
    if (!view || view->destroyPending()) {
        Core::ContentReference::ReleaseInstance(&avatar->node());
        co_return;
    }
    view->PlaceAvatar(*avatar, emotionId, wearCloak);
}

void StoryMessengerView::PlaceAvatar(Progress::MessengerAvatarAnimator& avatar, const std::string& emotionId, bool wearCloak) {
    _avatarView = &avatar;
    // Anchors at opposite corners with zero offsets stretch the avatar over its whole container,
    // whatever size it was made with. The pivot at {0.5, 0} puts its origin at the bottom centre.
    if (auto* rect = avatar.node().GetComponent<platform::ui::RectTransform>()) {
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setOffsetMin({0, 0});
        rect->setOffsetMax({0, 0});
        rect->setPivot({0.5f, 0});
    }
    if (wearCloak) avatar.WearCloak();
    avatar.Setup(emotionId);
    if (_bubbleContainer)
        platform::tween::DOScale(_bubbleContainer, platform::Vector3{1, 1, 1}, kBubbleAppearSeconds)
            .SetEase(platform::tween::Ease::OutBack);
    // The line may have been scrolled out of sight while the avatar was loading, when
    // SetAnimActive had nothing to switch.
    if (!_isAnimActive) avatar.node().SetActive(false);
}

void StoryMessengerView::SetAnimActive(bool isActive) {
    // Stored even without an avatar, so that PlaceAvatar can catch up later.
    _isAnimActive = isActive;
    if (auto* avatar = _avatarView.get()) avatar->node().SetActive(isActive);
}

} // namespace Orchardy::Scripts::Story::Messenger
