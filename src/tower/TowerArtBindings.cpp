#include "tower/TowerBindings.h"

#include "platform/core/Log.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/UiSystem.h"
#include "tower/camera/TowerInputComponents.h"
#include "tower/rooms/TowerComponents.h"
#include "tower/view/TowerViewComponents.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace Orchardy::Scripts::Tower {

using namespace Core;

namespace {

// The tower's templates draw from the tower art, name material assets by
// content path, and their walls build cracks from the crack template.
struct TowerWorldArt {
    platform::render::SpriteAtlas atlas;
    std::shared_ptr<platform::scene::TemplateRegistry> templates;
};

} // namespace

void RegisterTowerArt(const InstallContext& context) {
    platform::scene::ComponentRegistry* registry = context.views.components.get();
    if (!registry || context.assetsFolder.empty() || registry->Find("TowerRoomView")) return;
    static TowerWorldArt* const art = new TowerWorldArt();
    const std::filesystem::path assets(context.assetsFolder);
    const auto& textures = context.views.textures ? context.views.textures : platform::render::TextureCache::Process();
    // Drawn for the screen's width, as the interface's copy of the same sheet, so the
    // two are one texture; its pixels are made when the tower first draws.
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    const float scale = ui && ui->screenSize().x > 0 ? ui->screenSize().x / 1080.0f : 1.0f;
    if (!art->atlas.LoadDeferred(assets / "tower" / "art" / "tower.atlas.json", *textures, scale))
        platform::Log::Error("[BootstrapInstaller] the tower art did not load; the tower shows nothing");
    art->templates = std::make_shared<platform::scene::TemplateRegistry>(*registry);
    // Every wall and cluster effect the tower builds names one of a few
    // materials: each file is read once, each material still made afresh.
    auto materialTexts = std::make_shared<std::map<std::string, std::string, std::less<>>>();
    Tower::TowerArt towerArt{&art->atlas,
                             [assets, materialTexts](const std::string& path) -> std::shared_ptr<platform::render::MaterialInstance> {
                                 auto kept = materialTexts->find(path);
                                 if (kept == materialTexts->end()) {
                                     std::ifstream in(assets / (path + ".json"));
                                     if (!in) return nullptr;
                                     std::stringstream text;
                                     text << in.rdbuf();
                                     kept = materialTexts->emplace(path, text.str()).first;
                                 }
                                 return platform::render::MaterialInstance::FromJsonText(kept->second);
                             },
                             art->templates};
    Tower::RegisterTowerWorldComponents(*registry, std::move(towerArt));
    Tower::RegisterTowerInputComponents(*registry);
    Tower::RegisterTowerViewComponents(*registry);
    if (!art->templates->LoadFile("Tower/TowerWallCrack", assets / "tower" / "TowerWallCrack.json").ok())
        platform::Log::Error("[BootstrapInstaller] the tower's wall crack template did not load");
}

} // namespace Orchardy::Scripts::Tower
