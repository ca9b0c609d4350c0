// The Envelope entry points, instantiated from the generic codec.
#include "messages/wire/codec.h"

#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"
#include "messages/wire/varint.h"

namespace solvard::messages {
namespace {

// Whether a full decode of the envelope could leave its source member set. It could not when the
// fields at the envelope's own level, read as the decoder reads them, are all members other than
// the source, each with a length that fits: however their contents decode, each leaves another
// member set or stops the decoding with another member (or none) set. Anything else answers
// true, and the envelope is then checked in full.
bool mayHoldSource(std::string_view bytes) {
  constexpr uint32_t kSourceNumber = MemberOf<Envelope_Source>.number;
  size_t position = 0;
  while (position < bytes.size()) {
    uint64_t key;
    if (readVarint(bytes.data(), bytes.size(), position, key) != VarintRead::kOk) return true;
    const uint64_t number = key >> 3;
    bool other_member = false;
    ForEachMember<decltype(Envelope::message)>(
        [&]<class H>(std::in_place_type_t<H>, const auto& member) {
          other_member |= member.number == number && member.number != kSourceNumber;
        });
    if (!other_member || (key & 7) != kWireBytes) return true;
    uint64_t length;
    if (readVarint(bytes.data(), bytes.size(), position, length) != VarintRead::kOk ||
        length > bytes.size() - position)
      return true;
    position += length;
  }
  return false;
}

}  // namespace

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

std::optional<DecodeError> UnmarshalView(Envelope& envelope, std::string_view bytes, Arena& arena) {
  return UnmarshalView<Envelope>(envelope, bytes, arena);
}

Source* DecodeEnvelopeSource(std::string_view bytes, Arena& arena) {
  if (!mayHoldSource(bytes)) return nullptr;
  Envelope probe;
  std::string_view member_bytes;
  CheckUnmarshal(probe, bytes, member_bytes);
  if (!std::holds_alternative<Envelope_Source>(probe.message)) return nullptr;
  // The member's bytes were checked whole, so decoding them again cannot fail.
  auto* source = arena.New<Source>();
  UnmarshalView(*source, member_bytes, arena);
  return source;
}

}  // namespace solvard::messages
