/*
 * Fills a player profile window from the profile, progress and static data services, and sends the
 * player's edits back. Construct stores the services, Awake looks up the widgets by the paths from
 * the template settings, and Setup then fills the window part by part. The picked avatar and the
 * edited name are held in members that the slot taps, the name field and the save button share.
 * Widgets are checked before use, so a template that lacks one loses just that part. Closing and
 * destroying both detach the name listeners, whose callbacks point back at this window.
 */
#include "progress/profile/windows/PlayerProfileWindow.h"

#include "progress/IPlayerProgressService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "progress/profile/windows/AvatarSlotView.h"
#include "progress/tables/LevelConfigRepository.h"

#include "analytics/service/IAnalyticService.h"
#include "core/identity/PlayerCode.h"
#include "core/boot/BootDiagnostics.h"
#include "core/extensions/utils/ReactiveUtils.h"
#include "data/sprites/ISpriteService.h"
#include "data/static_data/IStaticDataService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/device/Clipboard.h"
#include "platform/di/Resolver.h"
#include "platform/rx/IDisposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>

namespace Orchardy::Scripts::Progress {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Finds the first non-space from the front and the last from the back, so inner spaces stay: "
// Ana Lu " becomes "Ana Lu". For text of nothing but spaces the two searches cross, first at the
// end and last at the beginning, and the comparison turns that into an empty string instead of an
// invalid range.
std::string Trimmed(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

PlayerProfileWindow::PlayerProfileWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _avatarImagePath(settings.GetString("avatarImage", "")),
      _nameInputPath(settings.GetString("nameInput", "")), _nameCounterPath(settings.GetString("nameCounter", "")),
      _idTextPath(settings.GetString("idText", "")),
      _copyButtonPath(settings.GetString("copyButton", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _levelTextPath(settings.GetString("levelText", "")),
      _slotsRootPath(settings.GetString("slotsRoot", "")),
      _saveButtonPath(settings.GetString("saveButton", "")),
      _tooltipButtonPath(settings.GetString("tooltipButton", "")),
      _tooltipAnchorPath(settings.GetString("tooltipAnchor", "")),
      _tooltipAreaPath(settings.GetString("tooltipArea", "")),
      _slotPrefab(settings.GetString("slotPrefab", "")) {}

// Defined here, where AvatarSlotView, which the header only forward-declares, is a complete type.
PlayerProfileWindow::~PlayerProfileWindow() = default;

void PlayerProfileWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Services services;
    // Optional here: the profile (no resources folder); progress and its grants (they need the tables and the window
    // inputs); the tables (no resources folder); what a platform may lack; sprites (no assets folder or no content
    // system); the window side (a container without window inputs).
    services.profile = resolver.TryResolve<IPlayerProfileService>();
    services.progress = resolver.TryResolve<IPlayerProgressService>();
    services.staticData = resolver.TryResolve<Data::IStaticDataService>();
    services.analytics = resolver.Resolve<Analytics::IAnalyticService>();
    services.clipboard = resolver.TryResolve<platform::device::IClipboard>();
    services.sprites = resolver.TryResolve<Data::Sprites::ISpriteService>();
    services.templates = resolver.TryResolve<platform::scene::TemplateRegistry>();
    Construct(std::move(services));
}

// Takes the services directly, without a resolver; the resolver overload ends here too. Filling in
// cloudPlayerId here lets SetupNamePart call it without a check, as calling an empty std::function
// throws.
void PlayerProfileWindow::Construct(Services services) {
    _services = std::move(services);
    if (!_services.cloudPlayerId) _services.cloudPlayerId = [] { return Core::BootDiagnostics::cloudPlayerId(); };
}

// Resolves the paths read in the constructor. Setup and its helpers read these members, so this
// has to run before them; a widget still null by then is skipped.
void PlayerProfileWindow::Awake() {
    WindowWithCloseButton::Awake();
    _avatarImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _avatarImagePath);
    _nameInput = platform::scene::FindComponentAt<platform::ui::InputField>(node(), _nameInputPath);
    _nameCounter = platform::scene::FindComponentAt<platform::ui::Text>(node(), _nameCounterPath);
    _idText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _idTextPath);
    _copyButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _copyButtonPath);
    _progressBar = platform::scene::FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _levelText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _levelTextPath);
    // An unset path means no slots root, and SetupSlots then logs an error and builds no slots.
    _slotsRoot = _slotsRootPath.empty() ? nullptr : node().Find(_slotsRootPath);
    _saveButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _saveButtonPath);
    _tooltipButton = platform::scene::FindComponentAt<Core::MultiRewardsTooltipButtonView>(node(), _tooltipButtonPath);
    _tooltipAnchor = _tooltipAnchorPath.empty() ? nullptr : node().Find(_tooltipAnchorPath);
    _tooltipArea = platform::scene::FindComponentAt<platform::ui::RectTransform>(node(), _tooltipAreaPath);
}

