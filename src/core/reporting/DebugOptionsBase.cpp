/*
 * Raises both change streams for one property name, building each payload only when that stream
 * has observers.
 */
#include "core/reporting/DebugOptionsBase.h"

namespace Orchardy::Scripts::Core {

void DebugOptionsBase::OnPropertyChanged(std::string_view propertyName) {
    if (propertyChanged_.HasObservers()) propertyChanged_.OnNext(std::string(propertyName));
    if (propertyChangedArgs_.HasObservers()) propertyChangedArgs_.OnNext(PropertyChangedEventArgs{std::string(propertyName)});
}

} // namespace Orchardy::Scripts::Core
