# Math and random helpers of core. Included once, from whichever list reaches it
# first, so that adding the include to core's own list later stays harmless.
get_property(_fw_core_math_helpers GLOBAL PROPERTY FW_CORE_MATH_HELPERS_ADDED)
if(NOT _fw_core_math_helpers)
  set_property(GLOBAL PROPERTY FW_CORE_MATH_HELPERS_ADDED TRUE)
  target_sources(core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GaussianRandom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SplineUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MathUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectUtils.cpp)
endif()
