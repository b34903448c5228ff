#pragma once
#include "data/static_data/FileRepository.h"
#include "events/mini_merge/tables/MiniMergeSharedData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The shared consumables sheet: "shared_runtimeCategories", then
// "shared_runtimeItems" and the optional "shared_runtimeGenerators". Bad or
// missing content is logged and never throws: refused categories or items
// leave `data` empty, refused generators leave only the tunings out.
class MiniMergeSharedRepository final : public Data::FileRepository {
public:
    static constexpr const char* CATEGORIES_FILE = "shared_runtimeCategories";
    static constexpr const char* ITEMS_FILE = "shared_runtimeItems";
    static constexpr const char* GENERATORS_FILE = "shared_runtimeGenerators";

    using FileRepository::FileRepository;

    // Loads the sheet once; later calls do nothing after a load that read the categories.
    void LoadShared();
    const MiniMergeSharedData& data() const { return _data; }

protected:
    void OnLoaded(const std::string& categoriesText) override;

private:
    bool TryRead(const char* file, std::string& text) const;

    MiniMergeSharedData _data;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
