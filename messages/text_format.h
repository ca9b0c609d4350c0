// The compact one-line text form of a record: String(record).
//
// Fields are written in ascending number, each as `name: value`, separated by single spaces; a
// sub-record as `name { ... }` (an empty one as `name { }`), each list element as one more entry,
// texts quoted with C escapes, enumeration values by name or, without one, as the number. Absent
// fields are left out; a set oneof member is written even when its text or record is empty.
// Example: `uri: "a.feature" media { encoding: UTF8 content_type: "text/plain" }`.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "messages/record.h"

namespace solvard::messages {
namespace text_format_internal {

// Appends " name" (the caller adds the value).
void AppendLabel(std::string& out, std::string_view name);
// Appends the text in double quotes; quotes, backslashes and bytes outside printable ASCII are
// escaped (\n, \r, \t, \", \', \\, otherwise three octal digits).
void AppendQuoted(std::string& out, std::string_view text);

template <Record R>
void AppendFields(std::string& out, const R& record);

// Appends " name { fields }".
template <class R>
void AppendSubRecord(std::string& out, std::string_view name, const R& record) {
  AppendLabel(out, name);
  out += " {";
  AppendFields(out, record);
  out += " }";
}

// Appends one entry per element of a list.
template <class F, class E>
void AppendList(std::string& out, const F& field, const List<E>& list) {
  for (const E& element : list) {
    if constexpr (std::is_same_v<E, Text>) {
      AppendLabel(out, field.name);
      out += ": ";
      AppendQuoted(out, element);
    } else if constexpr (std::is_same_v<E, uint64_t>) {
      AppendLabel(out, field.name);
      out += ": ";
      out += std::to_string(element);
    } else if (element) {
      AppendSubRecord(out, field.name, *element);
    }
  }
}

// Appends a field with its value; a zero value is left out unless the field is a set oneof member.
template <class F, class T>
void AppendEntry(std::string& out, const F& field, const T& value, bool set_member) {
  if constexpr (std::is_same_v<T, Text>) {
    if (value.empty() && !set_member) return;
    AppendLabel(out, field.name);
    out += ": ";
    AppendQuoted(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value) return;
    AppendLabel(out, field.name);
    out += ": true";
  } else if constexpr (std::is_integral_v<T>) {
    if (value == 0) return;
    AppendLabel(out, field.name);
    out += ": ";
    if constexpr (std::is_same_v<T, int32_t>) {
      if (field.enum_type) {
        out += field.enum_type->String(value);
        return;
      }
    }
    out += std::to_string(value);
  } else if constexpr (std::is_pointer_v<T>) {
    if (value) AppendSubRecord(out, field.name, *value);
  } else if constexpr (IsList<T>::value) {
    AppendList(out, field, value);
  } else {
    VisitSetMember(value, [&](const auto& holder, const auto& member) {
      AppendEntry(out, member, member.Get(holder), true);
    });
  }
}

template <Record R>
void AppendFields(std::string& out, const R& record) {
  ForEachField<R>([&](const auto& field) { AppendEntry(out, field, field.Get(record), false); });
}

}  // namespace text_format_internal

// The record's compact one-line text form.
template <Record R>
std::string String(const R& record) {
  std::string out;
  text_format_internal::AppendFields(out, record);
  if (!out.empty()) out.erase(0, 1);  // every entry starts with a space
  return out;
}

}  // namespace solvard::messages
