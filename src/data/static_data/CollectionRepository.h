#pragma once
#include "data/static_data/IFileProvider.h"
#include "data/static_data/IRepository.h"
#include "platform/core/Log.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Orchardy::Scripts::Data {

// A table read as a JSON list of records keyed by their `ID`. Unlike a file
// repository it re-reads on every load. `T` derives from `IId` and has a
// nlohmann `from_json`. Include from sources only: it brings in the JSON library.
template <class T>
class CollectionRepository : public IRepository {
public:
    explicit CollectionRepository(std::unique_ptr<IFileProvider> provider) : _provider(std::move(provider)) {}
    CollectionRepository(const CollectionRepository&) = delete;
    CollectionRepository& operator=(const CollectionRepository&) = delete;

    bool isLoaded() const override { return _isLoaded; }

    // The first record of an id wins; a later one is logged and dropped.
    void Load(const std::string& file) override {
        _map.clear();
        const nlohmann::json rows = platform::json::ParseJsonOrThrow(_provider->GetFile(file));
        if (!rows.is_array()) throw std::runtime_error("table '" + file + "' is not a JSON list of records");
        for (const nlohmann::json& row : rows) {
            T record = row.get<T>();
            const std::string id = record.ID;
            if (!_map.try_emplace(id, std::move(record)).second)
                platform::Log::Error("Same ID {} already added in {}", id, file);
        }
        _isLoaded = true;
    }

    const T& Get(const std::string& id) const {
        const auto found = _map.find(id);
        if (found == _map.end()) throw std::out_of_range("Element with id " + id + " no exist");
        return found->second;
    }

private:
    std::unordered_map<std::string, T> _map;
    std::unique_ptr<IFileProvider> _provider;
    bool _isLoaded = false;
};

// A table read as one whole record. `T` has a nlohmann `from_json`.
template <class T>
class Repository : public IRepository {
public:
    explicit Repository(std::unique_ptr<IFileProvider> provider) : _provider(std::move(provider)) {}
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;

    bool isLoaded() const override { return _isLoaded; }

    void Load(const std::string& file) override {
        Data = platform::json::ParseJsonOrThrow(_provider->GetFile(file)).template get<T>();
        _isLoaded = true;
    }

    T Data{};

private:
    std::unique_ptr<IFileProvider> _provider;
    bool _isLoaded = false;
};

} // namespace Orchardy::Scripts::Data
