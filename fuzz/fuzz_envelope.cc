// libFuzzer target for the envelope decoder: whatever the input, decoding must not fail unsafely,
// and what it decoded must re-encode to bytes of exactly its size that decode and encode again to
// the same bytes.
//
// Build and run (clang only):
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
//         -DSOLVARD_SANITIZE=ON -DSOLVARD_FUZZ=ON
//   ninja -C build-fuzz fuzz_envelope
//   build-fuzz/messages/fuzz_envelope -max_total_time=60 -max_len=4096
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "messages/records.h"
#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"

namespace {

using solvard::messages::Arena;
using solvard::messages::Envelope;

// The encoding of what decoding `bytes` gave, checked against the envelope's size.
std::string Reencode(std::string_view bytes, Arena& arena, bool must_decode) {
  Envelope envelope;
  const bool failed = solvard::messages::Unmarshal(envelope, bytes, arena).has_value();
  if (failed && must_decode) std::abort();
  std::string encoded = solvard::messages::Marshal(envelope);
  if (solvard::messages::Size(&envelope) != static_cast<int64_t>(encoded.size())) std::abort();
  return encoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  const std::string first =
      Reencode({reinterpret_cast<const char*>(data), size}, arena, /*must_decode=*/false);
  const std::string second = Reencode(first, arena, /*must_decode=*/true);
  if (first != second) std::abort();
  return 0;
}
