#pragma once
#include "orders/panel/IOrderViewFactory.h"

#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::scene {
class TemplateRegistry;
}
namespace Orchardy::Scripts::Progress {
class CharactersConfigRepository;
}

namespace Orchardy::Scripts::Orders {

struct OrderPanelConfig;

// Makes order cards from the panel configuration's card template, and gives
// each the animated avatar of its client, loaded from downloadable content
// after the card is returned.
class OrderViewFactory final : public IOrderViewFactory {
public:
    // Gives a new card its collaborators before it is set up.
    using CardConstructor = std::function<void(OrderView&)>;

    struct Dependencies {
        const platform::scene::TemplateRegistry* templates = nullptr;
        std::shared_ptr<const OrderPanelConfig> orderPanelConfig;
        // Absent: every card goes without an avatar.
        const Progress::CharactersConfigRepository* charactersConfigRepository = nullptr;
        CardConstructor construct;
    };

    static constexpr const char* kMissingCharacter = "Character config not found for clientId=";

    explicit OrderViewFactory(Dependencies dependencies);
    ~OrderViewFactory() override;

    void SetParent(platform::scene::Node* parent) override { _parent = parent; }
    task::Task<OrderView*> Create(std::shared_ptr<OrderData> order) override;
    void Recycle(OrderView* view) override;

private:
    std::string AvatarAddressOf(const std::string& clientId) const;
    static task::Task<void> LoadAvatar(platform::scene::Ref<OrderView> card, std::string address);

    Dependencies _d;
    platform::scene::Ref<platform::scene::Node> _parent;
};

} // namespace Orchardy::Scripts::Orders
