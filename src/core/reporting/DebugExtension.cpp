/*
 * Writes tagged log lines and sends errors to a crash reporter shared by the whole process. Both
 * reporting paths first ask RepeatedReports whether this type and message deserve a full report,
 * then log, then hand type, message and stack to the reporter if one is set. Stacks are cut down
 * to the caller's frames by text matching. Exceptions raised while reporting are swallowed, so
 * these calls can be used inside catch blocks.
 */
#include "core/reporting/DebugExtension.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/crash/ICrashReporter.h"
#include "platform/crash/StackTrace.h"
#include "core/reporting/RepeatedReports.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <cstdlib>
#include <typeinfo>

namespace Orchardy::Scripts::Core {

namespace {

std::shared_ptr<platform::crash::ICrashReporter>& Reporter() {
    static std::shared_ptr<platform::crash::ICrashReporter> reporter;
    return reporter;
}

// Without a current frame loop, as early in start-up, lines carry frame 0.
int64_t Frame() {
    const platform::FrameLoop* loop = platform::FrameLoop::Current();
    return loop ? loop->frameCount() : 0;
}

// The reporting helpers' own frames and the capture itself are not the caller.
bool IsCallerFrame(std::string_view line) {
    // Matches on symbol text, so renaming the class means changing this string too, or the
    // helpers' own frames would head each stack.
    return line.find("DebugExtension") == std::string_view::npos &&
           line.find("platform::crash::StackTrace") == std::string_view::npos;
}

std::string TypeName(const std::exception& exception) {
    int status = 0;
    // typeid on the reference gives the thrown object's dynamic type, not std::exception. The
    // demangled buffer is malloc'ed, hence the free below; on failure the mangled name is used.
    char* name = abi::__cxa_demangle(typeid(exception).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(exception).name();
    std::free(name);
    return result;
}

// Reporting never throws into the flow it reports on.
void SendToReporter(const std::string& type, std::string_view message, std::string_view stack) {
    // The local copy keeps the reporter alive during the call even if it is replaced meanwhile.
    auto reporter = Reporter();
    if (!reporter) return;
    try {
        reporter->RecordException(type, message, stack);
    } catch (const std::exception& e) {
        platform::Log::Error("[DebugExtension] crash report failed: {}", e.what());
    } catch (...) {
        platform::Log::Error("[DebugExtension] crash report failed");
    }
}

} // namespace

// A member, so its own frame carries the class name and is filtered out too.
std::string DebugExtension::CallerStack() {
    const std::string full = platform::crash::StackTrace::Capture(0);
    std::string kept;
    size_t start = 0;
    // With `<=` the text after the last newline is handled too. For "a\nb" (size 3) start goes 0,
    // 2, 4: two lines, then the loop ends. Empty text makes one pass and yields an empty result.
    while (start <= full.size()) {
        size_t end = full.find('\n', start);
        if (end == std::string::npos) end = full.size();
        std::string_view line(full.data() + start, end - start);
        if (IsCallerFrame(line)) {
            if (!kept.empty()) kept += '\n';
            kept += line;
        }
        start = end + 1;
    }
    return kept;
}

// The stack is taken at construction, so it shows where the error was raised even when it is
// reported much later.
DebugExtension::ReportedError::ReportedError(const std::string& message)
    : std::runtime_error(message), stackTrace_(CallerStack()) {}

void DebugExtension::SetCrashReporter(std::shared_ptr<platform::crash::ICrashReporter> reporter) {
    Reporter() = std::move(reporter);
}

void DebugExtension::ForgetCrashReporter(const platform::crash::ICrashReporter* reporter) {
    // Clears the slot only for the reporter still in use; one set later stays.
    if (Reporter().get() == reporter) Reporter().reset();
}

void DebugExtension::Log(std::string_view message) { platform::Log::Info("[F:{}] {}", Frame(), message); }

// Writes to the log only; unlike the Report methods it hands nothing to the crash reporter.
void DebugExtension::LogError(std::string_view message) {
    platform::Log::Error("<color=cyan>[Frame:{}]</color> {}", Frame(), message);
}

void DebugExtension::Log(std::string_view message, std::string_view color) {
    Log(fmt::format("<color={}>{}</color>", color, message));
}

void DebugExtension::Log(std::string_view tag, platform::Color tagColor, std::string_view message) {
    Log(fmt::format("<b><color=#{}>[{}]</color></b> {}", ToHex(tagColor), tag, message));
}

void DebugExtension::LogImportant(std::string_view message) {
    Log(fmt::format("<color=orange><b>{}</b></color>", message));
}

void DebugExtension::LogQuiet(std::string_view tag, platform::Color tagColor, std::string_view message) {
    // Our log lines never carry stack traces, so quiet and plain lines differ only in form.
    platform::Log::Info("[F:{}] <b><color=#{}>[{}]</color></b> {}", Frame(), ToHex(tagColor), tag, message);
}

void DebugExtension::ReportErrorAsException(std::string_view message) {
    try {
        // When this returns false the message is neither logged nor sent from here.
        if (!RepeatedReports::ShouldReportInFull("DebugExtension.ReportedError", message)) return;
        platform::Log::Error("{}", message);
        const ReportedError error{std::string(message)};
        SendToReporter("DebugExtension.ReportedError", error.what(), error.stackTrace());
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

void DebugExtension::ReportException(const std::exception& exception) {
    try {
        const std::string type = TypeName(exception);
        if (!RepeatedReports::ShouldReportInFull(type, exception.what())) return;
        // A reported error knows where it was raised; for any other exception
        // the best we have is where it was caught.
        const auto* reported = dynamic_cast<const ReportedError*>(&exception);
        const std::string stack = reported ? reported->stackTrace() : CallerStack();
        platform::Log::Error("{}: {}\n{}", type, exception.what(), stack);
        SendToReporter(type, exception.what(), stack);
    } catch (...) {
    }
}

// A null pointer is ignored, since rethrowing one is undefined. Rethrowing is the way to reach the
// object behind the pointer; the stack is then the one at this call, unless the object is a
// ReportedError.
void DebugExtension::ReportException(std::exception_ptr exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        ReportException(e);
    } catch (...) {
        // Wrapped so that a thrown int or string still gets a type and a message; it is reported
        // as std::runtime_error.
        const std::runtime_error unknown("a non-standard exception was thrown");
        ReportException(unknown);
    }
}

// Two upper-case digits per channel, alpha left out: 255, 128, 0 gives FF8000. The callers add the
// leading #.
std::string DebugExtension::ToHex(platform::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.R8(), color.G8(), color.B8());
}

} // namespace Orchardy::Scripts::Core
