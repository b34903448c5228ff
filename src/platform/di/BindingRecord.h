#pragma once
#include "platform/di/TypeId.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace di {

class Resolver;

// One binding as written in an installer, kept as plain data so the typed
// builder stays a thin header and the container's logic lives in one .cpp.
struct BindingRecord {
    // Turns a pointer to the implementation into a pointer to one contract.
    using Caster = void* (*)(void*);
    using CreateMethod = std::function<std::shared_ptr<void>(Resolver&)>;

    struct Contract {
        TypeKey type;
        Caster cast;
    };

    explicit BindingRecord(TypeKey impl) : implType(impl) {}

    TypeKey implType;
    std::vector<Contract> contracts;
    // Bound as the implementation itself unless To<...>() names contracts.
    bool selfUnlessTo = false;
    // Default method from the type itself; an explicit one (FromMethod,
    // FromInstance) wins over it when single bindings share an instance.
    CreateMethod create;
    bool createExplicit = false;
    bool single = false;
    bool nonLazy = false;
    bool orderSet = false;
    int executionOrder = 0;
    // Set by every change, so the container re-reads its contract index.
    bool* ownerDirty = nullptr;

    void Touch() {
        if (ownerDirty) *ownerDirty = true;
    }
    bool HasContract(TypeKey type) const {
        for (const auto& c : contracts)
            if (c.type == type) return true;
        return false;
    }
};

} // namespace di
