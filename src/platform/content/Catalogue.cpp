/*
 * Turns catalogue text into a checked, indexed list of assets and answers lookups by address or
 * label. Parsing reads the entries first, then builds the address index, then checks dependencies
 * and bundles against the finished index, and one problem rejects the whole catalogue. Lookups can
 * therefore rely on unique addresses and known dependencies. Bundle queries walk the dependency
 * graph from the chosen entries.
 */
#include "platform/content/Catalogue.h"

#include "platform/core/SafePath.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::content {

namespace {

// Upper-case digits are refused because hashes are later compared as plain text.
bool IsSha256Hex(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void CheckEntry(json::Reader& r, const CatalogueEntry& e) {
    if (e.address.empty()) r.AddProblem("address", "must not be empty");
    // Equal emptiness means both are set or both are missing, and either is a problem.
    if (e.bundle.empty() == e.path.empty()) r.AddProblem("needs exactly one of bundle and path");
    // Size and hash describe the bundle, so they are not checked for an entry that has a path.
    if (!e.bundle.empty()) {
        if (!SafePath::IsFileName(e.bundle)) r.AddProblem("bundle", "must be a plain file name");
        if (e.size < 0) r.AddProblem("size", "must not be negative");
        if (!IsSha256Hex(e.hash)) r.AddProblem("hash", "must be 64 lower-case hex digits");
    }
    if (!e.path.empty() && !SafePath::IsRelativePath(e.path)) r.AddProblem("path", "must be a relative path inside the content folder");
}

} // namespace

std::optional<Catalogue> Catalogue::Parse(std::string_view text, std::vector<std::string>* problems) {
    std::string error;
    auto j = json::ParseJson(text, &error);
    if (!j) {
        if (problems) problems->push_back(error);
        return std::nullopt;
    }
    json::Reader r(*j, "catalogue");
    Catalogue c;
    r.Required("appVersion", c.appVersion_);
    r.Array("assets", [&](json::Reader& item) {
        CatalogueEntry e;
        item.Required("address", e.address);
        item.Optional("labels", e.labels, {});
        item.Optional<std::string>("bundle", e.bundle, "");
        item.Optional<int64_t>("size", e.size, 0);
        item.Optional<std::string>("hash", e.hash, "");
        item.Optional<std::string>("path", e.path, "");
        item.Optional("dependencies", e.dependencies, {});
        CheckEntry(item, e);
        // An entry with problems is stored as well, so the passes below still see it; r.ok()
        // decides at the end.
        c.entries_.push_back(std::move(e));
    });
    // The index holds positions, not pointers, so it stays valid when the catalogue is copied or
    // moved.
    for (size_t i = 0; i < c.entries_.size(); ++i) {
        if (!c.byAddress_.emplace(c.entries_[i].address, i).second)
            r.AddProblem("assets[" + std::to_string(i) + "].address", "'" + c.entries_[i].address + "' is listed twice");
    }
    // Remembers the first entry that names each bundle. The pointers hold because entries_ no
    // longer grows.
    std::map<std::string, const CatalogueEntry*> bundles;
    for (const auto& e : c.entries_) {
        // Checked only once the index is complete, so an entry may depend on one listed after it.
        for (const auto& dep : e.dependencies)
            if (!c.byAddress_.count(dep)) r.AddProblem("'" + e.address + "' depends on unknown address '" + dep + "'");
        if (e.bundle.empty()) continue;
        auto [it, fresh] = bundles.emplace(e.bundle, &e);
        // Downloads are shared by bundle name, so a name must mean one file: sizes 10 and 12 for
        // the same bundle are a problem.
        if (!fresh && (it->second->size != e.size || it->second->hash != e.hash))
            r.AddProblem("bundle '" + e.bundle + "' has different sizes or hashes in '" + it->second->address + "' and '" +
                         e.address + "'");
    }
    if (!r.ok()) {
        if (problems) *problems = r.problems();
        return std::nullopt;
    }
    return c;
}

// The pointer leads into entries_ and lasts only as long as this catalogue does.
const CatalogueEntry* Catalogue::Find(std::string_view address) const {
    auto it = byAddress_.find(address);
    return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

bool Catalogue::HasLabel(std::string_view label) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const CatalogueEntry& e) {
        return std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end();
    });
}

std::vector<std::string> Catalogue::AddressesFor(std::string_view label) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(e.address);
    return out;
}

std::vector<BundleInfo> Catalogue::BundlesFor(std::string_view key) const {
    std::set<std::string> seen;
    std::vector<BundleInfo> out;
    // An address wins over a label of the same text. For a label, one seen set spans its entries,
    // so a shared bundle is listed once.
    if (const CatalogueEntry* e = Find(key)) {
        CollectBundles(*e, seen, out);
        return out;
    }
    for (const auto& e : entries_)
        if (std::find(e.labels.begin(), e.labels.end(), key) != e.labels.end()) CollectBundles(e, seen, out);
    return out;
}

// Walks depth first, an entry's own bundle before those of its dependencies. If A in b1 and B in
// b2 depend on each other, starting at A gives b1, b2, and the second visit to A returns at once.
void Catalogue::CollectBundles(const CatalogueEntry& entry, std::set<std::string>& seen, std::vector<BundleInfo>& out) const {
    // Addresses are marked too, so a dependency cycle ends.
    if (!seen.insert("@" + entry.address).second) return;
    if (!entry.bundle.empty() && seen.insert(entry.bundle).second) out.push_back({entry.bundle, entry.size, entry.hash});
    for (const auto& dep : entry.dependencies)
        if (const CatalogueEntry* d = Find(dep)) CollectBundles(*d, seen, out);
}

} // namespace platform::content
