// Source lines as the scanner delivers them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace solvard {

// One input line. Both texts are views into the source text, which outlives every line of a parse,
// so a Line may be copied freely.
struct Line {
  std::string_view LineText;         // the bytes as read, without the line end
  int64_t LineNumber = 0;            // from 1; the end-of-input line has the number after the last
  std::string_view TrimmedLineText;  // LineText without its leading spaces and tabs
  bool AtEof = false;                // true only for the end-of-input line

  int64_t Indent() const { return int64_t(LineText.size() - TrimmedLineText.size()); }
  bool IsEmpty() const { return TrimmedLineText.empty(); }
  bool IsEof() const { return AtEof; }
  bool StartsWith(std::string_view prefix) const { return TrimmedLineText.starts_with(prefix); }
};

// What one Scan answers: a line (none after a read error), whether it is the end-of-input line,
// and the read error's text, if any (a constant of the scanner).
struct ScanResult {
  std::optional<Line> line;
  bool atEof = false;
  std::optional<std::string_view> err;
};

}  // namespace solvard
