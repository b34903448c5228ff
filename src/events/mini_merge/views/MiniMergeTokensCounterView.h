/*
 * Declares a scene component that needs Construct to be called with an energy storage before its
 * text starts to follow the amount.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}
namespace Orchardy::Scripts::Rewards {
class EnergyStorage;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The tokens the board's generators spend, as a plain number.
//
// Template setting: "amountText" (node path).
class MiniMergeTokensCounterView final : public platform::scene::Component {
public:
    // Reads the path only; the node search waits for Construct.
    explicit MiniMergeTokensCounterView(platform::scene::ComponentSettings& settings);

    void Construct(const std::shared_ptr<Rewards::EnergyStorage>& energy);
    // Null before Construct, and afterwards too if no text was found at the path.
    platform::ui::Text* amountText() const { return _amountText.get(); }

protected:
    void OnDestroy() override;

private:
    std::string _amountTextPath;
    platform::scene::Ref<platform::ui::Text> _amountText;
    // Owns the amount subscription, so that disposing of it in OnDestroy stops further updates.
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
