/*
 * Numbers each constructed resolver from a counter that starts at 1, which copies carry along;
 * resolving calls the stored function anew, and an empty function gives an empty list.
 */
#include "core/save/Resolver.h"

namespace Orchardy::Scripts::Core {

namespace {
uint64_t NextIdentity() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

Resolver::Resolver(std::string name, Function resolver)
    : name_(std::move(name)), resolver_(std::move(resolver)), identity_(NextIdentity()) {}

std::vector<std::shared_ptr<IPersistent>> Resolver::Resolve() const {
    if (!resolver_) return {};
    return resolver_();
}

std::string Resolver::ToString() const { return "Resolver { name = " + name_ + " }"; }

} // namespace Orchardy::Scripts::Core
