#pragma once
#include "orders/hints/views/HintAnimationSettings.h"
#include "orders/hints/views/HintView.h"

#include "platform/tween/Sequence.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldView;
}

namespace Orchardy::Scripts::Orders {

class IOrdersService;

// Two items on the field that can merge nudge toward each other and pulse,
// looping; the first of the pair is never one an order has reserved.
//
// Template settings: "hintAnimationSettings" and "hintScaleAnimationSettings".
class MergeItemsHint : public HintView {
public:
    explicit MergeItemsHint(platform::scene::ComponentSettings& settings);

    void Construct(const MergeField::IReadOnlyMergeFieldState* fieldState, const IOrdersService* ordersService) {
        _fieldState = fieldState;
        _orderService = ordersService;
    }
    void SetFieldView(MergeScreen::MergeFieldView* fieldView) { _fieldView = fieldView; }

    bool TryShow() override;
    void Hide() override;

    // The pair a hint would show now, by cell index.
    std::optional<std::pair<int32_t, int32_t>> FindPair() const;
    bool isShowing() const { return _sequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void Show(int32_t first, int32_t second);

    HintAnimationSettings _hintAnimationSettings;
    HintAnimationSettings _hintScaleAnimationSettings;
    const MergeField::IReadOnlyMergeFieldState* _fieldState = nullptr;
    const IOrdersService* _orderService = nullptr;
    MergeScreen::MergeFieldView* _fieldView = nullptr;
    platform::tween::Sequence _sequence;
};

} // namespace Orchardy::Scripts::Orders
