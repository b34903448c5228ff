target_sources(ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SlotGridLayout.cpp)
