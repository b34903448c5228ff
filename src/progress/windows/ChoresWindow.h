#pragma once
#include "progress/days/ChoresWindowData.h"
#include "progress/windows/LevelRewardSlots.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace platform::scene {
class TemplateRegistry;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Progress {

class ChoreSegmentRewardTooltipView;
class ChoreSegmentView;
class IPlayerProgressService;

// The day's progress: who asks for the current chore, its text and rewards,
// a segment per chore of the day with a reward preview over those to come,
// and the button that completes the chore. The button reads the chore's
// state once, when the window opens.
//
// Completing pays nothing until the tower is shown and the window closed:
// the spend and the chore's completion then happen in one frame, so a save
// taken while the tower loads holds neither.
//
// Template settings: "closeButton", "description", "descriptionImage",
// "rewardViews" (see LevelRewardSlots), "completeButton",
// "completeButtonImage", "completeButtonText", "dayCounter" (node paths);
// "segmentsContainer", "tooltipsContainer" (node paths) with the template
// keys "segmentPrefab", "lastSegmentPrefab", "tooltipPrefab";
// "enabledTextColor", "disabledTextColor" (the button text's two looks).
class ChoresWindow : public Core::WindowWithCloseButton<ChoresWindowData> {
public:
    explicit ChoresWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IPlayerProgressService> progress, std::shared_ptr<Core::Scenes::ISceneService> scenes,
                   std::shared_ptr<Data::IStaticDataService> staticData,
                   std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const ChoresWindowData& data) override;
    void OnShowed() override;

    struct SegmentPair {
        platform::scene::Ref<ChoreSegmentView> segment;
        platform::scene::Ref<ChoreSegmentRewardTooltipView> tooltip;
    };
    // In the order made: the last chore first.
    const std::vector<SegmentPair>& choreSegmentViews() const { return _choreSegmentViews; }
    platform::ui::Text* description() const { return _description.get(); }
    platform::ui::Image* descriptionImage() const { return _descriptionImage.get(); }
    platform::ui::Text* dayCounter() const { return _dayCounter.get(); }
    platform::ui::Button* completeButton() const { return _completeButton.get(); }
    platform::ui::Image* completeButtonImage() const { return _completeButtonImage.get(); }
    platform::ui::Text* completeButtonText() const { return _completeButtonTextValue.get(); }
    const LevelRewardSlots& rewardViews() const { return _rewardViews; }

    // The rewards a chore's slots show, in order: no messenger chat, one tower
    // reward (the first renovation or cleanup) and one experience reward
    // holding all the chore's experience.
    static std::vector<Rewards::PendingRewardData> ShownRewards(const std::vector<Rewards::PendingRewardData>& rewards);

protected:
    void Awake() override;

private:
    struct Completion;
    static task::Task<void> Complete(platform::scene::Ref<ChoresWindow> window, std::shared_ptr<Completion> completion);

    void ShowCurrentMission(const ChoreData& chore);
    void ShowSegments(const ChoresWindowData& data);
    void ShowCompleteButton(const ChoresWindowData& data);
    void OnCompleteClicked();
    void SetButtonText(bool enabled, std::string text);

    std::string _descriptionPath, _descriptionImagePath, _completeButtonPath, _completeButtonImagePath,
        _completeButtonTextPath, _dayCounterPath, _segmentsContainerPath, _tooltipsContainerPath;
    std::string _segmentPrefab, _lastSegmentPrefab, _tooltipPrefab;
    platform::Color _enabledTextColor, _disabledTextColor;

    platform::scene::Ref<platform::ui::Text> _description;
    platform::scene::Ref<platform::ui::Image> _descriptionImage;
    LevelRewardSlots _rewardViews;
    platform::scene::Ref<platform::ui::Button> _completeButton;
    platform::scene::Ref<platform::ui::Image> _completeButtonImage;
    platform::scene::Ref<platform::ui::Text> _completeButtonTextValue;
    platform::scene::Ref<platform::ui::Text> _dayCounter;
    platform::scene::Node* _choreSegmentsContainer = nullptr;
    platform::scene::Node* _tooltipsContainer = nullptr;
    std::vector<SegmentPair> _choreSegmentViews;

    std::shared_ptr<IPlayerProgressService> _progress;
    std::shared_ptr<Core::Scenes::ISceneService> _scenes;
    std::shared_ptr<Data::IStaticDataService> _staticData;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::Progress
