#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Flow::Events {
class IAwaitableRequest;
}

namespace Orchardy::Scripts::Story {

class IStorySate;
namespace StepControllers::Data {
class StepData;
}

// Runs story chapters as Story events of the presentation queue, resumes an
// interrupted chapter at its step after a restart, and runs single steps for
// features that need one outside any chapter.
class IStoryService {
public:
    virtual ~IStoryService() = default;

    virtual const IStorySate& state() const = 0;
    virtual bool isAnyPromisedChapter() const = 0;
    virtual bool isChapterRunning() const = 0;
    // True from `Run` until the service is disposed; chapters enqueued before
    // that are refused, so callers that must not lose theirs wait for it.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRunning() const = 0;

    // Enqueues every promised chapter; `onReady` goes with the first and is
    // called once its first awaited step has prepared (at once with nothing
    // promised, and at the latest when that chapter ends or fails).
    virtual void Run(std::function<void()> onReady = {}) = 0;
    // Forgets that the chapter was enqueued or promised, so it can run again.
    virtual void ForgetChapter(const std::string& chapterId) = 0;
    virtual task::Task<void> EnqueueChapter(const std::string& triggerEvent, int orderOverride = -1) = 0;
    virtual task::Task<void> EnqueueNestedChapter(const std::string& triggerEvent,
                                                  std::shared_ptr<Flow::Events::IAwaitableRequest> parentRequest) = 0;
    virtual task::Task<void> RunIndependentStep(std::shared_ptr<const StepControllers::Data::StepData> stepData,
                                                bool allowSceneSwitch = false) = 0;
    virtual task::Task<void> RunChapterInline(const std::string& chapterId, bool isInPlace = false) = 0;
    // Counts the running chapter as done for the next start of the app.
    virtual void CommitCurrentChapter() = 0;
};

} // namespace Orchardy::Scripts::Story
