/*
 * Builds a self-signed P-256 certificate with OpenSSL and writes it and its private key as
 * cert.pem and key.pem into the given folder. Fields and the name extension are filled in first,
 * then signed, then written. Failure to make the key or the extension, to sign or to write throws
 * std::runtime_error.
 */
#include "TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace nettest {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void WritePem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
    // fclose runs on leaving the scope, also when a Check throws; unique_ptr skips the deleter for
    // a null file.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    Check(file != nullptr, "cannot open output file");
    Check(write(file.get()) == 1, "cannot write PEM");
}

} // namespace

TestCertificate TestCertificate::Create(const std::filesystem::path& folder, const std::string& subjectAltName) {
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    std::unique_ptr<X509, void (*)(X509*)> cert(X509_new(), &X509_free);
    X509* x = cert.get();
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("fennwick test"), -1, -1, 0);
    X509_set_issuer_name(x, name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, subjectAltName.c_str());
    Check(san != nullptr, "subjectAltName");
    X509_add_ext(x, san, -1);
    // X509_add_ext stored its own copy, so this one still has to be freed here.
    X509_EXTENSION_free(san);
    // The signature covers the fields set above, so signing has to come after them.
    Check(X509_sign(x, key.get(), EVP_sha256()) > 0, "signing");

    TestCertificate out{folder / "cert.pem", folder / "key.pem"};
    WritePem(out.certFile, [&](FILE* f) { return PEM_write_X509(f, x); });
    WritePem(out.keyFile, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return out;
}

} // namespace nettest
