/*
 * Carries what the code window needs for one run: the code to show and match, and the callbacks
 * for either answer.
 */
#pragma once
#include "core/windows/WindowData.h"

#include <functional>
#include <string>

namespace Orchardy::Scripts::HardReset {

struct DeleteCodeWindowData : Core::WindowData {
    DeleteCodeWindowData(std::string code, std::function<void()> onConfirm, std::function<void()> onCancel = {})
        : code(std::move(code)), onConfirm(std::move(onConfirm)), onCancel(std::move(onCancel)) {}

    // Must not be empty: DeleteCode::Matches refuses an empty code, so the confirm button would
    // never switch on.
    std::string code;
    std::function<void()> onConfirm;
    // May be absent.
    std::function<void()> onCancel;
};

} // namespace Orchardy::Scripts::HardReset
