#pragma once
#include "platform/di/Container.h"

#include <memory>
#include <string>
#include <vector>

namespace ditest {

// What the services under test did, in order; bound as an instance so every
// service can write to it from its Create method.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> matching;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) matching.push_back(line);
        return matching;
    }
};

// A service that reports its creation and each hook under its name.
class Recorder : public di::IInitializable, public di::ITickable, public di::ILateTickable, public di::IDisposable {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string name) : journal_(std::move(journal)), name_(std::move(name)) {
        journal_->Add("new " + name_);
    }
    void Initialize() override { journal_->Add("init " + name_); }
    void Tick() override { journal_->Add("tick " + name_); }
    void LateTick() override { journal_->Add("late " + name_); }
    void Dispose() override { journal_->Add("dispose " + name_); }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
};

// Distinct implementation types, so single bindings do not share an instance.
template <int N>
class RecorderN : public Recorder {
public:
    using Recorder::Recorder;
};

template <int N>
auto MakeRecorder(const std::string& name) {
    return [name](di::Resolver& r) { return std::make_shared<RecorderN<N>>(r.Resolve<Journal>(), name); };
}

} // namespace ditest
