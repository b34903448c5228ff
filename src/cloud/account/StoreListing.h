#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {

// The game's page in the app store, in one place: the update gate and the
// rate prompt both send the player there, and the app reports its package
// id from here.
struct StoreListing {
    // The store's app-details address; the package id follows it.
    static constexpr const char* _STORE_URL = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* PACKAGE_ID = "fennwick";

    static std::string PageUrl(std::string_view packageId = PACKAGE_ID) {
        // The id is a build setting, yet it ends up in a URL: anything outside the
        // unreserved characters is escaped so it cannot change the address.
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string url = _STORE_URL;
        for (unsigned char c : packageId) {
            if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
                url += static_cast<char>(c);
            } else {
                url += '%';
                url += kHex[c >> 4];
                url += kHex[c & 0xF];
            }
        }
        return url;
    }
};

} // namespace Orchardy::Scripts::Cloud
