# Sounds load through the content service (data), which sits above core, so
# the sound, music and haptic services are a library of their own.
fw_library(NAME core_audio
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Haptics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPlayerFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContentClipLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicService.cpp
  DEPS core data platform_core platform_audio platform_scene platform_task platform_tween
  PRIVATE_DEPS fmt::fmt)
