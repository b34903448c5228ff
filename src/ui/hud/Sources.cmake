# The top panel: currency and experience counters that collected rewards fly to.
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseCurrencyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyCoinView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyGemView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyEnergyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XpView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerAvatarView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopPanelView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoShowCurrencyBarView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudComponents.cpp)
target_link_libraries(ui PUBLIC core platform_particles platform_tween platform_ui)
