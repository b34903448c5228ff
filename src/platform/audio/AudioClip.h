#pragma once
#include "platform/audio/ClipInfo.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::audio {

// A loaded sound, named by its content address. The backend keeps its decoded
// data in `backendData`; the clip is freed when the last holder lets go.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path path, ClipInfo info, std::shared_ptr<void> backendData)
        : name_(std::move(name)), path_(std::move(path)), info_(info), backendData_(std::move(backendData)) {}

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    double length() const { return info_.lengthSeconds; }
    const ClipInfo& info() const { return info_; }
    void* backendData() const { return backendData_.get(); }

private:
    std::string name_;
    std::filesystem::path path_;
    ClipInfo info_;
    std::shared_ptr<void> backendData_;
};

} // namespace platform::audio
