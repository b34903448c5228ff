/*
 * Drives shader warm-up frame by frame with fake collections, then checks the effect collection
 * against a real cache. The service warms the variants in small batches, the first inside
 * Initialize and later ones as the loop runs, and after that starts a matching set of graphics
 * states and waits for it. A spent time budget or an exception cuts this short, yet the loading
 * state still ends at Loaded, so startup is not held up. Tests steer the path through the fakes'
 * public fields and read the outcome from the loading state, the recorded calls and the log.
 */
#include "core/graphics/EffectVariantCollection.h"
#include "core/graphics/IGraphicsStateCollection.h"
#include "core/graphics/IShaderVariantCollection.h"
#include "core/graphics/ShaderWarmupService.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace Orchardy::Scripts::Core;

namespace {

class FakeVariants final : public IShaderVariantCollection {
public:
    explicit FakeVariants(int total) : total(total) {}
    bool isWarmedUp() const override { return warm >= total; }
    int warmedUpVariantCount() const override { return warm; }
    int variantCount() const override { return total; }
    // The call is recorded before a possible throw, and a failing call leaves the warm count as it
    // was. Otherwise the count is capped at the total: with 5 variants and batches of 2 it goes 2,
    // 4, 5.
    void WarmUpProgressively(int count) override {
        calls.push_back(count);
        if (failOnCall && static_cast<int>(calls.size()) == failOnCall) throw std::runtime_error("variant broke");
        warm = std::min(total, warm + count);
    }
    int total;
    int warm = 0;
    // Counted from 1, matching the size of calls after the push; 0 turns the failure off.
    int failOnCall = 0;
    std::vector<int> calls;
};

// Starting and finishing are separate: WarmUpAsync just sets started, and a test sets done by
// hand. That lets a test hold the service in its waiting phase for as long as it likes.
class FakeStates final : public IGraphicsStateCollection {
public:
    FakeStates(std::string platform, std::string api) : platform(std::move(platform)), api(std::move(api)) {}
    std::string runtimePlatform() const override { return platform; }
    std::string graphicsDeviceType() const override { return api; }
    void WarmUpAsync() override { started = true; }
    bool isWarmupCompleted() const override { return done; }
    int completedWarmupCount() const override { return done ? 3 : 0; }
    int totalGraphicsStateCount() const override { return 3; }
    std::string platform, api;
    bool started = false;
    bool done = false;
};

const GraphicsDeviceInfo kParallelDevice{"Linux", "Vulkan", true};

class ShaderWarmupServiceTest : public ::testing::Test {
protected:
    // The recent log lines outlive a single test, so they are cleared here; otherwise Logged could
    // match a line from an earlier one.
    ShaderWarmupServiceTest() { platform::Log::ClearRecent(); }

