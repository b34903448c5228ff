/*
 * Creates player nodes on demand, each with an audio source and the AudioPlayer that drives it.
 */
#include "core/audio/AudioPlayerFactory.h"

#include "core/audio/AudioPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Orchardy::Scripts::Core::Audio {

AudioPlayer* AudioPlayerFactory::Create(const std::string& nameBase) {
    // The parent node is made by the first call and shared by later ones.
    if (!_audioGoParent) _audioGoParent = _scenes.persistentScene().CreateNode("Audio");
    platform::scene::Node* node = _audioGoParent->CreateChild(nameBase + " " + std::to_string(_PlayersCount));
    // Counts across all name bases, so numbers do not restart per base.
    ++_PlayersCount;
    auto* source = node->AddComponent<platform::audio::AudioSource>(_audio);
    return node->AddComponent<AudioPlayer>(source);
}

} // namespace Orchardy::Scripts::Core::Audio
