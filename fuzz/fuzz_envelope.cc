// libFuzzer target for the envelope decoder. Its checks need no expected output:
// - decoding with texts that view the input gives the same error and the same envelope as
//   decoding with texts copied;
// - checking only (the decode of envelopes that a run passes over) finds the same error and the
//   same member as the full decode, and the source it picks out is the one the full decode made;
// - what was decoded encodes to bytes of exactly its size, which decode without error into an
//   envelope that encodes to the same bytes and writes the same JSON (a decoded canonical
//   envelope encodes to its own bytes); encoding into a buffer, from its front or to its end,
//   writes those same bytes;
// - the JSON is in the form the writer must keep (see json_check.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_check.h"
#include "messages/json.h"
#include "messages/records.h"
#include "messages/registry.h"
#include "messages/wire/codec.h"
#include "messages/wire/decode.h"
#include "stream_run.h"

namespace {

using solvard::messages::Arena;
using solvard::messages::Envelope;

std::string Json(const Envelope& envelope) {
  std::string json;
  solvard::messages::AppendJson(json, envelope);
  return json;
}

// The encoding of an envelope that holds just this source.
std::string SourceBytes(solvard::messages::Source* source) {
  Envelope envelope;
  envelope.message = solvard::messages::Envelope_Source{source};
  return solvard::messages::Marshal(envelope);
}

void CheckCheckingOnly(std::string_view bytes, const Envelope& decoded,
                       const std::optional<solvard::messages::DecodeError>& error) {
  Envelope probe;
  std::string_view member_bytes;
  SOLVARD_FUZZ_CHECK(solvard::messages::CheckUnmarshal(probe, bytes, member_bytes) == error);
  SOLVARD_FUZZ_CHECK(probe.message.index() == decoded.message.index());
  Arena arena;
  solvard::messages::Source* source = solvard::messages::DecodeEnvelopeSource(bytes, arena);
  solvard::messages::Source* full = solvard::messages::GetSource(&decoded);
  SOLVARD_FUZZ_CHECK((source != nullptr) == (full != nullptr));
  if (source != nullptr) SOLVARD_FUZZ_CHECK(SourceBytes(source) == SourceBytes(full));
}

void CheckViewing(std::string_view bytes, const Envelope& decoded,
                  const std::optional<solvard::messages::DecodeError>& error) {
  Arena arena;
  Envelope viewed;
  SOLVARD_FUZZ_CHECK(solvard::messages::UnmarshalView(viewed, bytes, arena) == error);
  SOLVARD_FUZZ_CHECK(solvard::messages::Marshal(viewed) == solvard::messages::Marshal(decoded));
  SOLVARD_FUZZ_CHECK(Json(viewed) == Json(decoded));
}

// Encoding into buffers: from the front of one of exactly the size, and to the end of a longer
// one, whose other bytes stay as they were.
void CheckBuffers(const Envelope& decoded, const std::string& encoded) {
  std::vector<char> exact(encoded.size());
  SOLVARD_FUZZ_CHECK(solvard::messages::MarshalTo(decoded, exact) == encoded.size());
  SOLVARD_FUZZ_CHECK(std::string_view(exact.data(), exact.size()) == encoded);
  constexpr size_t kSlack = 3;
  std::vector<char> longer(encoded.size() + kSlack, '*');
  SOLVARD_FUZZ_CHECK(solvard::messages::MarshalToSizedBuffer(decoded, longer) == encoded.size());
  SOLVARD_FUZZ_CHECK(std::string_view(longer.data(), longer.size()) ==
                     std::string(kSlack, '*') + encoded);
}

void CheckEncoding(const Envelope& decoded) {
  const std::string encoded = solvard::messages::Marshal(decoded);
  SOLVARD_FUZZ_CHECK(solvard::messages::Size(&decoded) == static_cast<int64_t>(encoded.size()));
  CheckBuffers(decoded, encoded);
  Arena arena;
  Envelope again;
  SOLVARD_FUZZ_CHECK(!solvard::messages::Unmarshal(again, encoded, arena));
  SOLVARD_FUZZ_CHECK(solvard::messages::Marshal(again) == encoded);
  const std::string json = Json(decoded);
  SOLVARD_FUZZ_CHECK(Json(again) == json);
  solvard::fuzz::JsonCheck::Object(json);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  solvard::messages::InitMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Arena arena;
  Envelope decoded;
  const auto error = solvard::messages::Unmarshal(decoded, bytes, arena);
  CheckViewing(bytes, decoded, error);
  CheckCheckingOnly(bytes, decoded, error);
  CheckEncoding(decoded);
  return 0;
}
