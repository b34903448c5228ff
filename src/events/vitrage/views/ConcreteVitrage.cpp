/*
 * Draws a picture out of one mesh per piece and animates it. The constructor only reads settings;
 * Awake resolves them to components and maps each piece's texture area, and Setup picks the
 * material, shows the used pieces and builds the holder for flights. The pieces share one
 * material, so a single write changes the whole glass. PlayNewShardAnimation borrows a piece from
 * the picture and gives it back, also when it is interrupted. Setup has to come before both
 * animations: without the holder a flight is skipped, and without a material no light is drawn.
 */
#include "events/vitrage/views/ConcreteVitrage.h"

#include "events/hat_trick/views/HatTrickTemplatePaths.h"
#include "events/vitrage/IVitrageSpecialEvent.h"
#include "events/vitrage/views/VitragePieceImpactVfx.h"

#include "ui/layout/RectTransformUtils.h"

#include "platform/core/Log.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Sprite.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/MeshRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/view/SortingGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Events::Vitrage {

namespace tw = platform::tween;
using platform::Vector3;
using platform::render::MaterialProperty;

namespace {

constexpr float kPropagationHidden = -10;
constexpr float kPropagationScale = 1.2f;

// The tolerance grows with the larger value but never drops below 1e-6, so alphas near 0 can still
// compare equal. For 0.5 and 0.5000005 the difference of about 5e-7 is within it.
bool ApproximatelyEqual(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }

// Returns one box per array entry, in order. A malformed entry is reported but still takes its
// place as the full box 0, 0, 1, 1; leaving it out would shift later boxes onto the wrong pieces.
// A missing or non-array setting gives an empty list, which MapPieceUvs takes as nothing to map.
std::vector<std::array<float, 4>> ReadPieceUvs(platform::scene::ComponentSettings& settings) {
    std::vector<std::array<float, 4>> uvs;
    const nlohmann::json* raw = settings.GetRaw("pieceUv");
    if (!raw || !raw->is_array()) return uvs;
    for (const auto& entry : *raw) {
        std::array<float, 4> box{0, 0, 1, 1};
        if (entry.is_array() && entry.size() == 4 && std::all_of(entry.begin(), entry.end(), [](const auto& v) { return v.is_number(); }))
            for (size_t i = 0; i < 4; ++i) box[i] = entry[i].get<float>();
        else
            settings.AddProblem("pieceUv", "expected [u0, v0, u1, v1] per piece");
        uvs.push_back(box);
    }
    return uvs;
}

} // namespace

ConcreteVitrage::ConcreteVitrage(platform::scene::ComponentSettings& settings)
    : _piecePaths(HatTrick::TemplatePaths(settings, "pieces")), _iconNames(HatTrick::TemplatePaths(settings, "icons")),
      _backgroundPath(settings.GetString("background", "")),
      _impactVfxPath(settings.GetString("impactVfx", "")),
      _activePieceSortingLayer(settings.GetString("activePieceSortingLayer", "")),
      _glassSprite(settings.GetString("glass", "")), _backingSprite(settings.GetString("backing", "")),
      _pieceUvs(ReadPieceUvs(settings)),
      _activePieceSortingOrder(settings.GetInt("activePieceSortingOrder", 0)), _meshSizeKey(MaterialProperty::Id("_MeshSize")),
      _propagationKey(MaterialProperty::Id("_Propagation")), _epicenterPosKey(MaterialProperty::Id("_EpicenterPos")),
      _alpha(MaterialProperty::Id("_Alpha")) {}

// MapPieceUvs comes last because it needs the pieces already found. A path without a renderer
// still adds an entry, so an index means the same piece in _piecePaths, _pieces and _pieceUvs;
// that is why users of _pieces test for null.
void ConcreteVitrage::Awake() {
    InnerView::Awake();
    _pieces.clear();
    for (const auto& path : _piecePaths) _pieces.emplace_back(platform::scene::FindComponentAt<platform::view::MeshRenderer>(node(), path));
    _background = platform::scene::FindComponentAt<platform::view::MeshRenderer>(node(), _backgroundPath);
    _impactVfx = platform::scene::FindComponentAt<VitragePieceImpactVfx>(node(), _impactVfxPath);
    if (_background) _shareBgMaterial = _background->sharedMaterialInstance();
    MapPieceUvs();
}

