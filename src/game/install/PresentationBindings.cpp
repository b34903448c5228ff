/*
 * Wires granted-reward presentation into the container and reads the configuration behind it.
 * BindRewardPresentation registers factories that run later, when the container resolves them: the
 * presentation configuration is parsed from its built-in JSON asset, its sprite names are looked
 * up in the icon sheets, and the presenter resolver and presentation service are then assembled
 * around that single shared instance. The readers collect problems in a list instead of stopping
 * at the first, so one bad entry costs only its own part and the rest stays usable. Lifetimes
 * matter throughout: sprites are copied out of short-lived sheets, and the texture cache is held
 * until the configuration is gone.
 */
#include "game/install/PresentationBindings.h"

#include "game/install/InstallerSupport.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "merge_screen/tools/pots/PotSkinSpriteSource.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "rewards/flights/CollectAnimationControllers.h"
#include "rewards/presentation/DefaultRewardWindowOpener.h"
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindowOpener.h"
#include "rewards/presentation/ContainerArtSpriteSource.h"
#include "rewards/presentation/ISpriteSource.h"
#include "rewards/presentation/MergeFieldItemSpriteSource.h"
#include "rewards/presentation/StickerPackConfigSpriteSource.h"
#include "rewards/presentation/RewardGrantedAnimationControllerFactory.h"
#include "rewards/presentation/RewardPresenterResolver.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/RewardsPresenterService.h"
#include "rewards/presentation/info/RewardInfoControllerFactory.h"
#include "rewards/presentation/info/RewardInfoControllers.h"
#include "rewards/service/IRewardService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

using Rewards::RewardPresenterConfig;
using Rewards::RewardsPresentationConfig;

// The currency icons are drawn for a 1080-wide screen, where a reward cell is
// a few hundred units across.
constexpr float kIconScale = 3.0f;

// The match is exact and case-sensitive, so "default" gives nullopt. ReadEntry reports that and
// leaves the entry's view type at its initial value.
std::optional<Rewards::ERewardViewType> ViewTypeOf(const std::string& name) {
    if (name == "Default") return Rewards::ERewardViewType::Default;
    if (name == "CustomPrefab") return Rewards::ERewardViewType::CustomPrefab;
    if (name == "DirectSprite") return Rewards::ERewardViewType::DirectSprite;
    return std::nullopt;
}

// A missing key and a value of another type both come back as an empty string, with no problem
// recorded. For {"textFormat": 5} the result is the same as for {}.
std::string StringAt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An empty name means no picture was asked for and is not a problem. A name that cannot be found,
// or any name when there is no sprite source, is a problem that carries the path of the member:
// "entries.gems.directSprite: no sprite 'Gem'".
std::shared_ptr<const platform::render::Sprite> SpriteNamed(const std::string& name,
                                                           const platform::render::ISpriteSource* sprites,
                                                           const std::string& where, std::vector<std::string>& problems) {
    if (name.empty()) return nullptr;
    const platform::render::Sprite* sprite = sprites ? sprites->FindSprite(name) : nullptr;
    if (!sprite) {
        problems.push_back(fmt::format("{}: no sprite '{}'", where, name));
        return nullptr;
    }
    // A copy, because the sheets behind the source are locals of LoadPresentationConfig and are
    // destroyed when it returns, while the entry lives on with the configuration.
    return std::make_shared<platform::render::Sprite>(*sprite);
}

