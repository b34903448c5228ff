# The sound, music and haptic services over the audio device; clips reach
# them through IAudioClipLoader, which data implements over its content
# service (data/content/ContentClipLoader).
fw_library(NAME core_audio
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Haptics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HapticService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPlayerFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicService.cpp
  DEPS core platform_core platform_audio platform_scene platform_task platform_tween
  PRIVATE_DEPS fmt::fmt)
