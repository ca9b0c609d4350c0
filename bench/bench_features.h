// Generated feature files in the mix of a real suite, shared by the benchmarks: rules with their
// own backgrounds, tagged scenarios, outlines with examples, data tables with escaped pipes, doc
// strings with a media type, comments, in English or French, with LF or CRLF line endings.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solvard::bench {

// The keywords of one dialect.
struct Dialect {
  std::string_view header;  // the language header line, empty for the default dialect
  std::string_view feature, background, rule, scenario, outline, examples;
  std::string_view given, when, then, and_;
};

inline constexpr Dialect kEnglish{
    "",         "Feature", "Background", "Rule",  "Scenario", "Scenario Outline",
    "Examples", "Given ",  "When ",      "Then ", "And "};
inline constexpr Dialect kFrench{"# language: fr\n",
                                 "Fonctionnalit\xc3\xa9",
                                 "Contexte",
                                 "R\xc3\xa8gle",
                                 "Sc\xc3\xa9nario",
                                 "Plan du sc\xc3\xa9nario",
                                 "Exemples",
                                 "Soit ",
                                 "Quand ",
                                 "Alors ",
                                 "Et "};

// The number of scenario blocks in one generated file; every twentieth block opens a rule.
inline constexpr int kBlocks = 100;
inline constexpr int kBlocksPerRule = 20;

// One feature file of kBlocks blocks cycling through plain, table, doc string and outline
// scenarios. Deterministic: the same arguments give the same text.
inline std::string SuiteText(const Dialect& d, bool crlf) {
  static constexpr std::string_view kWords[] = {"account", "balance", "user",    "order",
                                                "item",    "cart",    "payment", "card",
                                                "address", "report",  "export",  "search"};
  uint32_t seed = 7;
  auto word = [&] {
    seed = seed * 1103515245 + 12345;
    return std::string(kWords[(seed >> 16) % std::size(kWords)]);
  };
  auto phrase = [&](int n) {
    std::string out = word();
    for (int i = 1; i < n; ++i) out += " " + word();
    return out;
  };
  const std::string given(d.given), when(d.when), then(d.then), and_(d.and_);
  std::string text = std::string(d.header) + "@suite\n" + std::string(d.feature) +
                     ": Generated suite\n  A suite of many scenarios.\n\n  " +
                     std::string(d.background) + ":\n    " + given + "the system is running\n\n";
  for (int i = 1; i <= kBlocks; ++i) {
    const std::string n = std::to_string(i);
    if (i % kBlocksPerRule == 1)
      text += "  " + std::string(d.rule) + ": rule " + n + "\n\n    " + std::string(d.background) +
              ":\n      " + given + "rule setup " + n + "\n\n";
    switch (i % 4) {
      case 0:
        text += "    @tag" + std::to_string(i % 17) + " @smoke\n    " + std::string(d.scenario) +
                ": " + phrase(4) + " " + n + "\n      " + given + "a " + phrase(3) + "\n      " +
                and_ + "another " + phrase(2) + "\n      " + when + "the user does " + phrase(3) +
                "\n      " + then + "the " + phrase(2) + " is shown\n\n";
        break;
      case 1:
        text += "    # checks " + phrase(2) + "\n    " + std::string(d.scenario) + ": table " + n +
                "\n      " + given + "these rows:\n        | name | amount | note |\n        | " +
                word() + " | " + n + " | a \\| b |\n        | " + word() + " | " + n +
                "0 | c |\n      " + then + phrase(3) + "\n\n";
        break;
      case 2:
        text += "    " + std::string(d.scenario) + ": doc " + n + "\n      " + given +
                "the payload:\n        \"\"\"json\n        {\"id\": " + n + ", \"name\": \"" +
                phrase(2) + "\"}\n        \"\"\"\n      " + then + "it is accepted\n\n";
        break;
      default:
        text += "    " + std::string(d.outline) + ": outline " + n + " <who>\n      " + given +
                "<who> has <n> items\n      " + when + "<who> buys one\n      " + then +
                "<who> has <m> items\n\n      " + std::string(d.examples) +
                ": some\n        | who | n | m |\n        | " + word() + " | " + n + " | " + n +
                "1 |\n        | " + word() + " | 3 | 2 |\n\n";
    }
  }
  if (!crlf) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The benchmarks' inputs: the same suite in English with LF, in English with CRLF and in French.
inline std::vector<std::string> SuiteTexts() {
  return {SuiteText(kEnglish, false), SuiteText(kEnglish, true), SuiteText(kFrench, false)};
}

// Reports `bytes` handled per second as the counter `name`, in powers of 1000 (so that
// "source_bytes=70M/s" is 70 * 10^6 bytes per second).
inline void SetRate(benchmark::State& state, const char* name, int64_t bytes) {
  state.counters[name] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate,
                                            benchmark::Counter::kIs1000);
}

}  // namespace solvard::bench
