#pragma once
#include "platform/content/ContentAsset.h"
#include "platform/content/FaultSwitch.h"
#include "platform/content/OperationHandle.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::content {

// Result: true once a catalogue is in use.
using InitHandle = OperationHandle<bool>;

// What the last initialisation found, for the boot diagnostics.
struct CatalogueInfo {
    std::string appVersion;
    // Where the remote catalogue's hash file lives (URL or folder path);
    // empty without a catalogue source.
    std::string hashAddress;
    // The hash of the catalogue in use; empty without one.
    std::string hash;
    // "builtin only", "downloaded", "cached", or "cached (<why no check>)".
    std::string state = "builtin only";
    size_t assetCount = 0;
};

// Content delivery as the game sees it: assets by address from the built-in
// content folder and from downloadable bundles listed in a catalogue,
// labels, download sizes, downloads with progress, and reference-counted
// loads. Everything completes on the frame loop.
class IContentSystem {
public:
    virtual ~IContentSystem() = default;

    // Reads the catalogue (downloading it when its hash changed). Built-in
    // assets load before and without it.
    virtual InitHandle Initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual const CatalogueInfo& catalogueInfo() const = 0;

    // Every load that succeeds holds one reference to the asset; the asset
    // unloads when all references are given back (handle Release, or
    // ReleaseAsset with the asset). Missing bundles are downloaded first. An
    // unknown address gives a failed load.
    virtual LoadHandle LoadAsset(const std::string& address) = 0;
    // Gives back one reference taken by a load, by the asset itself. False
    // (and an error in the log) when no reference to it is held.
    virtual bool ReleaseAsset(const AssetPtr& asset) = 0;

    virtual std::vector<std::string> AddressesFor(const std::string& label) const = 0;
    // Bytes still to download for `key` (a label or an address) and its
    // dependencies: 0 when all of it is on the device.
    virtual SizeHandle GetDownloadSize(const std::string& key) = 0;
    virtual DownloadHandle DownloadDependencies(const std::string& key,
                                                std::function<void(const DownloadStatus&)> onProgress = {}) = 0;
    // True when nothing of `key` is left to download; otherwise `reason`
    // (when given) says why: the failure, or "<n> bytes still to download".
    virtual bool IsOnDevice(const std::string& key, std::string* reason = nullptr) = 0;
    // Deletes every downloaded bundle. Loaded assets stay loaded.
    virtual bool ClearCache() = 0;

    virtual FaultSwitch& faults() = 0;
};

} // namespace platform::content
