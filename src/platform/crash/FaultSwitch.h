#pragma once

namespace platform::crash {

// Faults of the crash reporter's storage, switched by tests and the debug console.
struct FaultSwitch {
    // Writing reports to the data folder fails; they wait in memory and are
    // written by the next successful write.
    bool failWrites = false;
};

} // namespace platform::crash
