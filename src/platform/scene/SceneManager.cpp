/*
 * Owns the loaded scenes and drives them from the frame loop. Load and unload requests are only
 * queued; `ProcessOperations` later takes the whole queue and runs it in order, with
 * `DestroyScene` as the shared way out for unloads, single loads and failed installs. `scenes_`
 * holds the ordinary scenes in creation order, and `active_` points at one of them or is null. The
 * persistent scene is kept apart, so loads and unloads pass it by. Searches walk the ordinary
 * scenes first, then the persistent one.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/FrameStages.h"
#include "platform/core/Log.h"
#include "platform/core/WorldContext.h"
#include "platform/scene/FindActive.h"
#include "platform/scene/LiveComponentTypes.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace platform::scene {

SceneManager::SceneManager(FrameLoop& frameLoop) : frameLoop_(frameLoop) {
    frameLoop_.world().Get<SceneManagersOfWorld>().Add(*this);
    holdHandle_ = frameLoop_.Add(stage::kHoldDestroyed.phase, [this] { runner_.HoldUntilEndOfFrame(); },
                                 stage::kHoldDestroyed.order);
    earlyHandle_ = frameLoop_.Add(stage::kSceneLoad.phase, [this] { ProcessOperations(); }, stage::kSceneLoad.order);
    updateHandle_ = frameLoop_.Add(stage::kUpdate.phase, [this] { runner_.RunUpdate(); }, stage::kUpdate.order);
    lateHandle_ = frameLoop_.Add(stage::kLateUpdate.phase, [this] { runner_.RunLateUpdate(); }, stage::kLateUpdate.order);
    endHandle_ = frameLoop_.Add(stage::kDeferredDestroy.phase, [this] { runner_.RunEndOfFrame(); }, stage::kDeferredDestroy.order);
}

SceneManager::~SceneManager() {
    frameLoop_.world().Get<SceneManagersOfWorld>().Remove(*this);
    holdHandle_.Reset();
    earlyHandle_.Reset();
    updateHandle_.Reset();
    lateHandle_.Reset();
    endHandle_.Reset();
    // Hooks still run while scenes go, so every scene must exist until all
    // of them have been emptied.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) (*it)->DestroyAllNodes();
    if (persistent_) persistent_->DestroyAllNodes();
    scenes_.clear();
    persistent_.reset();
}

void SceneManager::Register(std::string name, SceneInstaller installer) {
    if (installers_.count(name)) Log::Warning("[Scene] Installer for scene '{}' replaced", name);
    installers_[std::move(name)] = std::move(installer);
}

bool SceneManager::IsRegistered(std::string_view name) const { return installers_.find(name) != installers_.end(); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>(SceneLoadOperation::Kind::Load, std::move(name), mode);
    if (!IsRegistered(op->sceneName())) {
        Log::Error("[Scene] LoadScene: no scene named '{}' is registered", op->sceneName());
        // Completed without being queued, so the caller gets an operation that is already done,
        // and handlers added to it run at once.
        op->Complete(nullptr, "no scene named '" + op->sceneName() + "' is registered");
        return op;
    }
    pending_.push_back(op);
    return op;
}

// The name is not checked yet, because a load queued just before may still bring the scene in:
// with B registered, `LoadScene("B")` then `UnloadScene("B")` in one frame finds B, as both run in
// order. The mode is a filler that `RunUnload` never reads.
std::shared_ptr<SceneLoadOperation> SceneManager::UnloadScene(std::string name) {
    auto op = std::make_shared<SceneLoadOperation>(SceneLoadOperation::Kind::Unload, std::move(name),
                                                   LoadSceneMode::Additive);
    pending_.push_back(op);
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    auto scene = std::unique_ptr<Scene>(new Scene(*this, std::move(name)));
    Scene* raw = scene.get();
    raw->loaded_ = true;
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = raw;
    return *raw;
}

Scene* SceneManager::GetSceneAt(size_t index) const { return index < scenes_.size() ? scenes_[index].get() : nullptr; }

// Names need not be unique: the earliest match in `scenes_` wins, and the persistent scene is
// tried last.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->name() == name) return scene.get();
    if (persistent_ && persistent_->name() == name) return persistent_.get();
    return nullptr;
}

Scene& SceneManager::persistentScene() {
    if (!persistent_) {
        persistent_ = std::unique_ptr<Scene>(new Scene(*this, std::string(kPersistentSceneName)));
        persistent_->loaded_ = true;
    }
    return *persistent_;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node || node->destroyed()) return;
    if (node->parent()) {
        Log::Warning("[Scene] DontDestroyOnLoad only works for top-level nodes; '{}' has a parent", node->path());
        return;
    }
    MoveNodeToScene(*node, persistentScene());
}

void SceneManager::MoveNodeToScene(Node& node, Scene& scene) {
    if (node.parent()) {
        Log::Warning("[Scene] Only top-level nodes move between scenes; '{}' has a parent", node.path());
        return;
    }
    if (node.scene() == &scene) return;
    node.Reparent(&scene.root(), true);
}

void SceneManager::ProcessOperations() {
    if (pending_.empty()) return;
    // Loads asked for by the hooks of these ones wait for the next frame.
    auto ops = std::move(pending_);
    pending_.clear();
    for (auto& op : ops) {
        if (op->kind() == SceneLoadOperation::Kind::Load)
            RunLoad(*op);
        else
            RunUnload(*op);
    }
}

void SceneManager::RunLoad(SceneLoadOperation& op) {
    ComponentRunner::Scope scope(runner_);
    auto found = installers_.find(op.sceneName());
    if (found == installers_.end()) {
        op.Complete(nullptr, "no scene named '" + op.sceneName() + "' is registered");
        return;
    }
    // A copy, since hooks and the installer itself may call `Register` for this name and replace
    // the stored function while it runs.
    const SceneInstaller installer = found->second;
    std::vector<Scene*> toUnload;
    if (op.mode() == LoadSceneMode::Single)
        for (const auto& scene : scenes_) toUnload.push_back(scene.get());
    // The extra step is the build. A single load over three scenes reports 0, then 0.25, 0.5 and
    // 0.75 as they go, then 1; an additive load reports just 0 and 1.
    const float steps = static_cast<float>(toUnload.size() + 1);
    op.ReportProgress(0);
    for (size_t i = 0; i < toUnload.size(); ++i) {
        DestroyScene(toUnload[i]);
        op.ReportProgress(static_cast<float>(i + 1) / steps);
    }

    auto owned = std::unique_ptr<Scene>(new Scene(*this, op.sceneName()));
    Scene* scene = owned.get();
    // Listed before the installer runs, so lookups and searches made by the installer already
    // reach the scene, though `isLoaded` is still false.
    scenes_.push_back(std::move(owned));
    if (op.mode() == LoadSceneMode::Single || !active_) active_ = scene;
    try {
        installer(*scene);
    } catch (const std::exception& e) {
        Log::Error("[Scene] Installing scene '{}' failed: {}", op.sceneName(), e.what());
        // Clears away whatever the installer had built. The scenes a single load unloaded before
        // this are not brought back.
        DestroyScene(scene);
        op.Complete(nullptr, std::string("installer failed: ") + e.what());
        return;
    }
    scene->loaded_ = true;
    op.ReportProgress(1);
    // Listeners of `sceneLoaded_` run before the operation's completion handlers, so `isDone` is
    // still false for them.
    sceneLoaded_.Emit(*scene, op.mode());
    op.Complete(scene, {});
}

void SceneManager::RunUnload(SceneLoadOperation& op) {
    Scene* scene = nullptr;
    for (const auto& candidate : scenes_)
        if (candidate->name() == op.sceneName()) {
            scene = candidate.get();
            break;
        }
    if (!scene) {
        Log::Error("[Scene] UnloadScene: no loaded scene named '{}'", op.sceneName());
        op.Complete(nullptr, "no loaded scene named '" + op.sceneName() + "'");
        return;
    }
    ComponentRunner::Scope scope(runner_);
    op.ReportProgress(0);
    DestroyScene(scene);
    op.ReportProgress(1);
    op.Complete(nullptr, {});
}

void SceneManager::DestroyScene(Scene* scene) {
    scene->loaded_ = false;
    scene->DestroyAllNodes();
    // Looked up only now, since hooks run by `DestroyAllNodes` may have changed `scenes_`.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Copied because the scene is gone by the time listeners get its name.
    const std::string name = scene->name();
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // With A active and B and C after it, unloading A makes B active; unloading the last scene
    // leaves null.
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned.reset();
    sceneUnloaded_.Emit(name);
}

std::vector<Scene*> SceneManager::SearchOrder() const {
    std::vector<Scene*> order;
    for (const auto& scene : scenes_) order.push_back(scene.get());
    if (persistent_) order.push_back(persistent_.get());
    return order;
}

// `cast` also tells which type is sought. The result is that type's pointer as `void*`, so the
// caller must cast it back to the same type.
void* SceneManager::FindFirst(ComponentCast cast, bool includeInactive) const {
    // Most searches repeated frame after frame look for what is not there.
    if (!live_types::MayExist(cast)) return nullptr;
    for (Scene* scene : SearchOrder())
        for (Node* root : scene->GetRootNodes())
            if (void* found = root->FindInChildren(cast, includeInactive)) return found;
    return nullptr;
}

void SceneManager::FindAll(ComponentCast cast, bool includeInactive, std::vector<void*>& out) const {
    // Leaves `out` as the caller passed it; this function never clears it.
    if (!live_types::MayExist(cast)) return;
    for (Scene* scene : SearchOrder())
        for (Node* root : scene->GetRootNodes()) root->CollectInChildren(cast, includeInactive, out);
}

} // namespace platform::scene