void ConcreteVitrage::MapPieceUvs() {
    if (_pieceUvs.empty()) return;
    if (_pieceUvs.size() != _pieces.size())
        platform::Log::Warning("Vitrage: {} has {} piece uv boxes for {} pieces", node().name(), _pieceUvs.size(), _pieces.size());
    for (size_t i = 0; i < _pieces.size() && i < _pieceUvs.size(); ++i) {
        platform::view::MeshRenderer* piece = _pieces[i].get();
        if (!piece || !piece->mesh()) continue;
        const auto& [u0, v0, u1, v1] = _pieceUvs[i];
        // The grid's own uvs run 0..1 over the piece; they are mapped once, before anything moves.
        std::vector<platform::Vector2> uv = piece->mesh()->uv();
        for (auto& point : uv) point = {u0 + point.x * (u1 - u0), v0 + point.y * (v1 - v0)};
        piece->mesh()->SetUv(std::move(uv));
    }
}

// Runs after Setup has chosen _sharedMaterial, as the glass texture is written into that one
// material. The lookup yields null for an empty name or when there is no sprite set to search.
void ConcreteVitrage::ApplyArt() {
    static const uint16_t mainTex = MaterialProperty::Id("_MainTex");
    const auto* ui = platform::ui::UiSystem::Of(node());
    const auto* sprites = ui ? ui->sprites() : nullptr;
    auto find = [sprites](const std::string& name) -> const platform::render::Sprite* {
        return sprites && !name.empty() ? sprites->FindSprite(name) : nullptr;
    };
    // Without its sheet the glass keeps its flat colour and the backdrop its tint.
    if (const auto* glass = find(_glassSprite); glass && glass->IsValid() && _sharedMaterial)
        _sharedMaterial->SetTexture(mainTex, glass->texture, glass->Uv());
    else if (!_glassSprite.empty())
        platform::Log::Warning("Vitrage: the glass {} is not loaded", _glassSprite);
    if (const auto* backing = find(_backingSprite); backing && backing->IsValid() && _shareBgMaterial)
        _shareBgMaterial->SetTexture(mainTex, backing->texture, backing->Uv());
}

void ConcreteVitrage::OnDestroy() {
    // The holder sits beside the picture, not under it: it goes with the picture.
    if (platform::scene::Node* wrapper = _tempPieceWrapper.get()) platform::scene::Object::Destroy(wrapper);
    InnerView::OnDestroy();
}

platform::view::MeshRenderer* ConcreteVitrage::pieceAt(int index) const {
    return index >= 0 && index < pieceCount() ? _pieces[static_cast<size_t>(index)].get() : nullptr;
}

bool ConcreteVitrage::IsPieceShown(int index) const {
    platform::view::MeshRenderer* piece = pieceAt(index);
    return piece && piece->node().activeSelf();
}

// Can be repeated: visibility, sorting, light and fade are set afresh, while an existing holder is
// kept. The bounds of all found pieces are gathered first, used or not, because the light's extent
// covers the whole picture.
void ConcreteVitrage::Setup(const VitrageViewData& data) {
    InnerView::Setup(data);
    bool first = true;
    platform::Bounds enclosing;
    for (int i = 0; i < pieceCount(); ++i) {
        platform::view::MeshRenderer* piece = pieceAt(i);
        if (!piece) continue;
        piece->node().setLayer(node().layer());
        if (first) enclosing = piece->bounds();
        else enclosing.Encapsulate(piece->bounds());
        first = false;
    }
    ShowUsedPieces();
    // Inside a window the glass is drawn by the window's canvas, so it takes the canvas's place in the sorting.
    if (auto* canvas = node().GetComponentInParent<platform::ui::Canvas>(true)) {
        _restingSortingLayer = canvas->effectiveSortingLayer();
        _restingSortingOrder = canvas->effectiveSortingOrder();
        for (auto& piece : _pieces)
            if (piece) {
                piece->setSortingLayer(_restingSortingLayer);
                piece->setSortingOrder(_restingSortingOrder);
            }
        if (_background) {
            _background->setSortingLayer(_restingSortingLayer);
            _background->setSortingOrder(_restingSortingOrder);
        }
    }
    _vitrageContainer = node().parent();
    if (platform::view::MeshRenderer* piece0 = pieceAt(0)) {
        _sharedMaterial = piece0->sharedMaterialInstance();
        if (!_sharedMaterial) _sharedMaterial = platform::render::MaterialInstance::Create("Effects/SpreadHighlight", "VitragePieces");
        // One material for the glass: one write moves the completion's light and the fade over every piece.
        for (auto& piece : _pieces)
            if (piece) piece->setSharedMaterialInstance(_sharedMaterial);
    }
    if (_sharedMaterial) {
        platform::view::MeshRenderer* last = pieceAt(pieceCount() - 1);
        const Vector3 epicenter = last ? last->bounds().center : Vector3{};
        const Vector3 size = enclosing.size();
        _sharedMaterial->SetVector(_epicenterPosKey, {epicenter.x, epicenter.y, epicenter.z, 0});
        _sharedMaterial->SetVector(_meshSizeKey, {size.x, size.y, size.z, 0});
        _sharedMaterial->SetFloat(_propagationKey, kPropagationHidden);
    }
    ApplyArt();
    // Negative means not yet written: it makes the next Update copy the alpha even if the group's
    // value has not changed.
    _lastAppliedAlphaValue = -1;
    if (!_tempPieceWrapper) {
        // Prefers the parent of the picture's container, then the container, then the picture
        // itself, so there is a node to attach to even at the top of the tree.
        platform::scene::Node* holderParent = _vitrageContainer ? _vitrageContainer->parent() : nullptr;
        if (!holderParent) holderParent = _vitrageContainer ? _vitrageContainer.get() : &node();
        platform::scene::Node* wrapper = holderParent->CreateChild("TempPieceWrapper");
        wrapper->setLayer(node().layer());
        wrapper->AddComponent<platform::ui::RectTransform>();
        auto* group = wrapper->AddComponent<platform::view::SortingGroup>();
        if (auto layer = platform::render::SortingLayers::ValueOf(_activePieceSortingLayer)) group->setSortingLayer(*layer);
        group->setSortingOrder(_activePieceSortingOrder);
        _tempPieceWrapper = wrapper;
        _tempPieceSortingGroup = group;
    }
}

