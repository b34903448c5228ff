#pragma once
#include "ui/collect/ICurrencyView.h"

namespace Orchardy::Scripts::UI {

// Where rewards without a counter of their own fly to: a bare anchor that
// does not react to arrivals.
class DefaultCurrencyView final : public ICurrencyView {
public:
    explicit DefaultCurrencyView(platform::scene::Node* animationAnchor) : _animationAnchor(animationAnchor) {}

    platform::scene::Node* animationAnchor() const override { return _animationAnchor; }
    void PlayOnCollectAnimation() override {}

private:
    platform::scene::Node* _animationAnchor;
};

} // namespace Orchardy::Scripts::UI
