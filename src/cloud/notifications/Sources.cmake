# Local notifications scheduled at pause and quit, remote push reporting.
target_sources(cloud PRIVATE
  notifications/LocalPushNotificationSaveData.cpp notifications/LocalPushNotificationService.cpp
  notifications/RemotePushNotificationService.cpp)
