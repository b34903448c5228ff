#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "data/static_data/StaticDataService.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts;

// The tables the game ships must load, and the ids they use must exist.
TEST(ShippedTablesTest, LoadCompletelyAndReferOnlyToKnownItems) {
    const std::filesystem::path resources = testsupport::SourceDir() / "Orchardy" / "Resources";
    Data::StaticDataService service({[resources] { return std::make_unique<Data::ResourcesFileProvider>(resources); }});
    service.Initialize();
    ASSERT_EQ(service.loadingState().Value(), Core::ELoadingState::Loaded);

    const auto& descriptors = service.itemDescriptors().descriptors();
    for (const auto& [id, descriptor] : descriptors) {
        EXPECT_EQ(service.itemConfigsData().configs().count(id), 1u) << id << " has no item config";
    }
    for (const auto& [id, config] : service.generatorConfigs().generatorConfigs()) {
        EXPECT_EQ(descriptors.at(id).type, MergeField::EItemType::Generator) << id;
        for (const auto& variant : config.productVariants) {
            if (variant.id.empty()) continue;
            EXPECT_EQ(descriptors.count(variant.id), 1u) << id << " makes unknown " << variant.id;
        }
    }
    for (const auto& [level, orders] : service.staticOrdersV2().ordersByLevel()) {
        for (const auto& order : orders) {
            EXPECT_NE(order.difficulty, Data::EStaticOrderDifficulty::Undefined) << order.staticOrderId;
            for (const auto& item : *order.items) EXPECT_EQ(descriptors.count(item), 1u) << item;
        }
    }
}

TEST(ShippedTablesTest, LuckyGeneratorTableMatchesTheOneWithoutLuckyItems) {
    const std::filesystem::path resources = testsupport::SourceDir() / "Orchardy" / "Resources";
    MergeField::GeneratorConfigsRepository plain(std::make_unique<Data::ResourcesFileProvider>(resources));
    MergeField::GeneratorConfigsRepository lucky(std::make_unique<Data::ResourcesFileProvider>(resources));
    plain.Load("generatorConfigsNoLucky");
    lucky.Load("generatorConfigs");
    ASSERT_EQ(plain.generatorConfigs().size(), lucky.generatorConfigs().size());
    for (const auto& [id, config] : plain.generatorConfigs()) {
        const MergeField::GeneratorConfig* other = lucky.Find(id);
        ASSERT_NE(other, nullptr) << id;
        EXPECT_EQ(config.luckyChance1 + config.luckyChance2, 0.f) << id << " has lucky items";
        EXPECT_EQ(other->productVariants, config.productVariants) << id;
    }
}

} // namespace