// Makes the scene match the saved list: with used pieces 0 and 3, those two are shown and the
// others hidden. Without data or service the list is empty and all are hidden. The scale goes back
// to one whether a piece is shown or not.
void ConcreteVitrage::ShowUsedPieces() {
    static const std::vector<int32_t> none;
    const std::vector<int32_t>& used = _data && _data->service ? _data->service->usedPieces() : none;
    for (int i = 0; i < pieceCount(); ++i)
        if (platform::view::MeshRenderer* piece = pieceAt(i)) {
            piece->node().SetActive(std::find(used.begin(), used.end(), i) != used.end());
            piece->node().setLocalScale(Vector3::One());
        }
}

void ConcreteVitrage::Update() {
    platform::ui::CanvasGroup* group = _data ? _data->windowCanvasGroup.get() : nullptr;
    if (!group || !_sharedMaterial) return;
    const float alpha = group->alpha;
    if (_lastAppliedAlphaValue >= 0 && ApproximatelyEqual(alpha, _lastAppliedAlphaValue)) return;
    _sharedMaterial->SetFloat(_alpha, alpha);
    if (_shareBgMaterial) _shareBgMaterial->SetFloat(_alpha, alpha);
    _lastAppliedAlphaValue = alpha;
    ++_alphaWrites;
}

const platform::render::Sprite* ConcreteVitrage::GetIconAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_iconNames.size())) {
        platform::Log::Error("Icon index {0} is out of range.", index);
        return nullptr;
    }
    const std::string& name = _iconNames[static_cast<size_t>(index)];
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node());
    const platform::render::Sprite* sprite = ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
    if (!sprite) platform::Log::Warning("[Vitrage] {} finds no icon \"{}\" for piece {}", node().path(), name, index);
    return sprite;
}

// Maps progress 0..1 to 0..1.2 in the material: 0.5 becomes 0.6, and anything above 1 stays at
// 1.2. The hidden value of -10 cannot be reached through here, so Setup writes it directly.
void ConcreteVitrage::ApplyPropagation(float value) {
    if (_sharedMaterial) _sharedMaterial->SetFloat(_propagationKey, kPropagationScale * std::clamp(value, 0.0f, 1.0f));
}

