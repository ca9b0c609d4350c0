// Start-up of the message library: the decoder's two shared error values and the registry of the
// schema's enumerations, record types and compressed descriptor under their full names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <typeindex>
#include <vector>

#include "messages/record.h"

namespace solvard::messages {

// A fixed error value of the binary decoder. Each exists once and is returned as that same object,
// so callers can tell it by address as well as by its message.
struct ErrorValue {
  std::string_view message;
};

// A length prefix is negative, or moves the read position past the largest signed 64-bit offset.
inline constexpr ErrorValue ErrInvalidLengthMessages{
    "proto: negative length found during unmarshaling"};
// A varint does not end within ten bytes.
inline constexpr ErrorValue ErrIntOverflowMessages{"proto: integer overflow"};

// A registered enumeration: its full name, its value-to-name table (ascending number) and its
// name-to-value table (ascending name).
struct RegisteredEnum {
  std::string_view full_name;
  std::span<const EnumValue> names;
  std::span<const EnumValue> values;
};

// A registered record type: the type itself (no record is made for it) and its full name.
struct RegisteredType {
  std::type_index type;
  std::string_view full_name;
};

// A registered schema file: its file name and its compressed descriptor.
struct RegisteredFile {
  std::string_view name;
  std::span<const uint8_t> descriptor;
};

// Enumerations, record types and files by full name, each kind in registration order. The names
// and tables it is given must outlive it (the schema's are constants).
class Registry {
 public:
  // Each registration answers false, and registers nothing, when the name is already taken.
  bool RegisterEnum(std::string_view full_name, std::span<const EnumValue> names,
                    std::span<const EnumValue> values);
  bool RegisterType(std::type_index type, std::string_view full_name);
  bool RegisterFile(std::string_view name, std::span<const uint8_t> descriptor);

  const RegisteredEnum* FindEnum(std::string_view full_name) const;
  std::optional<std::type_index> FindType(std::string_view full_name) const;
  // The full name of a registered record type, or empty.
  std::string_view TypeName(std::type_index type) const;
  std::optional<std::span<const uint8_t>> FindFile(std::string_view name) const;

  std::span<const RegisteredEnum> enums() const { return enums_; }
  std::span<const RegisteredType> types() const { return types_; }
  std::span<const RegisteredFile> files() const { return files_; }

 private:
  std::vector<RegisteredEnum> enums_;
  std::vector<RegisteredType> types_;
  std::vector<RegisteredFile> files_;
};

// The process-wide registry; empty until InitMessages has run, only read afterwards.
const Registry& MessageRegistry();

// The start-up of the message library: registers the four enumerations with their tables, the 68
// record types in schema order and the compressed descriptor under "messages.proto". The tables
// and the error values are constants, ready before any code runs. Runs once per process; later
// calls return at once.
void InitMessages();

}  // namespace solvard::messages
