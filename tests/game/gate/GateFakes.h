/*
 * Scripted replacements for the boot gate's steps, screens and scene loader. Tests write some
 * public fields to choose results and read others to see what the gate did. The step fakes wait on
 * the frame loop given to them, so a waiting step advances only while the test runs frames,
 * whereas the screens and the scene loader finish within the call. The counters and lists are not
 * reset between passes, so they add up over the life of a fixture.
 */
#pragma once
#include <stdexcept>
#include "cloud/identity/IIdentityService.h"
#include "game/gate/IBootCloudStep.h"
#include "game/gate/IBootContentStep.h"
#include "game/gate/IBootFailureScreen.h"
#include "game/gate/IBootLoadingScreen.h"
#include "core/scenes/ISceneLoader.h"
#include "shop/consent/IBootConsent.h"
#include "platform/task/CompletedTasks.h"
#include "ui/boot/BootFailureData.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
// A forward declaration is enough, as the fakes hold the loop by reference and use it only to
// yield.
class FrameLoop;
}

namespace gatetest {

using namespace Orchardy::Scripts;

// Each step fake answers what the test set, once set; until then it waits a
// frame at a time like the real step: a spent budget ends it as the real one
// would, a canceled token ends it as cancelled.

class FakeIdentity final : public Core::Identity::IIdentityService {
public:
    explicit FakeIdentity(platform::FrameLoop& loop) : loop_(loop) {}
    task::Task<Core::Identity::EIdentityPhaseResult> SignInAsync(std::function<long long()> remainingMs,
                                                                 task::CancellationToken ct) override;
    const std::string& initializedEnvironment() const override { return env_; }

    // Empty makes sign-in wait. It may be set while the coroutine is suspended and is picked up on
    // the next frame.
    std::optional<Core::Identity::EIdentityPhaseResult> answer;
    int calls = 0;
    // One token per call, in call order, so tokens[1] belongs to the second sign-in.
    std::vector<task::CancellationToken> tokens;

private:
    platform::FrameLoop& loop_;
    std::string env_ = "dev";
};

class FakeCloud final : public Core::IBootCloudStep {
public:
    explicit FakeCloud(platform::FrameLoop& loop) : loop_(loop) {}
    task::Task<void> DownloadAsync(RemainingMs remainingMs, task::CancellationToken ct) override;

    // A plain flag, as the download has no result to choose. It starts true, so this step answers
    // by default, unlike the other three.
    bool answers = true;
    int calls = 0;

private:
    platform::FrameLoop& loop_;
};

class FakeContent final : public Core::IBootContentStep {
public:
    static constexpr int32_t kStallMs = 45000;

    explicit FakeContent(platform::FrameLoop& loop) : loop_(loop) {}
    task::Task<Core::EContentOutcome> DownloadAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                                    task::CancellationToken ct) override;
    // Agrees with the 10 of 20 that DownloadAsync reports as progress.
    int64_t downloadedBytes() const override { return 10; }
    int64_t totalBytes() const override { return 20; }
    std::optional<std::string> firstFailure() const override { return failure; }

    std::optional<Core::EContentOutcome> answer;
    std::optional<std::string> failure;
    std::string label;
    int calls = 0;

private:
    platform::FrameLoop& loop_;
};

class FakeConsent final : public Shop::IBootConsent {
public:
    explicit FakeConsent(platform::FrameLoop& loop) : loop_(loop) {}
    task::Task<platform::ads::ConsentStatus> ShowIfRequiredAsync(RemainingMs remainingMs) override;

    std::optional<platform::ads::ConsentStatus> answer;
    int calls = 0;

private:
    platform::FrameLoop& loop_;
};

class FakeFailureScreen final : public Core::IBootFailureScreen {
public:
    void Setup(const Core::BootFailureData& data) override {
        ++setups;
        last = data;
        visible = true;
    }
    void SetRetryBusy(bool isBusy) override { busyCalls.push_back(isBusy); }
    task::Task<void> DismissAsync() override {
        ++dismissals;
        visible = false;
        // Already complete, so a dismissal needs no frames.
        return task::CompletedTask();
    }
    task::Task<void> PrewarmAsync() override { return task::CompletedTask(); }

    int setups = 0;
    int dismissals = 0;
    bool visible = false;
    // Keeps the retry callback too, and a dismissal does not clear it; look at `visible` to learn
    // whether a popup is up.
    Core::BootFailureData last;
    std::vector<bool> busyCalls;
};

class FakeLoadingScreen final : public Core::IBootLoadingScreen {
public:
    void SetStatus(std::string text) override { statuses.push_back(std::move(text)); }
    void Fill(const Core::LoadingData& data, float) override;

    std::vector<std::string> statuses;
    std::vector<std::pair<float, std::string>> fills;
};

class FakeSceneLoader final : public Core::Scenes::ISceneLoader {
public:
    task::Task<void> LoadScene(std::string sceneName, bool additive) override {
        // Recorded ahead of the throw so that a failed load still shows in `loads`.
        loads.push_back(sceneName + (additive ? " additive" : " single"));
        // This is a plain function and not a coroutine, so the exception leaves the call itself
        // and not a later co_await.
        if (!buildFailure.empty()) throw std::runtime_error(buildFailure);
        return task::CompletedTask();
    }
    task::Task<void> UnloadScene(std::string) override { return task::CompletedTask(); }

    std::vector<std::string> loads;
    // Set: the load throws it, as the app's does when the project container cannot be built.
    std::string buildFailure;
};

} // namespace gatetest
