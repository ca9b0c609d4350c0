// The Envelope entry points of the viewing decode and of the source probe.
//
// The probe's check-only decode ends in a viewing decode of the source, and the two decoders
// share one unit for their inlining too: GCC caps the growth that inlining may add to a unit at a
// share of the unit's size, and the check-only decoder adds size but asks little growth, so the
// viewing decoder's field decoding inlines here as fully as in one unit with every entry point.
// Alone in a unit, at -O3, some of it would stay out of line.
#include "messages/wire/codec.h"
#include "messages/wire/decode.h"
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