// Only a value that is not an object yields null. Other faults are added to the problems and the
// entry is still returned with whatever could be read, so a misspelt sprite costs the picture and
// not the whole entry.
std::shared_ptr<RewardPresenterConfig> ReadEntry(const nlohmann::json& json, const platform::render::ISpriteSource* sprites,
                                                 const std::string& where, std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back(where + ": an entry is an object");
        return nullptr;
    }
    auto entry = std::make_shared<RewardPresenterConfig>();
    const std::string viewType = StringAt(json, "viewType");
    if (!viewType.empty()) {
        const auto type = ViewTypeOf(viewType);
        if (!type) problems.push_back(fmt::format("{}: unknown viewType '{}'", where, viewType));
        else entry->rewardViewType = *type;
    }
    entry->spriteSource = StringAt(json, "spriteSource");
    entry->prefabOverride = StringAt(json, "prefabOverride");
    entry->directSprite = SpriteNamed(StringAt(json, "directSprite"), sprites, where + ".directSprite", problems);
    entry->textFormat = StringAt(json, "textFormat");
    entry->textFormatKey = StringAt(json, "textFormatKey");
    entry->infoType = StringAt(json, "infoType");
    entry->infoViewPrefabOverride = StringAt(json, "infoViewPrefabOverride");
    // The block is optional: when it is absent or not an object, the entry keeps its initial
    // animation settings and nothing is reported.
    if (const auto flight = json.find("collectAnimation"); flight != json.end() && flight->is_object()) {
        entry->collectAnimationSettings.type = StringAt(*flight, "type");
        entry->collectAnimationSettings.soundFx = StringAt(*flight, "soundFx");
        entry->collectAnimationSettings.sprite =
            SpriteNamed(StringAt(*flight, "sprite"), sprites, where + ".collectAnimation.sprite", problems);
    }
    return entry;
}

// Built-in assets carry the "preload" label, so the load finishes at once;
// one that would still need the network is refused rather than waited for.
std::optional<std::string> LoadBuiltInText(platform::content::IContentSystem& content, const std::string& address) {
    // The handle is released on both ways out of this function, so the caller gets a string and
    // never has to think about the asset's lifetime.
    platform::content::LoadHandle handle = content.LoadAsset(address);
    if (!handle.WaitForCompletion()) {
        handle.Release();
        DebugExtension::ReportErrorAsException(fmt::format("[BootstrapInstaller] '{}' is not on the device", address));
        return std::nullopt;
    }
    // The result may be a null pointer or point to a null asset; both count as a failed load and
    // are reported with the handle's error.
    const platform::content::AssetPtr* asset = handle.Result();
    std::optional<std::string> text;
    // The text is copied into a string of its own before the handle is released below.
    if (asset && *asset) text = std::string((*asset)->Text());
    else DebugExtension::ReportErrorAsException(fmt::format("[BootstrapInstaller] '{}' failed to load: {}", address, handle.Error()));
    handle.Release();
    return text;
}

// When the asset cannot be loaded, LoadBuiltInText has already reported it, so the problem list
// stays empty and null is returned. Problems found while parsing are reported whether or not a
// configuration comes back.
std::shared_ptr<MergeField::MergeFieldConfig> ReadFieldAnimationConfig(platform::content::IContentSystem& content) {
    const char* address = MergeField::MergeFieldConfigReader::kAddress;
    auto text = LoadBuiltInText(content, address);
    std::vector<std::string> problems;
    auto config = text ? MergeField::MergeFieldConfigReader::Parse(*text, &problems) : nullptr;
    for (const std::string& problem : problems)
        DebugExtension::ReportErrorAsException(fmt::format("[MergeFieldConfig] '{}': {}", address, problem));
    // The flights cannot run without their timings; the container reports the null.
    return config;
}

// The pot skins by id: the pictures of pot rewards and, on the merge screen,
// the pots' looks. A broken asset is reported and leaves pot rewards without a picture.
std::shared_ptr<MergeScreen::Tools::PotTableRenderingConfig> ReadPotTableRenderingConfig(platform::content::IContentSystem& content) {
    auto text = LoadBuiltInText(content, kPotTableRenderingConfigAddress);
    // The failed load is already reported by now; the binding in BindRewardPresentation replaces
    // the null with an empty configuration.
    if (!text) return nullptr;
    std::vector<std::string> problems;
    auto config = MergeScreen::Tools::PotTableRenderingConfig::Read(*text, &problems);
    for (const std::string& problem : problems)
        DebugExtension::ReportErrorAsException(fmt::format("[PotTableRenderingConfig] '{}': {}", kPotTableRenderingConfigAddress, problem));
    return config;
}

// The configuration with its pictures; the atlas's textures live as long as it.
struct ConfigSources {
    // Dereferenced without a check in LoadPresentationConfig, so it must be set.
    std::shared_ptr<platform::content::IContentSystem> content;
    // May be empty: no icon sheet is then read, and the configuration is still built.
    std::string assetsFolder;
    // May be null: the process-wide cache is used instead.
    std::shared_ptr<platform::render::TextureCache> textures;
};

