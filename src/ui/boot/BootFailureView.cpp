/*
 * Shows why the boot stopped and offers Retry and Exit, with texts that can come from a built-in
 * table while the game's own are not there yet. Setup fills in labels and buttons, Show and Hide
 * start animations without waiting, and _isHiding lets a new Setup call off a dismissal still in
 * progress. The built-in table is shared by all popups, read at the first lookup that needs it,
 * and reset through SetBundledSource.
 */
#include "ui/boot/BootFailureView.h"

#include "ui/animations/AnimationBase.h"
#include "core/reporting/DebugExtension.h"

#include "data/localization/LocalizationRows.h"
#include "data/localization/LocalizationStringData.h"
#include "data/localization/LocalizationUtils.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Waits.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace Orchardy::Scripts::Core {

namespace {

// The built-in table outlives every popup: it is read once per run.
struct BundledTable {
    BootFailureView::ResourceReader reader;
    SystemLanguage language = SystemLanguage::Unknown;
    // What the reader reads, when its setter named it; empty: unnamed.
    std::string source;
    // Means that a read was attempted, not that it succeeded: a missing reader or a failed parse
    // also sets it, and no further attempt is made until SetBundledSource resets it.
    bool loaded = false;
    std::unordered_map<std::string, LocalizationStringData> rows;
};

BundledTable& Bundled() {
    static BundledTable table;
    return table;
}

void LoadBundled(BundledTable& table) {
    table.loaded = true;
    if (!table.reader) return;
    try {
        // Parsed once for the game's own table too, which reads the same file next.
        const auto rows = ParseAndOfferLocalizationRows(table.reader(BootFailureView::_LOCALIZATION_RESOURCE));
        // Rows without an id cannot be looked up and are skipped; when an id appears twice, the
        // later row wins.
        for (const LocalizationStringData& row : *rows)
            if (!row.id.empty()) table.rows.insert_or_assign(row.id, row);
    } catch (const std::exception& error) {
        // A throw partway through the loop would otherwise leave a half-filled table, mixing
        // built-in texts with fallbacks.
        table.rows.clear();
        platform::Log::Warning("[BootGate] built-in texts unreadable, English fallbacks stay: {}", error.what());
    }
}

// A template may leave out any label, so a null one is skipped.
void SetText(platform::ui::Text* label, const BootFailureView::TextRow& row) {
    if (label) label->setText(BootFailureView::Localized(row.key, row.fallback));
}

} // namespace

// Only the paths are read here; Awake turns them into components.
BootFailureView::BootFailureView(platform::scene::ComponentSettings& settings)
    : _appearPath(settings.GetString("appearAnimation", "")),
      _disappearPath(settings.GetString("disappearAnimation", "")),
      _headerPath(settings.GetString("header", "")),
      _descriptionPath(settings.GetString("description", "")),
      _retryButtonPath(settings.GetString("retryButton", "")),
      _exitButtonPath(settings.GetString("exitButton", "")),
      _retryLabelPath(settings.GetString("retryLabel", "")),
      _exitLabelPath(settings.GetString("exitLabel", "")) {}

void BootFailureView::Awake() {
    _appearAnimation = platform::scene::FindComponentAt<AnimationBase>(node(), _appearPath);
    _disappearAnimation = platform::scene::FindComponentAt<AnimationBase>(node(), _disappearPath);
    _header = platform::scene::FindComponentAt<platform::ui::Text>(node(), _headerPath);
    _description = platform::scene::FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _retryButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _retryButtonPath);
    _exitButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _exitButtonPath);
    _retryLabel = platform::scene::FindComponentAt<platform::ui::Text>(node(), _retryLabelPath);
    _exitLabel = platform::scene::FindComponentAt<platform::ui::Text>(node(), _exitLabelPath);
}

void BootFailureView::Setup(const BootFailureData& data) {
    // Tells a Dismiss that is waiting for its animation that the popup is in use again, so it will
    // not deactivate it.
    _isHiding = false;
    // Undoes the SetBlocksInput(false) of an earlier dismissal or exit.
    SetBlocksInput(true);
    InnerView::Setup(data);
    ConfigureHeaderAutoSize();
    ApplyTexts(data);
    BindButtons(data.canRetry);
}

