#include "merge_field/MergeFieldBindings.h"

#include "core/reporting/DebugExtension.h"
#include "core/save/IPersistent.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "rewards/currency/ICurrencyService.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::MergeField {

using namespace Core;

namespace {

namespace Field = MergeField;

std::runtime_error BrokenFieldConfig(const std::string& address, const std::string& why) {
    const std::string message = fmt::format("[MergeFieldConfig] asset '{}' cannot be used: {}", address, why);
    DebugExtension::ReportErrorAsException(message);
    return std::runtime_error(message);
}

// The field's configuration is a built-in asset carrying the "preload" label,
// so its load finishes at once; one that would still need the network is
// refused rather than waited for. The reference is kept: the configuration
// stays loaded for the whole run. Every fault of a broken asset is reported
// with its member path before the binding fails, since no field can be
// built without it.
std::shared_ptr<Field::MergeFieldConfig> LoadFieldConfig(platform::content::IContentSystem& content) {
    const std::string address = Field::MergeFieldConfigReader::kAddress;
    platform::content::LoadHandle handle = content.LoadAsset(address);
    if (!handle.WaitForCompletion()) {
        handle.Release();
        throw BrokenFieldConfig(address, "it is not on the device");
    }
    const platform::content::AssetPtr* asset = handle.Result();
    if (!asset || !*asset) throw BrokenFieldConfig(address, handle.Error().empty() ? "the load failed" : handle.Error());

    std::vector<std::string> problems;
    std::shared_ptr<Field::MergeFieldConfig> config = Field::MergeFieldConfigReader::Parse(std::string((*asset)->Text()), &problems);
    if (config) return config;
    handle.Release();
    for (const std::string& problem : problems)
        DebugExtension::ReportErrorAsException(fmt::format("[MergeFieldConfig] '{}': {}", address, problem));
    throw BrokenFieldConfig(address, fmt::format("{} problem(s)", problems.size()));
}

} // namespace

// The configuration is the asset itself, made on first use; it follows the
// static data, which attaches the balance rows at every Loaded. The facade is
// made from the configuration's chains, so both stand only with content.
// A content build without the field's configuration (a tool's or a test's)
// runs without the field, as without content; the facade is made at start
// and would otherwise stop the whole container.
std::shared_ptr<platform::content::IContentSystem> FieldContentOf(const InstallContext& context, bool logged) {
    std::shared_ptr<platform::content::IContentSystem> content = context.platform.content;
    if (!content) {
        if (logged) platform::Log::Warning("[BootstrapInstaller] no content system; the merge field is off");
        return nullptr;
    }
    std::string reason;
    if (!content->IsOnDevice(Field::MergeFieldConfigReader::kAddress, &reason)) {
        if (logged)
            platform::Log::Warning("[BootstrapInstaller] no field configuration '{}' on the device ({}); the merge field is off",
                                   Field::MergeFieldConfigReader::kAddress, reason);
        return nullptr;
    }
    return content;
}

void BindMergeFieldServices(di::Container& c, const InstallContext& context) {
    std::shared_ptr<platform::content::IContentSystem> content = FieldContentOf(context, true);
    if (!content) return;
    c.Bind<Field::MergeFieldConfig>().AsSingle().FromMethod([content](di::Resolver& r) {
        std::shared_ptr<Field::MergeFieldConfig> config = LoadFieldConfig(*content);
        // Optional here: the tables (no resources folder).
        std::shared_ptr<const Data::IStaticDataService> data = r.TryResolve<Data::IStaticDataService>();
        if (!data) return config;
        config->Construct(*data);
        // The configuration listens to the static data, so it is let go first.
        auto both = std::make_shared<std::pair<std::shared_ptr<const Data::IStaticDataService>,
                                               std::shared_ptr<Field::MergeFieldConfig>>>(data, config);
        return std::shared_ptr<Field::MergeFieldConfig>(both, config.get());
    });
    c.Bind<Field::ItemProgressServiceFacade>()
        .To<Field::ItemProgressServiceFacade, Field::IItemProgressServiceFacade, Field::IItemProgressRewardsDisabler,
            IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Field::ItemProgressServiceFacade>(r.Resolve<Field::MergeFieldConfig>(),
                                                                      r.Resolve<Rewards::ICurrencyService>());
        });
}

} // namespace Orchardy::Scripts::MergeField
