#pragma once
#include "merge_screen/views/ItemView.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeScreen {

// A booster's view: the working effect and the crystal flare's strength
// follow whether the booster's balance lets it work.
//
// Template settings, besides ItemView's: "realBoosterVfx" (path of the
// object shown while the booster works).
class ItemBoosterView : public ItemView {
public:
    // The material value of the crystal flare on the picture.
    static uint16_t AlphaProperty();
    static constexpr float kWorkingAlpha = 0.25f;
    static constexpr float kIdleAlpha = 0.15f;

    explicit ItemBoosterView(platform::scene::ComponentSettings& settings);

    void Init(std::shared_ptr<MergeField::FieldItem> newData, const platform::render::Sprite* sprite) override;

    platform::scene::Node* realBoosterVfx() const { return _realBoosterVfx; }

protected:
    void Awake() override;

private:
    std::string _realBoosterVfxPath;
    platform::scene::Node* _realBoosterVfx = nullptr;
};

} // namespace Orchardy::Scripts::MergeScreen
