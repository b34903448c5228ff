#pragma once
#include "quests/familiar/FamiliarQuestSaveData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Image;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}

namespace Orchardy::Scripts::Quests {

class FamiliarQuestStageView;

// The familiar's path of four stages. It opens from both badges and at the
// quest's start without animation; after a collection it plays the stage
// change: the finished stage is checked off, its promised rewards are granted,
// the next stage is revealed and the service moves the quest on. The close
// button stays locked until that has run, so the change cannot be cut short.
//
// Template settings: "closeButton", "interactableContent" and the window's animations,
// "stageViews" (list of FamiliarQuestStageView paths, in stage order), "pathImage" (a filled Image).
class FamiliarQuestWindow final : public Core::WindowWithCloseButton<FamiliarQuestWindowData> {
public:
    static constexpr float kPathSeconds = 0.7f;
    static constexpr float kStagePopSeconds = 0.4f;
    static constexpr int kBeforeCompleteMilliseconds = 500;
    static constexpr int kBetweenStagesMilliseconds = 150;
    static constexpr const char* kRewardSourceId = "familiar_quest";

    explicit FamiliarQuestWindow(platform::scene::ComponentSettings& settings);
    ~FamiliarQuestWindow() override;

    using Core::WindowWithCloseButton<FamiliarQuestWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IFamiliarQuestService> service, std::shared_ptr<Rewards::IGrantRewardService> grants);

    void Setup(const FamiliarQuestWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    const std::vector<platform::scene::Ref<FamiliarQuestStageView>>& stageViews() const { return _familiarQuestStageViews; }
    platform::ui::Image* pathImage() const { return _pathImage.get(); }
    platform::ui::Button* closeButtonForTests() const { return closeButton(); }
    // The path has been drawn and the stage change (if any) has run.
    bool isCompletionDone() const { return _completionDone; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
    void PrepareAnimation();
    void SetCloseInteractable(bool interactable);
    FamiliarQuestStageView* StageView(int index) const;
    task::Task<void> BaseSetupDone() { return Core::WindowWithCloseButton<FamiliarQuestWindowData>::OnSetupDone(); }

    static task::Task<void> PlayOpening(platform::scene::Ref<FamiliarQuestWindow> self);
    static task::Task<void> PlayPathAnimation(platform::scene::Ref<FamiliarQuestWindow> self);
    static task::Task<void> RunCompletionStep(platform::scene::Ref<FamiliarQuestWindow> self);

    std::vector<std::string> _stageViewPaths;
    std::string _pathImagePath;
    std::vector<platform::scene::Ref<FamiliarQuestStageView>> _familiarQuestStageViews;
    platform::scene::Ref<platform::ui::Image> _pathImage;
    std::vector<platform::tween::Tween> _stagePops;
    platform::tween::Tween _pathTween;
    std::shared_ptr<IFamiliarQuestService> _familiarQuestService;
    std::shared_ptr<Rewards::IGrantRewardService> _grantRewardService;
    int _currentStageIndex = 0;
    bool _animateStageChange = false;
    bool _completionDone = false;
    bool _found = false;
};

bool RegisterFamiliarQuestComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Quests