// The time is made up of 1.0 s flying in, 0.5 s at rest, 0.2 s dropping and 1.0 s after landing.
// The tweens move the holder, not the piece, which is only its child for the flight.
task::Task<void> ConcreteVitrage::PlayNewShardAnimation(int pieceIndex, platform::ui::RectTransform* animRoot) {
    platform::view::MeshRenderer* piece = pieceAt(pieceIndex);
    platform::scene::Node* holder = _tempPieceWrapper.get();
    if (!piece || !holder) {
        // A piece drawn before a restart may be gone from the save; the mission still completes.
        platform::Log::Warning("[Vitrage] piece {} is not in the picture: its flight is skipped", pieceIndex);
        co_return;
    }
    if (_impactVfx) _impactVfx->Setup(VitragePieceImpactVfxData{piece});
    platform::scene::Node* pieceNode = &piece->node();
    pieceNode->SetActive(true);
    const Vector3 slot = piece->bounds().center;
    holder->SetAsLastSibling();
    holder->setLocalScale(Vector3::One());
    // Centring the holder on the slot at scale one before it takes the piece means that bringing
    // it back to that point and scale returns the piece to its place. Taking the piece first would
    // build an offset into it.
    holder->setPosition(slot);
    pieceNode->SetParent(holder, true);
    // The holder's group sorts the piece in the world; under a canvas the piece carries the order itself.
    if (piece->drawnByCanvas()) piece->setSortingOrder(_restingSortingOrder + _activePieceSortingOrder);

    const Vector3 target = node().position();
    // Without animRoot the start stays the target, so the piece only grows in place. With it, the
    // piece starts at the rectangle's centre but at the target's depth, so the flight does not
    // move in z.
    Vector3 start = target;
    if (animRoot) {
        const platform::Rect rect = Core::RectTransformUtils::GetWorldRect(*animRoot);
        start = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, target.z};
    }
    // The sequence runs while this coroutine is suspended, and the nodes may be destroyed
    // meanwhile; these references can be tested before use, which raw pointers cannot.
    platform::scene::Ref<platform::scene::Node> self(&node());
    platform::scene::Ref<platform::scene::Node> landing(pieceNode);
    platform::scene::Ref<VitragePieceImpactVfx> vfx = _impactVfx;
    platform::scene::Ref<platform::view::MeshRenderer> glass(piece);
    auto sequence = tw::Sequence::Create();
    sequence.Append(tw::DOMove(holder, target, 1.0f).From(start).SetEase(tw::Ease::OutQuad));
    sequence.Join(tw::DOScale(holder, 1.5f, 1.0f).From(Vector3::Zero()).SetEase(tw::Ease::OutBack, 1.5f));
    sequence.AppendInterval(0.5f);
    sequence.Append(tw::DOMove(holder, slot, 0.2f).SetEase(tw::Ease::InQuad));
    sequence.Join(tw::DOScale(holder, 1.0f, 0.2f).SetEase(tw::Ease::OutQuad));
    // Runs at 1.7 s. It checks self before touching any member, since this is captured as a raw
    // pointer. With a canvas at order 10 and an active order of 5, a piece drawn by the canvas
    // falls back from 15 to 10 here.
    sequence.AppendCallback([this, self, landing, vfx, glass] {
        if (!self || !landing) return;
        if (glass) glass->setSortingOrder(_restingSortingOrder);
        PlaySound("VitragePieceClip");
        if (VitragePieceImpactVfx* effect = vfx.get()) effect->PlayImpactVfx();
        landing->SetParent(self.get(), true);
    });
    sequence.AppendInterval(1.0f);
    sequence.SetLink(&node());
    sequence.SetOwner(this);
    // An interrupted flight arrives as an exception from the await. After a landing the parent is
    // already the picture, so the catch does not move the piece again; it rethrows so that the
    // caller learns the flight did not finish.
    try {
        co_await tw::AsTask(sequence, destroyCancellationToken());
    } catch (...) {
        // A picture torn down mid-flight takes its piece back, so nothing is left on the holder.
        if (self && landing && landing->parent() != self.get()) landing->SetParent(self.get(), true);
        if (glass) glass->setSortingOrder(_restingSortingOrder);
        throw;
    }
}

task::Task<void> ConcreteVitrage::PlayVitrageCompleteAnimation() {
    PlaySound("VitrageFullClip");
    auto sequence = tw::Sequence::Create();
    ApplyPropagation(0);
    sequence.Append(tw::To<float>(this, [] { return 0.0f; }, [this](float value) { ApplyPropagation(value); }, 1.0f, 2.0f)
                        .From(0.0f)
                        .SetEase(tw::Ease::OutQuad));
    // The clamp turns 10 into 1, so the material is left at 1.2, the end value of the tween.
    sequence.AppendCallback([this] { ApplyPropagation(10); });
    sequence.SetLink(&node());
    sequence.SetOwner(this);
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

} // namespace Orchardy::Scripts::Events::Vitrage
