/*
 * Fills the window for one day of chores and runs the completion of the current one. Construct
 * stores services that may be null, Awake resolves the nodes, and Setup checks its input before
 * the mission, segment and button parts use it. OnShowed then places the tooltips made with the
 * segments. A click packs what is needed into a Completion and starts Complete, which checks the
 * chore again, loads the tower scene if another is current, closes the window, and only then
 * passes the requirement and completes the chore.
 */
#include "progress/windows/ChoresWindow.h"

#include "progress/IPlayerProgressService.h"
#include "progress/days/DayProgress.h"
#include "progress/days/IChoreRequirementData.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/windows/ChoreSegmentRewardTooltipView.h"
#include "progress/windows/ChoreSegmentView.h"

#include "core/scenes/ISceneService.h"
#include "data/static_data/IStaticDataService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Orchardy::Scripts::Progress {

using Rewards::ERewardType;
using Rewards::PendingRewardData;

namespace {

// An unset path gives null and not the root itself, and so does a node that is not found, so
// callers need a single test.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

// Empty text counts as blank, because all_of is true for an empty range. The unsigned char
// parameter keeps bytes above 127 from reaching isspace as negative values, which would be
// undefined.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Tools, the messenger, tower rewards and experience make poor previews.
const PendingRewardData* TooltipReward(const ChoreData& chore) {
    // The first reward of a type not listed here wins, and the result points into `chore`, so it
    // is valid only as long as that chore's rewards are. Xp must be listed because the progress
    // table ends each accepted chore with an Xp reward; otherwise a chore with nothing else to
    // preview would show that one.
    constexpr ERewardType hidden[] = {ERewardType::MortarTool, ERewardType::FlaskTool, ERewardType::StoryMessenger,
                                      ERewardType::Renovation, ERewardType::Xp,        ERewardType::RoomUnlock,
                                      ERewardType::Cleanup};
    for (const PendingRewardData& reward : chore.rewards)
        if (std::find(std::begin(hidden), std::end(hidden), reward.type) == std::end(hidden)) return &reward;
    return nullptr;
}

constexpr const char* kCoinSprite = "<size=85%><sprite name=\"coin\"></size> ";
constexpr const char* kFlaskSprite = "<size=85%><sprite name=\"flask_1st\"></size> ";
constexpr const char* kDimmed = "<alpha=#B3>";

} // namespace

// Reduces the stored rewards to those the window displays, in their original order. Messenger
// entries are dropped, only the first of all Renovation and Cleanup entries stays, and Xp entries
// are summed at the place of the first. For example Xp 5, Renovation, Cleanup, Xp 10 becomes Xp
// 15, Renovation. The sums are made in the copy, so the chore's own rewards keep their counts.
std::vector<PendingRewardData> ChoresWindow::ShownRewards(const std::vector<PendingRewardData>& rewards) {
    std::vector<PendingRewardData> shown;
    bool towerRewardShown = false;
    // An index and not a pointer, since a later push_back may move the elements.
    std::optional<size_t> xpSlot;
    for (const PendingRewardData& reward : rewards) {
        if (reward.type == ERewardType::StoryMessenger) continue;
        if (reward.type == ERewardType::Renovation || reward.type == ERewardType::Cleanup) {
            if (towerRewardShown) continue;
            towerRewardShown = true;
        }
        if (reward.type == ERewardType::Xp) {
            if (xpSlot) {
                shown[*xpSlot].count += reward.count;
                continue;
            }
            // Taken before the push_back below, when the size is still the index this entry will
            // get.
            xpSlot = shown.size();
        }
        shown.push_back(reward);
    }
    return shown;
}

// What Complete needs once the window may be gone; the shared pointers keep these objects alive
// across its waits. `scenes`, `windows` and `requirement` may be null and are tested. `progress`
// is used untested, which holds because the click handler is attached only after Setup has found
// _progress set.
struct ChoresWindow::Completion {
    std::shared_ptr<IPlayerProgressService> progress;
    std::shared_ptr<Core::Scenes::ISceneService> scenes;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<IChoreRequirementData> requirement;
    std::string choreKey;
};

