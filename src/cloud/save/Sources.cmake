# The cloud sync: envelope, local sync state and policy, REST upload, boot
# download and the mirror. Identity and account add their sources to this
# library from their own Sources.cmake.
fw_library(NAME cloud
  SOURCES
    save/SaveBlob.cpp save/CloudSaveState.cpp save/SyncPolicy.cpp
    save/ErrorText.cpp save/CloudSaveRest.cpp save/CloudSaveOps.cpp save/BootCloudSync.cpp save/CloudSaveMirror.cpp
    save/CopySummary.cpp save/CopyDamage.cpp save/SaveChoiceResolver.cpp
  DEPS core analytics platform_core platform_codec platform_cloud_backend platform_net platform_task platform_rx platform_prefs
  PRIVATE_DEPS core_reporting progress rewards_currency fmt::fmt nlohmann_json::nlohmann_json)
