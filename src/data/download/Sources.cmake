# The boot content download and the build checks of the remote catalogue.
target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DownloadStallClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogNamePolicy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemotePathPolicy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootContentDownload.cpp)
target_link_libraries(data PUBLIC core PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
