# The shop's views: the shop window with its sections and offer cards, the
# out-of-gems window and the top panel's shop button.
fw_library(NAME shop_views
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ShopViewTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiscountPriceView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SupplyCardViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GemOfferCardView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BundleOfferView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoAdsOfferView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopSectionViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GemSectionView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BundleSectionView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutOfGemsWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopButtonView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopViewComponents.cpp
  DEPS shop shop_model shop_purchases shop_discount ui rewards rewards_presentation core platform_ui platform_tween
       platform_scene platform_rx platform_task platform_di
  PRIVATE_DEPS fmt::fmt)
