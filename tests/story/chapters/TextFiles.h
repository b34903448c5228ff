/*
 * Supplies config texts to repositories under test and collects error lines from the log.
 * TextFiles answers GetFile from its map of texts first and then from its folder, and the two
 * factory functions each fill one of these sources. ErrorLines is a scope guard: it listens from
 * construction to destruction, so it must be created before the code whose errors are wanted.
 */
#pragma once
#include "data/static_data/IFileProvider.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Config texts by name, from memory or from the shipped assets/config folder.
class TextFiles final : public Orchardy::Scripts::Data::IFileProvider {
public:
    static std::unique_ptr<TextFiles> With(std::string name, std::string text) {
        auto files = std::make_unique<TextFiles>();
        files->texts_[std::move(name)] = std::move(text);
        return files;
    }
    static std::unique_ptr<TextFiles> Shipped() {
        auto files = std::make_unique<TextFiles>();
        files->folder_ = testsupport::SourceDir() / "assets" / "config";
        return files;
    }

    std::string GetFile(const std::string& name) const override {
        if (auto it = texts_.find(name); it != texts_.end()) return it->second;
        std::ifstream in(folder_ / (name + ".json"));
        // With no folder set, the path above is just the file name and would be looked up in the
        // working directory. The empty check refuses that, so a text source made by With can't
        // pick up a stray file.
        if (folder_.empty() || !in) throw std::runtime_error("no file '" + name + "'");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::map<std::string, std::string> texts_;
    std::filesystem::path folder_;
};

// The error lines written while alive.
class ErrorLines {
public:
    ErrorLines() : sink_(std::make_shared<Sink>()) { platform::Log::AddSink(sink_); }
    // Removal needs the very pointer that was added, which is why the sink is kept in a member.
    ~ErrorLines() { platform::Log::RemoveSink(sink_); }
    const std::vector<std::string>& lines() const { return sink_->lines; }
    bool Contains(const std::string& part) const {
        for (const auto& line : sink_->lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    struct Sink : platform::ILogSink {
        std::vector<std::string> lines;
        void Write(platform::LogLevel level, std::string_view line) override {
            // The line arrives as a view, so it is copied into a string that outlives the call.
            if (level == platform::LogLevel::Error) lines.emplace_back(line);
        }
    };
    std::shared_ptr<Sink> sink_;
};
