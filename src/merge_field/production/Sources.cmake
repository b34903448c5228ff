# Production: the pickers that steer quest- and orders-helper generators.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QuestProductionContextService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestHelperFilterService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdersHelperFilterService.cpp)
# Generator production: the spend tiers and one production.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductionTier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneratorProduction.cpp)
