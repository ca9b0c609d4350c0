// The Envelope entry points, instantiated from the generic codec.
#include "messages/wire/codec.h"

#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"

namespace solvard::messages {

int64_t Size(const Envelope* envelope) { return Size<Envelope>(envelope); }

std::string Marshal(const Envelope& envelope) { return Marshal<Envelope>(envelope); }

size_t MarshalTo(const Envelope& envelope, std::span<char> buffer) {
  return MarshalTo<Envelope>(envelope, buffer);
}

size_t MarshalToSizedBuffer(const Envelope& envelope, std::span<char> buffer) {
  return MarshalToSizedBuffer<Envelope>(envelope, buffer);
}

std::optional<DecodeError> Unmarshal(Envelope& envelope, std::string_view bytes, Arena& arena) {
  return Unmarshal<Envelope>(envelope, bytes, arena);
}

Source* DecodeEnvelopeSource(std::string_view bytes, Arena& arena) {
  Envelope probe;
  std::string_view member_bytes;
  CheckUnmarshal(probe, bytes, member_bytes);
  if (!std::holds_alternative<Envelope_Source>(probe.message)) return nullptr;
  // The member's bytes were checked whole, so decoding them again cannot fail.
  auto* source = arena.New<Source>();
  Unmarshal(*source, member_bytes, arena);
  return source;
}

}  // namespace solvard::messages
