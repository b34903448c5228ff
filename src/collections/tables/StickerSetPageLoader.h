#pragma once
#include "collections/tables/StickerCollectionAssetsConfig.h"

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Collections {

// The album pages of the sets, loaded when first asked for and kept while
// their template lives (it goes with the scene it was loaded into, and is
// loaded again after that). A failed load is logged and not cached, so a
// later call tries again (a page whose content has arrived since then loads).
class StickerSetPageLoader {
public:
    // The page template's root for a set, or null; it never throws to the
    // loader (an exception counts as no page and is logged).
    using Load = std::function<platform::scene::Node*(const std::string& setId, const std::string& pageRef)>;

    // Without a load there is no content to read pages from: every set's
    // page is logged as not on the device.
    explicit StickerSetPageLoader(std::map<std::string, StickerSetAssetConfig> sets, Load load = {});

    bool TryGetPage(const std::string& setId, platform::scene::Node*& page);

private:
    std::map<std::string, StickerSetAssetConfig> _sets;
    Load _load;
    std::map<std::string, platform::scene::Ref<platform::scene::Node>> _pages;
};

} // namespace Orchardy::Scripts::Collections