ChoresWindow::ChoresWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _descriptionPath(settings.GetString("description", "")),
      _descriptionImagePath(settings.GetString("descriptionImage", "")),
      _completeButtonPath(settings.GetString("completeButton", "")),
      _completeButtonImagePath(settings.GetString("completeButtonImage", "")),
      _completeButtonTextPath(settings.GetString("completeButtonText", "")),
      _dayCounterPath(settings.GetString("dayCounter", "")),
      _segmentsContainerPath(settings.GetString("segmentsContainer", "")),
      _tooltipsContainerPath(settings.GetString("tooltipsContainer", "")),
      _segmentPrefab(settings.GetString("segmentPrefab", "")),
      _lastSegmentPrefab(settings.GetString("lastSegmentPrefab", "")),
      _tooltipPrefab(settings.GetString("tooltipPrefab", "")),
      _enabledTextColor(settings.GetColor("enabledTextColor", {1, 1, 1, 1})),
      _disabledTextColor(settings.GetColor("disabledTextColor", {0.85f, 0.85f, 0.85f, 1})) {
    _rewardViews.Read(settings);
}

void ChoresWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs); scenes (no scene manager);
    // the tables (no resources folder); the window side (a container without window inputs).
    Construct(resolver.TryResolve<IPlayerProgressService>(), resolver.TryResolve<Core::Scenes::ISceneService>(),
              resolver.TryResolve<Data::IStaticDataService>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

// Any argument may be null, at a different cost. Without progress Setup stops at once, without
// templates the segments and tooltips are left out, without tables a named provider is reported as
// not found, and without scenes Complete skips the tower load.
void ChoresWindow::Construct(std::shared_ptr<IPlayerProgressService> progress, std::shared_ptr<Core::Scenes::ISceneService> scenes,
                             std::shared_ptr<Data::IStaticDataService> staticData,
                             std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _progress = std::move(progress);
    _scenes = std::move(scenes);
    _staticData = std::move(staticData);
    _templates = std::move(templates);
}

void ChoresWindow::Awake() {
    WindowWithCloseButton::Awake();
    _description = ComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _descriptionImage = ComponentAt<platform::ui::Image>(node(), _descriptionImagePath);
    _completeButton = ComponentAt<platform::ui::Button>(node(), _completeButtonPath);
    _completeButtonImage = ComponentAt<platform::ui::Image>(node(), _completeButtonImagePath);
    _completeButtonTextValue = ComponentAt<platform::ui::Text>(node(), _completeButtonTextPath);
    _dayCounter = ComponentAt<platform::ui::Text>(node(), _dayCounterPath);
    _choreSegmentsContainer = _segmentsContainerPath.empty() ? nullptr : node().Find(_segmentsContainerPath);
    _tooltipsContainer = _tooltipsContainerPath.empty() ? nullptr : node().Find(_tooltipsContainerPath);
    _rewardViews.Resolve(node());
}

void ChoresWindow::Setup(const ChoresWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (!_progress) {
        platform::Log::Error("[ChoresWindow] player progress is not bound");
        return;
    }
    const auto& chores = data.dayProgressData.chores;
    // ShowCurrentMission and ShowCompleteButton rely on this check and do not repeat it. With
    // three chores the indexes 0 to 2 pass; a day without chores fails for every index.
    if (data.currentChoreIndex < 0 || data.currentChoreIndex >= static_cast<int32_t>(chores.size())) {
        platform::Log::Error("[ChoresWindow] day '{}' has no chore {}", data.dayProgressData.id, data.currentChoreIndex);
        return;
    }
    if (auto* counter = _dayCounter.get()) counter->setText(std::to_string(data.dayProgressData.day));
    ShowCurrentMission(chores[static_cast<size_t>(data.currentChoreIndex)]);
    ShowSegments(data);
    ShowCompleteButton(data);
}

void ChoresWindow::OnShowed() {
    WindowWithCloseButton::OnShowed();
    for (const SegmentPair& pair : _choreSegmentViews) {
        ChoreSegmentRewardTooltipView* tooltip = pair.tooltip.get();
        ChoreSegmentView* segment = pair.segment.get();
        platform::scene::Node* anchor = segment ? segment->tooltipAnchor() : nullptr;
        // Pairs without a tooltip are normal, as only coming chores get one. A tooltip whose
        // segment has no anchor is not played and so keeps the zero alpha from its Setup.
        if (!tooltip || !anchor) continue;
        // Moved before PlayAppear, so the tooltip does not start to fade in at its old place.
        tooltip->node().setPosition(anchor->position());
        tooltip->PlayAppear();
    }
}

void ChoresWindow::ShowCurrentMission(const ChoreData& chore) {
    // A blank provider leaves the portrait untouched. An unknown one is reported, but the title
    // and rewards below are still shown.
    if (!IsBlank(chore.provider)) {
        const CharacterConfig* character = nullptr;
        if (_staticData) {
            const auto& configs = _staticData->charactersConfig().charactersConfig();
            if (auto found = configs.find(chore.provider); found != configs.end()) character = &found->second;
        }
        if (!character) {
            Core::DebugExtension::ReportErrorAsException("Character config with id: " + chore.provider + " not found");
        } else if (auto* image = _descriptionImage.get()) {
            const auto* sprites = platform::ui::UiSystem::Current() ? platform::ui::UiSystem::Current()->sprites() : nullptr;
            const platform::render::Sprite* portrait = sprites ? sprites->FindSprite(character->choreAvatarSprite) : nullptr;
            if (portrait) image->setSprite(portrait);
            else platform::Log::Error("[ChoresWindow] no portrait '{}' for '{}'", character->choreAvatarSprite, chore.provider);
        }
    }
    if (auto* text = _description.get()) text->setText(chore.title);

    const std::vector<PendingRewardData> rewards = ShownRewards(chore.rewards);
    // Compares the filtered list, so dropped messengers and merged Xp entries do not count. Too
    // many rewards are logged and the whole list is still passed on.
    if (rewards.size() > _rewardViews.views().size()) platform::Log::Error("Not enough reward views for current chore");
    _rewardViews.Show(rewards);
}

void ChoresWindow::ShowSegments(const ChoresWindowData& data) {
    _choreSegmentViews.clear();
    if (!_templates || !_choreSegmentsContainer) {
        platform::Log::Error("[ChoresWindow] no templates or no segments container");
        return;
    }
    const auto& chores = data.dayProgressData.chores;
    const int32_t last = static_cast<int32_t>(chores.size()) - 1;
    // Goes from the last chore to the first, so _choreSegmentViews holds the segments in reverse
    // chore order.
    for (int32_t index = last; index >= 0; --index) {
        const ChoreData& chore = chores[static_cast<size_t>(index)];
        // With four chores and current index 1, chores 3 and 2 are Open, 1 is InProgress and 0 is
        // Completed.
        const EChoreSate state = index > data.currentChoreIndex    ? EChoreSate::Open
                                 : index == data.currentChoreIndex ? EChoreSate::InProgress
                                                                   : EChoreSate::Completed;
        SegmentPair pair;
        // The day's last chore has a prefab of its own, so a day with one chore uses only that
        // prefab.
        platform::scene::Node* made = _templates->Instantiate(index == last ? _lastSegmentPrefab : _segmentPrefab, *_choreSegmentsContainer);
        if (auto* segment = made ? made->GetComponent<ChoreSegmentView>() : nullptr) {
            segment->Setup({chore, state});
            pair.segment = segment;
        }
        // Null for the current and finished chores, and for a coming chore whose rewards are all
        // of hidden types; no tooltip is made then.
        const PendingRewardData* preview = state == EChoreSate::Open ? TooltipReward(chore) : nullptr;
        if (preview && _tooltipsContainer) {
            platform::scene::Node* tip = _templates->Instantiate(_tooltipPrefab, *_tooltipsContainer);
            if (auto* tooltip = tip ? tip->GetComponent<ChoreSegmentRewardTooltipView>() : nullptr) {
                tooltip->Setup(*preview);
                pair.tooltip = tooltip;
            }
        }
        // Added even when a view could not be made, so there is one entry per chore; OnShowed
        // skips the incomplete ones.
        _choreSegmentViews.push_back(pair);
    }
}

// Needs the index and _progress that Setup has checked. The fulfilled flag and the progress are
// read once and not observed, so the button shows their values at the time of Setup.
void ChoresWindow::ShowCompleteButton(const ChoresWindowData& data) {
    const ChoreData& chore = data.dayProgressData.chores[static_cast<size_t>(data.currentChoreIndex)];
    const bool fulfilled = _progress->isChoreFulfilledRx().Value();
    const auto& requirement = data.choreRequirementData;
    // The requirement's own goal comes before the chore's price. Without a requirement, a price of
    // 50 and a chore not fulfilled yet give "0/50".
    const int32_t goal = requirement ? requirement->goal() : chore.price;
    if (auto* image = _completeButtonImage.get()) image->setColor({1, 1, 1, fulfilled ? 1.0f : 0.7f});
    platform::ui::Button* button = _completeButton.get();
    if (button) button->setInteractable(fulfilled);
    if (fulfilled) {
        SetButtonText(true, chore.type == EChoreType::CollectCoins ? std::string("Complete  ") + kCoinSprite + std::to_string(goal)
                                                                   : std::string("Complete"));
        // Attached only when the chore is fulfilled, so clicks do nothing before that. The handler
        // captures `this`, so the subscription is handed to collector() and must not outlive the
        // window.
        if (button)
            button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnCompleteClicked(); }).AddTo(collector());
        return;
    }
    const int32_t progress = requirement ? requirement->progressRx().Value() : 0;
    std::string prefix;
    // The icon stands before the alpha tag, so that the tag applies only to the numbers after it:
    // the coin, then a dimmed "30/50".
    if (chore.type == EChoreType::CollectCoins) prefix = std::string(kCoinSprite) + kDimmed;
    else if (chore.type == EChoreType::FeedFlask) prefix = std::string(kFlaskSprite) + kDimmed;
    SetButtonText(false, prefix + std::to_string(progress) + "/" + std::to_string(goal));
}

