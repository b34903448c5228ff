#pragma once

// The game's services a promotion is handed in its Dependencies, declared for
// the promotions' headers; a promotion's own further ones it declares itself.
namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IGrantRewardService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}
