/*
 * Draws one segment of the row by switching and tinting its fill image to match the chore's state.
 * Awake resolves the image paths, so Setup has to come after it to change anything visible. The
 * tooltip anchor is looked up afresh on each call instead.
 */
#include "progress/windows/ChoreSegmentView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Progress {

namespace {

platform::ui::Image* ImageAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    return node ? node->GetComponent<platform::ui::Image>() : nullptr;
}

} // namespace

ChoreSegmentView::ChoreSegmentView(platform::scene::ComponentSettings& settings)
    : _fillPath(settings.GetString("fillImage", "")),
      _edgePath(settings.GetString("edgeImage", "")),
      _anchorPath(settings.GetString("tooltipAnchor", "")) {}

void ChoreSegmentView::Awake() {
    InnerView::Awake();
    _fillImage = ImageAt(node(), _fillPath);
    _edgeImage = ImageAt(node(), _edgePath);
}

platform::scene::Node* ChoreSegmentView::tooltipAnchor() const {
    return _anchorPath.empty() ? nullptr : const_cast<platform::scene::Node&>(node()).Find(_anchorPath);
}

void ChoreSegmentView::Setup(const ChoreSegmentViewData& data) {
    InnerView::Setup(data);
    platform::ui::Image* fill = _fillImage.get();
    if (!fill) return;
    // Hidden and opaque white is the base that the cases below change, which is why Open has
    // nothing to do.
    fill->node().SetActive(false);
    fill->setColor({1, 1, 1, 1});
    switch (data.state) {
    case EChoreSate::Completed:
        fill->node().SetActive(true);
        break;
    case EChoreSate::InProgress:
        fill->node().SetActive(true);
        fill->setColor({1, 1, 1, 0.3f});
        // Starts from the alpha set just above: 0.3 to 0.7 in 0.5, then back, without end, so one
        // full breath takes 1.0.
        platform::tween::DOFade(fill, 0.7f, 0.5f).SetLoops(-1, platform::tween::LoopType::Yoyo).SetLink(&fill->node());
        break;
    case EChoreSate::Open:
        break;
    }
}

} // namespace Orchardy::Scripts::Progress
