#pragma once
#include "core/behaviour/ReactiveBehavior.h"
#include "orders/hints/HintMessageData.h"

#include "platform/rx/SerialDisposable.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}

namespace Orchardy::Scripts::MergeScreen {

class HintMessageView;
class HintMessageViewPool;

// The canvas panel that shows hint messages: each one becomes a pooled view
// over its world position, kept inside the panel horizontally, rising in,
// shown for its lifetime and drifting out. One message stays on screen: the
// one that finished appearing last removes the one before.
//
// Template settings: "messageLifetimeSec" (2 by default).
class HintMessagePanel final : public Core::ReactiveBehavior {
public:
    static constexpr float kDefaultLifetimeSec = 2;

    HintMessagePanel() = default;
    explicit HintMessagePanel(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<Orders::IHintMessageService> hintService, std::shared_ptr<HintMessageViewPool> pool);

    HintMessageView* currentView() const { return _currentView; }
    float _messageLifetimeSec = kDefaultLifetimeSec;

protected:
    void Start() override;

private:
    task::Task<void> Show(Orders::HintMessageData data);
    task::Task<void> Remove(HintMessageView* view);

    std::shared_ptr<Orders::IHintMessageService> _hintService;
    std::shared_ptr<HintMessageViewPool> _hintMessageViewFactory;
    HintMessageView* _currentView = nullptr;
    platform::ui::RectTransform* _rectTransform = nullptr;
    rx::SerialDisposable _onHintMessageSub;
    bool _started = false;
    bool _subscribed = false;
};

// The scene installer's row for the panel found under `root`: it gets the
// hint service and a pool of `poolSize` views made from the template
// `viewTemplateKey` under the panel. False when the scene has no panel.
bool ConnectHintMessagePanel(platform::scene::Node& root, std::shared_ptr<Orders::IHintMessageService> hintService,
                             const platform::scene::TemplateRegistry& templates,
                             const std::string& viewTemplateKey = "HintMessageView", int poolSize = 5);

// "HintMessagePanel" and "HintMessageView".
void RegisterHintMessageComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::MergeScreen
