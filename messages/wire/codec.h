// The codec's entry points for Envelope, the record that every stream carries: compiled once in
// the wire library, so callers need not instantiate the generic templates.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "messages/records.h"
#include "messages/wire/decode_error.h"

namespace solvard::messages {

// The exact byte count of the envelope's encoding; 0 for an absent envelope.
int64_t Size(const Envelope* envelope);
// The encoding in a new buffer of exactly Size bytes.
std::string Marshal(const Envelope& envelope);
// Writes the encoding into the first Size bytes of `buffer` (which must hold that many) and
// returns that count.
size_t MarshalTo(const Envelope& envelope, std::span<char> buffer);
// Writes the encoding so that it ends at the end of `buffer` (at least Size bytes) and returns the
// count written.
size_t MarshalToSizedBuffer(const Envelope& envelope, std::span<char> buffer);
// Decodes `bytes` into the envelope as it stands, copying texts into `arena` (the envelope's
// own). The caller resets the envelope first when it must start empty.
std::optional<DecodeError> Unmarshal(Envelope& envelope, std::string_view bytes, Arena& arena);

// Decodes like Unmarshal, but every decoded text views `bytes`, which must stay unchanged as
// long as the envelope is used.
std::optional<DecodeError> UnmarshalView(Envelope& envelope, std::string_view bytes, Arena& arena);

// The Source that decoding `bytes` into a fresh envelope would leave set, made in `arena`, or
// null when the envelope would hold another member or none. Its texts view `bytes`, which must
// stay unchanged as long as the source is used. The bytes of every other member are
// only checked, so an envelope that holds no source costs no memory however large it is; the
// outcome is the same as a full decode's, failures included (they are not reported).
Source* DecodeEnvelopeSource(std::string_view bytes, Arena& arena);

}  // namespace solvard::messages
