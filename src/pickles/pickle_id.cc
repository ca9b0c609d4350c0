// Pickle ids through OpenSSL's EVP digest interface.
#include "pickles/pickle_id.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <utility>

namespace solvard {
namespace {

constexpr size_t kSha1Size = 20;
static_assert(PickleIds::kIdSize == 2 * kSha1Size);

// Writes value at out as 4 bytes, least significant first; answers the position after them.
unsigned char* putLittleEndian32(unsigned char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) *out++ = static_cast<unsigned char>(value >> (8 * i));
  return out;
}

}  // namespace

void PickleIds::FreeContext::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

PickleIds::PickleIds(Context afterSource, Context scratch)
    : afterSource_(std::move(afterSource)), scratch_(std::move(scratch)) {}

std::optional<PickleIds> PickleIds::ForSource(std::string_view source) {
  // SHA-1 needs no configuration: loading none keeps a run from reading any file but its sources.
  static const bool initialized = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;
  if (!initialized) return std::nullopt;
  Context afterSource(EVP_MD_CTX_new());
  Context scratch(EVP_MD_CTX_new());
  if (!afterSource || !scratch) return std::nullopt;
  if (EVP_DigestInit_ex(afterSource.get(), EVP_sha1(), nullptr) != 1) return std::nullopt;
  if (EVP_DigestUpdate(afterSource.get(), source.data(), source.size()) != 1) return std::nullopt;
  return PickleIds(std::move(afterSource), std::move(scratch));
}

std::optional<messages::Text> PickleIds::makeId(
    const messages::List<messages::Location*>& locations, messages::Arena& arena) {
  if (EVP_MD_CTX_copy_ex(scratch_.get(), afterSource_.get()) != 1) return std::nullopt;
  for (const messages::Location* location : locations) {
    std::array<unsigned char, 8> bytes;
    putLittleEndian32(putLittleEndian32(bytes.data(), messages::GetLine(location)),
                      messages::GetColumn(location));
    if (EVP_DigestUpdate(scratch_.get(), bytes.data(), bytes.size()) != 1) return std::nullopt;
  }
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(scratch_.get(), digest.data(), &size) != 1 || size != kSha1Size)
    return std::nullopt;

  static constexpr char kHexDigits[] = "0123456789abcdef";
  char* id = static_cast<char*>(arena.Allocate(kIdSize, 1));
  for (size_t i = 0; i < kSha1Size; ++i) {
    id[2 * i] = kHexDigits[digest[i] >> 4];
    id[2 * i + 1] = kHexDigits[digest[i] & 0x0F];
  }
  return messages::Text(id, kIdSize);
}

}  // namespace solvard
