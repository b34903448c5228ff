# The composition root binds services of every layer, so it sits above all
# of them in a target of its own; only the app (and its tests) link it.
fw_library(NAME game_install
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BootstrapInstaller.cpp ${CMAKE_CURRENT_LIST_DIR}/GameServiceBindings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewBindings.cpp ${CMAKE_CURRENT_LIST_DIR}/SceneBindings.cpp ${CMAKE_CURRENT_LIST_DIR}/MergeScreenInstaller.cpp
  DEPS core data ui core_reporting platform_scene platform_task platform_rx platform_di platform_prefs
    platform_content platform_remote_config platform_crash platform_analytics_sdk platform_cloud_backend
    platform_store platform_ads platform_attribution platform_device
  PRIVATE_DEPS fmt::fmt)

# The services of the layers above core and ui that the table binds; the
# story and the presentation queue included, so their folders need not know
# about the installer.
target_link_libraries(game_install PRIVATE core_scenes core_input core_audio platform_audio platform_render
  rewards_currency rewards quests_tables quests_login_rewards quests_login_rewards_views quests_daily quests_daily_views quests_familiar quests_familiar_views merge_field_tables story_engine flow flow_calendar events_coin_craze events_welcome_back events_starter_bonus events_season_pass events_starlight_cup events_vitrage events_hat_trick
  collections analytics_service analytics_reporters analytics_merge_screen analytics_purchases progress progress_collections tower tower_characters tower_rooms rewards_grant shop_purchases shop_ads shop_model shop_discount)
# The merge screen's scene content: the field, its rules and its item progress.
target_link_libraries(game_install PRIVATE merge_field orders merge_screen_tools merge_screen_pots merge_screen_flask
  merge_screen_input merge_screen_hints orders_hints)
# The orders panel of the merge screen.
target_link_libraries(game_install PRIVATE orders_panel)
# The merge screen's scene objects: camera, grid, field view, frame and indicator.
target_sources(game_install PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MergeScreenSceneContent.cpp)
target_link_libraries(game_install PRIVATE merge_screen_field merge_screen_grid merge_screen_animation merge_screen merge_screen_hints
  merge_screen_input platform_particles platform_skeleton platform_input platform_view)
target_link_libraries(game_install PRIVATE cloud game_states)
# The characters' avatars: their components and the rig the game loads for them.
target_link_libraries(game_install PRIVATE tower_characters platform_skeleton platform_particles)
# The view side: the reward presentation, its configuration asset and the main scene's head-up display.
target_sources(game_install PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PresentationBindings.cpp ${CMAKE_CURRENT_LIST_DIR}/MainSceneContent.cpp)
target_link_libraries(game_install PRIVATE rewards_presentation ui_reward_views cloud merge_field merge_screen_pot_skins nlohmann_json::nlohmann_json)
# The tower world template's input, camera and tap effect.
target_link_libraries(game_install PRIVATE tower_camera)
# The tower screen's panel, marker, buttons and characters view.
target_link_libraries(game_install PRIVATE tower_ui tower_characters_view)
# The storage's views and the generators' windows: their templates and the pick opener the field calls.
target_link_libraries(game_install PRIVATE orders_storage_views orders_windows)
# The pot table's views: the turntable and its pots.
target_link_libraries(game_install PRIVATE merge_screen_pot_table)
# The info box, the booster box and the energy switch beside the merge field; the idle hints.
target_link_libraries(game_install PRIVATE orders_info)
target_link_libraries(game_install PRIVATE orders_hint_views)
# The payer segment.
target_link_libraries(game_install PRIVATE shop_segment)
# The rate prompt and its windows.
target_link_libraries(game_install PRIVATE shop_rate)
# The tower scene: its installer, its world, screen and display.
target_sources(game_install PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TowerInstaller.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerSceneContent.cpp)
target_link_libraries(game_install PRIVATE tower_screen tower_input tower_clusters)
# The sticker album's views and windows.
target_link_libraries(game_install PRIVATE collections_stickers collections_how_to collections_album collections_pack_opening)
target_link_libraries(game_install PRIVATE tower_steps)
# The tower view: its flows and the intro.
target_link_libraries(game_install PRIVATE tower_view)
# The flask beside the field and its loot window.
target_link_libraries(game_install PRIVATE merge_screen_flask_views)
# The mortar beside the merge field; the item, chest drop and quest box details windows.
target_link_libraries(game_install PRIVATE merge_screen_mortar orders_details_windows)
# Interstitial adverts and the No-Ads offer, with its window and badge.
target_link_libraries(game_install PRIVATE shop_interstitials)
# The shop window, the out-of-gems window and the top panel's shop button.
target_link_libraries(game_install PRIVATE shop_views)
# The story's step kinds of the merge screen and the story's analytics reporter.
target_link_libraries(game_install PRIVATE story_steps analytics_story)
# The shop window, the out-of-gems window and the top panel's shop button.
target_link_libraries(game_install PRIVATE shop_views)
# Interstitial adverts and the No-Ads offer, with its window and badge.
target_link_libraries(game_install PRIVATE shop_interstitials)
# The player's settings, their window and button; the intro comics.
target_sources(game_install PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SettingsBindings.cpp)
target_link_libraries(game_install PRIVATE story_settings story_intro)
target_link_libraries(game_install PRIVATE story_tutorial)
# The story messenger's window and the merge screen's presenter of scenarios.
target_link_libraries(game_install PRIVATE story_messenger_views)
# The tutorial window the tutorial service opens on the merge screen.
target_link_libraries(game_install PRIVATE story_tutorial_window)
# The mini-merge board's snapshot record, known to the save before its scene is first built.
target_link_libraries(game_install PRIVATE mini_merge)
# The mini-merge event: its kinds and the directory of the running one.
target_link_libraries(game_install PRIVATE events_mini_merge)
# The traveler kind, its end-of-run card and the controller of its order items.
target_link_libraries(game_install PRIVATE events_mini_merge_traveler)

