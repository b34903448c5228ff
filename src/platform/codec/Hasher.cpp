#include "platform/codec/Hasher.h"

#include "platform/codec/Hex.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform::codec {

struct Hasher::State {
    const EVP_MD* md = nullptr;
    EVP_MD_CTX* ctx = nullptr;
};

namespace {

// OpenSSL only fails these on allocation failure or a missing built-in
// digest: states the process cannot sensibly continue from.
void Check(int rc, const char* what) {
    if (rc != 1) throw std::runtime_error(std::string("digest failure: ") + what);
}

} // namespace

Hasher::Hasher(HashKind kind) : state_(std::make_unique<State>()) {
    state_->md = kind == HashKind::Sha256 ? EVP_sha256() : EVP_md5();
    state_->ctx = EVP_MD_CTX_new();
    if (!state_->ctx) throw std::runtime_error("digest failure: EVP_MD_CTX_new");
    Check(EVP_DigestInit_ex(state_->ctx, state_->md, nullptr), "init");
}

Hasher::~Hasher() { EVP_MD_CTX_free(state_->ctx); }

void Hasher::Update(std::string_view bytes) {
    Check(EVP_DigestUpdate(state_->ctx, bytes.data(), bytes.size()), "update");
}

std::string Hasher::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Check(EVP_DigestFinal_ex(state_->ctx, digest, &length), "final");
    Check(EVP_DigestInit_ex(state_->ctx, state_->md, nullptr), "reinit");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Hasher::FinishHex() { return Hex::Encode(Finish()); }

std::string Hasher::Sha256(std::string_view bytes) {
    Hasher h(HashKind::Sha256);
    h.Update(bytes);
    return h.Finish();
}

std::string Hasher::Sha256Hex(std::string_view bytes) { return Hex::Encode(Sha256(bytes)); }

std::string Hasher::Md5(std::string_view bytes) {
    Hasher h(HashKind::Md5);
    h.Update(bytes);
    return h.Finish();
}

std::string Hasher::Md5Hex(std::string_view bytes) { return Hex::Encode(Md5(bytes)); }

} // namespace platform::codec
