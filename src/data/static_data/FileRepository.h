#pragma once
#include "data/static_data/IFileProvider.h"
#include "data/static_data/IRepository.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Data {

// A repository filled once from one table's text. Header-only so that the
// subsystems owning a table's records can derive from it without linking data.
class FileRepository : public IRepository {
public:
    explicit FileRepository(std::unique_ptr<IFileProvider> provider) : _provider(std::move(provider)) {}
    FileRepository(const FileRepository&) = delete;
    FileRepository& operator=(const FileRepository&) = delete;

    bool isLoaded() const override { return _isLoaded; }

    // Reads once: a loaded repository ignores further loads, whatever the file.
    // A parse failure raises and leaves the repository unloaded.
    void Load(const std::string& file) override {
        if (_isLoaded) return;
        _file = file;
        OnLoaded(_provider->GetFile(file));
        _isLoaded = true;
    }

    void Reload() {
        _isLoaded = false;
        Load(_file);
    }

    const std::string& file() const { return _file; }

protected:
    virtual void OnLoaded(const std::string& fileData) = 0;
    // For repositories that read companion files beside their main one.
    const IFileProvider& provider() const { return *_provider; }

private:
    std::unique_ptr<IFileProvider> _provider;
    bool _isLoaded = false;
    std::string _file;
};

} // namespace Orchardy::Scripts::Data
