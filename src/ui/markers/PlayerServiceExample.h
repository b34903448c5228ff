/*
 * Keeps a score as a plain saved int and mirrors it to observers through a cell and a stream.
 * Loading, reloading and AddScore all end in Publish, which brings both up to date.
 */
#pragma once
#include "core/save/IAutoPersistent.h"
#include "core/save/PersistentRegistry.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Orchardy::Scripts::Core {

// The sample saved service: a score kept under "PlayerServiceExample/_score".
class PlayerServiceExample : public IAutoPersistent {
public:
    static void RegisterPersistence(PersistentRegistry& registry) {
        registry.Auto<PlayerServiceExample>("PlayerServiceExample").Field("_score", &PlayerServiceExample::_score);
    }

    void OnLoaded(int) override { Publish(); }
    void OnReloaded(ESaveLoadReason) override { Publish(); }
    void AddScore() {
        ++_score;
        Publish();
    }

    const rx::IReadOnlyReactiveProperty<int>& ScoreCell() const { return _scoreCell; }
    rx::Observable<int> ScoreStream() const { return _scoreStream.AsObservable(); }

    // Writing this directly leaves the cell and stream behind until the next Publish.
    int _score = 0;

private:
    // The cell is set first, so a stream subscriber that reads it sees the new score.
    void Publish() {
        _scoreCell.SetValue(_score);
        _scoreStream.OnNext(_score);
    }

    rx::ReactiveProperty<int> _scoreCell{0};
    rx::Subject<int> _scoreStream;
};

} // namespace Orchardy::Scripts::Core
