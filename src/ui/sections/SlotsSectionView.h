#pragma once
#include "ui/sections/SlotGridLayout.h"
#include "ui/views/InnerView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

// A section of equal slots laid out in a grid (the levels of a chain, what an
// item produces, the drops of a chest). A derived section makes one slot per
// index in SlotSpawner; every Setup lays them out and sizes the container
// (and, when asked, its parent) to the rows. Slot templates are anchored and
// pivoted at their top-left corner.
// Template settings: "spacing" [x, y], "columns" (4), "itemsCount",
// "slotContainer" (path), "itemSlotViewPrefab" (path of the slot template),
// "isResizeParentToFitContent" (true).
template <class T, class TSlot>
class SlotsSectionView : public InnerView<T> {
public:
    explicit SlotsSectionView(platform::scene::ComponentSettings& settings)
        : _spacing(settings.GetVector2("spacing", {0, 0})),
          _columns(settings.GetInt("columns", 4)),
          _itemsCount(settings.GetInt("itemsCount", 0)),
          isResizeParentToFitContent(settings.GetBool("isResizeParentToFitContent", true)),
          containerPath_(settings.GetString("slotContainer", "")),
          prefabPath_(settings.GetString("itemSlotViewPrefab", "")) {
        if (_columns < 1) settings.AddProblem("columns", "must be at least 1");
    }

    void Setup(const T& viewData) override {
        InnerView<T>::Setup(viewData);
        Layout();
    }

    platform::ui::RectTransform* rectTransform() const { return this->node().template GetComponent<platform::ui::RectTransform>(); }
    float height() const {
        platform::ui::RectTransform* rect = rectTransform();
        return rect ? rect->rect().height : 0;
    }
    const std::vector<TSlot*>& itemSlotViews() const { return _itemSlotViews; }

protected:
    // Makes the slot of `index` under slotContainer() and sets it up; null
    // leaves the index empty (its place stays a gap).
    virtual platform::ui::RectTransform* SlotSpawner(int index) = 0;

    void Awake() override {
        platform::scene::Node* container = this->node().Find(containerPath_);
        _slotContainer = container ? container->template GetComponent<platform::ui::RectTransform>() : nullptr;
        platform::scene::Node* prefab = this->node().Find(prefabPath_);
        _itemSlotViewPrefab = prefab ? prefab->template GetComponent<TSlot>() : nullptr;
        if (!_slotContainer) platform::Log::Error("[Slots] {}: no container at '{}'", this->node().path(), containerPath_);
        if (!_itemSlotViewPrefab) platform::Log::Error("[Slots] {}: no slot template at '{}'", this->node().path(), prefabPath_);
    }

    platform::ui::RectTransform* slotContainer() const { return _slotContainer; }
    TSlot* itemSlotViewPrefab() const { return _itemSlotViewPrefab; }

    platform::Vector2 _spacing;
    int _columns;
    int _itemsCount;
    bool isResizeParentToFitContent;

private:
    void Layout() {
        if (!_slotContainer || !_itemSlotViewPrefab) return;
        const platform::Rect templateRect =
            _itemSlotViewPrefab->node().template GetComponent<platform::ui::RectTransform>()->rect();
        const float ratio = templateRect.height > 0 ? templateRect.width / templateRect.height : 1;
        const SlotGridLayout grid(_slotContainer->rect().width, ratio, _columns, _spacing, _itemsCount);
        _itemSlotViews.assign(static_cast<size_t>(std::max(0, _itemsCount)), nullptr);
        int placed = 0;
        for (int i = 0; i < _itemsCount; ++i) {
            platform::ui::RectTransform* slot = SlotSpawner(i);
            if (!slot) continue;
            slot->setAnchoredPosition(grid.PositionOf(i));
            slot->setSizeDelta(grid.slotSize());
            _itemSlotViews[static_cast<size_t>(i)] = slot->node().template GetComponent<TSlot>();
            ++placed;
        }
        const float h = grid.ContentHeight(placed);
        _slotContainer->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, h);
        if (isResizeParentToFitContent)
            if (platform::ui::RectTransform* parent = _slotContainer->parentRect())
                parent->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, h);
        if (platform::ui::RectTransform* own = rectTransform())
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
    }

    std::string containerPath_;
    std::string prefabPath_;
    platform::ui::RectTransform* _slotContainer = nullptr;
    TSlot* _itemSlotViewPrefab = nullptr;
    std::vector<TSlot*> _itemSlotViews;
};

} // namespace Orchardy::Scripts::Core
