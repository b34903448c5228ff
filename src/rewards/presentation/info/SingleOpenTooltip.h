#pragma once
#include "rewards/presentation/info/InfoTooltipSpawner.h"

#include "platform/rx/Disposable.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {

class IRewardInfoView;
class IRewardPresenter;

// One tooltip at a time for an info controller: while the last tooltip it
// opened exists, isOpen stays true and the controller ignores further taps.
// The flag is shared with the tooltip's destroy callback only weakly, so a
// tooltip outliving its controller resets nothing.
class SingleOpenTooltip {
public:
    SingleOpenTooltip() = default;
    SingleOpenTooltip(const SingleOpenTooltip&) = delete;
    SingleOpenTooltip& operator=(const SingleOpenTooltip&) = delete;
    ~SingleOpenTooltip() { _watch.Dispose(); }

    bool isOpen() const { return *_isOpen; }

    // Where a tooltip comes from: the presenter's own info view, else the fallback template.
    struct Source {
        const platform::scene::TemplateRegistry* templates = nullptr;
        const IRewardPresenter* presenter = nullptr;
        std::string fallbackTemplate{};
        std::string rewardId{};
        // The view class, for the report of a template of the wrong kind.
        const char* kindName = "";
    };

    // Spawns a tooltip of kind TView from `source`, sets it up with `data`
    // placed in `parent` beside `target`, and counts as open until it is
    // destroyed. Null when no tooltip of the kind could be made (the spawner
    // reports why).
    template <class TView, class TData>
    TView* Open(const Source& source, TData data, platform::ui::RectTransform* parent,
                platform::ui::RectTransform* target, IRewardInfoView* infoParent) {
        InfoTooltipSpawner::Request request;
        request.templates = source.templates;
        request.parent = parent ? &parent->node() : nullptr;
        request.presenter = source.presenter;
        request.fallbackTemplate = source.fallbackTemplate;
        request.rewardId = source.rewardId;
        request.kindName = source.kindName;
        request.isOfKind = [](const platform::scene::Node& n) { return n.GetComponent<TView>() != nullptr; };
        platform::scene::Node* made = InfoTooltipSpawner::Spawn(request);
        if (!made) return nullptr;

        auto* view = made->GetComponent<TView>();
        data.parentTransform = parent;
        data.targetTransform = target;
        data.infoParent = infoParent;
        view->Setup(data);

        *_isOpen = true;
        _watch.Dispose();
        std::weak_ptr<bool> isOpen = _isOpen;
        _watch = view->onTooltipDestroyed().First().Subscribe([isOpen](const rx::Unit&) {
            if (auto flag = isOpen.lock()) *flag = false;
        });
        return view;
    }

private:
    std::shared_ptr<bool> _isOpen = std::make_shared<bool>(false);
    rx::Disposable _watch;
};

} // namespace Orchardy::Scripts::Rewards
