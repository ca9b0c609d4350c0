// Formatting of the decoder's error texts.
#include "messages/wire/decode_error.h"

namespace solvard::messages {

// An end-group key that closes a skipped group is consumed in skipGroupBody, so this covers one
// met directly among a record's fields.
DecodeError endGroupError(std::string_view record_name) {
  std::string text = "proto: ";
  text += record_name;
  text += ": wiretype end group for non-group";
  // A formatted error has no shared value, so Is() is false for it and equality compares the text.
  return DecodeError::Formatted(std::move(text));
}

// `number` is signed because the decoder keeps the low 32 bits of key >> 3: 0xFFFFFFFF there
// prints as -1.
DecodeError illegalTagError(std::string_view record_name, int32_t number, uint32_t wire) {
  std::string text = "proto: ";
  text += record_name;
  text += ": illegal tag ";
  text += std::to_string(number);
  text += " (wire type ";
  text += std::to_string(wire);
  text += ")";
  return DecodeError::Formatted(std::move(text));
}

DecodeError wrongWireTypeError(std::string_view field_schema_name, uint32_t wire) {
  std::string text = "proto: wrong wireType = ";
  text += std::to_string(wire);
  text += " for field ";
  // Callers pass the schema name unconverted; CodeName is applied here.
  text += CodeName(field_schema_name);
  return DecodeError::Formatted(std::move(text));
}

DecodeError illegalWireTypeError(uint32_t wire) {
  std::string text = "proto: illegal wireType ";
  text += std::to_string(wire);
  return DecodeError::Formatted(std::move(text));
}

}  // namespace solvard::messages
