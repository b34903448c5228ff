#include "events/vitrage/views/ConcreteVitrage.h"

#include "events/hat_trick/views/HatTrickTemplatePaths.h"
#include "events/vitrage/IVitrageSpecialEvent.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::Vitrage {

namespace tw = platform::tween;

ConcreteVitrage::ConcreteVitrage(platform::scene::ComponentSettings& settings)
    : _piecePaths(HatTrick::TemplatePaths(settings, "pieces")) {}

void ConcreteVitrage::Awake() {
    ViewBehaviour::Awake();
    _pieces.clear();
    for (const auto& path : _piecePaths) _pieces.emplace_back(platform::scene::FindComponentAt<platform::ui::Image>(node(), path));
}

platform::ui::Image* ConcreteVitrage::pieceAt(int index) const {
    return index >= 0 && index < pieceCount() ? _pieces[static_cast<size_t>(index)].get() : nullptr;
}

bool ConcreteVitrage::IsPieceShown(int index) const {
    platform::ui::Image* piece = pieceAt(index);
    return piece && piece->node().activeSelf();
}

void ConcreteVitrage::Setup(const IVitrageSpecialEvent& service) {
    const std::vector<int32_t>& used = service.usedPieces();
    for (int i = 0; i < pieceCount(); ++i)
        if (platform::ui::Image* piece = pieceAt(i)) {
            piece->node().SetActive(std::find(used.begin(), used.end(), i) != used.end());
            piece->node().setLocalScale(platform::Vector3::One());
        }
}

bool ConcreteVitrage::GetIconAt(int index, platform::Color& color) const {
    platform::ui::Image* piece = pieceAt(index);
    if (!piece) {
        platform::Log::Warning("Icon index {0} is out of range.", index);
        return false;
    }
    color = piece->color();
    return true;
}

task::Task<void> ConcreteVitrage::PlayNewShardAnimation(int index) {
    platform::ui::Image* piece = pieceAt(index);
    if (!piece) {
        // A piece drawn before a restart may be gone from the save; the mission still completes.
        platform::Log::Warning("[Vitrage] piece {} is not in the picture: its flight is skipped", index);
        co_return;
    }
    platform::scene::Node* pieceNode = &piece->node();
    pieceNode->SetActive(true);
    pieceNode->setLocalScale(platform::Vector3::Zero());
    auto sequence = tw::Sequence::Create();
    sequence.Append(tw::DOScale(pieceNode, 1.2f, 0.5f).SetEase(tw::Ease::OutBack));
    sequence.Append(tw::DOScale(pieceNode, 1.0f, 0.2f).SetEase(tw::Ease::InOutSine));
    sequence.AppendInterval(0.3f);
    sequence.SetLink(&node());
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

task::Task<void> ConcreteVitrage::PlayVitrageCompleteAnimation() {
    platform::scene::Node* root = &node();
    auto sequence = tw::Sequence::Create();
    sequence.Append(tw::DOScale(root, 1.08f, 0.3f).SetEase(tw::Ease::OutQuad));
    sequence.Append(tw::DOScale(root, 1.0f, 0.4f).SetEase(tw::Ease::OutBack));
    sequence.SetLink(root);
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

} // namespace Orchardy::Scripts::Events::Vitrage
