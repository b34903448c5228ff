#pragma once
#include <filesystem>
#include <string>

namespace nettest {

// A fresh self-signed certificate and its key as PEM files, made in the
// test so no key material lives in the repository.
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    // `subjectAltName` in OpenSSL's form, e.g. "DNS:localhost".
    static TestCertificate Create(const std::filesystem::path& folder, const std::string& subjectAltName);
};

} // namespace nettest
