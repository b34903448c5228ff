#pragma once
#include "data/static_data/IAsyncFileProvider.h"
#include "platform/content/ContentAsset.h"

#include <string>

namespace Orchardy::Scripts::Core {
class IContentService;
}

namespace Orchardy::Scripts::Data {

// Configuration assets by content address. The asset is never given back:
// configuration stays loaded for the life of the process. A failed load
// resolves with null, as the content service gives it.
class ContentFileProvider final : public IAsyncFileProvider<std::string, platform::content::AssetPtr> {
public:
    explicit ContentFileProvider(Core::IContentService& contentService) : _contentService(contentService) {}

    task::Task<platform::content::AssetPtr> GetFileAsync(std::string address) override;

private:
    Core::IContentService& _contentService;
};

} // namespace Orchardy::Scripts::Data
