#pragma once
#include "data/static_data/RealtimeFileProvider.h"

#include <exception>
#include <memory>
#include <string>

namespace testsupport {

// A balance-table repository loaded from one table's JSON text, as the
// static data would load it from the resources folder.
template <class Repository>
std::unique_ptr<Repository> LoadTable(const std::string& text) {
    using Orchardy::Scripts::Data::RealtimeFileProvider;
    auto files = std::make_shared<RealtimeFileProvider::Files>(RealtimeFileProvider::Files{{"table", text}});
    auto repository = std::make_unique<Repository>(std::make_unique<RealtimeFileProvider>(files));
    repository->Load("table");
    return repository;
}

// The message a table's load fails with, or "<loaded>".
template <class Repository>
std::string TableLoadError(const std::string& text) {
    try {
        LoadTable<Repository>(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<loaded>";
}

} // namespace testsupport
