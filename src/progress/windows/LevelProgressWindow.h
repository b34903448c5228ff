#pragma once
#include "progress/windows/LevelProgressWindowData.h"
#include "progress/windows/LevelRewardSlots.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
class Text;
}
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Progress {

class IPlayerProgressService;

// The next level, the experience towards it and the rewards waiting there.
// At the highest level there is no next row: the window shows that level, a
// full bar labelled "MAX" and no rewards.
//
// Template settings: "closeButton", "levelText", "progressBar" (a node with a
// ProgressBar), "rewardViews" (see LevelRewardSlots).
class LevelProgressWindow : public Core::WindowWithCloseButton<LevelProgressWindowData> {
public:
    explicit LevelProgressWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IPlayerProgressService> progress, std::shared_ptr<Data::IStaticDataService> data);

    void Setup(const LevelProgressWindowData& data) override;

    platform::ui::Text* levelText() const { return _levelText.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    const LevelRewardSlots& rewardViews() const { return _rewardViews; }

protected:
    void Awake() override;

private:
    void ShowHighestLevel();

    std::string _levelTextPath, _progressBarPath;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    LevelRewardSlots _rewardViews;
    std::shared_ptr<IPlayerProgressService> _progress;
    std::shared_ptr<Data::IStaticDataService> _staticData;
};

} // namespace Orchardy::Scripts::Progress
