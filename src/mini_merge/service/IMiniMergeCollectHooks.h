#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeFieldItem;

// Board hook: what a Currency-type board item pays when collected. 0 makes it not collectable.
class IMiniMergeCollectValueSource {
public:
    virtual ~IMiniMergeCollectValueSource() = default;
    virtual int GetCollectValue(const std::string& itemId) const = 0;
};

class MiniMergeNullCollectValueSource final : public IMiniMergeCollectValueSource {
public:
    static MiniMergeNullCollectValueSource& instance() {
        static MiniMergeNullCollectValueSource none;
        return none;
    }
    int GetCollectValue(const std::string&) const override { return 0; }
};

// Board hook asked before a consumable is collected: it calls `approve` when
// the collect may go ahead, now, later or never.
class IMiniMergeCollectGate {
public:
    virtual ~IMiniMergeCollectGate() = default;
    virtual void RequestCollect(MiniMergeCell& cell, const std::shared_ptr<MiniMergeFieldItem>& item,
                                std::function<void()> approve) = 0;
};

class MiniMergeInstantCollectGate final : public IMiniMergeCollectGate {
public:
    static MiniMergeInstantCollectGate& instance() {
        static MiniMergeInstantCollectGate gate;
        return gate;
    }
    void RequestCollect(MiniMergeCell&, const std::shared_ptr<MiniMergeFieldItem>&, std::function<void()> approve) override {
        approve();
    }
};

} // namespace Orchardy::Scripts::MiniMerge
