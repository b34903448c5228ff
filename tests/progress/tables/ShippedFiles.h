/*
 * Loads a repository from the files in the source tree, so tests can check the real data.
 * LoadShippedAsset reads assets/config by address and LoadShippedTable reads the
 * Orchardy/Resources folder; both construct the repository with its provider, call Load and hand
 * the caller sole ownership.
 */
#pragma once
#include "data/static_data/FolderFileReader.h"
#include "data/static_data/IFileProvider.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

// The shipped config assets, served by address as the content service would.
class ShippedConfigAssets final : public Orchardy::Scripts::Data::IFileProvider {
public:
    std::string GetFile(const std::string& address) const override {
        return Orchardy::Scripts::Data::FolderFileReader::Read(testsupport::SourceDir() / "assets" / "config", address);
    }
};

template <class Repository>
std::unique_ptr<Repository> LoadShippedAsset(const std::string& address) {
    // Each repository gets a provider of its own, so two loads share no state.
    auto repository = std::make_unique<Repository>(std::make_unique<ShippedConfigAssets>());
    repository->Load(address);
    return repository;
}

template <class Repository>
std::unique_ptr<Repository> LoadShippedTable(const std::string& file) {
    auto repository = std::make_unique<Repository>(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(
        testsupport::SourceDir() / "Orchardy" / "Resources"));
    repository->Load(file);
    return repository;
}
