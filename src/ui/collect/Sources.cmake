# core's math helpers are reached from here until core's own list includes them.
include(${PROJECT_SOURCE_DIR}/src/core/utils/Sources.cmake)
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ICurrencyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectCurrencyMath.cpp)
