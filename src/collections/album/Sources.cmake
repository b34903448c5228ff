# The album and set windows, the tower badge and the stars shop.
set(_album_dir ${CMAKE_CURRENT_LIST_DIR})
fw_library(NAME collections_album
  SOURCES ${_album_dir}/StarsShopViews.cpp ${_album_dir}/StickerAlbumViews.cpp ${_album_dir}/AlbumComponents.cpp
  DEPS collections collections_stickers collections_how_to analytics core data ui ui_reward_views platform_scene platform_ui platform_tween
    platform_task platform_rx nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