// The sheets an entry's direct sprite is named from: the currency icons, drawn
// small, and the icons of the reward kinds without a table of their own
// (experience, tools, coin craze, story steps), drawn at 128 pixels.
struct IconSheet {
    // Relative to the assets folder.
    const char* file;
    float scale;
};
// The order is the search order: a name present in two sheets is taken from the earlier one, at
// that sheet's scale.
constexpr IconSheet kIconSheets[] = {{"ui/icons/CurrencySpriteAtlas.json", kIconScale},
                                     {"ui/icons/RewardIconsAtlas.json", 1.0f},
                                     {"rewards/grant/GrantRewardIconsAtlas.json", 1.0f}};

// Presents several atlases as one sprite source, so the reader can look up a name without knowing
// which sheet holds it. It owns the atlases, and every pointer in the list must be non-null.
class IconSheets final : public platform::render::ISpriteSource {
public:
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        for (const auto& sheet : sheets)
            if (const auto* sprite = sheet->FindSprite(name)) return sprite;
        return nullptr;
    }
    std::vector<std::unique_ptr<platform::render::SpriteAtlas>> sheets;
};

// Never returns null: with no usable asset it falls back to an empty configuration that still has
// its reward windows attached. The sheets are loaded first because the reader resolves sprite
// names while it parses.
std::shared_ptr<RewardsPresentationConfig> LoadPresentationConfig(const ConfigSources& sources) {
    auto textures = sources.textures ? sources.textures : platform::render::TextureCache::Process();
    IconSheets icons;
    for (const IconSheet& sheet : kIconSheets) {
        auto atlas = std::make_unique<platform::render::SpriteAtlas>();
        // The folder is tested first, so an empty one never turns into a path relative to the
        // working directory. A sheet that fails is only a warning here; each entry naming one of
        // its sprites is then reported by the reader as well.
        if (sources.assetsFolder.empty() || !atlas->LoadDeferred(std::filesystem::path(sources.assetsFolder) / sheet.file, *textures, sheet.scale))
            platform::Log::Warning("[RewardsPresentationConfig] no icons from {}; their rewards show without pictures", sheet.file);
        icons.sheets.push_back(std::move(atlas));
    }

    std::shared_ptr<RewardsPresentationConfig> config;
    if (auto text = LoadBuiltInText(*sources.content, kRewardsPresentationConfigAddress)) {
        std::vector<std::string> problems;
        // The sheets are needed only during this call, since the entries keep copies of their
        // sprites.
        config = ReadRewardsPresentationConfig(*text, &icons, &problems);
        for (const std::string& problem : problems)
            DebugExtension::ReportErrorAsException(fmt::format("[RewardsPresentationConfig] {}", problem));
    }
    // Without its asset every reward still opens the default window.
    if (!config) config = std::make_shared<RewardsPresentationConfig>();
    // The windows are attached after the parsed and the empty configuration have come together, so
    // both kinds get them.
    config->SetFallbackRewardWindow(std::make_shared<Rewards::DefaultRewardWindowOpener>());
    Quests::AttachWeeklyGoalsRewardWindows(*config);
    // The returned pointer has a deleter that ignores its argument and holds the two real owners.
    // When the last user lets go, it drops the configuration first and the cache second, so the
    // sprites are gone before the textures they draw from. The lambda is mutable because it resets
    // its own captures.
    return std::shared_ptr<RewardsPresentationConfig>(config.get(), [config, textures](RewardsPresentationConfig*) mutable {
        config.reset();
        textures.reset();
    });
}

} // namespace

