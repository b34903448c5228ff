#include "merge_screen/hints/HintMessageViewPool.h"

#include "merge_screen/hints/HintMessageView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeScreen {

HintMessageViewPool::HintMessageViewPool(const platform::scene::TemplateRegistry& templates, std::string templateKey,
                                         platform::scene::Node& parent, int initialSize)
    : _templates(templates), _templateKey(std::move(templateKey)), _parent(parent) {
    for (int i = 0; i < initialSize; ++i)
        if (HintMessageView* view = Make()) {
            view->Hide();
            _idle.push_back(view);
        }
}

HintMessageView* HintMessageViewPool::Make() {
    platform::scene::Node* node = _templates.Instantiate(_templateKey, _parent);
    HintMessageView* view = node ? node->GetComponent<HintMessageView>() : nullptr;
    if (!view) {
        platform::Log::Error("[HintMessageViewPool] the template '{}' makes no HintMessageView", _templateKey);
        if (node) platform::scene::Object::Destroy(node);
        return nullptr;
    }
    ++_created;
    return view;
}

HintMessageView* HintMessageViewPool::Spawn() {
    // A view destroyed with its scene is never handed out again.
    std::erase_if(_idle, [](HintMessageView* v) { return v->destroyed(); });
    HintMessageView* view = nullptr;
    if (!_idle.empty()) {
        view = _idle.back();
        _idle.pop_back();
    } else {
        view = Make();
    }
    if (view) view->OnSpawned(this);
    return view;
}

void HintMessageViewPool::Despawn(HintMessageView* view) {
    if (!view || view->destroyed()) return;
    view->OnDespawned();
    view->Hide();
    if (std::find(_idle.begin(), _idle.end(), view) == _idle.end()) _idle.push_back(view);
}

} // namespace Orchardy::Scripts::MergeScreen
