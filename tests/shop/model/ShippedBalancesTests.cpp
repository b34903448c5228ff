/*
 * Loads the remote configuration and store files from the source tree and checks that the shop
 * balances accept them. Each balance reads its text through a small remote configuration that is
 * loaded from the start. Since a broken balance shows up as an empty list, the tests count offers,
 * then match their SKUs with the store's products.
 */
#include "shop/model/DailySupplyBalance.h"
#include "shop/model/MagicBundlesBalance.h"
#include "shop/model/OutOfGemsBalance.h"
#include "shop/model/ShopSectionsBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "platform/rx/ReactiveProperty.h"

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;

// A missing file is not skipped: parsing the unopened stream throws, which fails the test.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The shipped remote values, each as the server's text, as the local remote configuration hands them over.
class ShippedRemoteConfig final : public Core::IRemoteConfigService {
public:
    // Parentheses matter here, as braces could wrap the value in a one-element array.
    ShippedRemoteConfig() : values(ReadJson(testsupport::SourceDir() / "assets/platform/remote_config.json")["values"]) {}
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    // The typed getters hand back the caller's default, so a shipped value can be reached through
    // GetRemoteText alone.
    bool GetBoolValue(const std::string&, bool d) const override { return d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        // Has to come first: operator[] on a const JSON object requires the key to exist.
        if (!values.contains(key)) return std::nullopt;
        // A string is returned as it is, because dump() would add quotes and escapes; an object or
        // array becomes its JSON text.
        return values[key].is_string() ? values[key].get<std::string>() : values[key].dump();
    }
    nlohmann::json values;
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
};

TEST(ShippedBalancesTest, EveryShopSectionHasAValidBalanceSoldByTheStore) {
    auto remote = std::make_shared<ShippedRemoteConfig>();
    std::vector<std::string> products;
    const auto store = ReadJson(testsupport::SourceDir() / "assets/platform/store.json");
    for (const auto& p : store["products"]) products.push_back(p["id"].get<std::string>());
    // Compares the order as well as the ids.
    EXPECT_EQ(remote->values["real_money_skus"].get<std::vector<std::string>>(), products);

    DailySupplyBalance supplies(remote);
    EXPECT_EQ(supplies.Roll(true, true).size(), 3u);
    EXPECT_EQ(supplies.Roll(false, false).size(), 3u);
    ShopSectionsBalance sections(remote);
    EXPECT_EQ(sections.GetBoosters().size(), 3u);
    EXPECT_EQ(sections.GetStickerPacks(nullptr).size(), 3u);
    EXPECT_TRUE(sections.GetFlashSales());

    // Null services and an empty callback are enough, because the test reads offers and grants
    // nothing.
    MagicBundlesBalance bundles(remote, nullptr, nullptr, {});
    std::vector<std::string> bundleIds;
    for (const auto& b : bundles.offers()) {
        bundleIds.push_back(b.offerId);
        EXPECT_NE(std::find(products.begin(), products.end(), b.skuBase), products.end()) << b.skuBase;
    }
    EXPECT_EQ(bundleIds, (std::vector<std::string>{"bundle_magic_small", "bundle_magic_middle", "bundle_magic_big"}));

    OutOfGemsBalance packs(remote, nullptr, {});
    ASSERT_EQ(packs.offers().size(), 3u);
    int withBonus = 0;
    for (const auto& p : packs.offers()) {
        EXPECT_NE(std::find(products.begin(), products.end(), p.skuBase), products.end()) << p.skuBase;
        EXPECT_EQ(p.GetReward().type(), "GemCurrency");
        // Adds 1 for a pack with a bonus, so the check below wants exactly one.
        withBonus += p.firstPurchaseBonus > 0;
    }
    EXPECT_EQ(withBonus, 1);
}

} // namespace
