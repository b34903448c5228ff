#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {
class StepData;
}

namespace Orchardy::Scripts::Story {

// The step kinds a chapter file may name. Only what is registered here is ever
// constructed from a file's "type": a name is looked up first as a kind's
// full class name, then as its declared step type. Each subsystem registers
// the kinds it owns; registering a name twice is a wiring mistake and throws
// std::logic_error.
class StepTypeRegistry {
public:
    using StepData = StepControllers::Data::StepData;
    using Factory = std::function<std::unique_ptr<StepData>()>;

    // `stepType` empty: the kind is reachable only by its full name.
    void Add(std::string fullName, std::string stepType, Factory factory);

    template <class T>
    void Register(std::string fullName, std::string stepType = {}) {
        Add(std::move(fullName), std::move(stepType), [] { return std::make_unique<T>(); });
    }

    // A fresh record of the kind the name resolves to; null when it names none.
    std::unique_ptr<StepData> Create(std::string_view name) const;

    // Every kind this library defines so far.
    static StepTypeRegistry WithKnownKinds();

private:
    struct Entry {
        std::string fullName;
        std::string stepType;
        Factory factory;
    };
    const Entry* FindByFullName(std::string_view name) const;
    const Entry* FindByStepType(std::string_view name) const;

    std::vector<Entry> _entries;
};

} // namespace Orchardy::Scripts::Story
