#pragma once
#include <cstddef>

// Watches the largest single allocation made through operator new while armed.
// The test binary replaces the global operator new for this (in its own
// source file, so no other code sees the replacement inlined).
namespace allocation_probe {
void Arm();
// Disarms and answers the largest request seen since Arm().
size_t Disarm();
} // namespace allocation_probe
