# The boot's consent question, a library of its own while the shop's own
# library is still a header face.
fw_library(NAME shop_consent
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootConsent.cpp
  DEPS core platform_ads platform_task platform_core)
