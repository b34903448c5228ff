/*
 * Keeps hidden hint views ready and hands them out again instead of building a new one each time.
 * Views start in the idle list, leave it through Spawn and return through Despawn, which also sets
 * and clears the view's link to its pool.
 */
#include "merge_screen/hints/HintMessageViewPool.h"

#include "merge_screen/hints/HintMessageView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"


namespace Orchardy::Scripts::MergeScreen {

HintMessageViewPool::HintMessageViewPool(const platform::scene::TemplateRegistry& templates, std::string templateKey,
                                         platform::scene::Node& parent, int initialSize)
    : _templates(templates), _templateKey(std::move(templateKey)), _parent(parent) {
    // A failed Make is skipped, so the pool may start with fewer views than asked for.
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
    HintMessageView* view = nullptr;
    // A destroyed view yields null from its Ref; it is dropped and the next one tried, until a
    // live view turns up or the list is empty.
    while (!view && !_idle.empty()) {
        view = _idle.back().get();
        _idle.pop_back();
    }
    if (!view) view = Make();
    if (view) view->OnSpawned(this);
    return view;
}

void HintMessageViewPool::Despawn(HintMessageView* view) {
    if (!view || view->destroyed()) return;
    view->OnDespawned();
    view->Hide();
    // A view listed twice would be handed to two users at once.
    for (const platform::scene::Ref<HintMessageView>& idle : _idle)
        if (idle.get() == view) return;
    _idle.push_back(view);
}

} // namespace Orchardy::Scripts::MergeScreen
