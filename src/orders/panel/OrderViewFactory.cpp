/*
 * Turns an order into a card on the board and fills in the card's avatar later. Create
 * instantiates the configured template under the node given to SetParent, lets the construct
 * callback supply collaborators, then sets the card up and returns it without waiting for the
 * avatar. LoadAvatar runs on as a forgotten task that holds the card by Ref, so it can tell when
 * the card is gone by the time the content arrives. Recycle is the way back: it releases the
 * avatar instance and destroys the card's node.
 */
#include "orders/panel/OrderViewFactory.h"

#include "data/content/ComponentReference.h"
#include "orders/OrderData.h"
#include "orders/OrderPanelConfig.h"
#include "orders/panel/OrderView.h"
#include "progress/avatars/AvatarAnimator.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Forget.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {

class AvatarReference final : public Core::ComponentReference<Progress::AvatarAnimator> {
public:
    using ComponentReference::ComponentReference;
};

} // namespace

OrderViewFactory::OrderViewFactory(Dependencies dependencies) : _d(std::move(dependencies)) {}

OrderViewFactory::~OrderViewFactory() = default;

task::Task<OrderView*> OrderViewFactory::Create(std::shared_ptr<OrderData> order) {
    if (!order) co_return nullptr;
    platform::scene::Node* parent = _parent.get();
    // SetParent must have been called, and that node must still exist, before a card can be made.
    if (!parent || !_d.templates || !_d.orderPanelConfig) throw std::logic_error("OrderViewFactory: no parent, templates or configuration");
    platform::scene::Node* made = _d.templates->Instantiate(_d.orderPanelConfig->orderViewTemplate, *parent);
    auto* card = made ? made->GetComponent<OrderView>() : nullptr;
    if (!card) {
        // A template without an OrderView has still put a node under the parent, so it is
        // destroyed before the throw.
        if (made) platform::scene::Object::Destroy(made);
        throw std::runtime_error("OrderViewFactory: the card template \"" + _d.orderPanelConfig->orderViewTemplate +
                                 "\" made no OrderView");
    }
    made->setName(order->name());
    if (_d.construct) _d.construct(*card);
    if (auto* container = card->avatarContainer(); container && container->node().childCount() > 0)
        platform::scene::Object::Destroy(container->node().GetChild(0));
    const std::string address = AvatarAddressOf(order->clientId());
    // The card is returned while this may still be loading; an empty address means no avatar is
    // requested.
    if (!address.empty()) task::Forget(LoadAvatar(card, address));
    card->Setup(order);
    co_return card;
}

std::string OrderViewFactory::AvatarAddressOf(const std::string& clientId) const {
    if (!_d.charactersConfigRepository) return {};
    const auto& characters = _d.charactersConfigRepository->charactersConfig();
    if (const auto it = characters.find(clientId); it != characters.end()) return it->second.avatarAnimatorReference;
    // An unknown client is reported, yet its card still gets the fallback character's avatar if
    // one is configured.
    Core::DebugExtension::ReportErrorAsException(std::string(kMissingCharacter) + clientId + ".");
    const auto& fallback = _d.charactersConfigRepository->fallbackCharacterConfig();
    return fallback ? fallback->avatarAnimatorReference : std::string();
}

task::Task<void> OrderViewFactory::LoadAvatar(platform::scene::Ref<OrderView> card, std::string address) {
    AvatarReference reference(address);
    AvatarReference::Handle handle;
    try {
        handle = reference.InstantiateAsync(nullptr, false);
    } catch (const std::exception& e) {
        platform::Log::Warning("[OrderView] the avatar \"{}\" did not load: {}", address, e.what());
        co_return;
    }
    co_await handle.Task();
    Progress::AvatarAnimator* avatar = handle.Succeeded() && handle.Result() ? *handle.Result() : nullptr;
    if (!handle.Succeeded()) platform::Log::Warning("[OrderView] the avatar \"{}\" did not load: {}", address, handle.Error());
    if (!avatar) {
        reference.ReleaseInstance(handle);
        co_return;
    }
    handle.Release();
    // The card may have been recycled during the wait. An avatar left without a card is released
    // here, since no view will hold it.
    OrderView* view = card.get();
    if (!view || view->destroyPending()) {
        Core::ContentReference::ReleaseInstance(&avatar->node());
        co_return;
    }
    if (Progress::AvatarAnimator* current = view->clientView(); current && current != avatar)
        Core::ContentReference::ReleaseInstance(&current->node());
    view->BindClientView(avatar);
}

void OrderViewFactory::Recycle(OrderView* view) {
    if (!view || view->destroyed()) return;
    // The avatar is released first, while its node is still there to be passed on.
    if (Progress::AvatarAnimator* avatar = view->clientView(); avatar && !avatar->destroyed())
        if (Core::ContentReference::IsInstance(&avatar->node())) Core::ContentReference::ReleaseInstance(&avatar->node());
    platform::scene::Object::Destroy(&view->node());
}

} // namespace Orchardy::Scripts::Orders
