/*
 * Supplies the album's page loader as a lambda that checks, loads and unwraps a set's page in one
 * blocking call. Each failure handled here is logged with the set id and returns null.
 */
#include "data/static_data/StickerSetPagesOnDevice.h"

#include "data/content/ContentReference.h"
#include "data/content/ContentUtils.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <exception>

namespace Orchardy::Scripts::Data {

Collections::StickerSetPageLoader::Load StickerSetPagesOnDevice() {
    return [](const std::string& setId, const std::string& pageRef) -> platform::scene::Node* {
        const auto& content = Core::ContentReference::platform().content;
        // This text stands when content is absent, because the || below then skips IsOnDevice,
        // which is given the string to fill in.
        std::string reason = "content is off";
        if (!content || !Core::ContentUtils::IsOnDevice(*content, pageRef, &reason)) {
            platform::Log::Error("[Stickers] set page not on device: {} ({})", setId, reason);
            return nullptr;
        }
        Core::ContentReference reference(pageRef);
        // Declared outside the try so that the catch block can release a load that had already
        // begun.
        Core::ContentReference::NodeHandle handle;
        try {
            handle = reference.LoadNodeAsync();
            handle.WaitForCompletion();
        } catch (const std::exception& e) {
            platform::Log::Error("[Stickers] set page failed to load: {} ({})", setId, e.what());
            if (handle.IsValid()) handle.Release();
            return nullptr;
        }
        // The result is a pointer to the node pointer, so both levels are tested: a load can
        // succeed and still carry no page.
        platform::scene::Node* const* page = handle.Succeeded() ? handle.Result() : nullptr;
        if (!page || !*page) {
            platform::Log::Error("[Stickers] set page failed to load: {} ({})", setId,
                                 handle.Error().empty() ? "the loaded template carries no page" : handle.Error());
            if (handle.IsValid()) handle.Release();
            return nullptr;
        }
        // The handle is not given back: the template stays loaded with its scene.
        return *page;
    };
}

} // namespace Orchardy::Scripts::Data
