// A strict reader of the program's JSON lines, for the fuzz targets: the form that the writer
// must keep, checked without knowing the record behind it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "stream_run.h"

namespace solvard::fuzz {

// Checks one JSON text as the program writes it: no whitespace; objects whose keys are names,
// each at most once; lists; integers; true and false; and strings that are valid UTF-8 with only
// the escapes the writer makes: \" \\ \n \r \t, \u00xx (lower-case hex) for the other bytes
// below 20, \u003c \u003e \u0026 for < > &, \u2028 \u2029 for those characters, and \ufffd for
// a byte that begins no valid UTF-8 sequence. Nothing of these is left unescaped.
class JsonCheck {
 public:
  static void Object(std::string_view json) {
    JsonCheck check(json);
    SOLVARD_FUZZ_CHECK(check.Peek() == '{');
    check.Value();
    SOLVARD_FUZZ_CHECK(check.at_ == json.size());
  }

  // Every line of `lines` is one object followed by a line feed.
  static void Lines(std::string_view lines) {
    while (!lines.empty()) {
      const size_t end = lines.find('\n');
      SOLVARD_FUZZ_CHECK(end != std::string_view::npos);
      Object(lines.substr(0, end));
      lines.remove_prefix(end + 1);
    }
  }

 private:
  explicit JsonCheck(std::string_view json) : json_(json) {}

  int Peek() const { return at_ < json_.size() ? static_cast<unsigned char>(json_[at_]) : -1; }
  unsigned char Take() {
    SOLVARD_FUZZ_CHECK(at_ < json_.size());
    return static_cast<unsigned char>(json_[at_++]);
  }
  void Expect(std::string_view word) {
    SOLVARD_FUZZ_CHECK(json_.substr(at_, word.size()) == word);
    at_ += word.size();
  }

  void Value() {
    const int c = Peek();
    if (c == '{') {
      ObjectBody();
    } else if (c == '[') {
      ListBody();
    } else if (c == '"') {
      String();
    } else if (c == 't') {
      Expect("true");
    } else if (c == 'f') {
      Expect("false");
    } else {
      Integer();
    }
  }

  void ObjectBody() {
    ++at_;
    if (Peek() == '}') {
      ++at_;
      return;
    }
    std::vector<std::string_view> keys;
    for (;;) {
      SOLVARD_FUZZ_CHECK(Take() == '"');
      const size_t start = at_;
      while (IsNameByte(Peek())) ++at_;
      const std::string_view key = json_.substr(start, at_ - start);
      SOLVARD_FUZZ_CHECK(!key.empty());
      for (std::string_view seen : keys) SOLVARD_FUZZ_CHECK(seen != key);
      keys.push_back(key);
      Expect("\":");
      Value();
      const unsigned char next = Take();
      if (next == '}') return;
      SOLVARD_FUZZ_CHECK(next == ',');
    }
  }

  void ListBody() {
    ++at_;
    if (Peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      Value();
      const unsigned char next = Take();
      if (next == ']') return;
      SOLVARD_FUZZ_CHECK(next == ',');
    }
  }

  static bool IsNameByte(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  void Integer() {
    if (Peek() == '-') ++at_;
    const size_t start = at_;
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    SOLVARD_FUZZ_CHECK(at_ > start);
    SOLVARD_FUZZ_CHECK(json_[start] != '0' || at_ == start + 1);
  }

  void String() {
    ++at_;
    for (;;) {
      const unsigned char c = Take();
      if (c == '"') return;
      if (c == '\\') {
        Escape();
        continue;
      }
      SOLVARD_FUZZ_CHECK(c >= 0x20 && c != '<' && c != '>' && c != '&');
      if (c >= 0x80) Utf8(c);
    }
  }

  void Escape() {
    const unsigned char c = Take();
    if (c == '"' || c == '\\' || c == 'n' || c == 'r' || c == 't') return;
    SOLVARD_FUZZ_CHECK(c == 'u');
    const std::string_view hex = json_.substr(at_, 4);
    SOLVARD_FUZZ_CHECK(hex.size() == 4);
    at_ += 4;
    if (hex == "003c" || hex == "003e" || hex == "0026" || hex == "2028" || hex == "2029" ||
        hex == "fffd")
      return;
    SOLVARD_FUZZ_CHECK(hex.starts_with("00"));
    const auto digit = [](char d) { return (d >= '0' && d <= '9') || (d >= 'a' && d <= 'f'); };
    SOLVARD_FUZZ_CHECK(hex[2] <= '1' && digit(hex[2]) && digit(hex[3]));
    SOLVARD_FUZZ_CHECK(hex != "000a" && hex != "000d" && hex != "0009");
  }

  // The rest of a multi-byte sequence that begins with `lead`: shortest form, no surrogate,
  // nothing above U+10FFFF, and not U+2028 or U+2029.
  void Utf8(unsigned char lead) {
    int more;
    unsigned value;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      value = lead & 0x0F;
    } else {
      SOLVARD_FUZZ_CHECK(lead >= 0xF0 && lead <= 0xF4);
      more = 3;
      value = lead & 0x07;
    }
    for (int i = 0; i < more; ++i) {
      const unsigned char c = Take();
      SOLVARD_FUZZ_CHECK((c & 0xC0) == 0x80);
      value = value << 6 | (c & 0x3F);
    }
    SOLVARD_FUZZ_CHECK(more != 2 || value >= 0x800);
    SOLVARD_FUZZ_CHECK(more != 3 || (value >= 0x10000 && value <= 0x10FFFF));
    SOLVARD_FUZZ_CHECK(value < 0xD800 || value > 0xDFFF);
    SOLVARD_FUZZ_CHECK(value != 0x2028 && value != 0x2029);
  }

  std::string_view json_;
  size_t at_ = 0;
};

}  // namespace solvard::fuzz
