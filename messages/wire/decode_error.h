// The errors of the binary decoder: the shared fixed values and the formatted texts that name a
// record, a field, a tag or a wire type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "messages/registry.h"
#include "messages/wire/varint.h"

namespace solvard::messages {

// The shared value for bytes that end inside a key, a value or a length-delimited field.
inline constexpr ErrorValue ErrUnexpectedEOF{"unexpected EOF"};

// Nested records and skipped groups together may open at most this many levels, the record that
// decoding starts with being level 1. Without a bound a group tree (or a run of nested skipped
// groups) a few megabytes long would nest a million calls deep and overflow the stack.
inline constexpr int kMaxNestingDepth = 100;
// Returned when decoding would open a level beyond kMaxNestingDepth.
inline constexpr ErrorValue ErrNestingDepthMessages{"proto: exceeded maximum nesting depth"};

// A decoding failure: one of the shared values above (ErrInvalidLengthMessages,
// ErrIntOverflowMessages, ErrUnexpectedEOF, ErrNestingDepthMessages), told by identity with Is(),
// or a new value with its own formatted text.
class DecodeError {
 public:
  // Implicit, so that a shared value can be returned wherever an error is expected.
  DecodeError(const ErrorValue& shared) : shared_(&shared) {}
  static DecodeError Formatted(std::string text) { return DecodeError(std::move(text)); }

  // Whether this is the shared value `value` itself.
  bool Is(const ErrorValue& value) const { return shared_ == &value; }
  std::string_view text() const { return shared_ ? shared_->message : std::string_view(text_); }

  friend bool operator==(const DecodeError& a, const DecodeError& b) {
    return a.shared_ == b.shared_ && a.text() == b.text();
  }

 private:
  explicit DecodeError(std::string text) : text_(std::move(text)) {}

  const ErrorValue* shared_ = nullptr;
  std::string text_;
};

// "proto: <record>: wiretype end group for non-group": a record met a key with wire type 4.
DecodeError endGroupError(std::string_view record_name);
// "proto: <record>: illegal tag <number> (wire type <wire>)": a field number of 0 or below.
DecodeError illegalTagError(std::string_view record_name, int32_t number, uint32_t wire);
// "proto: wrong wireType = <wire> for field <field>": a declared field with a foreign wire type.
DecodeError wrongWireTypeError(std::string_view field_schema_name, uint32_t wire);
// "proto: illegal wireType <wire>": a skipped field with wire type 6 or 7.
DecodeError illegalWireTypeError(uint32_t wire);

// The shared value for a varint that could not be read.
inline DecodeError varintError(VarintRead read) {
  return read == VarintRead::kOverflow ? ErrIntOverflowMessages : ErrUnexpectedEOF;
}

}  // namespace solvard::messages
