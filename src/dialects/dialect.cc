// The keyword operations of a dialect: one lookup of the kind per call, the step lists joined anew.
#include "dialects/dialect.h"

#include <array>

namespace solvard {

namespace {

// The step kinds, in the order in which their lists are joined.
constexpr std::array<std::string_view, 5> kStepKinds = {"given", "when", "then", "and", "but"};

}  // namespace

KeywordList KeywordMap::Find(std::string_view kind) const {
  for (const Entry& entry : entries_)
    if (entry.kind == kind) return entry.keywords;
  return {};
}

KeywordList SolvardDialect::FeatureKeywords() const { return Keywords.Find("feature"); }

KeywordList SolvardDialect::RuleKeywords() const { return Keywords.Find("rule"); }

KeywordList SolvardDialect::ScenarioKeywords() const { return Keywords.Find("scenario"); }

KeywordList SolvardDialect::BackgroundKeywords() const { return Keywords.Find("background"); }

KeywordList SolvardDialect::ScenarioOutlineKeywords() const {
  return Keywords.Find("scenarioOutline");
}

KeywordList SolvardDialect::ExamplesKeywords() const { return Keywords.Find("examples"); }

std::vector<std::string_view> SolvardDialect::StepKeywords() const {
  size_t total = 0;
  for (const std::string_view kind : kStepKinds) total += Keywords.Find(kind).size();
  std::vector<std::string_view> steps;
  steps.reserve(total);
  for (const std::string_view kind : kStepKinds) {
    const KeywordList list = Keywords.Find(kind);
    steps.insert(steps.end(), list.begin(), list.end());
  }
  return steps;
}

}  // namespace solvard
