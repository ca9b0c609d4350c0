// Measuring undeclared fields: varints, fixed-size values, length-delimited values and groups.
#include "messages/wire/skip.h"

#include <limits>

namespace solvard::messages {
namespace {

constexpr int64_t kMaxOffset = std::numeric_limits<int64_t>::max();

// Stores position + count in `end`, or fails when the sum leaves the signed 64-bit range.
std::optional<DecodeError> advance(int64_t position, int64_t count, int64_t& end) {
  if (count < 0 || count > kMaxOffset - position) return ErrInvalidLengthMessages;
  end = position + count;
  return std::nullopt;
}

// Measures the rest of a group whose start key ends at `position`: its fields up to and including
// the first end-group key. The group itself lies at nesting level `depth`.
std::optional<DecodeError> skipGroupBody(std::string_view field, int depth, size_t position,
                                         int64_t& size) {
  for (;;) {
    const size_t inner_start = position;
    uint64_t key;
    if (VarintRead read = readVarint(field.data(), field.size(), position, key);
        read != VarintRead::kOk)
      return varintError(read);
    if ((key & 7) == kWireEndGroup) {
      size = static_cast<int64_t>(position);
      return std::nullopt;
    }
    int64_t inner_size;
    if (auto error = skipMessages(field.substr(inner_start), depth, inner_size)) return error;
    int64_t end;
    if (auto error = advance(static_cast<int64_t>(inner_start), inner_size, end)) return error;
    // An inner field that reaches past the bytes makes the next key read fail.
    position = static_cast<uint64_t>(end) > field.size() ? field.size() : static_cast<size_t>(end);
  }
}

}  // namespace

std::optional<DecodeError> skipMessages(std::string_view field, int depth, int64_t& size) {
  size_t position = 0;
  uint64_t key;
  if (VarintRead read = readVarint(field.data(), field.size(), position, key);
      read != VarintRead::kOk)
    return varintError(read);
  const auto key_size = static_cast<int64_t>(position);
  const auto wire = static_cast<uint32_t>(key & 7);
  switch (wire) {
    case kWireVarint: {
      uint64_t value;
      if (VarintRead read = readVarint(field.data(), field.size(), position, value);
          read != VarintRead::kOk)
        return varintError(read);
      size = static_cast<int64_t>(position);
      return std::nullopt;
    }
    case kWireFixed64:
      size = key_size + 8;
      return std::nullopt;
    case kWireFixed32:
      size = key_size + 4;
      return std::nullopt;
    case kWireBytes: {
      uint64_t length;
      if (VarintRead read = readVarint(field.data(), field.size(), position, length);
          read != VarintRead::kOk)
        return varintError(read);
      return advance(static_cast<int64_t>(position), static_cast<int64_t>(length), size);
    }
    case kWireStartGroup:
      if (depth >= kMaxNestingDepth) return ErrNestingDepthMessages;
      return skipGroupBody(field, depth + 1, position, size);
    case kWireEndGroup:
      size = key_size;
      return std::nullopt;
    default:
      return illegalWireTypeError(wire);
  }
}

}  // namespace solvard::messages
