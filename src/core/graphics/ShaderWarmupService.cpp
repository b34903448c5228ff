/*
 * Runs the warm-up as one coroutine on the frame loop. Initialize sets Loading and starts WarmUp,
 * which works through the draw variants in batches, then starts the matching pipeline states and
 * polls them once per frame. Finishing, running out of time and a reported failure lead to Loaded
 * and a log line, while cancellation by the destructor ends the coroutine with the state
 * unchanged.
 */
#include "core/graphics/ShaderWarmupService.h"

#include "core/graphics/IGraphicsStateCollection.h"
#include "core/graphics/IShaderVariantCollection.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"
#include "platform/task/Waits.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

#include <cmath>
#include <exception>

namespace Orchardy::Scripts::Core {


ShaderWarmupService::ShaderWarmupService(std::shared_ptr<IShaderVariantCollection> variants,
                                         GraphicsStates graphicsStates, GraphicsDeviceInfo device,
                                         platform::FrameLoop* loop)
    : _variants(std::move(variants)),
      _graphicsStates(std::move(graphicsStates)),
      _device(std::move(device)),
      _loop(loop ? loop : platform::FrameLoop::Current()),
      _lifetime(std::make_unique<task::CancellationTokenSource>()) {}

// Ends a warm-up still waiting for a frame before the members it reads go.
ShaderWarmupService::~ShaderWarmupService() { _lifetime->Cancel(); }

void ShaderWarmupService::Initialize() {
    // Set before WarmUp starts, because WarmUp ends by setting Loaded and a later write here could
    // overwrite that.
    _loadingState.SetValue(ELoadingState::Loading);
    DebugExtension::ForgetWithReport(WarmUp());
}

std::shared_ptr<IGraphicsStateCollection> ShaderWarmupService::SelectGraphicsStates(const GraphicsStates& collections,
                                                                                  const std::string& platform,
                                                                                  const std::string& api) {
    // Both names must match exactly, including case; null entries are skipped.
    for (const auto& c : collections) {
        if (c && c->runtimePlatform() == platform && c->graphicsDeviceType() == api) return c;
    }
    return nullptr;
}

double ShaderWarmupService::ElapsedMs(double startedAt) const {
    // The loop's clock is in seconds: 1.5 s after the start gives 1500.
    return (_loop->realtimeSinceStartup() - startedAt) * 1000.0;
}

task::Task<void> ShaderWarmupService::WarmUp() {
    const task::CancellationToken token = _lifetime->Token();
    const double startedAt = _loop->realtimeSinceStartup();
    const std::shared_ptr<IGraphicsStateCollection> states =
        SelectGraphicsStates(_graphicsStates, _device.platform, _device.graphicsDeviceType);
    try {
        // The budget is checked between batches, so a batch that has begun runs to its end even
        // past the limit. Five variants take three batches of 2, 2 and 1, with a frame wait after
        // each.
        while (_variants && !_variants->isWarmedUp() && ElapsedMs(startedAt) < BUDGET_MS) {
            _variants->WarmUpProgressively(_VARIANTS_PER_FRAME);
            co_await task::NextFrame(token, _loop);
        }
        if (states && _device.supportsParallelPipelineCreation) {
            // Started even when the variants used up the budget; only the waiting is skipped.
            states->WarmUpAsync();
            // Measured from the same start as the variants: if those took 15000 ms, at most about
            // 5000 ms of waiting is left here.
            while (!states->isWarmupCompleted() && ElapsedMs(startedAt) < BUDGET_MS)
                co_await task::NextFrame(token, _loop);
        }
    } catch (const task::OperationCanceledException&) {
        co_return; // the service is going away; touch nothing
    } catch (const std::exception& e) {
        // A failure among the variants also skips the pipeline states, as both share this try
        // block. Control then falls through to Loaded, so the boot goes on.
        DebugExtension::ReportException(e);
    }
    _loadingState.SetValue(ELoadingState::Loaded);
    LogSummary(states.get(), ElapsedMs(startedAt));
}

void ShaderWarmupService::LogSummary(const IGraphicsStateCollection* states, double elapsedMs) const {
    const std::string variants =
        _variants ? fmt::format("{}/{}", _variants->warmedUpVariantCount(), _variants->variantCount()) : "none";
    const std::string graphics =
        states ? fmt::format("{}/{} ({}/{})", states->completedWarmupCount(), states->totalGraphicsStateCount(),
                             states->runtimePlatform(), states->graphicsDeviceType())
               : "none";
    platform::Log::Info("[ShaderWarmup] variants {}, graphics states {}, {} ms, api {}", variants, graphics,
                        std::llround(elapsedMs), _device.graphicsDeviceType);
}

} // namespace Orchardy::Scripts::Core
