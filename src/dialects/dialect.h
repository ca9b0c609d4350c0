// Keyword dialects: one natural language's keywords, and the provider that finds a dialect by code.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace solvard {

// The keywords of one language, by kind ("feature", "rule", "background", "scenario",
// "scenarioOutline", "examples", "given", "when", "then", "and", "but"), each list in the order in
// which the matcher tries it. Title keywords are bare words; step keywords carry their separator.
struct SolvardDialect {
  std::string Language;
  std::string Name;
  std::string Native;
  std::map<std::string, std::vector<std::string>, std::less<>> Keywords;

  const std::vector<std::string>& FeatureKeywords() const;
  const std::vector<std::string>& RuleKeywords() const;
  const std::vector<std::string>& ScenarioKeywords() const;
  const std::vector<std::string>& BackgroundKeywords() const;
  const std::vector<std::string>& ScenarioOutlineKeywords() const;
  const std::vector<std::string>& ExamplesKeywords() const;
  // A new list: the given, when, then, and and but lists joined in this order.
  std::vector<std::string> StepKeywords() const;
};

// Finds the dialect stored under exactly the given code (bytes compared, no folding), or null.
class SolvardDialectProvider {
 public:
  virtual ~SolvardDialectProvider() = default;
  virtual const SolvardDialect* GetDialect(std::string_view language) const = 0;
};

// The built-in catalogue of 74 dialects, filled once on first use and only read afterwards.
const SolvardDialectProvider& SolvardDialectsBuildin();

// The catalogue as printed by the dialects option: one line of compact JSON keyed by code in
// ascending byte order, ending in a line feed.
std::string_view solvardDialects();

}  // namespace solvard
