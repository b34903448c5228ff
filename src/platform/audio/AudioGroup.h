#pragma once

namespace platform::audio {

// Which volume slider a sound follows besides the master one.
enum class AudioGroup { Sfx, Music };

} // namespace platform::audio
