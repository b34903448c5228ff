#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::content {

// One addressable asset. It lives either in a downloadable bundle
// (`bundle`, with the bundle's size and SHA-256) or in the built-in content
// folder (`path`, relative to it).
struct CatalogueEntry {
    std::string address;
    std::vector<std::string> labels;
    std::string bundle;
    int64_t size = 0;
    std::string hash;
    std::string path;
    std::vector<std::string> dependencies;

    bool IsBuiltin() const { return bundle.empty(); }
};

struct BundleInfo {
    std::string name;
    int64_t size = 0;
    std::string hash;
};

// The list of everything the content system can load, as read from a
// catalogue file (format in docs/content-catalogue.md).
class Catalogue {
public:
    // Null with `problems` filled when the text is not a usable catalogue.
    static std::optional<Catalogue> Parse(std::string_view text, std::vector<std::string>* problems);

    const std::string& appVersion() const { return appVersion_; }
    const std::vector<CatalogueEntry>& entries() const { return entries_; }
    const CatalogueEntry* Find(std::string_view address) const;
    bool HasLabel(std::string_view label) const;
    // Addresses carrying `label`, in catalogue order.
    std::vector<std::string> AddressesFor(std::string_view label) const;
    // The bundles needed by `key` (a label or an address) and by everything
    // it depends on, each once. Empty for built-in entries and unknown keys.
    std::vector<BundleInfo> BundlesFor(std::string_view key) const;

private:
    void CollectBundles(const CatalogueEntry& entry, std::set<std::string>& seen, std::vector<BundleInfo>& out) const;

    std::string appVersion_;
    std::vector<CatalogueEntry> entries_;
    std::map<std::string, size_t, std::less<>> byAddress_;
};

} // namespace platform::content
