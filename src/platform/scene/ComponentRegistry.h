#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/ComponentSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::scene {

// Builds a component from its template settings. Returning null is a load
// problem; throwing is caught and reported as one.
using ComponentFactory = std::function<std::unique_ptr<Component>(ComponentSettings&)>;

// The closed list of component types a view template may name. A template
// naming any other type fails to load.
class ComponentRegistry {
public:
    // False, with a logged error, when the name is already taken.
    bool Register(std::string typeName, ComponentFactory factory);

    // For a type constructible from ComponentSettings& (reads its settings)
    // or default-constructible (has none).
    template <typename T>
    bool Register(std::string typeName) {
        return Register(std::move(typeName), [](ComponentSettings& settings) -> std::unique_ptr<Component> {
            if constexpr (std::is_constructible_v<T, ComponentSettings&>)
                return std::make_unique<T>(settings);
            else
                return std::make_unique<T>();
        });
    }

    const ComponentFactory* Find(std::string_view typeName) const;
    std::vector<std::string> typeNames() const;

private:
    std::map<std::string, ComponentFactory, std::less<>> factories_;
};

} // namespace platform::scene
