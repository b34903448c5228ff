#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/Task.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::Story::Messenger {

class IStoryMessengerService;
struct StoryRequest;

// Plays scenarios on the merge screen while it is loaded: the chat alone,
// with no room to act in.
class MergeScreenStoryPresenter final : public di::IInitializable, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<>;

    MergeScreenStoryPresenter(std::shared_ptr<IStoryMessengerService> messenger, std::shared_ptr<Core::IWindowService> windows);
    ~MergeScreenStoryPresenter() override;

    void Initialize() override;
    void Dispose() override;

private:
    static task::Task<void> Present(std::shared_ptr<Core::IWindowService> windows, StoryRequest request);

    std::shared_ptr<IStoryMessengerService> _messenger;
    std::shared_ptr<Core::IWindowService> _windows;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Story::Messenger
