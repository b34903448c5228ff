#pragma once
#include <string>

namespace platform::scene {

// One thing wrong with a view template: where in the tree, and what.
// `path` reads like "Window/Panel/Button components[1] (Image).color".
struct TemplateProblem {
    std::string path;
    std::string message;

    std::string ToString() const { return path.empty() ? message : path + ": " + message; }
};

} // namespace platform::scene
