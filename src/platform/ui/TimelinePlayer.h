#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CallbackList.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace platform::ui {

// A fixed animation of the nodes below its own on one clock, with named
// markers that call back into the program when the playhead reaches them. A
// marker's listeners run with the playhead standing on the marker, so a
// listener that pauses stops the timeline exactly there; the rest of that
// frame's time is not played.
//
// Template settings: "duration" (seconds), "playOnAwake" (default true),
// "tracks": [{"kind": "active" | "fade" | "move" | "scale", "target": path
// below the node, "start", "end" (seconds), "from", "to"}], "markers":
// [{"time", "name"}]. An "active" track shows its target from start until end
// (no end: to the close) and hides it otherwise; "fade" eases a CanvasGroup's
// alpha (numbers), "move" a RectTransform's anchored position ([x, y]),
// "scale" the node's scale (a number or [x, y]), linearly between start and
// end, holding the end values before and after.
class TimelinePlayer : public scene::Component {
public:
    enum class TrackKind { Active, Fade, Move, Scale };
    struct Track {
        TrackKind kind = TrackKind::Active;
        std::string target;
        float start = 0;
        float end = -1;  // below start: open-ended (active tracks only)
        Vector2 from, to;
        scene::Ref<scene::Node> node;
    };
    struct Marker {
        float time = 0;
        std::string name;
    };

    TimelinePlayer() = default;
    explicit TimelinePlayer(scene::ComponentSettings& settings);

    // From where it stands; from the start again once it reached the end.
    void Play();
    void Pause();
    bool playing() const { return playing_; }
    float time() const { return time_; }
    float duration() const { return duration_; }
    // Jumps without calling markers; those after `seconds` fire when reached.
    void SetTime(float seconds);
    // Plays `seconds` of the timeline as the frame loop does each frame.
    void Advance(float seconds);

    // The marker's name, each time the playhead reaches one.
    CallbackList<const std::string&>& onMarker() { return onMarker_; }

    void AddTrack(Track track);
    void AddMarker(Marker marker);
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Marker>& markers() const { return markers_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Evaluate();
    void Apply(Track& track) const;
    void SortMarkers();

    float duration_ = 0;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool resolved_ = false;
    float time_ = 0;
    // The first marker not fired yet.
    size_t nextMarker_ = 0;
    std::vector<Track> tracks_;
    std::vector<Marker> markers_;
    CallbackList<const std::string&> onMarker_;
};

} // namespace platform::ui
