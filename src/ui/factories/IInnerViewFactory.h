#pragma once
#include "ui/factories/IAdaptiveDiContainer.h"
#include "ui/views/ViewKey.h"

#include "platform/scene/Node.h"
#include "platform/task/Task.h"

#include <typeindex>

namespace Orchardy::Scripts::Core {

// Builds inner views from their registered templates.
class IInnerViewFactory : public IAdaptiveDiContainer {
public:
    // The new view's scene object for the key InnerView<model>
    // (InnerViewKey<TModel>()); null when its template did not load.
    virtual task::Task<platform::scene::Node*> CreateViewForType(std::type_index viewType) = 0;
    virtual void UnloadPrefab(std::type_index viewType) = 0;

    // Null when the object carries no InnerView<TModel>.
    template <class TModel>
    task::Task<InnerView<TModel>*> CreateViewForType() {
        platform::scene::Node* node = co_await CreateViewForType(InnerViewKey<TModel>());
        co_return node ? node->template GetComponent<InnerView<TModel>>() : nullptr;
    }
    template <class TModel>
    void UnloadPrefab() {
        UnloadPrefab(InnerViewKey<TModel>());
    }
};

} // namespace Orchardy::Scripts::Core
