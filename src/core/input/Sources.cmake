# Input groups and their states; the gate that holds them while windows
# animate watches the window service, so it is ui's
# (ui/windows/InteractionBlockerService).
fw_library(NAME core_input
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InteractionService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InteractionContextLinker.cpp
  DEPS core core_reporting platform_core platform_rx platform_di
  PRIVATE_DEPS fmt::fmt)
