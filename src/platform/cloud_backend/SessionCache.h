#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace platform::cloud {

// The session tokens a client keeps between runs, one per environment and
// profile, in a file only the user may read (0600). Tokens are registered as
// log secrets as soon as they are read or stored.
class SessionCache {
public:
    // An empty path keeps the tokens in memory only.
    explicit SessionCache(std::filesystem::path file);

    std::string Get(const std::string& environment, const std::string& profile) const;
    void Put(const std::string& environment, const std::string& profile, const std::string& sessionToken);
    void Erase(const std::string& environment, const std::string& profile);

private:
    static std::string Slot(const std::string& environment, const std::string& profile);
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::string> tokens_;
};

} // namespace platform::cloud
