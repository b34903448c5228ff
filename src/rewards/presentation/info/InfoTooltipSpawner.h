#pragma once
#include <functional>
#include <string>

namespace platform::scene {
class Node;
class TemplateRegistry;
} // namespace platform::scene

namespace Orchardy::Scripts::Rewards {

class IRewardPresenter;

// Makes the tooltip a tooltip controller opens: the presenter's own info
// view when it has one of the right kind, else the configured fallback.
struct InfoTooltipSpawner {
    struct Request {
        const platform::scene::TemplateRegistry* templates = nullptr;
        platform::scene::Node* parent = nullptr;
        const IRewardPresenter* presenter = nullptr;
        std::string fallbackTemplate;
        std::string rewardId;
        // The view class the controller needs, for the report of a wrong one.
        const char* kindName = "";
        std::function<bool(const platform::scene::Node&)> isOfKind;
    };

    // Null, reported, when neither template gives a tooltip of the kind.
    static platform::scene::Node* Spawn(const Request& request);
};

} // namespace Orchardy::Scripts::Rewards
