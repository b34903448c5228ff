# Boot identity: sign-in, device binding, identity keys and the device id.
# This file is read before the cloud library is declared, so the sources join
# it once the whole folder has been read.
set(_fw_identity_sources
  IdentityConfig.cpp IdentityBootPolicy.cpp IdentityState.cpp AccessTokenClaims.cpp
  DeviceIdFile.cpp ResolveResult.cpp BootIdentity.cpp)
list(TRANSFORM _fw_identity_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL target_sources cloud PRIVATE ${_fw_identity_sources})
