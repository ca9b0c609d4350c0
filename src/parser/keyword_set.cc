// Joins keyword lists without repeats and finds the first keyword that begins a text.
#include "parser/keyword_set.h"

#include <algorithm>
#include <cstring>

namespace solvard {

namespace {

// Whether text begins with keyword; the first bytes are compared inline, since they differ for
// nearly every keyword tried.
bool BeginsWith(std::string_view text, std::string_view keyword) {
  if (text.size() < keyword.size()) return false;
  if (keyword.empty()) return true;
  return text[0] == keyword[0] &&
         std::memcmp(text.data() + 1, keyword.data() + 1, keyword.size() - 1) == 0;
}

}  // namespace

void KeywordSet::Assign(std::initializer_list<KeywordList> lists) {
  Clear();
  size_t total = 0;
  for (const KeywordList list : lists) total += list.size();
  keywords_.reserve(total);
  for (const KeywordList list : lists)
    for (const std::string_view keyword : list) Add(keyword);
}

void KeywordSet::Clear() {
  keywords_.clear();
  first_bytes_.fill(0);
}

void KeywordSet::Add(std::string_view keyword) {
  if (std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end()) return;
  keywords_.push_back(keyword);
  if (keyword.empty()) {
    first_bytes_.fill(~uint64_t{0});
    return;
  }
  const auto first = static_cast<unsigned char>(keyword[0]);
  first_bytes_[first / kBitsPerWord] |= uint64_t{1} << (first % kBitsPerWord);
}

const std::string_view* KeywordSet::FindPrefix(std::string_view text) const {
  if (!MayBeginText(text)) return nullptr;
  for (const std::string_view& keyword : keywords_)
    if (BeginsWith(text, keyword)) return &keyword;
  return nullptr;
}

const std::string_view* KeywordSet::FindPrefixBefore(std::string_view text, char suffix) const {
  if (!MayBeginText(text)) return nullptr;
  for (const std::string_view& keyword : keywords_)
    if (text.size() > keyword.size() && text[keyword.size()] == suffix && BeginsWith(text, keyword))
      return &keyword;
  return nullptr;
}

}  // namespace solvard
