#pragma once
#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "orders/hints/HintMessageData.h"
#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::MergeScreen {

class HintMessageViewPool;

// One floating hint text: its label coloured by the message's kind, rising
// in and drifting out. Taken from the panel's pool and handed back by
// Dispose.
//
// Template settings: "label" (path of the label; "Label" by default),
// "appear" and "disappear" (move settings: duration, delay, ease, direction),
// "appearScale" (scale settings: duration, delay, ease, addScale), and the
// colours "errorGradTop", "errorGradBottom", "uncommonGradTop",
// "uncommonBottom", "rareGradTop", "rareGradBottom", "luckyGradTop",
// "luckyGradBottom", "superLuckyGradTop", "superLuckyGradBottom".
class HintMessageView final : public Core::InnerView<Orders::HintMessageData> {
public:
    HintMessageView();
    explicit HintMessageView(platform::scene::ComponentSettings& settings);

    // Throws std::out_of_range for a kind it has no colours for.
    void Setup(const Orders::HintMessageData& data) override;
    task::Task<void> PlayAppearAnimation(task::CancellationToken ct);
    task::Task<void> PlayDisappearAnimation(task::CancellationToken ct);
    void OffsetX(float offset);
    // Back to the pool that spawned it.
    void Dispose();

    void OnSpawned(HintMessageViewPool* pool) { _pool = pool; }
    void OnDespawned() { _pool = nullptr; }

    platform::ui::RectTransform* rect() const;
    platform::ui::Text* label() const { return _messageText; }
    // The colours the label shows, top then bottom.
    platform::Color topColor() const { return _top; }
    platform::Color bottomColor() const { return _bottom; }

    Core::MoveAnimationSettings _appearAnimationSettings;
    Core::ScaleAnimationSettings _appearScaleAnimationSettings;
    Core::MoveAnimationSettings _disappearAnimationSettings;

    platform::Color _errorGradTop{1, 0.35f, 0.3f, 1};
    platform::Color _errorGradBottom{0.85f, 0.1f, 0.1f, 1};
    platform::Color _uncommonGradTop{0.6f, 1, 0.5f, 1};
    platform::Color _uncommonBottom{0.2f, 0.75f, 0.25f, 1};
    platform::Color _rareGradTop{0.55f, 0.85f, 1, 1};
    platform::Color _rareGradBottom{0.2f, 0.45f, 1, 1};
    platform::Color _luckyGradTop{1, 0.95f, 0.45f, 1};
    platform::Color _luckyGradBottom{1, 0.6f, 0.1f, 1};
    platform::Color _superLuckyGradTop{1, 0.75f, 1, 1};
    platform::Color _superLuckyGradBottom{0.85f, 0.25f, 0.95f, 1};

protected:
    void Awake() override;

private:
    std::string _labelPath = "Label";
    platform::ui::Text* _messageText = nullptr;
    platform::ui::Image* _panel = nullptr;
    // The backing's opacity when fully shown.
    float _panelAlpha = 0.85f;
    HintMessageViewPool* _pool = nullptr;
    platform::Color _top;
    platform::Color _bottom;
};

} // namespace Orchardy::Scripts::MergeScreen
