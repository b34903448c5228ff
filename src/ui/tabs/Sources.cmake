# Tab buttons and close buttons play their clicks through the sound service of core.
target_link_libraries(ui PUBLIC core platform_task platform_tween platform_ui)
