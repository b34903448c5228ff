/*
 * Fetches a configuration asset by forwarding its address to the content service and awaiting the
 * answer.
 */
#include "data/static_data/ContentFileProvider.h"

#include "data/content/IContentService.h"

namespace Orchardy::Scripts::Data {

task::Task<platform::content::AssetPtr> ContentFileProvider::GetFileAsync(std::string address) {
    co_return co_await _contentService.LoadAsync(std::move(address));
}

} // namespace Orchardy::Scripts::Data
