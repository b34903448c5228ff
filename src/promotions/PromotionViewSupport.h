#pragma once
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Orchardy::Scripts::Promotions::ViewSupport {

// The node paths of a template setting that lists them.
inline std::vector<std::string> Paths(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* list = settings.GetRaw(key); list && list->is_array())
        for (const auto& path : *list)
            if (path.is_string()) paths.push_back(path.get<std::string>());
    return paths;
}

inline std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> Holders(platform::scene::Node& root,
                                                                            const std::vector<std::string>& paths) {
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> holders;
    for (const auto& path : paths) holders.emplace_back(platform::scene::FindComponentAt<Rewards::RewardViewHolder>(root, path));
    return holders;
}

// Holder i shows reward i; the spare holders hide.
inline void SetupRewards(const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& holders,
                         const std::vector<Rewards::RewardData>& rewards) {
    for (size_t i = 0; i < holders.size(); ++i) {
        Rewards::RewardViewHolder* holder = holders[i].get();
        if (!holder) continue;
        const bool shown = i < rewards.size();
        holder->node().SetActive(shown);
        if (shown) holder->Setup(rewards[i]);
    }
}

// After a purchase: the bundle's promise was registered at once, so the
// purchase's commit a frame later saves it; the window closes, and only then
// is the bundle granted. A game stopped during the close pays it at the next
// start. Without a promise (no container) the feature's own grant reports it.
template <class TData, class TWindow>
task::Task<void> CloseThenGrant(platform::scene::Ref<TWindow> self, std::shared_ptr<Core::IWindowService> windows,
                                std::shared_ptr<Rewards::RewardPromise> bundle, std::function<void()> grantWithoutPromise) {
    if (TWindow* window = self.get()) {
        if (windows) {
            auto closed = windows->WaitUntilWindowClose(Core::WindowKey<TData>());
            Core::DebugExtension::ForgetWithReport(window->CloseWindow());
            co_await std::move(closed);
        } else {
            co_await window->CloseWindow();
        }
    }
    if (bundle) bundle->Grant(true);
    else if (grantWithoutPromise) grantWithoutPromise();
}

} // namespace Orchardy::Scripts::Promotions::ViewSupport
