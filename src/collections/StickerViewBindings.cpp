/*
 * Reads the sticker rendering JSON from the assets folder and binds the parsed config as a ready
 * instance, or binds nothing when the folder is unset or the file cannot be opened.
 */
#include "collections/CollectionBindings.h"

#include "collections/stickers/StickerRenderingConfig.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Collections {

using namespace Core;

// The materials every sticker view copies from, read once.
void BindStickerRenderingConfig(di::Container& c, const InstallContext& context) {
    if (context.assetsFolder.empty()) return;
    const std::filesystem::path file = std::filesystem::path(context.assetsFolder) / "ui" / "collections" / "StickerRenderingConfig.json";
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit, so it stops here before its
    // empty text reaches the parser.
    if (!in.good() && !in.eof()) {
        platform::Log::Error("[BootstrapInstaller] the sticker rendering config did not load: cannot read {}", file.string());
        return;
    }
    c.BindInstance(std::make_shared<Collections::StickerRenderingConfig>(Collections::StickerRenderingConfig::FromJsonText(text)));
}

} // namespace Orchardy::Scripts::Collections
