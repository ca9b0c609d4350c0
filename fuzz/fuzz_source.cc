// libFuzzer target for the whole road of one source: whatever the text, parsing, compiling and
// writing both output forms must not fail unsafely, and every envelope written must decode back
// to the same bytes.
//
// Build and run (clang only):
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
//         -DSOLVARD_SANITIZE=ON -DSOLVARD_FUZZ=ON
//   ninja -C build-fuzz fuzz_source
//   build-fuzz/src/fuzz_source -max_total_time=60 -max_len=4096 -dict=src/fuzz_source.dict
#include <cstdlib>
#include <string>
#include <string_view>

#include "messages/json.h"
#include "messages/records.h"
#include "messages/wire/codec.h"
#include "parser/parse.h"
#include "pickles/pickles.h"

namespace {

using solvard::messages::Arena;
using solvard::messages::Envelope;

// Writes the envelope in both forms and checks that its binary form survives a round trip.
void CheckEnvelope(const Envelope& envelope) {
  std::string json;
  solvard::messages::AppendJson(json, envelope);
  const std::string encoded = solvard::messages::Marshal(envelope);
  Arena arena;
  Envelope decoded;
  if (solvard::messages::Unmarshal(decoded, encoded, arena)) std::abort();
  if (solvard::messages::Marshal(decoded) != encoded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Arena arena;
  solvard::ParseResult parsed = solvard::ParseSolvardDocumentForLanguage(text, "en", arena);
  if (parsed.document == nullptr) return 0;
  Envelope document;
  document.message = solvard::messages::Envelope_SolvardDocument{parsed.document};
  CheckEnvelope(document);
  if (parsed.errors) return 0;
  solvard::Pickles(parsed.document, "fuzz.feature", text, arena,
                   [](solvard::messages::Pickle* pickle) {
                     Envelope envelope;
                     envelope.message = solvard::messages::Envelope_Pickle{pickle};
                     CheckEnvelope(envelope);
                   });
  return 0;
}
