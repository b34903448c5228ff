# Account deletion, its code window and the privacy options window.
target_sources(cloud PRIVATE
  deletion/DeleteAccountTexts.cpp deletion/DeleteCode.cpp deletion/DeleteCodeWindow.cpp deletion/AccountDeletionService.cpp
  deletion/PrivacyOptionsWindow.cpp deletion/DeletionComponents.cpp)
