# Input gating watches the window service, so it sits above ui in a library
# of its own.
fw_library(NAME core_input
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InteractionService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InteractionBlockerService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InteractionContextLinker.cpp
  DEPS core ui ui_reporting platform_core platform_rx platform_di
  PRIVATE_DEPS fmt::fmt)
