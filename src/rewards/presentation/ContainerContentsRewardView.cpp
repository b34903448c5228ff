/*
 * Draws a reward as a row of small cells, one per reward inside it, over optional art of the
 * container itself. Setup runs the whole path: it drops the former cells, looks up the contents,
 * sets the art, makes each cell from the template and lets that reward's presenter fill it, then
 * scales and places the row. Construct has to come first, since without the resolver and templates
 * Setup logs an error and draws no cells.
 */
#include "rewards/presentation/ContainerContentsRewardView.h"

#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/service/IPredefinedRewardContainers.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::Rewards {

namespace {

// Prefers the laid-out rect and falls back to sizeDelta while either side of it is not positive. A
// node without a RectTransform counts as 0 by 0, which makes Setup skip the scaling and placing.
platform::Vector2 SizeOf(const platform::scene::Node& node) {
    const auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return {0, 0};
    const platform::Vector2 laid{rect->rect().width, rect->rect().height};
    return laid.x > 0 && laid.y > 0 ? laid : rect->sizeDelta();
}

} // namespace

ContainerContentsRewardView::ContainerContentsRewardView(platform::scene::ComponentSettings& settings)
    : _artPath(settings.GetString("art", "")), _contentPath(settings.GetString("content", "")),
      _cellTemplate(settings.GetString("cellTemplate", "")), _cellSpacing(settings.GetFloat("cellSpacing", 6.f)),
      _maxCellSide(settings.GetFloat("maxCellSide", 0.f)) {}

void ContainerContentsRewardView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<IRewardPresenterResolver>(), resolver.Resolve<IPredefinedRewardContainers>(),
              resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void ContainerContentsRewardView::Construct(std::shared_ptr<IRewardPresenterResolver> resolver,
                                            std::shared_ptr<IPredefinedRewardContainers> containers,
                                            std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _resolver = std::move(resolver);
    _containers = std::move(containers);
    _templates = std::move(templates);
}

platform::ui::Image* ContainerContentsRewardView::art() {
    platform::scene::Node* n = _artPath.empty() ? nullptr : node().Find(_artPath);
    return n ? n->GetComponent<platform::ui::Image>() : nullptr;
}

// An empty path means the view's own node, while a path that finds nothing gives null, which Setup
// reports.
platform::scene::Node* ContainerContentsRewardView::Content() {
    return _contentPath.empty() ? &node() : node().Find(_contentPath);
}

// Destroys the cells' whole nodes, not just their views, and empties both lists together so that
// _shown[i] stays the reward of _cells[i].
void ContainerContentsRewardView::ClearCells() {
    for (RewardView* cell : _cells) platform::scene::Object::Destroy(&cell->node());
    _cells.clear();
    _shown.clear();
}

// The container's own art comes from its presentation without a context: the
// chest the grant window shows in its header.
void ContainerContentsRewardView::SetupArt(const RewardData& container, bool isContainer) {
    platform::ui::Image* image = art();
    if (!image) return;
    // The image is handed a raw pointer, so this member keeps a share in the sprite until the next
    // set-up. When it stays null, the art node is hidden.
    _artSprite.reset();
    if (isContainer && _resolver)
        if (auto presenter = _resolver->Resolve(container, std::nullopt)) _artSprite = presenter->ResolveSprite(container).sprite;
    image->setSprite(_artSprite.get());
    image->node().SetActive(_artSprite != nullptr);
}

void ContainerContentsRewardView::Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>&) {
    InnerView::Setup(data);
    ClearCells();
    std::vector<RewardData> contents;
    // A defined but empty container is treated as a plain reward, so contents holds at least one
    // entry afterwards; _cells.front() below relies on that.
    const bool isContainer = _containers && _containers->TryGetRewardsFromContainer(data, contents) && !contents.empty();
    if (!isContainer) contents = {data};
    SetupArt(data, isContainer);

    platform::scene::Node* content = Content();
    if (!content || !_templates || !_resolver || _cellTemplate.empty()) {
        platform::Log::Error("[ContainerContentsRewardView] {} cannot draw {}: no row, templates, presenters or cell template",
                             node().path(), data.ToString());
        return;
    }
    for (const RewardData& reward : contents) {
        platform::scene::Node* made = _templates->Instantiate(_cellTemplate, *content);
        RewardView* cell = made ? made->GetComponent<RewardView>() : nullptr;
        if (!cell) {
            if (made) platform::scene::Object::Destroy(made);
            platform::Log::Error("[ContainerContentsRewardView] the cell template {} has no RewardView on its root", _cellTemplate);
            return;
        }
        // A reward with no presenter keeps the template's look and still takes its place in the
        // row.
        if (auto presenter = _resolver->Resolve(reward, std::nullopt)) presenter->SetupView(*cell, reward, false, false, 0.f);
        _cells.push_back(cell);
        _shown.push_back(reward);
    }

    // One row, centred, each cell as large as the row lets it be and never
    // larger than drawn.
    const platform::Vector2 row = SizeOf(*content);
    const platform::Vector2 drawn = SizeOf(_cells.front()->node());
    const float n = static_cast<float>(_cells.size());
    // With a row of 300 by 80, three cells drawn 64 wide, spacing 6 and _maxCellSide 0, the width
    // allows (300 - 12) / 3 = 96, the height 80 and the drawn width 64, so side is 64 and scale 1.
    // total is then 204 and the cells sit at x = -70, 0 and 70. A positive _maxCellSide replaces
    // the drawn width as the limit.
    float side = std::min(row.y, (row.x - _cellSpacing * (n - 1)) / n);
    side = std::min(side, _maxCellSide > 0 ? _maxCellSide : drawn.x);
    // Spacing wider than the row makes side negative, and a cell without a size would mean
    // dividing by zero; the cells then keep the template's scale and position.
    if (side <= 0 || drawn.x <= 0) return;
    const float scale = side / drawn.x;
    const float total = side * n + _cellSpacing * (n - 1);
    for (size_t i = 0; i < _cells.size(); ++i) {
        platform::scene::Node& cellNode = _cells[i]->node();
        cellNode.setLocalScale({scale, scale, 1});
        if (auto* rect = cellNode.GetComponent<platform::ui::RectTransform>())
            rect->setAnchoredPosition({-total / 2 + side / 2 + static_cast<float>(i) * (side + _cellSpacing), 0});
    }
}

} // namespace Orchardy::Scripts::Rewards
