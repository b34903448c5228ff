#pragma once
#include "orders/hints/views/HintView.h"

#include "platform/tween/Tween.h"

namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}

namespace Orchardy::Scripts::Orders {

class InfoBoxView;

// While the selected generator recharges: points at the info box's skip
// button and punches it; asked again, it punches once more without
// restarting the pointer.
class SkipCooldownHint : public HintView {
public:
    using HintView::HintView;

    void Construct(const MergeField::IReadOnlyMergeFieldState* fieldState) { _fieldState = fieldState; }
    void SetInfoBox(InfoBoxView* infoBoxView) { _infoBoxView = infoBoxView; }

    bool TryShow() override;
    void Hide() override;

    int punchCount() const { return _punchCount; }

private:
    void Show();

    const MergeField::IReadOnlyMergeFieldState* _fieldState = nullptr;
    InfoBoxView* _infoBoxView = nullptr;
    platform::tween::Tween _punch;
    int _punchCount = 0;
};

} // namespace Orchardy::Scripts::Orders
