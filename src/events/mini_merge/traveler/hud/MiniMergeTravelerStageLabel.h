#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;

// Which stage of the voyage the board shows. Set once: every stage change
// loads the board scene anew.
//
// Template settings: "label" (path of the Text; empty: the node itself).
class MiniMergeTravelerStageLabel final : public Core::InnerView<> {
public:
    MiniMergeTravelerStageLabel() = default;
    explicit MiniMergeTravelerStageLabel(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Setup;
    void Setup(std::shared_ptr<MiniMergeTravelerEvent> travelerEvent);

    // "STAGE: 2/5"; a stage past the configured count shows in both places.
    static std::string FormatLabel(int currentStage, int stageCount);

    platform::ui::Text* label() const { return _label.get(); }

protected:
    void Awake() override;

private:
    std::string _labelPath;
    platform::scene::Ref<platform::ui::Text> _label;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