void ChoresWindow::SetButtonText(bool enabled, std::string text) {
    platform::ui::Text* label = _completeButtonTextValue.get();
    if (!label) return;
    label->setColor(enabled ? _enabledTextColor : _disabledTextColor);
    label->setText(std::move(text));
}

void ChoresWindow::OnCompleteClicked() {
    PlaySound("ClickClip");
    // Turned off at once, so that a second click cannot start another Complete while the first is
    // waiting.
    if (auto* button = _completeButton.get()) button->setInteractable(false);
    if (auto* label = _completeButtonTextValue.get()) label->setColor(_disabledTextColor);
    if (!_data) return;
    // Copied while the window still exists, because Complete cannot read its members after a wait.
    auto completion = std::make_shared<Completion>();
    completion->progress = _progress;
    completion->scenes = _scenes;
    completion->windows = windowService();
    completion->requirement = _data->choreRequirementData;
    // Fixes the chore that was clicked by day id and index, so that Complete can tell whether this
    // very chore is already done.
    completion->choreKey = DayProgress::FullChoreId(_data->dayProgressData.id, _data->currentChoreIndex);
    Core::DebugExtension::ForgetWithReport(Complete(this, std::move(completion)));
}

// Static: the window may be gone once the tower has loaded, so nothing of it
// is read after the first wait.
task::Task<void> ChoresWindow::Complete(platform::scene::Ref<ChoresWindow> window, std::shared_ptr<Completion> completion) {
    // Asked again because the button reflects the state at Setup, which may have changed by the
    // time of the click.
    if (!completion->progress->isChoreFulfilledRx().Value()) co_return;
    // Stops before the scene load and before tryPass, so a finished chore is not passed a second
    // time.
    if (completion->progress->IsChoreCompleted(completion->choreKey)) {
        platform::Log::Error("Attempt co complete a completed Chore. ");
        co_return;
    }
    // Skipped when the tower is already the current scene; the window then normally survives to
    // the next step.
    if (completion->scenes && completion->scenes->currentScene().Value().sceneName != Core::Scenes::SceneName::TowerScene)
        co_await completion->scenes->Load(Core::Scenes::SceneName::TowerScene, true, false);
    // The reference is read only after the load, when it is null if the window has been destroyed.
    // The window service is then asked to close by data type instead.
    if (ChoresWindow* open = window.get()) co_await open->CloseWindow();
    else if (completion->windows) completion->windows->CloseFor<ChoresWindowData>();
    // Comes after the load and the close, so a load that throws leaves the requirement unpassed. A
    // missing requirement ends here too, with the window already closed and the chore not
    // completed.
    if (!completion->requirement || !completion->requirement->tryPass()) co_return;
    // Not awaited, so this task ends without waiting for the chore's completion.
    Core::DebugExtension::ForgetWithReport(completion->progress->CompleteChore());
}

} // namespace Orchardy::Scripts::Progress
