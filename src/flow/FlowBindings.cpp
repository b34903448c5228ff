#include "flow/FlowBindings.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "flow/calendar/CalendarService.h"
#include "flow/calendar/ICalendarFeature.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"

#include <memory>

namespace Orchardy::Scripts::Flow {

using namespace Core;

// The presentation queue ticks on the loop from its initialise hook.
void BindGameEventsOrchestrator(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    c.BindInterfacesAndSelfTo<Flow::Events::GameEventsOrchestrator>().AsSingle().NonLazy().FromMethod(
        [loop](di::Resolver&) { return std::make_shared<Flow::Events::GameEventsOrchestrator>(loop); });
}

// The calendar takes every scheduled feature the container holds; with none
// bound yet it still reads the schedule and keeps its timer.
void BindCalendarService(di::Container& c, const InstallContext& context) {
    platform::FrameLoop* loop = context.Loop();
    c.BindInterfacesAndSelfTo<Flow::Calendar::CalendarService>().AsSingle().NonLazy().FromMethod([loop](di::Resolver& r) {
        return std::make_shared<Flow::Calendar::CalendarService>(r.Resolve<IRemoteConfigService>(),
                                                                 r.ResolveAll<Flow::Calendar::ICalendarFeature>(), loop);
    });
}

} // namespace Orchardy::Scripts::Flow
