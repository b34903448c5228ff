/*
 * Creates windows by loading and instantiating the key's template, then checks that the object
 * really carries the window asked for.
 */
#include "ui/factories/WindowFactory.h"

#include "ui/views/TypeNames.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace Orchardy::Scripts::Core {

std::shared_ptr<WindowFactory> WindowFactory::Create(di::Resolver& resolver) {
    return std::make_shared<WindowFactory>(resolver, Services::Resolve(resolver));
}

WindowFactory::WindowFactory(di::Resolver& container, Services services)
    : BaseViewFactory(container, std::move(services), ViewRegistry::Family::Window) {}

task::Task<IWindow<>*> WindowFactory::Create(std::type_index windowType) {
    platform::scene::Node* node = co_await LoadAndInstantiate(windowType);
    if (!node) co_return nullptr;
    IWindow<>* window = node->GetComponent<IWindow<>>();
    // The registry only pairs a key with an address, so a template holding another window class is
    // first noticed here, by comparing the window's own key.
    if (!window || window->windowType() != windowType) {
        platform::Log::Error("[Views] '{}' carries no window for {}", node->path(), TypeNames::FullName(windowType));
        co_return nullptr;
    }
    co_return window;
}

} // namespace Orchardy::Scripts::Core
