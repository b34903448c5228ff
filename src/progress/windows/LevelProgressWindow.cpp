/*
 * Fills the window once, at Setup, from the player's current level and the level table. The row
 * after the current level supplies the number, the experience needed and the rewards; when there
 * is no such row, ShowHighestLevel fills the same widgets instead. Values are read at that moment
 * and not subscribed to, so later progress does not change an open window.
 */
#include "progress/windows/LevelProgressWindow.h"

#include "progress/IPlayerProgressService.h"
#include "progress/tables/LevelConfigRepository.h"

#include "data/static_data/IStaticDataService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orchardy::Scripts::Progress {

LevelProgressWindow::LevelProgressWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _levelTextPath(settings.GetString("levelText", "")),
      _progressBarPath(settings.GetString("progressBar", "")) {
    _rewardViews.Read(settings);
}

// Either service may come back null; Setup tests both before using them.
void LevelProgressWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs); the tables (no resources
    // folder).
    Construct(resolver.TryResolve<IPlayerProgressService>(), resolver.TryResolve<Data::IStaticDataService>());
}

void LevelProgressWindow::Construct(std::shared_ptr<IPlayerProgressService> progress,
                                    std::shared_ptr<Data::IStaticDataService> data) {
    _progress = std::move(progress);
    _staticData = std::move(data);
}

// An empty path is not searched for and leaves its reference null, and Setup then skips that
// widget.
void LevelProgressWindow::Awake() {
    WindowWithCloseButton::Awake();
    platform::scene::Node* text = _levelTextPath.empty() ? nullptr : node().Find(_levelTextPath);
    _levelText = text ? text->GetComponent<platform::ui::Text>() : nullptr;
    platform::scene::Node* bar = _progressBarPath.empty() ? nullptr : node().Find(_progressBarPath);
    _progressBar = bar ? bar->GetComponent<Core::ProgressBar>() : nullptr;
    _rewardViews.Resolve(node());
}

void LevelProgressWindow::Setup(const LevelProgressWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Without both services nothing can be computed, so the text, bar and reward cells keep their
    // template state.
    if (!_progress || !_staticData) {
        platform::Log::Error("[LevelProgressWindow] player progress or static data is not bound");
        return;
    }
    const auto& levels = _staticData->levelConfig().levels();
    const int level = _progress->playerLevelRx().Value();
    // The next row's index must lie inside the table. With 10 rows, level 8 reads row 9, while
    // level 9 would need row 10 and shows the highest level instead. An empty table and a negative
    // level also end up here.
    if (level < 0 || level + 1 >= static_cast<int>(levels.size())) {
        ShowHighestLevel();
        return;
    }
    const LevelConfig& next = levels[static_cast<size_t>(level + 1)];
    // The number shown is the row's own level field, not its index.
    if (auto* text = _levelText.get()) text->setText(std::to_string(next.level));
    if (auto* bar = _progressBar.get()) {
        bar->Setup(_progress->playerLevelXpProgressRx().Value(), next.xpPerLvl);
        auto play = bar->PlayProgress(true, true, 1.0f, lifetimeToken());
        Core::DebugExtension::ForgetWithReport(std::move(play));
    }
    _rewardViews.Show(next.rewards);
}

// Called from Setup after the null test, so the table can be read directly. An empty table gives
// an empty text, as back() needs at least one row.
void LevelProgressWindow::ShowHighestLevel() {
    const auto& levels = _staticData->levelConfig().levels();
    if (auto* text = _levelText.get()) text->setText(levels.empty() ? "" : std::to_string(levels.back().level));
    if (auto* bar = _progressBar.get()) bar->SetMaxed("MAX");
    // An empty list hides the reward cells.
    _rewardViews.Show({});
}

} // namespace Orchardy::Scripts::Progress
