#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "data/static_data/IStaticDataService.h"
#include "events/starlight_cup/StarlightCupConfigRepository.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::StarlightCup {

BalloonsSource BalloonsOf(std::shared_ptr<Data::IStaticDataService> staticData) {
    if (!staticData) return {};
    return [staticData]() -> const std::map<std::string, std::string>* {
        if (staticData->loadingState().Value() != Core::ELoadingState::Loaded) return nullptr;
        return &staticData->starlightCupConfig().config().balloons;
    };
}

const platform::render::Sprite* FindUiSprite(const platform::scene::Node& node, const std::string& name) {
    if (name.empty()) return nullptr;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

std::vector<std::string> ReadPaths(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw) return paths;
    if (!raw->is_array()) {
        settings.AddProblem(key, "expected an array of node paths");
        return paths;
    }
    for (const auto& path : *raw) {
        if (!path.is_string()) {
            settings.AddProblem(key, "expected an array of node paths");
            return {};
        }
        paths.push_back(path.get<std::string>());
    }
    return paths;
}

std::string GetTrophyTextBy(int place) {
    switch (place) {
    case 1: return "1st\nPlace";
    case 2: return "2nd\nPlace";
    case 3: return "3rd\nPlace";
    default: return {};
    }
}

} // namespace Orchardy::Scripts::Events::StarlightCup
