#pragma once

namespace di {

// A service lists the contracts it is resolvable as next to its base list:
//
//     class SaveService : public ISaveService, public di::IInitializable {
//     public:
//         using Interfaces = di::Interfaces<ISaveService>;
//
// BindInterfacesTo / BindInterfacesAndSelfTo bind the listed interfaces plus
// every lifecycle hook the class derives from (those need not be listed).
template <class... T>
struct Interfaces {};

} // namespace di
