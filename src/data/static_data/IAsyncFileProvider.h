#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Data {

// Hands out a file found by `TDesc` once it has arrived (a content address
// for configuration assets). Failures reach the awaiter as exceptions.
template <class TDesc, class TFile>
class IAsyncFileProvider {
public:
    virtual ~IAsyncFileProvider() = default;
    virtual task::Task<TFile> GetFileAsync(TDesc descriptor) = 0;
};

} // namespace Orchardy::Scripts::Data
