#pragma once
#include <string>

namespace Orchardy::Scripts::MiniMerge {

struct MiniMergeItemConfig;
struct MiniMergeGeneratorTuning;

// Board hook: item configs outside the board's skin (the consumables every
// event shares). The board asks its skin first and this source second.
class IMiniMergeAuxItemConfigSource {
public:
    virtual ~IMiniMergeAuxItemConfigSource() = default;
    // False with a null result when unknown.
    virtual bool TryGetItemConfig(const std::string& itemId, const MiniMergeItemConfig*& itemConfig) const = 0;
    virtual bool TryGetItemConfig(const std::string& categoryId, int lvl, const MiniMergeItemConfig*& itemConfig) const = 0;
    virtual bool TryGetGeneratorTuning(const std::string& itemId, const MiniMergeGeneratorTuning*& tuning) const = 0;
};

// Knows nothing; what the board uses when its host gives no source.
class MiniMergeEmptyAuxItemConfigSource final : public IMiniMergeAuxItemConfigSource {
public:
    static MiniMergeEmptyAuxItemConfigSource& instance();

    bool TryGetItemConfig(const std::string&, const MiniMergeItemConfig*& itemConfig) const override {
        itemConfig = nullptr;
        return false;
    }
    bool TryGetItemConfig(const std::string&, int, const MiniMergeItemConfig*& itemConfig) const override {
        itemConfig = nullptr;
        return false;
    }
    bool TryGetGeneratorTuning(const std::string&, const MiniMergeGeneratorTuning*& tuning) const override {
        tuning = nullptr;
        return false;
    }
};

} // namespace Orchardy::Scripts::MiniMerge
