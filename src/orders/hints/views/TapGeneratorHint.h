#pragma once
#include "orders/hints/views/HintView.h"

namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class IReadOnlyMergeFieldState;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Orders {

// Points at the first generator, in cell order, that can produce right now.
class TapGeneratorHint : public HintView {
public:
    using HintView::HintView;

    void Construct(const MergeField::IReadOnlyMergeFieldState* fieldState, MergeField::IMergeFieldService* mergeFieldService) {
        _fieldState = fieldState;
        _mergeFieldService = mergeFieldService;
    }

    bool TryShow() override;
    void Hide() override;

    // The cell pointed at last; -1 for none.
    int32_t cellIndex() const { return _cellIndex; }

private:
    const MergeField::IReadOnlyMergeFieldState* _fieldState = nullptr;
    MergeField::IMergeFieldService* _mergeFieldService = nullptr;
    int32_t _cellIndex = -1;
};

} // namespace Orchardy::Scripts::Orders
