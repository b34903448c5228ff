/*
 * Checks how the config repository loads balloon ids and sprite names from an asset's JSON text.
 * The provider fake answers at once, counts requests and reads its text from the fixture, so a
 * test can change the asset between loads and see whether it was fetched again.
 */
#include "events/starlight_cup/StarlightCupConfigRepository.h"
#include "platform/task/CompletionSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Data::IAsyncFileProvider;
using Orchardy::Scripts::SpecialEvents::StarlightCup::Data::StarlightCupConfig;
using Orchardy::Scripts::SpecialEvents::StarlightCup::Data::StarlightCupConfigRepository;
using platform::content::AssetPtr;

// Hands out the asset text it holds when the test answers the request.
class HeldAssets final : public IAsyncFileProvider<std::string, AssetPtr> {
public:
    // Both are references into the fixture, which lets a test edit the text after the repository
    // has taken ownership of this provider.
    explicit HeldAssets(int& requests, std::string& text) : _requests(requests), _text(text) {}
    task::Task<AssetPtr> GetFileAsync(std::string address) override {
        ++_requests;
        co_return std::make_shared<const platform::content::ContentAsset>(platform::content::ContentAsset{address, _text});
    }

private:
    int& _requests;
    std::string& _text;
};

// The counter and text stand before the repository because its provider refers to them for as long
// as it lives.
struct Fixture {
    int requests = 0;
    std::string text = R"({"balloons": {"sunrise": "BalloonSunrise", "frost": "BalloonFrost"}})";
    StarlightCupConfigRepository repository{std::make_unique<HeldAssets>(requests, text)};
};

TEST(StarlightCupConfigAsset, LoadsTheBalloonsOnceAndReloadsOnRequest) {
    Fixture f;
    EXPECT_TRUE(f.repository.config().balloons.empty()) << "empty before loading";
    auto first = f.repository.Load("StarlightCupConfig");
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(f.repository.config(), (StarlightCupConfig{{{"frost", "BalloonFrost"}, {"sunrise", "BalloonSunrise"}}}));

    f.text = R"({"balloons": {"ember": "BalloonEmber"}})";
    // Neither the new name nor the new text has an effect, since the repository is already loaded:
    // one request, still two balloons.
    auto again = f.repository.Load("Other");
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Result(), nullptr) << "a loaded repository completes at once with nothing";
    EXPECT_EQ(f.requests, 1);
    EXPECT_EQ(f.repository.config().balloons.size(), 2u);

    // Reload takes the name from the first load, not "Other", and now picks up the changed text.
    auto reload = f.repository.Reload();
    ASSERT_TRUE(reload.IsCompletedSuccessfully());
    EXPECT_EQ(f.repository.descriptor(), "StarlightCupConfig");
    EXPECT_EQ(f.repository.config().balloons.at("ember"), "BalloonEmber");
}

TEST(StarlightCupConfigAsset, UnreadableAssetsFailTheLoadAndStayUnloaded) {
    // In turn: broken JSON, a list where a map belongs, an empty sprite name, and a root that
    // isn't an object.
    for (const char* text : {"{", R"({"balloons": ["a"]})", R"({"balloons": {"a": ""}})", "[]"}) {
        Fixture f;
        f.text = text;
        auto load = f.repository.Load("StarlightCupConfig");
        EXPECT_TRUE(load.IsFaulted()) << text;
        EXPECT_FALSE(f.repository.isLoaded()) << text;
        EXPECT_TRUE(f.repository.config().balloons.empty()) << text;
    }
}

} // namespace
