#pragma once
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class Node;
class TemplateRegistry;
} // namespace platform::scene

namespace Orchardy::Scripts::MergeScreen {

class HintMessageView;

// Hint views made from one template under the panel, reused: a request
// always yields a view (a new one when every view is in use).
class HintMessageViewPool {
public:
    static constexpr int kDefaultSize = 5;

    HintMessageViewPool(const platform::scene::TemplateRegistry& templates, std::string templateKey,
                        platform::scene::Node& parent, int initialSize = kDefaultSize);

    // Null only when the template cannot be made.
    HintMessageView* Spawn();
    void Despawn(HintMessageView* view);

    int created() const { return _created; }
    int idle() const { return static_cast<int>(_idle.size()); }

private:
    HintMessageView* Make();

    const platform::scene::TemplateRegistry& _templates;
    std::string _templateKey;
    platform::scene::Node& _parent;
    // Views destroyed with their scene drop out on their own.
    std::vector<platform::scene::Ref<HintMessageView>> _idle;
    int _created = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
