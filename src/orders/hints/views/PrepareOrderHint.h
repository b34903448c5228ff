#pragma once
#include "orders/hints/views/HintAnimationSettings.h"
#include "orders/hints/views/HintView.h"

#include "platform/tween/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::scene {
class TemplateRegistry;
}
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldView;
}

namespace Orchardy::Scripts::Orders {

class IOrdersPanelView;
class IOrdersService;

// When the most potential order's items lie on the field but the pot cells
// hold something else: the card comes into view, the order's items nudge
// toward the free pot cells in turn, those cells pulse, and pot cells that
// must be cleared play the liberate effect.
//
// Template settings: "hintAnimationSettings", "hintScaleAnimationSettings",
// "specialCellPulseIndicator" and "liberateSpecialCellVfx" (content addresses
// of ClickHintEffect templates, one of each made per pot cell).
class PrepareOrderHint : public HintView {
public:
    explicit PrepareOrderHint(platform::scene::ComponentSettings& settings);

    void Construct(const MergeField::IReadOnlyMergeFieldState* fieldState, const IOrdersService* orderService,
                   IOrdersPanelView* ordersPanelView, const platform::scene::TemplateRegistry* templates) {
        _fieldState = fieldState;
        _orderService = orderService;
        _ordersPanelView = ordersPanelView;
        _templates = templates;
    }
    // Makes the pulse and the liberate effect of each pot cell.
    void Setup(MergeScreen::MergeFieldView* fieldView);

    bool TryShow() override;
    void Hide() override;

    const std::vector<ClickHintEffect*>& specialCellPulseIndicators() const { return _specialCellPulseIndicators; }
    const std::vector<ClickHintEffect*>& liberateSpecialCellVfx() const { return _liberateSpecialCellVfx; }
    bool isShowing() const { return _sequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void Show(const std::vector<int32_t>& itemsToCompleteOrder);
    void PlayAtPotCell(ClickHintEffect* effect, size_t potCell);

    HintAnimationSettings _hintAnimationSettings;
    HintAnimationSettings _hintScaleAnimationSettings;
    std::string _pulseTemplate;
    std::string _liberateTemplate;
    std::vector<ClickHintEffect*> _specialCellPulseIndicators;
    std::vector<ClickHintEffect*> _liberateSpecialCellVfx;
    const MergeField::IReadOnlyMergeFieldState* _fieldState = nullptr;
    const IOrdersService* _orderService = nullptr;
    MergeScreen::MergeFieldView* _fieldView = nullptr;
    IOrdersPanelView* _ordersPanelView = nullptr;
    const platform::scene::TemplateRegistry* _templates = nullptr;
    platform::tween::Sequence _sequence;
};

} // namespace Orchardy::Scripts::Orders
