// The JSON form of records: one compact object per record, written from the records' field
// descriptions piece by piece into a sink that hands its bytes on in fixed-size pieces.
//
// A record is written as {"key":value,...} with its present fields in ascending field number and
// no whitespace. Absent fields (0, false, an enumeration at 0, an empty text, a null record, an
// absent list, an unset oneof) are left out; a present empty list is [], a present record with no
// field present is {}, and a set oneof member is written even when its value is empty. A oneof
// member whose record is null counts as unset. 32-bit numbers are bare decimal digits, 64-bit
// numbers are decimal digits in double quotes, an enumeration is its name in double quotes or,
// when the number has no name, its bare decimal digits.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "messages/record.h"

namespace solvard::messages {

struct Envelope;

// Takes JSON text piece by piece into a fixed buffer and hands what it holds to its consumer
// whenever the buffer is full and at Flush(), so a record's text is never held whole. A run of
// bytes at least as large as the buffer goes to the consumer directly, after what the buffer holds.
// The consumer never receives an empty piece.
class JsonSink {
 public:
  using Consumer = void (*)(void* context, std::string_view bytes);
  // Large enough that the pieces of a long line cost few writes downstream.
  static constexpr size_t kBufferSize = 64 * 1024;

  JsonSink(Consumer consumer, void* context) : consumer_(consumer), context_(context) {}
  JsonSink(const JsonSink&) = delete;
  JsonSink& operator=(const JsonSink&) = delete;

  // The bytes must not be empty.
  void Append(std::string_view bytes) {
    if (bytes.size() > kBufferSize - used_) {
      AppendPastBuffer(bytes);
      return;
    }
    std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void Append(char byte) {
    if (used_ == kBufferSize) Flush();
    buffer_[used_++] = byte;
  }
  // Hands over what the buffer holds.
  void Flush();

 private:
  void AppendPastBuffer(std::string_view bytes);
  void Hand(std::string_view bytes);

  Consumer consumer_;
  void* context_;
  size_t used_ = 0;
  char buffer_[kBufferSize];
};

// Writes text as a JSON string, quotes included. `"` and `\` are escaped with a backslash; line
// feed, carriage return and tab become \n, \r and \t; the other bytes 00-1F become \u00XX (lower
// case hex); `<`, `>`, `&`, U+2028 and U+2029 become their \uXXXX escapes; each byte that starts no
// valid UTF-8 sequence becomes \ufffd. Every other byte is copied unchanged.
void AppendJsonString(JsonSink& out, std::string_view text);
// The same, appended to a string (which is not cleared).
void AppendJsonString(std::string& out, std::string_view text);

namespace json_internal {

using namespace std::string_view_literals;

// Consumes by appending to the string that context points to.
void AppendToString(void* context, std::string_view bytes);

template <class T>
void AppendDecimal(JsonSink& out, T number) {
  static_assert(std::is_integral_v<T>);
  // Room for the longest 64-bit number with its sign.
  constexpr size_t kMaxDigits = 20;
  char digits[kMaxDigits];
  const char* end = std::to_chars(digits, digits + kMaxDigits, number).ptr;
  out.Append(std::string_view(digits, size_t(end - digits)));
}

template <class T>
void AppendQuotedDecimal(JsonSink& out, T number) {
  out.Append('"');
  AppendDecimal(out, number);
  out.Append('"');
}

inline void AppendEnum(JsonSink& out, const EnumType& type, int32_t number) {
  std::string_view name = type.NameOf(number);
  if (name.empty()) {
    AppendDecimal(out, number);
    return;
  }
  out.Append('"');
  out.Append(name);
  out.Append('"');
}

// Whether a field's value is written at all.
template <class T>
bool IsPresent(const T& value) {
  if constexpr (IsList<T>::value)
    return value.present();
  else if constexpr (std::is_same_v<T, Text>)
    return !value.empty();
  else
    return value != T{};
}

// Whether a set oneof member is written: a text member always, even when empty; a record member
// unless its record is null.
template <class T>
bool IsMemberWritten(const T& value) {
  if constexpr (std::is_same_v<T, Text>)
    return true;
  else
    return value != nullptr;
}

// The bytes written before a member's value: a comma, the JSON name in quotes and a colon. Built
// at compile time for every field and oneof member.
template <size_t N>
constexpr std::array<char, N + 4> MemberPrefix(std::string_view json_name) {
  std::array<char, N + 4> prefix{};
  prefix[0] = ',';
  prefix[1] = '"';
  for (size_t i = 0; i < N; ++i) prefix[2 + i] = json_name[i];
  prefix[N + 2] = '"';
  prefix[N + 3] = ':';
  return prefix;
}

template <Record R, size_t I>
inline constexpr const auto& kFieldAt = std::get<I>(FieldsOf<R>);

template <Record R, size_t I>
inline constexpr auto kFieldPrefix =
    MemberPrefix<kFieldAt<R, I>.json_name.size()>(kFieldAt<R, I>.json_name);

template <Holder H>
inline constexpr auto kMemberPrefix =
    MemberPrefix<MemberOf<H>.json_name.size()>(MemberOf<H>.json_name);

// Writes the prefix of each member of one object, leaving out the comma before the first.
class MemberWriter {
 public:
  explicit MemberWriter(JsonSink& out) : out_(out) {}

