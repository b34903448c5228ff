/*
 * Interface for a repository whose data arrives through a task that the caller awaits.
 */
#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Data {

template <class TDesc, class TData>
class IAsyncRepository {
public:
    virtual ~IAsyncRepository() = default;
    virtual bool isLoaded() const = 0;
    virtual task::Task<TData> Load(TDesc descriptor) = 0;
};

} // namespace Orchardy::Scripts::Data
