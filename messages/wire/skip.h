// Measuring one undeclared field of any wire type, groups included, so the decoder can step over
// it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "messages/wire/decode_error.h"

namespace solvard::messages {

// Measures the one field that starts at the beginning of `field` (its key included) and stores its
// byte count in `size`. `depth` is the nesting level of the record that holds the field; every
// group opens one more level, and a group beyond kMaxNestingDepth fails with
// ErrNestingDepthMessages. The count of a fixed-size or length-delimited field is not checked
// against the bytes present; the caller does that. `field` is never empty.
std::optional<DecodeError> skipMessages(std::string_view field, int depth, int64_t& size);

}  // namespace solvard::messages
