#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

struct PropertyChangedEventArgs {
    std::string propertyName;
};

// The base of the debug console's option sets: tells the console which
// property changed. Everything runs on the main thread, so subscribing and
// raising need no lock or compare-and-swap.
class DebugOptionsBase {
public:
    virtual ~DebugOptionsBase() = default;

    // The plain event: the name of the property that changed.
    rx::Observable<std::string> PropertyChanged() const { return propertyChanged_.AsObservable(); }
    // The same change as an argument record, raised right after the plain one.
    rx::Observable<PropertyChangedEventArgs> PropertyChangedArgs() const { return propertyChangedArgs_.AsObservable(); }

protected:
    void OnPropertyChanged(std::string_view propertyName);

private:
    rx::Subject<std::string> propertyChanged_;
    rx::Subject<PropertyChangedEventArgs> propertyChangedArgs_;
};

} // namespace Orchardy::Scripts::Core
