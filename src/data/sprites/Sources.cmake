# Currency icons from their atlas, single sprites by address, the placeholder.
target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SpriteService.cpp)
target_link_libraries(data PUBLIC platform_render platform_ui platform_scene)
