# Production: the pickers that steer quest- and orders-helper generators.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QuestProductionContextService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestHelperFilterService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrdersHelperFilterService.cpp)
# Generator production: the spend tiers and one production.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProductionTier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneratorProduction.cpp)
# The tap rules plugged into the field service, with the production command and the spend-mode record.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GeneratorRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeFieldServiceSaveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../commands/ProduceItemCommand.cpp)
