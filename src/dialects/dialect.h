// Keyword dialects: one natural language's keywords, and the provider that finds a dialect by code.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace solvard {

// One kind's keywords, in the order in which the matcher tries them.
using KeywordList = std::span<const std::string_view>;

// The keyword lists of a dialect by kind ("feature", "rule", "background", "scenario",
// "scenarioOutline", "examples", "given", "when", "then", "and", "but"). Title keywords are bare
// words; step keywords carry their separator. The lists are constant tables that live as long as
// the program.
class KeywordMap {
 public:
  struct Entry {
    std::string_view kind;
    KeywordList keywords;
  };

  constexpr KeywordMap() = default;
  constexpr explicit KeywordMap(std::span<const Entry> entries) : entries_(entries) {}

  // The list of the kind, or an empty list when the dialect lacks the kind.
  KeywordList Find(std::string_view kind) const;
  std::span<const Entry> entries() const { return entries_; }

 private:
  std::span<const Entry> entries_;
};

struct SolvardDialect {
  std::string_view Language;
  std::string_view Name;
  std::string_view Native;
  KeywordMap Keywords;

  KeywordList FeatureKeywords() const;
  KeywordList RuleKeywords() const;
  KeywordList ScenarioKeywords() const;
  KeywordList BackgroundKeywords() const;
  KeywordList ScenarioOutlineKeywords() const;
  KeywordList ExamplesKeywords() const;
  // A new list: the given, when, then, and and but lists joined in this order.
  std::vector<std::string_view> StepKeywords() const;
};

// Finds the dialect stored under exactly the given code (bytes compared, no folding), or null.
class SolvardDialectProvider {
 public:
  virtual ~SolvardDialectProvider() = default;
  virtual const SolvardDialect* GetDialect(std::string_view language) const = 0;
};

// The built-in catalogue of 74 dialects: constant tables, ready before the program starts.
const SolvardDialectProvider& SolvardDialectsBuildin();

// The catalogue as printed by the dialects option: one line of compact JSON keyed by code in
// ascending byte order, ending in a line feed.
std::string_view solvardDialects();

}  // namespace solvard