// Null is returned only when the top level is not a JSON object. In every other case a
// configuration comes back, possibly with problems, so a caller that needs a flawless document
// must check the list and not just the pointer.
std::shared_ptr<RewardsPresentationConfig> ReadRewardsPresentationConfig(const std::string& text,
                                                                         const platform::render::ISpriteSource* sprites,
                                                                         std::vector<std::string>* problems) {
    // Gathered locally so that `problems` may be null. A list that is passed in is replaced, not
    // appended to.
    std::vector<std::string> found;
    const nlohmann::json document = platform::json::ParseJsonOrDiscarded(text);
    if (!document.is_object()) {
        found.push_back("the document is not a JSON object");
        if (problems) *problems = std::move(found);
        return nullptr;
    }
    auto config = std::make_shared<RewardsPresentationConfig>();
    config->SetRewardViewPrefab(StringAt(document, "rewardViewPrefab"));
    config->SetFallbackContainerTooltipViewPrefab(StringAt(document, "fallbackContainerTooltipViewPrefab"));
    config->SetFallbackDefaultTooltipViewPrefab(StringAt(document, "fallbackDefaultTooltipViewPrefab"));
    // A fallback that is present but not an object is reported by ReadEntry and handed on as null;
    // a missing one is reported here and the setter is not called.
    if (const auto fallback = document.find("fallback"); fallback != document.end())
        config->SetFallbackConfig(ReadEntry(*fallback, sprites, "fallback", found));
    else
        found.push_back("no fallback entry");
    // Without this object the configuration keeps its initial container art, and nothing is
    // reported.
    if (const auto art = document.find("containerArt"); art != document.end() && art->is_object()) {
        Rewards::ContainerArt table;
        table.fallbackSprite = StringAt(*art, "fallback");
        if (const auto prefixes = art->find("byIdPrefix"); prefixes != art->end() && prefixes->is_object())
            for (const auto& [prefix, sprite] : prefixes->items()) {
                // Bad rows are dropped one by one. From {"chest_": "Chest", "bag_": 5} the table
                // gets the chest_ row, and the list gets "containerArt.byIdPrefix.bag_: a sprite
                // name is a string".
                if (sprite.is_string()) table.spriteByIdPrefix.emplace(prefix, sprite.get<std::string>());
                else found.push_back(fmt::format("containerArt.byIdPrefix.{}: a sprite name is a string", prefix));
            }
        // A missing fallback is reported, yet the table is still set, so the prefix rows keep
        // working.
        if (table.fallbackSprite.empty()) found.push_back("containerArt: no fallback sprite");
        config->SetContainerArt(std::move(table));
    }
    // An entry that is not an object is reported under its key, as in "entries.gems: an entry is
    // an object", and gets no row at all; the others are unaffected.
    if (const auto entries = document.find("entries"); entries != document.end() && entries->is_object()) {
        for (const auto& [key, json] : entries->items())
            if (auto entry = ReadEntry(json, sprites, "entries." + key, found)) config->SetEntry(key, std::move(entry));
    }
    if (problems) *problems = std::move(found);
    return config;
}

