#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Story::StepControllers {

namespace Data {
class StepData;
}
class IStepController;

// Which controller runs which step kind. Kinds are tested in their rank
// order, and a record matches its own kind and every kind it derives from,
// so a derived kind takes a lower rank than its base. A record that is
// exactly a "BaseStep" always gets the base controller. Each subsystem adds
// the kinds it owns.
class StepControllerRegistry {
public:
    using Test = std::function<bool(const Data::StepData&)>;
    using Creator = std::function<std::shared_ptr<IStepController>(di::Resolver&)>;

    struct Entry {
        int rank = 0;
        std::string dataName;
        Test matches;
        Creator create;
    };

    // A rank taken twice is a wiring mistake and throws std::logic_error.
    void Add(Entry entry);

    // TController: created with `TController::Create(di::Resolver&)` when it
    // has one, else default constructed; then `Construct(resolver)`.
    template <class TData, class TController>
    void Register(int rank) {
        Add({rank, TData::FULL_NAME, [](const Data::StepData& data) { return dynamic_cast<const TData*>(&data) != nullptr; },
             [](di::Resolver& resolver) -> std::shared_ptr<IStepController> { return Make<TController>(resolver); }});
    }

    // The entry for the record, or null when no kind matches.
    const Entry* Find(const Data::StepData& stepData) const;

    // The base step and the placeholder of unknown kinds.
    static StepControllerRegistry WithKnownKinds();

    template <class TController>
    static std::shared_ptr<TController> Make(di::Resolver& resolver) {
        std::shared_ptr<TController> controller;
        if constexpr (requires { TController::Create(resolver); }) controller = TController::Create(resolver);
        else controller = std::make_shared<TController>();
        controller->Construct(resolver);
        return controller;
    }

private:
    std::vector<Entry> _entries; // by rank
    Entry _baseStep;
};

} // namespace Orchardy::Scripts::Story::StepControllers
