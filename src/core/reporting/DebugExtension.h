#pragma once
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crash {
class ICrashReporter;
}

namespace platform::render {
class OrthographicCamera;
}

namespace Orchardy::Scripts::Core {

// The one way the game turns failures into log lines and crash reports, plus
// frame-stamped log writers and debug line drawing. A failure that the flow
// survives is reported here and the flow goes on: nothing here throws.
class DebugExtension {
public:
    // A reported error message, carrying the stack of whoever reported it.
    class ReportedError : public std::runtime_error {
    public:
        // Captures the current stack without the reporting helpers' own frames,
        // so the first line is the caller of ReportErrorAsException.
        explicit ReportedError(const std::string& message);
        const std::string& stackTrace() const { return stackTrace_; }

    private:
        std::string stackTrace_;
    };

    // Where non-fatal reports go; none means they are only logged.
    static void SetCrashReporter(std::shared_ptr<platform::crash::ICrashReporter> reporter);
    // Lets go of `reporter` if reports still go to it: its owner may end
    // before the flows that report on their way out.
    static void ForgetCrashReporter(const platform::crash::ICrashReporter* reporter);

    // "[F:{frame}] {message}" as an info line.
    static void Log(std::string_view message);
    // "<color=cyan>[Frame:{frame}]</color> {message}" as an error line.
    static void LogError(std::string_view message);
    // Log of the message wrapped in "<color=...>" with the colour text as given.
    static void Log(std::string_view message, std::string_view color);
    // Log of "<b><color=#RRGGBB>[tag]</color></b> message".
    static void Log(std::string_view tag, platform::Color tagColor, std::string_view message);
    static void LogImportant(std::string_view message);
    // "[F:{frame}] <b><color=#RRGGBB>[tag]</color></b> message", without a stack trace.
    static void LogQuiet(std::string_view tag, platform::Color tagColor, std::string_view message);

    // For a failure without an exception object: the message goes unchanged to
    // the error log and, as a ReportedError, to the crash reporter.
    static void ReportErrorAsException(std::string_view message);
    static void ReportException(const std::exception& exception);
    static void ReportException(std::exception_ptr exception);

    // Lets a task nobody awaits run on; a failure is reported with
    // ReportException, a cancellation only when `reportCancellation` is true.
    template <class T>
    static void ForgetWithReport(task::Task<T> task, bool reportCancellation = false) {
        (void)ObserveForReport(std::move(task), reportCancellation);
    }

    // Debug lines, kept in DebugLineList::Default() for `duration` seconds of loop time.
    static void DrawBounds(platform::Vector3 center, platform::Vector3 extents, platform::Color color, float duration = 0);
    static void DrawRect(platform::Rect rect, platform::Color color, float duration = 0);
    static void DrawRectOnPlaneY(platform::Rect rect, platform::Color color, float duration = 0);
    static void DrawShape(const std::vector<platform::Vector3>& points, platform::Color color, float duration = 0);
    static void DrawCircle(platform::Vector3 center, platform::Vector3 normal, float radius, platform::Color color,
                           float duration = 0);
    static void DrawSphere(platform::Vector3 center, float radius, platform::Color color, float duration = 0);
    static void DrawPoint(platform::Vector3 position, float scale, platform::Color color, float duration = 0);
    // Screen pixels placed just in front of the camera (0.001 along its
    // view ray), so the outline sits over everything the camera shows.
    static void DrawScreenRectOnCamNearPlane(const platform::render::OrthographicCamera& camera, platform::Rect rect,
                                             platform::Color color, float duration = 0);
    static void DrawScreenPointOnCamNearPlane(const platform::render::OrthographicCamera& camera, platform::Vector2 point,
                                              float scale, platform::Color color, float duration = 0);
    // z is ignored: a screen point has none.
    static void DrawScreenPointOnCamNearPlane(const platform::render::OrthographicCamera& camera, platform::Vector3 point,
                                              float scale, platform::Color color, float duration = 0);

    // "RRGGBB", alpha dropped.
    static std::string ToHex(platform::Color color);

private:
    // The current stack without this class's frames: the reporter's caller first.
    static std::string CallerStack();

    template <class T>
    static task::Task<void> ObserveForReport(task::Task<T> task, bool reportCancellation) {
        try {
            co_await task;
        } catch (const task::OperationCanceledException&) {
            if (reportCancellation) ReportException(std::current_exception());
        } catch (...) {
            ReportException(std::current_exception());
        }
    }
};

} // namespace Orchardy::Scripts::Core
