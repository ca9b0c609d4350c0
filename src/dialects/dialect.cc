// The keyword operations of a dialect: one lookup of the kind per call, the step lists joined anew.
#include "dialects/dialect.h"

#include <array>

namespace solvard {

namespace {

// The step kinds, in the order in which their lists are joined.
constexpr std::array<std::string_view, 5> STEP_KINDS = {"given", "when", "then", "and", "but"};

// The stored list of a kind, or an empty list when the dialect lacks the kind.
const std::vector<std::string>& keywordsOf(const SolvardDialect& dialect, std::string_view kind) {
  static const std::vector<std::string> none;
  const auto found = dialect.Keywords.find(kind);
  return found == dialect.Keywords.end() ? none : found->second;
}

}  // namespace

const std::vector<std::string>& SolvardDialect::FeatureKeywords() const {
  return keywordsOf(*this, "feature");
}

const std::vector<std::string>& SolvardDialect::RuleKeywords() const {
  return keywordsOf(*this, "rule");
}

const std::vector<std::string>& SolvardDialect::ScenarioKeywords() const {
  return keywordsOf(*this, "scenario");
}

const std::vector<std::string>& SolvardDialect::BackgroundKeywords() const {
  return keywordsOf(*this, "background");
}

const std::vector<std::string>& SolvardDialect::ScenarioOutlineKeywords() const {
  return keywordsOf(*this, "scenarioOutline");
}

const std::vector<std::string>& SolvardDialect::ExamplesKeywords() const {
  return keywordsOf(*this, "examples");
}

std::vector<std::string> SolvardDialect::StepKeywords() const {
  size_t total = 0;
  for (const std::string_view kind : STEP_KINDS) total += keywordsOf(*this, kind).size();
  std::vector<std::string> steps;
  steps.reserve(total);
  for (const std::string_view kind : STEP_KINDS) {
    const std::vector<std::string>& list = keywordsOf(*this, kind);
    steps.insert(steps.end(), list.begin(), list.end());
  }
  return steps;
}

}  // namespace solvard