// Either everything below is bound or nothing is. Without the window inputs it returns before the
// first binding, so code that may run in such a setup cannot count on these services being there.
void BindRewardPresentation(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) {
        platform::Log::Warning("[BootstrapInstaller] no content or view inputs; granted rewards are not presented");
        return;
    }
    // Copied by value into the factory, which runs after this function has returned and so must
    // not lean on the installer reference.
    const ConfigSources sources{installer.platform.content, installer.assetsFolder, installer.views.textures};
    c.Bind<RewardsPresentationConfig>().AsSingle().FromMethod([sources](di::Resolver&) {
        return LoadPresentationConfig(sources);
    });
    std::shared_ptr<platform::content::IContentSystem> potContent = installer.platform.content;
    // The factory never yields null: an unusable asset becomes an empty configuration, which the
    // skin icons and the pot sprite source below can both be built on.
    c.Bind<MergeScreen::Tools::PotTableRenderingConfig>().AsSingle().FromMethod([potContent](di::Resolver&) {
        auto config = ReadPotTableRenderingConfig(*potContent);
        return config ? config : std::make_shared<MergeScreen::Tools::PotTableRenderingConfig>();
    });
    c.Bind<IPotSkinIcons>().AsSingle().FromMethod([](di::Resolver& r) {
        return std::make_shared<MergeScreen::Tools::PotSkinIcons>(r.Resolve<MergeScreen::Tools::PotTableRenderingConfig>());
    });
    // The source list is built in a fixed order: those bound elsewhere, then merge items, sticker
    // packs, pot skins and container art. Keep the order when adding one, as the resolver receives
    // the list as it stands.
    c.Bind<Rewards::RewardPresenterResolver>().To<Rewards::IRewardPresenterResolver>().AsSingle().FromMethod(
        [](di::Resolver& r) {
            // Pictures of merge items and sticker packs come from the game's own
            // configuration; a run without either shows those rewards without one.
            auto sources = r.ResolveAll<Rewards::ISpriteSource>();
            // Optional here: the tables (no resources folder); the field's content (no content system).
            if (auto field = r.TryResolve<MergeField::MergeFieldConfig>())
                sources.push_back(std::make_shared<Rewards::MergeFieldItemSpriteSource>(field));
            if (auto data = r.TryResolve<Data::IStaticDataService>())
                sources.push_back(std::make_shared<Rewards::StickerPackConfigSpriteSource>(data));
            // Resolved outright, unlike the two optional sources above, because its configuration
            // is bound in this same function.
            sources.push_back(std::make_shared<MergeScreen::Tools::PotSkinSpriteSource>(
                r.Resolve<MergeScreen::Tools::PotTableRenderingConfig>()));
            auto config = r.Resolve<RewardsPresentationConfig>();
            // The art table is read from the configuration before the next statement moves that
            // pointer into the resolver.
            sources.push_back(std::make_shared<Rewards::ContainerArtSpriteSource>(config->containerArt()));
            return std::make_shared<Rewards::RewardPresenterResolver>(std::move(config), std::move(sources));
        });
    // The two factories below capture this address and use it when they run, so the container must
    // still be at the same place then.
    di::Container* container = &c;
    // Built when the container starts and not on first use. The controllers are registered before
    // the factory is handed out, so no one can receive it half filled.
    c.Bind<Rewards::RewardInfoControllerFactory>()
        .To<Rewards::RewardInfoControllerFactory, Rewards::IRewardInfoControllerFactory>()
        .AsSingle().NonLazy().FromMethod([container](di::Resolver&) {
            auto factory = std::make_shared<Rewards::RewardInfoControllerFactory>(*container);
            Rewards::RewardInfoControllers::Register(*factory);
            return factory;
        });
    // Follows the same pattern as the info factory: made at start, with its controllers registered
    // before anyone can resolve it.
    c.Bind<Rewards::RewardGrantedAnimationControllerFactory>()
        .To<Rewards::RewardGrantedAnimationControllerFactory, Rewards::IRewardGrantedAnimationControllerFactory>()
        .AsSingle().NonLazy().FromMethod([container](di::Resolver&) {
            auto factory = std::make_shared<Rewards::RewardGrantedAnimationControllerFactory>(*container);
            Rewards::CollectAnimationControllers::Register(*factory);
            return factory;
        });
    // The flights take their timings from the field's configuration: the
    // bound one, or, in a run without the merge field's services, the same
    // asset read for its animation settings alone.
    std::shared_ptr<platform::content::IContentSystem> content = installer.platform.content;
    // Preferring the bound configuration keeps the flights on the same instance the field uses and
    // avoids parsing the asset a second time.
    c.Bind<MergeField::IMergeFieldAnimationConfig>().AsSingle().FromMethod([content](di::Resolver& r) {
        if (auto bound = r.TryResolve<MergeField::MergeFieldConfig>())
            return std::shared_ptr<MergeField::IMergeFieldAnimationConfig>(bound);
        return std::shared_ptr<MergeField::IMergeFieldAnimationConfig>(ReadFieldAnimationConfig(*content));
    });
    // Taken now, while the installer is at hand. It is a plain pointer the service does not own,
    // so the loop must outlive the service.
    platform::FrameLoop* loop = LoopOf(installer);
    // Made at container start, which also pulls in the resolver and the configuration, so their
    // assets are read then. Every collaborator is resolved as required: the reward service, the
    // orchestrator and the window service must be bound elsewhere by that time.
    c.Bind<Rewards::RewardsPresenterService>()
        .To<Rewards::RewardsPresenterService, Rewards::IRewardPresentationService>()
        .AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
            Rewards::RewardsPresenterService::Collaborators parts;
            parts.rewardService = r.Resolve<Rewards::IRewardService>();
            parts.rewardPresenterResolver = r.Resolve<Rewards::IRewardPresenterResolver>();
            parts.animationControllerFactory = r.Resolve<Rewards::IRewardGrantedAnimationControllerFactory>();
            parts.orchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            parts.windowService = r.Resolve<IWindowService>();
            // The same instance the presenter resolver was given, since the configuration is bound
            // as a single.
            parts.config = r.Resolve<RewardsPresentationConfig>();
            parts.loop = loop;
            return std::make_shared<Rewards::RewardsPresenterService>(std::move(parts));
        });
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