    std::unique_ptr<ShaderWarmupService> Make(std::shared_ptr<IShaderVariantCollection> variants,
                                              ShaderWarmupService::GraphicsStates states,
                                              GraphicsDeviceInfo device = kParallelDevice) {
        return std::make_unique<ShaderWarmupService>(std::move(variants), std::move(states), std::move(device), &loop);
    }
    bool Logged(std::string_view fragment) const {
        for (const auto& line : platform::Log::RecentLines())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Returns 0 when loading has already ended. The limit keeps a stuck service from hanging the
    // run, so a result equal to the limit does not prove that loading finished.
    int FramesUntilLoaded(const ShaderWarmupService& service, int limit = 1000) {
        int frames = 0;
        while (service.loadingState().Value() != ELoadingState::Loaded && frames < limit) {
            loop.RunFrame(platform::FrameLoop::kDefaultStep);
            ++frames;
        }
        return frames;
    }

    // The loop comes before the scheduler, which is built on it, and is therefore destroyed after
    // it. Services are locals of the test bodies and go before both.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
};

TEST_F(ShaderWarmupServiceTest, NothingToWarmIsLoadedWithinInitialize) {
    // The states were recorded for Android while the device is Linux, so nothing matches and no
    // frame is needed to finish.
    auto service = Make(nullptr, {std::make_shared<FakeStates>("Android", "Vulkan")});
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::None);
    service->Initialize();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(Logged("[ShaderWarmup] variants none, graphics states none, 0 ms, api Vulkan"));
}

TEST_F(ShaderWarmupServiceTest, WarmsTwoVariantsPerFrameThenTheStates) {
    auto variants = std::make_shared<FakeVariants>(5);
    auto states = std::make_shared<FakeStates>("Linux", "Vulkan");
    auto service = Make(variants, {states});
    service->Initialize();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    // The first batch runs inside Initialize, before the loop has advanced.
    EXPECT_EQ(variants->warm, 2);
    EXPECT_FALSE(states->started);

    // The remaining batches take the count from 2 to 4 and then to 5. The last one still asks for
    // 2 although one variant is left, and the states start within these same three frames.
    loop.Step(3);
    EXPECT_EQ(variants->calls, (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(states->started);
    loop.Step(5);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading) << "waits for the background states";
    // Completion is noticed by polling: the frame after done is set ends the loading.
    states->done = true;
    EXPECT_EQ(FramesUntilLoaded(*service), 1);
    EXPECT_TRUE(Logged("[ShaderWarmup] variants 5/5, graphics states 3/3 (Linux/Vulkan)"));
}

TEST_F(ShaderWarmupServiceTest, StatesAreSkippedWithoutParallelCreationOrAMatchingInterface) {
    const struct {
        const char* name;
        GraphicsDeviceInfo device;
        std::string recordedApi;
    } cases[] = {
        {"no parallel creation", {"Linux", "Vulkan", false}, "Vulkan"},
        {"recorded for another interface", kParallelDevice, "OpenGLES3"},
    };
    for (const auto& c : cases) {
        // Two variants fit in the batch made by Initialize, so each case quickly reaches the
        // decision about the states.
        auto variants = std::make_shared<FakeVariants>(2);
        auto states = std::make_shared<FakeStates>("Linux", c.recordedApi);
        auto service = Make(variants, {states}, c.device);
        service->Initialize();
        FramesUntilLoaded(*service);
        EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded) << c.name;
        EXPECT_TRUE(variants->isWarmedUp()) << c.name;
        EXPECT_FALSE(states->started) << c.name;
    }
}

TEST_F(ShaderWarmupServiceTest, SelectsTheFirstCollectionForPlatformAndInterface) {
    auto other = std::make_shared<FakeStates>("Linux", "OpenGLES3");
    auto first = std::make_shared<FakeStates>("Linux", "Vulkan");
    auto second = std::make_shared<FakeStates>("Linux", "Vulkan");
    // A null entry is passed over, the entry for the other interface is rejected, and of two equal
    // matches the earlier wins. The pointers are compared, so returning second would fail although
    // its strings are the same.
    const ShaderWarmupService::GraphicsStates all{nullptr, other, first, second};
    EXPECT_EQ(ShaderWarmupService::SelectGraphicsStates(all, "Linux", "Vulkan"), first);
    EXPECT_EQ(ShaderWarmupService::SelectGraphicsStates(all, "Android", "Vulkan"), nullptr);
    EXPECT_EQ(ShaderWarmupService::SelectGraphicsStates({}, "Linux", "Vulkan"), nullptr);
}

TEST_F(ShaderWarmupServiceTest, BudgetSpentOnVariantsStartsStatesWithoutWaiting) {
    // Far too many to finish: at 2 per frame, the 200-frame cap below allows about 400 variants.
    auto variants = std::make_shared<FakeVariants>(1'000'000);
    auto states = std::make_shared<FakeStates>("Linux", "Vulkan");
    auto service = Make(variants, {states});
    service->Initialize();
    // Long frames: the budget runs out after about 20 s of real time.
    int frames = 0;
    while (service->loadingState().Value() != ELoadingState::Loaded && frames < 200) {
        loop.RunFrame(platform::FrameLoop::kMaxDelta);
        ++frames;
    }
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    // The summed frame steps must reach 20 s and pass it by at most one step, since the budget can
    // run out between two frames. The small tolerance absorbs floating-point rounding.
    EXPECT_GE(frames * platform::FrameLoop::kMaxDelta, 20.0 - 1e-6);
    EXPECT_LT(frames * platform::FrameLoop::kMaxDelta, 20.0 + platform::FrameLoop::kMaxDelta + 1e-6);
    EXPECT_FALSE(variants->isWarmedUp());
    EXPECT_TRUE(states->started);
    // The states were started but never completed, which shows that loading ended without waiting
    // for them.
    EXPECT_FALSE(states->done);
}

TEST_F(ShaderWarmupServiceTest, FailureIsReportedAndStillEndsLoaded) {
    auto variants = std::make_shared<FakeVariants>(6);
    // Call 1 happens in Initialize and call 2 in the first frame, so the exception arises in the
    // loop and loading ends after exactly one frame.
    variants->failOnCall = 2;
    auto states = std::make_shared<FakeStates>("Linux", "Vulkan");
    auto service = Make(variants, {states});
    service->Initialize();
    EXPECT_EQ(FramesUntilLoaded(*service), 1);
    EXPECT_FALSE(states->started) << "the failure ends the warm-up";
    EXPECT_TRUE(Logged("variant broke"));
}

TEST_F(ShaderWarmupServiceTest, DestroyedMidWayLeavesNothingBehind) {
    auto variants = std::make_shared<FakeVariants>(10);
    auto service = Make(variants, {});
    service->Initialize();
    // Ten more frames follow with the loop still alive. The single recorded call is the one from
    // Initialize, so destruction must also drop the pending continuation.
    service.reset();
    loop.Step(10);
    EXPECT_EQ(variants->calls.size(), 1u);
}

TEST(EffectVariantCollection, BakesTheEffectTexturesTheRendererWillAskFor) {
    using namespace platform::render;
    MaterialLibrary materials;
    MaterialParams grey;
    grey.Set(MaterialProperty::Greyscale(), 1);
    materials.Register("Disabled", grey);
    EffectCache effects;

    auto texture = Texture::CreateBlank(64, 32, "items");
    Sprite apple;
    apple.name = "apple";
    apple.texture = texture;
    // Both sprites share one texture and differ by rectangle, so each needs its own baked result.
    apple.rect = {0, 0, 32, 32};
    Sprite pear = apple;
    pear.name = "pear";
    pear.rect = {32, 0, 32, 32};
    EffectVariantCollection variants(materials, effects);
    variants.Add(apple, "Disabled");
    variants.Add(pear, "Default"); // draws unchanged: nothing to bake
    variants.Add(pear, "Disabled");
    variants.Add(Sprite{}, "Disabled"); // not recorded
    // The unchanged pear counts as a variant even though it bakes nothing, while the empty sprite
    // is left out.
    ASSERT_EQ(variants.variantCount(), 3);

    // The first two entries are the greyed apple and the unchanged pear: two count as warmed, but
    // one texture is baked.
    variants.WarmUpProgressively(2);
    EXPECT_EQ(variants.warmedUpVariantCount(), 2);
    EXPECT_EQ(effects.Size(), 1u);
    // One entry is left, so asking for 2 stops at the total of 3 and adds the second texture.
    variants.WarmUpProgressively(2);
    EXPECT_TRUE(variants.isWarmedUp());
    EXPECT_EQ(effects.Size(), 2u);

    // The draw of a greyed pear finds the baked texture instead of baking again.
    EffectSettings drawn;
    // These settings must equal what the Disabled material produces, as the lookup depends on
    // texture, rectangle and settings together. A mismatch would bake a third entry and raise the
    // size checked below.
    drawn.greyscale = 1;
    const Texture* baked = effects.Get(*texture, {32, 0, 32, 32}, drawn);
    EXPECT_NE(baked, nullptr);
    EXPECT_EQ(effects.Size(), 2u);
}

} // namespace
