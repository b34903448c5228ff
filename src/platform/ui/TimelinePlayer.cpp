/*
 * Turns template tracks and markers into a playhead that poses other nodes. Awake binds each track
 * to its node and applies the pose at time zero; Update then feeds frame time to Advance, which
 * steps from marker to marker. Each pose is computed from the playhead alone, never from the
 * previous pose, so jumping and playing to the same time agree. Markers must stay sorted by time,
 * because the index of the next one to fire only walks forward between jumps.
 */
#include "platform/ui/TimelinePlayer.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::ui {

namespace {

bool KindFromName(const std::string& name, TimelinePlayer::TrackKind& kind) {
    using Kind = TimelinePlayer::TrackKind;
    if (name == "active") kind = Kind::Active;
    else if (name == "fade") kind = Kind::Fade;
    else if (name == "move") kind = Kind::Move;
    else if (name == "scale") kind = Kind::Scale;
    else return false;
    return true;
}

// A number stands for both axes, so a fade or a uniform scale reads plainly.
Vector2 ReadValue(const nlohmann::json& track, const char* key, Vector2 fallback) {
    const auto it = track.find(key);
    if (it == track.end()) return fallback;
    if (it->is_number()) return {it->get<float>(), it->get<float>()};
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return fallback;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

TimelinePlayer::TimelinePlayer(scene::ComponentSettings& settings)
    : duration_(settings.GetFloat("duration", 0)), playOnAwake_(settings.GetBool("playOnAwake", true)) {
    if (duration_ < 0) settings.AddProblem("duration", "must not be negative");
    if (const nlohmann::json* tracks = settings.GetRaw("tracks")) {
        if (!tracks->is_array()) settings.AddProblem("tracks", "must be an array");
        else
            for (const nlohmann::json& entry : *tracks) {
                Track track;
                // The object test comes first because reading a value by key from JSON that is not
                // an object throws.
                if (!entry.is_object() || !KindFromName(entry.value("kind", std::string()), track.kind) ||
                    !entry.contains("target")) {
                    settings.AddProblem("tracks", "each track needs a known \"kind\" and a \"target\"");
                    continue;
                }
                track.target = entry.value("target", std::string());
                track.start = entry.value("start", 0.0f);
                // Without an end, an active track starting at 0 or later gets -1, which reads as
                // open-ended. The other kinds get their own start, a span of zero, so they switch
                // to "to" at once.
                track.end = entry.value("end", track.kind == TrackKind::Active ? -1.0f : track.start);
                const Vector2 one{1, 1};
                track.from = ReadValue(entry, "from", track.kind == TrackKind::Move ? Vector2{} : one);
                track.to = ReadValue(entry, "to", track.from);
                tracks_.push_back(std::move(track));
            }
    }
    if (const nlohmann::json* markers = settings.GetRaw("markers")) {
        if (!markers->is_array()) settings.AddProblem("markers", "must be an array");
        else
            for (const nlohmann::json& entry : *markers) {
                // The key is tested before it is read, since indexing a const JSON object by a
                // missing key is undefined.
                if (!entry.is_object() || !entry.contains("time") || !entry["time"].is_number()) {
                    settings.AddProblem("markers", "each marker needs a \"time\"");
                    continue;
                }
                markers_.push_back({entry["time"].get<float>(), entry.value("name", std::string())});
            }
    }
    SortMarkers();
}

void TimelinePlayer::AddTrack(Track track) {
    // Before Awake the target stays unbound and Awake looks it up with the rest; afterwards no
    // later pass would, so it is bound here.
    if (resolved_) track.node = track.target.empty() ? &node() : node().Find(track.target);
    tracks_.push_back(std::move(track));
}

void TimelinePlayer::AddMarker(Marker marker) {
    markers_.push_back(std::move(marker));
    SortMarkers();
    nextMarker_ = 0;
    while (nextMarker_ < markers_.size() && markers_[nextMarker_].time < time_) ++nextMarker_;
}

void TimelinePlayer::SortMarkers() {
    // Stable, so markers sharing a time fire in the order they were added.
    std::stable_sort(markers_.begin(), markers_.end(), [](const Marker& a, const Marker& b) { return a.time < b.time; });
}

void TimelinePlayer::Awake() {
    for (Track& track : tracks_) {
        track.node = track.target.empty() ? &node() : node().Find(track.target);
        if (!track.node) Log::Warning("[TimelinePlayer] {}: no node \"{}\" to animate", node().path(), track.target);
    }
    resolved_ = true;
    // Applied even when playOnAwake is off, so the targets already show the opening pose while the
    // timeline waits.
    Evaluate();
    if (playOnAwake_) Play();
}

void TimelinePlayer::Update() {
    if (!playing_) return;
    Advance(static_cast<float>(node().scene()->manager().frameLoop().deltaTime()));
}

void TimelinePlayer::Play() {
    // A zero-length timeline is not rewound, so playing it again does not repeat markers it has
    // fired.
    if (time_ >= duration_ && duration_ > 0) SetTime(0);
    playing_ = true;
}

void TimelinePlayer::Pause() { playing_ = false; }

void TimelinePlayer::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, duration_);
    // Only markers strictly before the new time are passed over; one exactly at it fires on the
    // next Advance.
    nextMarker_ = 0;
    while (nextMarker_ < markers_.size() && markers_[nextMarker_].time < time_) ++nextMarker_;
    Evaluate();
}