void BootFailureView::Show() {
    InnerView::Show();
    DebugExtension::ForgetWithReport(PlayAsync(_appearAnimation));
}

void BootFailureView::Hide() {
    DebugExtension::ForgetWithReport(DismissAsync());
}

task::Task<void> BootFailureView::DismissAsync() { return Dismiss(destroyCancellationToken()); }

task::Task<void> BootFailureView::Dismiss(task::Lifetime) {
    // A second dismissal while one is running, or one for a popup that is not visible, ends here.
    if (_isHiding || !node().activeInHierarchy()) co_return;
    _isHiding = true;
    SetRetryBusy(true);
    SetBlocksInput(false);
    co_await PlayAsync(_disappearAnimation);
    // Checked again after the wait: if Setup ran during the animation the flag is false and the
    // popup stays up. Otherwise the flag remains true after hiding, until the next Setup.
    if (_isHiding) InnerView::Hide();
}

void BootFailureView::SetRetryBusy(bool isBusy) {
    // With Retry not offered the button's node is inactive and is left as it is.
    if (!_retryButton || !_retryButton->node().activeInHierarchy()) return;
    _retryButton->setInteractable(!isBusy);
}

task::Task<void> BootFailureView::PrewarmAsync() { return Prewarm(destroyCancellationToken()); }

task::Task<void> BootFailureView::Prewarm(task::Lifetime life) {
    // A popup that is already active is not touched, since dropping its alpha to 0 would make it
    // vanish for the player.
    if (node().activeSelf()) co_return;
    platform::ui::CanvasGroup* group = canvasGroup();
    // Without a canvas group there is no alpha to change, and 1 merely fills the variable.
    const float alpha = group ? group->alpha : 1.0f;
    if (group) group->alpha = 0;
    node().SetActive(true);
    platform::FrameLoop* loop = &node().scene()->manager().frameLoop();
    // Two frames pass with the node active but at alpha 0, so its first activation happens out of
    // sight.
    co_await task::NextFrame(life.token(), loop);
    co_await task::NextFrame(life.token(), loop);
    const bool setUp = _data && _data->onRetry;
    // The node goes inactive before the alpha returns, so an unused popup never flashes up. While
    // a dismissal is running it is left active, because Dismiss deactivates it after its
    // animation.
    if (!_isHiding && !setUp) node().SetActive(false);
    // A popup set up during the warm-up stays, and must be seen.
    if (group) group->alpha = alpha;
}

std::string BootFailureView::Localized(const std::string& key, const std::string& fallback) {
    try {
        // Asks with an empty default, so a missing text can be told from a found one and the
        // lookup moves on to the built-in table.
        std::string text = LocalizationUtils::GetLocalizedStringOr(key, "");
        if (!text.empty()) return text;
    } catch (const std::exception&) {
        // In the loading scene the game's texts do not exist yet.
    }
    if (auto bundled = BundledString(key)) return *bundled;
    return fallback;
}

void BootFailureView::SetBundledSource(ResourceReader reader, SystemLanguage deviceLanguage) {
    BundledTable& table = Bundled();
    table.reader = std::move(reader);
    table.language = deviceLanguage;
    // Forgetting the name keeps a later named call from matching a table that came from this
    // unnamed reader.
    table.source.clear();
    table.loaded = false;
    table.rows.clear();
}

void BootFailureView::SetBundledSource(ResourceReader reader, SystemLanguage deviceLanguage, std::string source) {
    BundledTable& table = Bundled();
    // An empty name never matches, so an unnamed source always resets the table.
    if (!source.empty() && source == table.source) {
        // Rows already read are kept; if none have been read yet, the first lookup uses this new
        // reader.
        table.reader = std::move(reader);
        table.language = deviceLanguage;
        return;
    }
    SetBundledSource(std::move(reader), deviceLanguage);
    // Assigned after the two-argument overload, which clears the name.
    table.source = std::move(source);
}

