#pragma once
#include "platform/device/ProcessLauncher.h"

#include <set>
#include <string>
#include <vector>

// Records what would have been started; `available` lists the programs the
// test machine pretends to have.
class FakeLauncher final : public platform::device::IProcessLauncher {
public:
    std::set<std::string> available{"xdg-email", "xdg-open"};
    std::vector<std::vector<std::string>> launched;
    bool failLaunch = false;

    bool CanLaunch(const std::string& program) const override { return available.count(program) > 0; }
    bool Launch(const std::vector<std::string>& argv, std::string* error) override {
        if (failLaunch) {
            if (error) *error = "launch refused";
            return false;
        }
        launched.push_back(argv);
        return true;
    }
};
