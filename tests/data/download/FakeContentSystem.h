/*
 * Stands in for a content network with fixed answers for start-up, assets and cache, while size
 * queries and downloads return handles over shared states that a test completes itself. Both kinds
 * of request raise a counter when made, and a hook placed on the state raises a matching counter
 * on release, so a test can check that requests and releases balance.
 */
#pragma once
#include "platform/content/IContentSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A content network whose size queries and downloads the test finishes by
// hand, counting what was asked and given back.
class FakeContentSystem final : public platform::content::IContentSystem {
public:
    using SizeState = platform::content::OperationState<int64_t>;

    // Already finished with 0 bytes, so a test that doesn't care about sizes needs no setup. It
    // must not be null when a size is queried.
    std::shared_ptr<SizeState> nextSize = Ready(0);
    std::shared_ptr<SizeState> lastDownload;
    int sizeQueries = 0;
    int sizeReleases = 0;
    int downloads = 0;
    int downloadReleases = 0;
    platform::content::CatalogueInfo info;

    static std::shared_ptr<SizeState> Ready(int64_t bytes) {
        auto s = std::make_shared<SizeState>();
        s->Succeed(bytes);
        return s;
    }
    static std::shared_ptr<SizeState> Pending() { return std::make_shared<SizeState>(); }

    platform::content::InitHandle Initialize() override { return {}; }
    bool isInitialized() const override { return true; }
    const platform::content::CatalogueInfo& catalogueInfo() const override { return info; }
    platform::content::LoadHandle LoadAsset(const std::string&) override { return {}; }
    bool ReleaseAsset(const platform::content::AssetPtr&) override { return false; }
    std::vector<std::string> AddressesFor(const std::string&) const override { return {}; }
    platform::content::SizeHandle GetDownloadSize(const std::string&) override {
        ++sizeQueries;
        // Set again on each query because the test may have swapped in another state. The hook
        // captures this, so the fake must outlive the states it has handed out.
        nextSize->onRelease = [this](SizeState&) { ++sizeReleases; };
        return platform::content::SizeHandle(nextSize);
    }
    platform::content::DownloadHandle DownloadDependencies(
        const std::string&, std::function<void(const platform::content::DownloadStatus&)>) override {
        ++downloads;
        // A fresh pending state per call: after two downloads this points at the second, so a test
        // must keep the first pointer itself to finish that one.
        lastDownload = std::make_shared<SizeState>();
        lastDownload->onRelease = [this](SizeState&) { ++downloadReleases; };
        return platform::content::DownloadHandle(lastDownload);
    }
    bool IsOnDevice(const std::string&, std::string*) override { return true; }
    bool ClearCache() override { return true; }
    platform::content::FaultSwitch& faults() override { return faults_; }

private:
    platform::content::FaultSwitch faults_;
};

} // namespace testsupport