// Detaches the listeners and disposes the avatar sprite handle before the base class tears down
// its own part.
void PlayerProfileWindow::OnDestroy() {
    StopListeningToName();
    if (_avatarSprite) _avatarSprite->Dispose();
    _avatarSprite.reset();
    WindowWithCloseButton::OnDestroy();
}

void PlayerProfileWindow::Setup(const PlayerProfileWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // These three are dereferenced without further checks in the helpers below, so the window
    // stays unfilled when one is absent. The other services are checked where they are used, and
    // their absence costs only their own feature.
    if (!_services.profile || !_services.progress || !_services.staticData) {
        platform::Log::Error("[PlayerProfileWindow] the profile, player progress or static data is not bound");
        return;
    }
    // The avatar part comes first because it sets _selectedAvatarId, which SetupSlots compares
    // with each slot to decide which one to check.
    SetupAvatarPart();
    SetupSlots();
    SetupNamePart();
    SetupButtons();
}

void PlayerProfileWindow::SetupAvatarPart() {
    IPlayerProfileService& profile = *_services.profile;
    _selectedAvatarId = profile.currentAvatarId();
    // A failure to get or show the current avatar is reported and goes no further, so the level,
    // slots, name and buttons are still set up.
    try {
        ShowLargeAvatar(profile.currentAvatar());
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(std::string("[PlayerProfileWindow] ") + e.what());
    }

    const int level = _services.progress->playerLevelRx().Value();
    if (auto* text = _levelText.get()) text->setText(std::to_string(level));
    const auto& levels = _services.staticData->levelConfig().levels();
    // Rows are indexed by level, so the next level exists only if its row does. With 10 rows
    // (levels 0 to 9), level 8 has row 9 ahead of it, while level 9 has none and shows the maxed
    // bar. The check on level >= 0 keeps a negative level from being used as an index.
    const bool hasNext = level >= 0 && level + 1 < static_cast<int>(levels.size());
    std::vector<Rewards::PendingRewardData> rewards;
    if (auto* bar = _progressBar.get()) {
        if (hasNext) {
            // The target is taken from the next level's row, since xpPerLvl there is the XP to
            // gain at the current level: at level 3 the bar runs towards row 4's value.
            bar->Setup(_services.progress->playerLevelXpProgressRx().Value(), levels[static_cast<size_t>(level + 1)].xpPerLvl);
            Core::DebugExtension::ForgetWithReport(bar->PlayProgress(true, true, 1.0f, lifetimeToken()));
        } else {
            bar->SetMaxed("MAX");
        }
    }
    // Kept apart from the bar's branch so that the tooltip gets its rewards even in a template
    // without a progress bar. At the top level the list stays empty.
    if (hasNext) rewards = levels[static_cast<size_t>(level + 1)].rewards;
    if (auto* tooltip = _tooltipButton.get()) {
        Core::MultiRewardsTooltipData tip;
        // Without a tooltip area in the template, the window's own rectangle takes its place.
        tip.parentTransform = _tooltipArea ? _tooltipArea : node().GetComponent<platform::ui::RectTransform>();
        tip.targetTransform = _tooltipAnchor ? _tooltipAnchor->GetComponent<platform::ui::RectTransform>() : nullptr;
        tip.rewards = std::move(rewards);
        tooltip->Setup(tip);
    }
}

