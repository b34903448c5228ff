target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ICurrencyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectCurrencyMath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectablesTextConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectAmountText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectGeneralRewardAnimator.cpp)
