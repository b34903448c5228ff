# How granted rewards are shown: presenters from the presentation
# configuration, the presentation service with its batches and anchors, the
# reward views and the default reward window.
set(_rewards_presentation_dir ${CMAKE_CURRENT_LIST_DIR})
fw_library(NAME rewards_presentation
  SOURCES
    ${_rewards_presentation_dir}/CollectAnimationSettings.cpp
    ${_rewards_presentation_dir}/RewardsPriorityResolver.cpp
    ${_rewards_presentation_dir}/RewardsPresentationConfig.cpp
    ${_rewards_presentation_dir}/ConfigDrivenPresenter.cpp
    ${_rewards_presentation_dir}/RewardPresenterResolver.cpp
    ${_rewards_presentation_dir}/RewardSpriteLookup.cpp
    ${_rewards_presentation_dir}/MergeFieldItemSpriteSource.cpp
    ${_rewards_presentation_dir}/StickerPackConfigSpriteSource.cpp
    ${_rewards_presentation_dir}/ContainerArtSpriteSource.cpp
    ${_rewards_presentation_dir}/ContainerContentsRewardView.cpp
    ${_rewards_presentation_dir}/RewardsPresenterService.cpp
    ${_rewards_presentation_dir}/RewardView.cpp
    ${_rewards_presentation_dir}/RewardViewHolder.cpp
    ${_rewards_presentation_dir}/SimpleCustomRewardView.cpp
    ${_rewards_presentation_dir}/CustomPrefabCustomRewardViewExample.cpp
    ${_rewards_presentation_dir}/OnGrantRewardViewHolder.cpp
    ${_rewards_presentation_dir}/RewardCollectorView.cpp
    ${_rewards_presentation_dir}/PendingRewardCollectorView.cpp
    ${_rewards_presentation_dir}/SummaryView.cpp
    ${_rewards_presentation_dir}/DefaultRewardWindow.cpp
    ${_rewards_presentation_dir}/DefaultRewardWindowOpener.cpp
    ${_rewards_presentation_dir}/RewardViewComponents.cpp
  DEPS rewards ui data flow merge_field collections_tables platform_math platform_task platform_rx platform_di
  PRIVATE_DEPS fmt::fmt)
# The reward info tooltips and their controllers add their own sources.
include(${_rewards_presentation_dir}/info/Sources.cmake OPTIONAL)