# The promotions: out-of-energy offers, energy rush, starter and diamond packs.
target_link_libraries(game_install PRIVATE promotions promotions_bindings events_bindings shop_bindings quests_bindings story_bindings rewards_bindings orders_bindings analytics_bindings collections_bindings progress_bindings tower_bindings flow_bindings
    merge_field_bindings merge_screen_bindings cloud_bindings ui_bindings)
# The disco party's calendar service and its views.
target_link_libraries(game_install PRIVATE promotions_disco_party)

# Weekly goals' views (their service and task controllers bind from src/quests).
target_link_libraries(game_install PRIVATE quests_weekly_goals quests_weekly_goals_views)
# The season pass's badge, widget and windows.
target_link_libraries(game_install PRIVATE events_season_pass_views)
# Ruvara on the merge screen: its chain of orders, chests and the queen avatar.
target_link_libraries(game_install PRIVATE events_ruvara)
# The mini-merge board's overlay window, its scene installer and the tower's entry badge.
target_link_libraries(game_install PRIVATE events_mini_merge_views)
target_link_libraries(game_install PRIVATE mini_merge_install)
# The hat trick's windows and its stage card beside the orders.
target_link_libraries(game_install PRIVATE events_hat_trick_views)
# The vitrage's tower badge, its widget beside the orders and its coming-soon window.
target_link_libraries(game_install PRIVATE events_vitrage_views)
# The starlight cup's badge, widget and windows.
target_link_libraries(game_install PRIVATE events_starlight_cup_views)
# The crystal mine: its calendar event, and its windows and widget.
target_link_libraries(game_install PRIVATE events_crystal_mine events_crystal_mine_views)
# The traveler's collection book: its window and its HUD button.
target_link_libraries(game_install PRIVATE events_mini_merge_traveler_book)
# The traveler's offers on screen: the progress ladder's views and the offers' badges.
target_link_libraries(game_install PRIVATE events_mini_merge_traveler_offers)
# The seasonal market sale.
target_link_libraries(game_install PRIVATE promotions_black_friday)
# The quest offer: its service, window and badge.
target_link_libraries(game_install PRIVATE promotions_quest_offer)
# The traveler board's HUD, stage props and presenters, and its event card.
target_link_libraries(game_install PRIVATE events_mini_merge_traveler_hud events_mini_merge_traveler_stage events_mini_merge_traveler_presenters
    events_mini_merge_traveler_items_bar)
