# A sticker on an album page: picture, backing, stars, counter and the placing animation.
set(_stickers_dir ${CMAKE_CURRENT_LIST_DIR})
fw_library(NAME collections_stickers
  SOURCES
    ${_stickers_dir}/StickerCurl.cpp ${_stickers_dir}/StickerRenderingConfig.cpp ${_stickers_dir}/StickerStarsView.cpp
    ${_stickers_dir}/StickerView.cpp ${_stickers_dir}/StickerAnimator.cpp ${_stickers_dir}/StickerViewComponents.cpp ${_stickers_dir}/StickerArt.cpp
  DEPS collections core ui platform_scene platform_ui platform_render platform_view platform_particles platform_tween platform_task SDL2::SDL2
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
