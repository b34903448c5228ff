# The boot gate of the loading scene sits above the boot's steps (identity,
# cloud, content, consent) and the loading scene's views.
fw_library(NAME game_gate
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FocusStopwatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootCloudStep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootContentStep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootFailureScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootLoadingScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootGate.cpp
  DEPS core core_scenes ui core_reporting data cloud shop shop_consent platform_core platform_task platform_device
  PRIVATE_DEPS fmt::fmt)
