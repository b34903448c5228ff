# Currency icons from their atlas, single sprites by address, the placeholder,
# and the image components that ask for them.
target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SpriteService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFromAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyIconsFromAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteComponents.cpp)
target_link_libraries(data PUBLIC core platform_render platform_ui platform_scene)
