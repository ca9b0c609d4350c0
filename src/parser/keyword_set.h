// The keywords that one matcher test tries, with the bytes that begin them, for a quick refusal.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "dialects/dialect.h"

namespace solvard {

// The keywords of one or more lists joined in order, each text kept only where it first stands
// (a later copy can never be the first to fit), and the set of bytes that begin them. Most lines
// are refused on their first byte without comparing any keyword.
class KeywordSet {
 public:
  // Replaces the keywords with those of the lists, in list order.
  void Assign(std::initializer_list<KeywordList> lists);
  void Clear();

  // Whether some keyword could begin a text whose first byte is given (always, when a keyword is
  // empty).
  bool MayBegin(char byte) const {
    const auto value = static_cast<unsigned char>(byte);
    return (first_bytes_[value / kBitsPerWord] >> (value % kBitsPerWord)) & 1;
  }
  // Calls visit with each byte that MayBegin holds true for, in increasing order.
  template <class Visit>
  void ForEachFirstByte(Visit visit) const {
    for (size_t word = 0; word < first_bytes_.size(); ++word)
      for (uint64_t bits = first_bytes_[word]; bits != 0; bits &= bits - 1)
        visit(static_cast<unsigned char>(word * kBitsPerWord + std::countr_zero(bits)));
  }
  // The first keyword, in order, that text begins with, or null.
  const std::string_view* FindPrefix(std::string_view text) const;
  // The first keyword, in order, that text begins with when suffix follows it directly, or null.
  const std::string_view* FindPrefixBefore(std::string_view text, char suffix) const;

 private:
  static constexpr unsigned kBitsPerWord = 64;

  void Add(std::string_view keyword);
  bool MayBeginText(std::string_view text) const { return text.empty() || MayBegin(text[0]); }

  std::vector<std::string_view> keywords_;
  std::array<uint64_t, 256 / kBitsPerWord> first_bytes_{};
};

}  // namespace solvard
