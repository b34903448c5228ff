/*
 * Checks an address against the catalogue's skin list, waits for the asset within the call and
 * parses its text into a skin. An unlisted address or an asset without a usable result gives null,
 * while a wait that does not complete throws.
 */
#include "events/mini_merge/base/MiniMergeContentSkinSource.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> MiniMergeContentSkinSource::LoadSkin(const std::string& address) {
    if (!_content) return nullptr;
    const std::vector<std::string> known = _content->AddressesFor(SKIN_LABEL);
    if (std::find(known.begin(), known.end(), address) == known.end()) return nullptr;
    platform::content::LoadHandle handle = _content->LoadAsset(address);
    if (!handle.WaitForCompletion()) {
        // The throw skips the release at the end, so the handle is given back here first.
        handle.Release();
        throw std::runtime_error("'" + address + "' is not on the device");
    }
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> skin;
    if (handle.Succeeded() && handle.Result() && *handle.Result()) {
        std::vector<std::string> problems;
        skin = Orchardy::Scripts::MiniMerge::MiniMergeEventConfigReader::Parse(std::string((*handle.Result())->Text()), address, &problems);
        // Problems are logged but do not reject the skin; whatever Parse returned is still handed
        // to the caller.
        for (const std::string& problem : problems) platform::Log::Error("[MiniMergeContentSkinSource] '{}': {}", address, problem);
    }
    // The parsed skin keeps everything it needs; the asset's bytes may go.
    handle.Release();
    return skin;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
