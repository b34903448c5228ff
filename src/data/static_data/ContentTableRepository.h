#pragma once
#include "data/static_data/AsyncFileRepository.h"
#include "data/static_data/RealtimeFileProvider.h"
#include "platform/content/ContentAsset.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Orchardy::Scripts::Data {

// A configuration asset read by a repository written for text files (the
// story's): the asset's text is handed to the inner repository, which parses
// it exactly as it would a file. A failed load (null asset) raises.
template <class TRepository>
class ContentTableRepository final : public AsyncFileRepository<std::string, platform::content::AssetPtr> {
public:
    template <class... Args>
    explicit ContentTableRepository(std::unique_ptr<Provider> provider, Args&&... args)
        : AsyncFileRepository(std::move(provider)),
          _files(std::make_shared<RealtimeFileProvider::Files>()),
          _repository(std::make_unique<RealtimeFileProvider>(_files), std::forward<Args>(args)...) {}

    const TRepository& repository() const { return _repository; }

protected:
    void OnLoaded(const platform::content::AssetPtr& asset) override {
        if (!asset) throw std::runtime_error("content asset '" + descriptor() + "' could not be loaded");
        (*_files)[descriptor()] = std::string(asset->Text());
        try {
            _repository.Load(descriptor());
        } catch (...) {
            _files->clear();
            throw;
        }
        // The records are parsed; the text need not stay.
        _files->clear();
    }

private:
    std::shared_ptr<RealtimeFileProvider::Files> _files;
    TRepository _repository;
};

} // namespace Orchardy::Scripts::Data
