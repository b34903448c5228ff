#pragma once
#include "events/mini_merge/views/MiniMergeRewardsWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class TemplateRegistry;
}
namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeProgressService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Every level of the open board with its rewards, as the board stood when it opened.
//
// Template settings: those of WindowWithCloseButton, "rowsRoot" (node path), "rowTemplate" (template address).
class MiniMergeRewardsWindow final : public Core::WindowWithCloseButton<MiniMergeRewardsWindowData> {
public:
    explicit MiniMergeRewardsWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeProgressService> progress,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates);
    void Setup(const MiniMergeRewardsWindowData& data) override;

    platform::scene::Node* rowsRoot() const { return _rowsRoot; }

private:
    std::string _rowsRootPath, _rowTemplate;
    platform::scene::Node* _rowsRoot = nullptr;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeProgressService> _progress;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
