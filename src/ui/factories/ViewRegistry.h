#pragma once
#include "ui/views/ViewKey.h"

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::Core {

// Which template each view class is built from, listed explicitly by the
// game: a window class under Window<its data type>, an inner view under
// InnerView<its model type>. A later entry for the same key replaces the
// earlier address.
class ViewRegistry {
public:
    enum class Family { Window, InnerView };
    struct Entry {
        Family family;
        std::type_index key;
        std::type_index viewClass;
        std::string path;
    };

    // TWindow derives from Window<TWindow::DataType> (directly or through
    // WindowWithCloseButton and the like).
    template <class TWindow>
    void RegisterWindow(std::string path) {
        using Data = typename TWindow::DataType;
        static_assert(std::is_base_of_v<Window<Data>, TWindow>, "a window class derives from Window<its data>");
        Add(Family::Window, WindowKey<Data>(), typeid(TWindow), std::move(path));
    }

    template <class TView>
    void RegisterInnerView(std::string path) {
        using Model = typename TView::ModelType;
        static_assert(std::is_base_of_v<InnerView<Model>, TView>, "an inner view class derives from InnerView<its model>");
        Add(Family::InnerView, InnerViewKey<Model>(), typeid(TView), std::move(path));
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    void Add(Family family, std::type_index key, std::type_index viewClass, std::string path);

    std::vector<Entry> entries_;
};

} // namespace Orchardy::Scripts::Core