void TimelinePlayer::Advance(float seconds) {
    if (!playing_ || seconds < 0) return;
    // Capped at the duration: a marker exactly at the end still fires, one beyond it never does.
    const float target = std::min(time_ + seconds, duration_);
    while (nextMarker_ < markers_.size() && markers_[nextMarker_].time <= target) {
        // Copied, because a listener may add a marker, which can reorder or reallocate the vector.
        const Marker marker = markers_[nextMarker_++];
        time_ = std::max(time_, marker.time);
        Evaluate();
        onMarker_.Invoke(marker.name);
        // With the playhead at 1, a step of 0.5 and a marker at 1.2, a pausing listener leaves the
        // time at 1.2 instead of 1.5.
        if (!playing_) return;
    }
    time_ = target;
    Evaluate();
    if (time_ >= duration_) playing_ = false;
}

void TimelinePlayer::Evaluate() {
    // Tracks apply in list order and hold their values outside their span, so of two tracks moving
    // the same node the later one decides at all times.
    for (Track& track : tracks_) Apply(track);
}

void TimelinePlayer::Apply(Track& track) const {
    scene::Node* target = track.node.get();
    if (!target) return;
    if (track.kind == TrackKind::Active) {
        // Start 2 and end 5 show the target from 2 up to but not including 5; start 2 and end -1
        // show it from 2 onwards.
        const bool open = track.end < track.start;
        target->SetActive(time_ >= track.start && (open || time_ < track.end));
        return;
    }
    const float span = track.end - track.start;
    // An empty span becomes a step at start, which also avoids dividing by zero. Otherwise start
    // 1, end 3 and time 1.5 give t = 0.25, so a move from 10 to 30 stands at 15.
    const float t = span <= 0 ? (time_ >= track.start ? 1.0f : 0.0f) : std::clamp((time_ - track.start) / span, 0.0f, 1.0f);
    const Vector2 value{Lerp(track.from.x, track.to.x, t), Lerp(track.from.y, track.to.y, t)};
    switch (track.kind) {
    case TrackKind::Fade:
        if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = value.x;
        break;
    case TrackKind::Move:
        if (auto* rect = target->GetComponent<RectTransform>()) rect->setAnchoredPosition(value);
        break;
    case TrackKind::Scale: {
        const Vector3 scale = target->localScale();
        target->setLocalScale({value.x, value.y, scale.z});
        break;
    }
    case TrackKind::Active:
        break;
    }
}

} // namespace platform::ui
