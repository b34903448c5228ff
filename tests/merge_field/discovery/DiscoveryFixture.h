/*
 * Builds a small world for the discovery tests from two JSON tables: a field, its configuration, a
 * wallet and the progress facade. AddCategories() turns the item table into category and item
 * configs, and DiscoveryWorld calls it before it creates the state and the facade, which share
 * that configuration. The lookup helpers then read descriptors, categories and item states by id.
 */
#pragma once
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/FieldFixture.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CurrencyService.h"

#include <map>
#include <memory>
#include <string>

namespace discoverytest {

using namespace fieldtest;

// Leaf is the one chain with four levels; the tests count on that, for example for a chain reward
// of 4 * 2 = 8 energy.
inline const char* kDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"l1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"l2"},
  {"id":"Leaf3","category":"Leaf","type":"Item","lvl":"3","localizationKey":"l3"},
  {"id":"Leaf4","category":"Leaf","type":"Item","lvl":"4","localizationKey":"l4"},
  {"id":"Flower1","category":"Flower","type":"Item","lvl":"1","localizationKey":"f1"},
  {"id":"Flower2","category":"Flower","type":"Item","lvl":"2","localizationKey":"f2"},
  {"id":"Dust1","category":"DustItem","type":"Item","lvl":"1","localizationKey":"d1"},
  {"id":"Dust2","category":"DustItem","type":"Item","lvl":"2","localizationKey":"d2"},
  {"id":"Basket1","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"b1"},
  {"id":"Basket2","category":"Baskets","type":"Generator","lvl":"2","localizationKey":"b2"}
])";

// Basket2 always yields leaves; Basket1 makes leaves and flowers but is nobody's permanent source.
inline const char* kGenerators = R"([
  {"generatorId":"Basket1","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5",
   "itemId1":"Leaf1","itemChance1":"50","itemId2":"Flower1","itemChance2":"50"},
  {"generatorId":"Basket2","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5",
   "permanentSourceOf1":"Leaf","itemId1":"Leaf1","itemChance1":"50","itemId2":"Flower1","itemChance2":"50"}
])";

// The chains of the table, one category config per chain with an item config per row, in table order.
inline void AddCategories(MergeFieldConfig& config, const Data::IStaticDataService& data,
                          const std::map<std::string, bool>& sellable = {}) {
    std::map<std::string, std::shared_ptr<ItemCategoryConfig>> byId;
    for (const auto& [id, descriptor] : data.itemDescriptors().descriptors()) {
        // The map and the config share each category object: it is pushed once, at its first item,
        // and items added later still show up in the config.
        auto& category = byId[descriptor.categoryId];
        if (!category) {
            category = std::make_shared<ItemCategoryConfig>();
            category->id = descriptor.categoryId;
            category->type = descriptor.type;
            config.categoryConfigs.push_back(category);
        }
        auto item = std::make_shared<ItemConfig>();
        item->descriptor = descriptor;
        Data::ItemConfigData row;
        row.id = id;
        row.valuability = descriptor.lvl;
        // An id absent from the map is not sellable, the same as one mapped to false.
        auto it = sellable.find(id);
        row.isSellable = it != sellable.end() && it->second;
        item->data = row;
        category->itemConfigs.push_back(item);
    }
    config.RebuildItemConfigs();
}

// A field over the discovery tables with its configuration, the wallet and the facade.
struct DiscoveryWorld {
    // Members are destroyed in reverse order, so the loop and the broker, whose addresses the
    // wallet receives, outlive this struct's hold on it.
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    std::shared_ptr<FakeStaticData> data;
    std::shared_ptr<MergeFieldConfig> config;
    std::shared_ptr<FakeProgress> progress;
    std::shared_ptr<MergeFieldState> state;
    std::shared_ptr<Rewards::CurrencyService> currency;
    std::shared_ptr<ItemProgressServiceFacade> facade;

    DiscoveryWorld(int width, int height, const std::string& layout, const std::map<std::string, bool>& sellable = {})
        : data(std::make_shared<FakeStaticData>(layout, kDescriptors, kGenerators)),
          config(MakeConfig(width, height)),
          progress(std::make_shared<FakeProgress>(10)) {
        // The current loop is set for the whole program, and the destructor clears it so that it
        // does not point at a dead member. Two worlds alive at once would overwrite each other's.
        platform::FrameLoop::SetCurrent(&loop);
        AddCategories(*config, *data, sellable);
        state = std::make_shared<MergeFieldState>(config, data, progress);
        state->LoadDefaults();
        state->Initialize();
        currency = std::make_shared<Rewards::CurrencyService>(&loop, &broker);
        currency->LoadDefaults();
        facade = std::make_shared<ItemProgressServiceFacade>(config, currency);
    }
    ~DiscoveryWorld() { platform::FrameLoop::SetCurrent(nullptr); }

    const ItemDescriptor& Desc(const std::string& id) const { return data->itemDescriptors()[id]; }
    // The lookup result is dereferenced unchecked, so the id must belong to a known chain.
    CategoryState& Category(const std::string& id) const { return *facade->FindCategoryState(id); }
    EItemState StateOf(const std::string& id) const {
        const auto& d = Desc(id);
        return Category(d.categoryId).Item(d.lvl)->stateRx().Value();
    }
};

} // namespace discoverytest
