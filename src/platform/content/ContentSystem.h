#pragma once
#include "platform/content/Catalogue.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/IContentSystem.h"
#include "platform/content/IContentTransport.h"
#include "platform/core/FrameLoop.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace platform::net {
class IHttpClient;
}

namespace platform::content {

// The local content-delivery system: built-in assets from a folder (address
// = path without extension, or a catalogue key with a "path"), bundles
// fetched through a transport (a folder or HTTP) into the data folder's
// cache, checked against the catalogue's size and SHA-256 before use.
class ContentSystem final : public IContentSystem {
public:
    // `transport` may be null (built-in content only).
    ContentSystem(FrameLoop& loop, ContentSettings settings, std::filesystem::path builtinRoot,
                  std::filesystem::path dataDir, std::unique_ptr<IContentTransport> transport);
    ~ContentSystem() override;
    ContentSystem(const ContentSystem&) = delete;
    ContentSystem& operator=(const ContentSystem&) = delete;

    // The transport the settings ask for; null for "none" or when the HTTP
    // source has no client. Relative folders are taken from `builtinRoot`.
    static std::unique_ptr<IContentTransport> MakeTransport(const ContentSettings& settings, FrameLoop& loop,
                                                            const std::filesystem::path& builtinRoot,
                                                            net::IHttpClient* http);

    InitHandle Initialize() override;
    bool isInitialized() const override { return catalogue_.has_value(); }
    const CatalogueInfo& catalogueInfo() const override { return info_; }
    LoadHandle LoadAsset(const std::string& address) override;
    bool ReleaseAsset(const AssetPtr& asset) override;
    std::vector<std::string> AddressesFor(const std::string& label) const override;
    SizeHandle GetDownloadSize(const std::string& key) override;
    DownloadHandle DownloadDependencies(const std::string& key,
                                        std::function<void(const DownloadStatus&)> onProgress = {}) override;
    bool IsOnDevice(const std::string& key, std::string* reason = nullptr) override;
    bool ClearCache() override;
    FaultSwitch& faults() override { return faults_; }

    // Diagnostics: references held on a loaded address (0 when unloaded).
    int ReferenceCount(const std::string& address) const;
    const std::filesystem::path& cacheDir() const { return cacheDir_; }

private:
    struct BundleJob;
    struct PendingLoad;
    struct PendingDownload;
    struct Resolved;
    struct Loaded {
        AssetPtr asset;
        int refs = 0;
    };
    struct Deferred {
        double at;
        std::function<void()> action;
    };

    static bool AllDone(const std::vector<std::shared_ptr<BundleJob>>& jobs);
    void Tick();
    double Now() const;
    void Defer(int ms, std::function<void()> action);
    void StartFetch(const std::string& name, bool isBundle, IContentTransport::Progress progress, IContentTransport::Done done);

    void OnHashFetched(std::shared_ptr<OperationState<bool>> init, FetchResult result);
    void OnCatalogueFetched(std::shared_ptr<OperationState<bool>> init, std::string expectedHash, FetchResult result);
    bool UseCachedCatalogue(const std::shared_ptr<OperationState<bool>>& init, const std::string& why);
    void UseCatalogue(const std::shared_ptr<OperationState<bool>>& init, Catalogue catalogue, std::string hash,
                      std::string state);

    Resolved Resolve(const std::string& address) const;
    std::optional<std::vector<BundleInfo>> BundlesOf(const std::string& key, std::string* error) const;
    std::vector<BundleInfo> Missing(const std::vector<BundleInfo>& bundles) const;
    std::filesystem::path BundlePath(const BundleInfo& info) const;
    bool OnDevice(const BundleInfo& info) const;
    std::shared_ptr<BundleJob> JobFor(const BundleInfo& info);
    void OnBundleFetched(const std::shared_ptr<BundleJob>& job, FetchResult result);

    void FinishLoad(PendingLoad& load);
    void CompleteLoadNow(const OperationState<AssetPtr>* state);
    std::optional<std::string> ReadAsset(const std::string& address, std::string* error);
    void DropReference(const std::string& address);
    void UpdateDownload(PendingDownload& download);

    FrameLoop& loop_;
    ContentSettings settings_;
    std::filesystem::path builtinRoot_;
    std::filesystem::path cacheDir_;
    FaultSwitch faults_;
    std::optional<Catalogue> catalogue_;
    CatalogueInfo info_;
    std::shared_ptr<OperationState<bool>> runningInit_;
    std::map<std::string, Loaded, std::less<>> loaded_;
    // Addresses found in the shipped folder by their file or stem: the folder
    // does not change while the game runs, and a sound played on demand
    // would otherwise list its folder twice a play.
    mutable std::map<std::string, std::filesystem::path, std::less<>> foundOnDisk_;
    std::map<std::string, std::shared_ptr<BundleJob>> jobs_;
    std::vector<std::unique_ptr<PendingLoad>> loads_;
    std::vector<std::unique_ptr<PendingDownload>> downloads_;
    std::vector<Deferred> deferred_;
    std::shared_ptr<bool> alive_;
    FrameLoop::Handle tick_;
    // Last, so it goes first: its callbacks reach into everything above.
    std::unique_ptr<IContentTransport> transport_;
};

} // namespace platform::content
