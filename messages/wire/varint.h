// Varints and keys of the binary wire form: their exact lengths, the back-to-front writer and the
// bounded reader the decoder and the skipper share.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace solvard::messages {

// The wire types of a key's low three bits.
enum WireType : uint32_t {
  kWireVarint = 0,
  kWireFixed64 = 1,
  kWireBytes = 2,
  kWireStartGroup = 3,
  kWireEndGroup = 4,
  kWireFixed32 = 5,
};

// The byte count of the varint of `value`: 1 for 0 to 127, up to 10 for 2^63 and above.
constexpr size_t sovMessages(uint64_t value) {
  return value < 0x80 ? 1 : (std::bit_width(value) + 6) / 7;
}

// Writes the varint of `value` so that its last byte is the one just before `offset` and returns
// the offset of its first byte. The caller guarantees sovMessages(value) bytes of room.
inline size_t encodeVarintMessages(char* buffer, size_t offset, uint64_t value) {
  if (value < 0x80) {
    buffer[offset - 1] = static_cast<char>(value);
    return offset - 1;
  }
  offset -= sovMessages(value);
  size_t i = offset;
  while (value >= 0x80) {
    buffer[i++] = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  buffer[i] = static_cast<char>(value);
  return offset;
}

// The key of a field: its number shifted left by three, or-ed with the wire type.
constexpr uint64_t makeKey(uint32_t number, WireType wire) { return uint64_t{number} << 3 | wire; }

// The varint value a number field is written as: signed kinds are sign-extended to 64 bits,
// unsigned ones zero-extended.
template <class T>
constexpr uint64_t varintValue(T value) {
  if constexpr (std::is_signed_v<T>)
    return static_cast<uint64_t>(static_cast<int64_t>(value));
  else
    return static_cast<uint64_t>(value);
}

// How reading a varint ended.
enum class VarintRead : uint8_t {
  kOk,
  kOverflow,  // an eleventh byte would be needed
  kEnd,       // the bytes ended before the varint's last byte
};

// The general case of readVarint: any length, every check.
[[gnu::noinline]] inline VarintRead readVarintSlow(const char* data, size_t size, size_t& pos,
                                                   uint64_t& value) {
  value = 0;
  for (unsigned shift = 0;; shift += 7) {
    if (shift >= 64) return VarintRead::kOverflow;
    if (pos >= size) return VarintRead::kEnd;
    const auto byte = static_cast<uint8_t>(data[pos++]);
    value |= uint64_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) return VarintRead::kOk;
  }
}

// Reads the varint at data[pos] into `value`, never looking at data[size] or beyond, and moves
// `pos` past the bytes taken. Before each byte it checks, in this order, that it is not the
// eleventh and that it lies before `size`; the tenth byte contributes only its lowest bit. On a
// failure `value` holds the bits read so far. Keys, lengths and most numbers take one or two
// bytes, which are read without the loop.
[[gnu::always_inline]] inline VarintRead readVarint(const char* data, size_t size, size_t& pos,
                                                    uint64_t& value) {
  if (pos < size) {
    const auto first = static_cast<uint8_t>(data[pos]);
    if (first < 0x80) {
      value = first;
      pos += 1;
      return VarintRead::kOk;
    }
    if (pos + 1 < size) {
      const auto second = static_cast<uint8_t>(data[pos + 1]);
      if (second < 0x80) {
        value = uint64_t{first & 0x7Fu} | uint64_t{second} << 7;
        pos += 2;
        return VarintRead::kOk;
      }
    }
  }
  return readVarintSlow(data, size, pos, value);
}

}  // namespace solvard::messages