std::optional<std::string> BootFailureView::BundledString(const std::string& key) {
    try {
        BundledTable& table = Bundled();
        if (!table.loaded) LoadBundled(table);
        const auto row = table.rows.find(key);
        if (row == table.rows.end()) return std::nullopt;
        const std::string& text = row->second.GetString(table.language);
        // An empty cell in the device language falls back to the row's English text before the
        // caller's fallback is considered.
        const std::string& shown = text.empty() ? row->second.en : text;
        // A row with no text at all would blank the label; the fallback reads better.
        if (shown.empty()) return std::nullopt;
        return shown;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

platform::ui::CanvasGroup* BootFailureView::canvasGroup() {
    // Only a group that was found is cached; a null result is looked up again at the next call.
    if (!_canvasGroup) _canvasGroup = node().GetComponent<platform::ui::CanvasGroup>();
    return _canvasGroup;
}

void BootFailureView::SetBlocksInput(bool blocks) {
    if (platform::ui::CanvasGroup* group = canvasGroup()) group->blocksRaycasts = blocks;
}

void BootFailureView::ConfigureHeaderAutoSize() {
    // Done once, so the upper limit stays the size the header had at the first Setup.
    if (!_header || _isHeaderAutoSized) return;
    _isHeaderAutoSized = true;
    const float size = _header->fontSize();
    // The header may shrink to 60% of its size: 40 gives a range of 24 to 40. The lower limit does
    // not go below 1, so a size of 1.5 gives 1 rather than 0.9.
    _header->setAutoSize(true, std::max(1.0f, size * 0.6f), size);
}

void BootFailureView::ApplyTexts(const BootFailureData& data) {
    // The no-connection texts are the starting choice, and None and Offline keep them.
    const TextRow* header = &kNoConnectionHeader;
    const TextRow* description = &kNoConnectionDescription;
    switch (data.reason) {
    case EBootFailureReason::Stalled:
    case EBootFailureReason::Identity:
        header = &kStalledHeader;
        // The retry wording would mislead when no Retry button is shown, so that case gets the
        // text that asks for a restart.
        description = data.canRetry ? &kStalledDescription : &kStalledRestartDescription;
        break;
    case EBootFailureReason::Content:
        header = &kContentHeader;
        description = &kContentDescription;
        break;
    case EBootFailureReason::None:
    case EBootFailureReason::Offline: break;
    }
    SetText(_header, *header);
    SetText(_description, *description);
    SetText(_retryLabel, kRetryLabel);
    SetText(_exitLabel, kExitLabel);
}

void BootFailureView::BindButtons(bool canRetry) {
    if (_retryButton) {
        _retryButton->node().SetActive(canRetry);
        // Setup can run many times on one popup. Without removing the previous listener, one tap
        // after two Setups would call the handler twice; -1 means none was added yet.
        if (_retryListener >= 0) _retryButton->onClick().RemoveListener(_retryListener);
        _retryListener = _retryButton->onClick().AddListener([this] { HandleRetryClicked(); });
        // Lifts the busy state that a previous retry or dismissal left on the button.
        _retryButton->setInteractable(true);
    }
    if (_exitButton) {
        _exitButton->node().SetActive(true);
        if (_exitListener >= 0) _exitButton->onClick().RemoveListener(_exitListener);
        _exitListener = _exitButton->onClick().AddListener([this] { HandleExitClicked(); });
    }
}

void BootFailureView::HandleRetryClicked() {
    // Locks the button before the callback runs, so a second tap cannot start another retry.
    SetRetryBusy(true);
    if (_data && _data->onRetry) _data->onRetry();
    Hide();
}

void BootFailureView::HandleExitClicked() {
    DebugExtension::ForgetWithReport(ExitAsync());
}

task::Task<void> BootFailureView::ExitAsync() {
    SetRetryBusy(true);
    SetBlocksInput(false);
    // Fetched before the wait, so quitting does not need the popup's node once the animation is
    // over.
    platform::FrameLoop* loop = &node().scene()->manager().frameLoop();
    // PlayAsync logs standard exceptions instead of passing them on, so a broken animation does
    // not keep the player from exiting.
    co_await PlayAsync(_disappearAnimation);
    platform::Log::Info("[BootGate] the player chose to exit from the failure popup");
    loop->RequestQuit();
}

task::Task<void> BootFailureView::PlayAsync(platform::scene::Ref<AnimationBase> animation) {
    AnimationBase* playing = animation.get();
    // Without an animation this finishes at once, and the popup hides or exits with no transition.
    if (!playing) co_return;
    try {
        co_await playing->Animate();
    } catch (const std::exception& error) {
        platform::Log::Error("[BootGate] popup anim failed: {}", error.what());
    }
}

} // namespace Orchardy::Scripts::Core
