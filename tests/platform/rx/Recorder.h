/*
 * Subscribes to a stream and stores its values, error messages and number of completions in public
 * fields, for tests to compare directly.
 */
#pragma once
#include "platform/rx/Observable.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace rxtest {

// Everything one subscription saw, for comparing against what a stream should emit.
template <class T>
struct Recorder {
    std::vector<T> values;
    std::vector<std::string> errors;
    int completions = 0;

    // The callbacks hold this, so the recorder must stay in place while subscribed. Keep the
    // returned handle as well: dropping it ends the subscription.
    rx::Disposable Watch(const rx::Observable<T>& source) {
        return source.Subscribe([this](const T& v) { values.push_back(v); },
                                [this](std::exception_ptr e) { errors.push_back(Message(e)); },
                                [this] { ++completions; });
    }

    // The text of an exception_ptr can only be reached by rethrowing it, and e must not be null.
    // Anything not derived from std::exception becomes "?".
    static std::string Message(std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            return ex.what();
        } catch (...) {
            return "?";
        }
    }
};

} // namespace rxtest
