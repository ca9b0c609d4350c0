// Pickle ids through OpenSSL's SHA-1, whose state is a plain value that copies without allocating.
#include "pickles/pickle_id.h"

#include <array>
#include <cstdint>

namespace solvard {
namespace {

constexpr size_t kSha1Size = SHA_DIGEST_LENGTH;
static_assert(PickleIds::kIdSize == 2 * kSha1Size);

// Writes value at out as 4 bytes, least significant first; answers the position after them.
unsigned char* PutLittleEndian32(unsigned char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) *out++ = static_cast<unsigned char>(value >> (8 * i));
  return out;
}

}  // namespace

std::optional<PickleIds> PickleIds::ForSource(std::string_view source) {
  SHA_CTX after_source;
  if (SHA1_Init(&after_source) != 1) return std::nullopt;
  if (SHA1_Update(&after_source, source.data(), source.size()) != 1) return std::nullopt;
  return PickleIds(after_source);
}

std::optional<messages::Text> PickleIds::makeId(
    const messages::List<messages::Location*>& locations, messages::Arena& arena) const {
  SHA_CTX scratch = after_source_;
  for (const messages::Location* location : locations) {
    std::array<unsigned char, 8> bytes;
    PutLittleEndian32(PutLittleEndian32(bytes.data(), messages::GetLine(location)),
                      messages::GetColumn(location));
    if (SHA1_Update(&scratch, bytes.data(), bytes.size()) != 1) return std::nullopt;
  }
  std::array<unsigned char, kSha1Size> digest;
  if (SHA1_Final(digest.data(), &scratch) != 1) return std::nullopt;

  static constexpr char kHexDigits[] = "0123456789abcdef";
  char* id = static_cast<char*>(arena.Allocate(kIdSize, 1));
  for (size_t i = 0; i < kSha1Size; ++i) {
    id[2 * i] = kHexDigits[digest[i] >> 4];
    id[2 * i + 1] = kHexDigits[digest[i] & 0x0F];
  }
  return messages::Text(id, kIdSize);
}

}  // namespace solvard