  template <size_t N>
  JsonSink& Key(const std::array<char, N>& prefix) {
    out_.Append(std::string_view(prefix.data() + first_, N - first_));
    first_ = false;
    return out_;
  }

 private:
  JsonSink& out_;
  bool first_ = true;
};

template <Record R>
void AppendObject(JsonSink& out, const R& record);

// Appends one value that is not an enumeration: a number, flag, text, record or list.
template <class T>
void AppendValue(JsonSink& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>)
    out.Append("true"sv);  // a false flag is absent and never reaches here
  else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>)
    AppendDecimal(out, value);
  else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>)
    AppendQuotedDecimal(out, value);
  else if constexpr (std::is_same_v<T, Text>)
    AppendJsonString(out, value);
  else if constexpr (std::is_pointer_v<T>) {
    // A list element is never null; should one be, it reads as a record with no field present.
    if (value == nullptr)
      out.Append("{}"sv);
    else
      AppendObject(out, *value);
  } else {
    static_assert(IsList<T>::value, "not a field type of the record model");
    out.Append('[');
    for (size_t i = 0; i < value.size(); ++i) {
      if (i != 0) out.Append(',');
      AppendValue(out, value[i]);
    }
    out.Append(']');
  }
}

// Appends the member of a field, or of the oneof's set member, when it is written.
template <class F, class P, class R>
void AppendMember(MemberWriter& members, const F& field, const P& prefix, const R& record) {
  using T = typename F::Type;
  const T& value = field.Get(record);
  if constexpr (IsVariant<T>::value) {
    VisitSetMember(value, [&]<class H>(const H& holder, const auto& member) {
      const auto& member_value = member.Get(holder);
      if (IsMemberWritten(member_value)) AppendValue(members.Key(kMemberPrefix<H>), member_value);
    });
  } else if constexpr (std::is_same_v<T, int32_t>) {
    if (!IsPresent(value)) return;
    JsonSink& out = members.Key(prefix);
    if (field.enum_type != nullptr)
      AppendEnum(out, *field.enum_type, value);
    else
      AppendDecimal(out, value);
  } else {
    if (IsPresent(value)) AppendValue(members.Key(prefix), value);
  }
}

template <Record R, size_t... I>
void AppendFields(JsonSink& out, const R& record, std::index_sequence<I...>) {
  MemberWriter members(out);
  (AppendMember(members, kFieldAt<R, I>, kFieldPrefix<R, I>, record), ...);
}

template <Record R>
void AppendObject(JsonSink& out, const R& record) {
  constexpr size_t kFieldCount = std::tuple_size_v<std::decay_t<decltype(FieldsOf<R>)>>;
  out.Append('{');
  AppendFields(out, record, std::make_index_sequence<kFieldCount>{});
  out.Append('}');
}

}  // namespace json_internal

// Writes the JSON object of any record into the sink, which is not flushed.
template <Record R>
void AppendJson(JsonSink& out, const R& record) {
  json_internal::AppendObject(out, record);
}

// Appends the JSON object of any record to a string (which is not cleared).
template <Record R>
void AppendJson(std::string& out, const R& record) {
  JsonSink sink(json_internal::AppendToString, &out);
  json_internal::AppendObject(sink, record);
  sink.Flush();
}

// Writes the JSON object of an envelope into the sink, which is not flushed. Compiled once, in
// json.cc, for the whole tree of record types an envelope can hold.
void AppendJson(JsonSink& out, const Envelope& envelope);
// The same, appended to a string (which is not cleared).
void AppendJson(std::string& out, const Envelope& envelope);

}  // namespace solvard::messages
