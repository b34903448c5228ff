# Mandatory-update gate, support contact and the cloud conflict window.
target_sources(cloud PRIVATE
  account/MandatoryUpdateGate.cpp account/MandatoryUpdateView.cpp account/CloudAccountComponents.cpp
  account/SupportContact.cpp account/CloudConflictPresenter.cpp account/CloudConflictWindow.cpp)
target_link_libraries(cloud PUBLIC ui data platform_device platform_scene platform_ui)
