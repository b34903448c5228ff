#pragma once
#include "merge_screen/selection/MergeItemCandidateIndicator.h"
#include "mini_merge/model/MiniMergeFieldItem.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::MiniMerge {

class IReadOnlyMiniMergeFieldState;
class MiniMergeFieldView;

// The glow at the item a carried item would merge with, stretched toward the carried item.
class MiniMergeMergeCandidateIndicator final : public MergeScreen::MergeItemCandidateIndicatorBase<MiniMergeFieldItem> {
public:
    // The render layer on the object, the sorting layer on its renderers.
    static void ApplyRendering(platform::scene::Node& instance, int layer, int32_t sortingLayerId);

    void Setup(std::shared_ptr<const IReadOnlyMiniMergeFieldState> state, const MiniMergeFieldView* fieldView,
               platform::view::SpriteRenderer* pairVfxRnd);

protected:
    void LateUpdate() override;
    platform::view::SpriteRenderer* pairVfxRnd() const override { return _pairVfxRnd; }
    std::shared_ptr<MiniMergeFieldItem> capturedItem() const override;
    std::shared_ptr<MiniMergeFieldItem> candidateItem() const override;
    platform::scene::Node* GetItemTransform(const MiniMergeFieldItem& item) const override;

private:
    std::shared_ptr<const IReadOnlyMiniMergeFieldState> _state;
    const MiniMergeFieldView* _fieldView = nullptr;
    platform::view::SpriteRenderer* _pairVfxRnd = nullptr;
};

} // namespace Orchardy::Scripts::MiniMerge
