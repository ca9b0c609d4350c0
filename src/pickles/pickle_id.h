// Pickle ids: the SHA-1 digest of a source text and a pickle's locations, in lowercase hexadecimal.
#pragma once

#include <openssl/sha.h>

#include <optional>
#include <string_view>

#include "messages/record.h"
#include "messages/records.h"

namespace solvard {

// The digest state after one source text. The text is digested once; every id of that source
// then only adds its pickle's locations to a copy of that state, so compiling many pickles of a
// long source does not digest the text again for each of them. The state is a plain value, so an
// id costs no allocation.
class PickleIds {
 public:
  // The number of hexadecimal characters in an id.
  static constexpr size_t kIdSize = 40;

  // The ids of one source, or none when the platform's SHA-1 digest fails.
  static std::optional<PickleIds> ForSource(std::string_view source);

  // The id of a pickle with these locations: SHA-1 over the source text, then each location's
  // line and column as little-endian 32-bit numbers (an absent location digests as 0 and 0). The
  // 40 characters are copied into arena. Answers none when the platform's digest fails.
  std::optional<messages::Text> makeId(const messages::List<messages::Location*>& locations,
                                       messages::Arena& arena) const;

 private:
  explicit PickleIds(const SHA_CTX& after_source) : after_source_(after_source) {}

  SHA_CTX after_source_;  // fed with the source text only; never changed afterwards
};

}  // namespace solvard
