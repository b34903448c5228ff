# The boot's consent question. The shop's own library is still a header
# face, so the consent step is a library of its own that the shop carries
# once the shop's folder has been read.
if(NOT TARGET shop_consent)
  fw_library(NAME shop_consent
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootConsent.cpp
    DEPS core platform_ads platform_task platform_core)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL target_link_libraries shop INTERFACE shop_consent)
endif()
