#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTypes.h"

#include <string>
#include <vector>

namespace tweentest {

inline constexpr double kFrame = 1.0 / 60.0;

// A stepped loop, a scene for node tweens and the tween manager, in the
// order the game builds them.
struct TweenFixture {
    std::vector<std::string> journal;
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    platform::tween::TweenManager tweens{&loop};

    void Frames(int n) { loop.Step(n, kFrame); }
    platform::tween::Callback Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

} // namespace tweentest
