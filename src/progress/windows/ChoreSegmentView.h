#pragma once
#include "progress/windows/ChoreSegmentViewData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::ui {
class Image;
}
namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Progress {

// One chore of the day in the chores window's row: filled when done, a
// breathing fill for the current one, empty for those to come.
//
// Template settings: "fillImage", "edgeImage", "tooltipAnchor" (node paths).
class ChoreSegmentView : public Core::InnerView<ChoreSegmentViewData> {
public:
    explicit ChoreSegmentView(platform::scene::ComponentSettings& settings);

    void Setup(const ChoreSegmentViewData& data) override;

    platform::scene::Node* tooltipAnchor() const;
    EChoreSate state() const { return _data ? _data->state : EChoreSate::Open; }
    platform::ui::Image* fillImage() const { return _fillImage.get(); }

protected:
    void Awake() override;

private:
    std::string _fillPath, _edgePath, _anchorPath;
    platform::scene::Ref<platform::ui::Image> _fillImage;
    platform::scene::Ref<platform::ui::Image> _edgeImage;
};

} // namespace Orchardy::Scripts::Progress
