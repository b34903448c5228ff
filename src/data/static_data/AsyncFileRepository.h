#pragma once
#include "data/static_data/IAsyncFileProvider.h"
#include "data/static_data/IAsyncRepository.h"

#include <memory>
#include <stdexcept>

namespace Orchardy::Scripts::Data {

// A repository filled once from a file that has to be awaited, such as a
// configuration asset of the content service. Header-only so the subsystems
// owning an asset's records can derive from it without linking data.
template <class TDesc, class TFile>
class AsyncFileRepository : public IAsyncRepository<TDesc, TFile> {
public:
    using Provider = IAsyncFileProvider<TDesc, TFile>;

    explicit AsyncFileRepository(std::unique_ptr<Provider> provider) : _provider(std::move(provider)) {}
    ~AsyncFileRepository() override { *_alive = false; }
    AsyncFileRepository(const AsyncFileRepository&) = delete;
    AsyncFileRepository& operator=(const AsyncFileRepository&) = delete;

    bool isLoaded() const override { return _isLoaded; }

    // Completes at once with an empty file when already loaded, without
    // parsing again. A failure of the provider or the parser reaches the
    // awaiter and leaves the repository unloaded. A file that arrives after
    // the repository is gone fails the task instead of reaching it.
    task::Task<TFile> Load(TDesc descriptor) override {
        if (_isLoaded) co_return TFile{};
        _desc = std::move(descriptor);
        const std::shared_ptr<bool> alive = _alive;
        TFile file = co_await _provider->GetFileAsync(_desc);
        if (!*alive) throw std::logic_error("the repository was destroyed while its file was loading");
        OnLoaded(file);
        _isLoaded = true;
        co_return file;
    }

    task::Task<TFile> Reload() {
        _isLoaded = false;
        return Load(_desc);
    }

    const TDesc& descriptor() const { return _desc; }

protected:
    virtual void OnLoaded(const TFile& file) = 0;

private:
    std::unique_ptr<Provider> _provider;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _isLoaded = false;
    TDesc _desc{};
};

} // namespace Orchardy::Scripts::Data