void PlayerProfileWindow::SetupSlots() {
    // Slots of an earlier Setup are destroyed first, so that setting the window up again does not
    // add a second row of avatars. A reference that no longer yields a slot is skipped.
    for (const auto& slot : _slots)
        if (AvatarSlotView* made = slot.get()) platform::scene::Object::Destroy(&made->node());
    _slots.clear();
    _selectedSlot = nullptr;
    if (!_services.templates || !_slotsRoot) {
        platform::Log::Error("[PlayerProfileWindow] no templates or no slots root for the avatars");
        return;
    }
    for (const AvatarData& avatar : _services.profile->avatars()) {
        platform::scene::Node* made = _services.templates->Instantiate(_slotPrefab, *_slotsRoot);
        auto* slot = made ? made->GetComponent<AvatarSlotView>() : nullptr;
        // Either nothing was instantiated or the template carries no AvatarSlotView. A node that
        // was made is destroyed so that it does not stay under the slots root, and the loop goes
        // on with the next avatar.
        if (!slot) {
            platform::Log::Error("[PlayerProfileWindow] '{}' is no avatar slot", _slotPrefab);
            if (made) platform::scene::Object::Destroy(made);
            continue;
        }
        // The sprite service is handed over before Setup gives the slot its avatar. Without the
        // service the slot is still made and can be tapped.
        if (_services.sprites) slot->Construct(_services.sprites);
        slot->Setup(avatar);
        // The test for an empty id keeps a slot with an empty id from being checked when no avatar
        // is selected.
        if (slot->avatarId() == _selectedAvatarId && !_selectedAvatarId.empty()) {
            slot->Check();
            _selectedSlot = slot;
        } else {
            slot->Uncheck();
        }
        slot->onSelectRx().Subscribe([this](AvatarSlotView* tapped) { OnSlotSelected(tapped); }).AddTo(collector());
        _slots.emplace_back(slot);
    }
}

// Starts the pending name from the stored one, so saving without an edit writes the same name
// back.
void PlayerProfileWindow::SetupNamePart() {
    _pendingName = _services.profile->playerName();
    if (auto* input = _nameInput.get()) {
        input->SetTextWithoutNotify(_pendingName);
        // Drops the listeners of an earlier Setup before adding new ones; otherwise their ids
        // would be overwritten and they could no longer be removed.
        StopListeningToName();
        _endEditListener = input->onEndEdit().AddListener([this](const std::string& text) { OnNameEditEnded(text); });
        _valueChangedListener = input->onValueChanged().AddListener([this](const std::string& text) { ShowNameCount(text); });
    }
    // The text above was set without notifying, so the counter has to be filled by hand the first
    // time.
    ShowNameCount(_pendingName);
    // The id shown is the player code made from the cloud player id. If no code comes of it, the
    // analytics user id is shown, or an empty text without analytics. The result is kept in
    // _shownId so that the copy button copies the id without the "ID: " prefix of the label.
    const std::optional<std::string> code = Core::Identity::PlayerCode::From(_services.cloudPlayerId());
    if (code) _shownId = *code;
    else _shownId = _services.analytics ? _services.analytics->userId() : std::string();
    if (auto* text = _idText.get()) text->setText("ID: " + _shownId);
}

void PlayerProfileWindow::SetupButtons() {
    if (auto* copy = _copyButton.get()) {
        Core::ReactiveEx::OnClickOnceRx(copy->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (_services.clipboard) _services.clipboard->SetText(_shownId);
                else platform::Log::Error("[PlayerProfileWindow] no clipboard to copy the id to");
            })
            .AddTo(collector());
    }
    if (auto* save = _saveButton.get()) {
        Core::ReactiveEx::OnClickOnceRx(save->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                // Both values are handed to the profile before closing starts. This is the one
                // place where the picked avatar reaches the profile.
                _services.profile->SetCurrentAvatar(_selectedAvatarId);
                _services.profile->SetPlayerName(_pendingName);
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
    }
}

