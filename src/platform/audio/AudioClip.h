#pragma once
#include "platform/audio/ClipInfo.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::audio {

// A loaded sound, named by its content address. The backend keeps its decoded
// data in `backendData`; the clip is freed when the last holder lets go.
class AudioClip {
public:
    // Without `info` the file's header is read the first time the clip's
    // length or format is asked; a file without a readable one (warned) then
    // counts as a clip of no length.
    AudioClip(std::string name, std::filesystem::path path, std::optional<ClipInfo> info, std::shared_ptr<void> backendData)
        : name_(std::move(name)), path_(std::move(path)), info_(info), backendData_(std::move(backendData)) {}

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    double length() const { return info().lengthSeconds; }
    const ClipInfo& info() const {
        if (!info_) info_ = ClipInfo::Read(path_).value_or(ClipInfo{});
        return *info_;
    }
    void* backendData() const { return backendData_.get(); }

private:
    std::string name_;
    std::filesystem::path path_;
    mutable std::optional<ClipInfo> info_;
    std::shared_ptr<void> backendData_;
};

} // namespace platform::audio
