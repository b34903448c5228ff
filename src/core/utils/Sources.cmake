# Math and random helpers of core.
target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GaussianRandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessRandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectUtils.cpp)
# Small scene helpers.
target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColorPalette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GaussianVisualizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyframeCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WarpText.cpp)
