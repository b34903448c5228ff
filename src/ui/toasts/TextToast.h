/*
 * Carries one line of text, fixed at construction, to the view registered under this class's own
 * key.
 */
#pragma once
#include "ui/toasts/Toast.h"
#include "ui/views/ViewKey.h"

#include <string>
#include <utility>

namespace Orchardy::Scripts::Core {

// "Not enough coins" and other one-line notices.
class TextToast : public Toast {
public:
    explicit TextToast(std::string text) : text_(std::move(text)) {}

    std::type_index viewKey() const override { return InnerViewKey<TextToast>(); }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace Orchardy::Scripts::Core
