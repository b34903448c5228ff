/*
 * Turns the flask's changes to Broken after activation into one unit of progress apiece, through a
 * subscription kept in subscriptions(); without a flask it does nothing.
 */
#include "quests/weekly_goals/TriggerPyroTaskController.h"

#include "merge_screen/tools/flask/FlaskTool.h"

namespace Orchardy::Scripts::Quests {

void TriggerPyroTaskController::OnActivate() {
    if (!_flask) return;
    using State = MergeScreen::Tools::FlaskTool::ESate;
    _flask->stateRx()
        .AsObservable()
        .Skip(1)
        .Where([](State state) { return state == State::Broken; })
        .Subscribe([this](State) { Report(1); })
        .AddTo(subscriptions());
}

} // namespace Orchardy::Scripts::Quests
