/*
 * Builds readable names by cutting up the text that di::TypeName gives for a type. FullName strips
 * the pointer marks, ClassName also drops the leading namespaces, and ToName goes on to split the
 * template arguments and shorten each. The helpers count angle brackets, so that separators inside
 * nested arguments are not taken for outer ones.
 */
#include "ui/views/TypeNames.h"

#include "platform/di/TypeId.h"

#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Core {
namespace {

// Keys are pointer types; names are of the pointed-to class.
std::string WithoutPointer(std::string name) {
    while (!name.empty() && (name.back() == '*' || name.back() == ' ')) name.pop_back();
    return name;
}

// Drops the namespaces of the outermost name, leaving template arguments alone.
std::string Unqualified(std::string_view name) {
    // For "A::Window<B::Data>" start ends at 3, giving "Window<B::Data>"; the inner "::" sits at
    // depth 1 and is passed over.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    std::string_view rest = name.substr(start);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return std::string(rest);
}

std::vector<std::string_view> TemplateArguments(std::string_view name) {
    std::vector<std::string_view> arguments;
    const size_t open = name.find('<');
    // An empty name has no '<', so the first test keeps back() from being called on it.
    if (open == std::string_view::npos || name.back() != '>') return arguments;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open + 1; i + 1 < name.size(); ++i) {
        const char c = name[i];
        // In "InnerView<std::pair<int, int>>" the comma is at depth 1, so the pair stays one
        // argument and ToName gives "pair<int, int>".
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == ',' && depth == 0) {
            arguments.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    arguments.push_back(name.substr(start, name.size() - 1 - start));
    return arguments;
}

} // namespace

std::string TypeNames::FullName(std::type_index type) {
    return WithoutPointer(di::TypeName(type));
}

std::string TypeNames::ClassName(std::type_index type) {
    return Unqualified(FullName(type));
}

std::string TypeNames::ToName(std::type_index type) {
    const std::string full = FullName(type);
    const std::string outer = Unqualified(full);
    // The arguments are views into outer, which must therefore outlive them.
    const std::vector<std::string_view> arguments = TemplateArguments(outer);
    if (arguments.empty()) return outer;
    std::string joined;
    for (std::string_view argument : arguments) {
        if (!joined.empty()) joined += ", ";
        joined += Unqualified(argument);
    }
    return joined;
}

} // namespace Orchardy::Scripts::Core
