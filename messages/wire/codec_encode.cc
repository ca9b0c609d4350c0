// The Envelope entry points of sizing and encoding, instantiated from the generic encoder.
#include "messages/wire/codec.h"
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

}  // namespace solvard::messages
