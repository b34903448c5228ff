#pragma once
#include "core/graphics/GraphicsDeviceInfo.h"
#include "core/loading/ILoading.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace task {
class CancellationTokenSource;
template <class T>
class Task;
} // namespace task

namespace Orchardy::Scripts::Core {

class IShaderVariantCollection;
class IGraphicsStateCollection;

// Prepares recorded draw variants and pipeline states while the loading
// window is up, a little per frame so the window stays animated. It holds
// the boot for at most BUDGET_MS and never fails it: whatever happens, it
// ends Loaded.
class ShaderWarmupService final : public ILoading, public di::IInitializable {
public:
    using Interfaces = di::Interfaces<ILoading>;
    using GraphicsStates = std::vector<std::shared_ptr<IGraphicsStateCollection>>;

    static constexpr int _VARIANTS_PER_FRAME = 2;
    static constexpr double BUDGET_MS = 20000;

    // Either input may be absent. Frames come from `loop`, the current frame loop when null.
    ShaderWarmupService(std::shared_ptr<IShaderVariantCollection> variants, GraphicsStates graphicsStates,
                        GraphicsDeviceInfo device, platform::FrameLoop* loop = nullptr);
    ~ShaderWarmupService() override;

    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return _loadingState; }
    // Loading, then the warm-up runs on without anyone waiting for it.
    void Initialize() override;

    // The first present collection recorded for `platform` and `api`; null when none.
    static std::shared_ptr<IGraphicsStateCollection> SelectGraphicsStates(const GraphicsStates& collections,
                                                                          const std::string& platform,
                                                                          const std::string& api);

private:
    task::Task<void> WarmUp();
    double ElapsedMs(double startedAt) const;
    void LogSummary(const IGraphicsStateCollection* states, double elapsedMs) const;

    rx::ReactiveProperty<ELoadingState> _loadingState{ELoadingState::None};
    std::shared_ptr<IShaderVariantCollection> _variants;
    GraphicsStates _graphicsStates;
    GraphicsDeviceInfo _device;
    platform::FrameLoop* _loop;
    std::unique_ptr<task::CancellationTokenSource> _lifetime;
};

} // namespace Orchardy::Scripts::Core
