# The tower's people: the tower avatar animators, the character views and
# their spots, and the chore bubble Willow carries. Scene objects of the tower
# scene, made from templates; nothing here needs the scene itself.
fw_library(NAME tower_characters
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerAvatarAnimator.cpp ${CMAKE_CURRENT_LIST_DIR}/FamiliarTowerCharacterAnimator.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CharacterSpot.cpp ${CMAKE_CURRENT_LIST_DIR}/CharacterChoreView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TowerCharacters.cpp ${CMAKE_CURRENT_LIST_DIR}/FamiliarTowerCharacter.cpp
  DEPS progress rewards_currency ui core_reporting core data platform_skeleton platform_particles platform_tween platform_ui
       platform_scene platform_task platform_rx platform_core platform_view
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)

# The characters view places everyone in the rooms, so it sits above them.
fw_library(NAME tower_characters_view
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerCharactersView.cpp
  DEPS tower_characters tower_rooms tower data ui core_reporting platform_content platform_scene platform_task platform_core
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
