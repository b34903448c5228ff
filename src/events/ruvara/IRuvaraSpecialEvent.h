#pragma once

namespace Orchardy::Scripts::Events::Ruvara {

// The Ruvara event as the story starts it. Absent until the event lands: a
// chapter that asks for it then goes on without it.
class IRuvaraSpecialEvent {
public:
    virtual ~IRuvaraSpecialEvent() = default;
    virtual void Activate() = 0;
};

} // namespace Orchardy::Scripts::Events::Ruvara
