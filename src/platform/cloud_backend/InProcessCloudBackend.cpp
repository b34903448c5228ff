#include "platform/cloud_backend/InProcessCloudBackend.h"

namespace platform::cloud {

std::unique_ptr<InProcessCloudBackend> InProcessCloudBackend::Open(FrameLoop& loop, const InProcessCloudOptions& options,
                                                                   std::string* error) {
    auto embedded = EmbeddedCloudServer::Open(loop, EmbeddedCloudOptions{options.serverFolder, options.authority, options.clock}, error);
    if (!embedded) return nullptr;
    return std::unique_ptr<InProcessCloudBackend>(new InProcessCloudBackend(loop, std::move(embedded), options));
}

InProcessCloudBackend::InProcessCloudBackend(FrameLoop& loop, std::unique_ptr<EmbeddedCloudServer> embedded,
                                             const InProcessCloudOptions& options)
    : detail::EmbeddedServerHolder{std::move(embedded)},
      CloudBackend(loop, *server,
                   CloudClientOptions{EmbeddedCloudServer::kEndpoint, options.authority.projectId, options.sessionFile,
                                      options.latencyMs}) {}

} // namespace platform::cloud
