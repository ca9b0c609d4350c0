// The Envelope entry point of the copying decode, instantiated from the generic decoder.
#include "messages/wire/codec.h"
#include "messages/wire/decode.h"

namespace solvard::messages {

std::optional<DecodeError> Unmarshal(Envelope& envelope, std::string_view bytes, Arena& arena) {
  return Unmarshal<Envelope>(envelope, bytes, arena);
}

}  // namespace solvard::messages