// Listeners go first, so an end of edit raised while the window closes no longer changes the name.
// OnDestroy repeats the call without effect, as the ids are 0 by then.
task::Task<void> PlayerProfileWindow::CloseWindow() {
    StopListeningToName();
    return WindowWithCloseButton::CloseWindow();
}

// Looks the avatar up by id at the time of the tap, so the lock is judged by what the profile says
// now. An unknown id is reported, a locked avatar is ignored, and in both cases the earlier choice
// stays.
void PlayerProfileWindow::OnSlotSelected(AvatarSlotView* slot) {
    if (!slot || !_services.profile) return;
    const AvatarData* avatar = nullptr;
    try {
        avatar = &_services.profile->GetAvatarById(slot->avatarId());
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(std::string("[PlayerProfileWindow] ") + e.what());
        return;
    }
    if (avatar->isLocked) return;
    _selectedAvatarId = avatar->id;
    ShowLargeAvatar(*avatar);
    // Uncheck comes before Check because both may be the same slot: tapping the selected avatar
    // again must leave it checked.
    if (AvatarSlotView* previous = _selectedSlot.get()) previous->Uncheck();
    slot->Check();
    _selectedSlot = slot;
}

// Stores the trimmed name at once, without waiting for save. A blank entry is refused: the field
// goes back to the profile's name and _pendingName keeps its value.
void PlayerProfileWindow::OnNameEditEnded(const std::string& newName) {
    const std::string name = Trimmed(newName);
    if (name.empty()) {
        if (auto* input = _nameInput.get()) input->SetTextWithoutNotify(_services.profile->playerName());
        return;
    }
    _pendingName = name;
    // The field is rewritten only if trimming changed it, as when " Ana " becomes "Ana".
    if (auto* input = _nameInput.get(); input && input->text() != name) input->SetTextWithoutNotify(name);
    _services.profile->SetPlayerName(name);
}

// An avatar without a config leaves the picture as it was.
void PlayerProfileWindow::ShowLargeAvatar(const AvatarData& avatar) {
    platform::ui::Image* image = _avatarImage.get();
    if (!image || !avatar.config) return;
    if (!_services.sprites) {
        platform::Log::Error("[PlayerProfileWindow] no sprite service to show '{}'", avatar.id);
        return;
    }
    // The handle of the previous sprite is disposed before it is replaced, so one handle at most
    // is held at a time; OnDestroy disposes the last.
    if (_avatarSprite) _avatarSprite->Dispose();
    _avatarSprite = _services.sprites->SetSpriteSingle(*image, avatar.config->sprite);
}

// Can be called repeatedly: 0 stands for no listener, and the ids are reset even if the input
// field is already gone.
void PlayerProfileWindow::StopListeningToName() {
    if (auto* input = _nameInput.get()) {
        if (_endEditListener != 0) input->onEndEdit().RemoveListener(_endEditListener);
        if (_valueChangedListener != 0) input->onValueChanged().RemoveListener(_valueChangedListener);
    }
    _endEditListener = 0;
    _valueChangedListener = 0;
}

// The field's limit stays in sight: "7/16" while typing, counted in characters, not bytes.
void PlayerProfileWindow::ShowNameCount(const std::string& text) {
    platform::ui::Text* counter = _nameCounter.get();
    platform::ui::InputField* input = _nameInput.get();
    if (!counter || !input) return;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, and these are not
    // counted. "Zoë" is four bytes, the last of them such a byte, so it counts as 3.
    const auto characters =
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // A field without a positive limit gets an empty counter.
    counter->setText(input->characterLimit() > 0 ? fmt::format("{}/{}", characters, input->characterLimit())
                                                 : std::string());
}

} // namespace Orchardy::Scripts::Progress
