/*
 * Supplies one fixed message, the same whichever token is carried.
 */
#include "platform/task/OperationCanceledException.h"

namespace task {

const char* OperationCanceledException::what() const noexcept { return "The operation was canceled."; }

} // namespace task
