// The line scanner: splits an in-memory source text into numbered lines.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "text/line.h"

namespace solvard {

// The most bytes one line may take together with its line end (the line feed and a carriage
// return dropped before it). A last line without a line feed may take one byte less.
inline constexpr size_t MAX_LINE_SIZE = 65536;

// The read error for a line over MAX_LINE_SIZE.
inline constexpr std::string_view LINE_TOO_LONG_ERROR = "line scanner: token too long";

// A scanner over text, which must outlive every Line the scanner delivers: the lines view it.
std::unique_ptr<Scanner> NewScanner(std::string_view text);

}  // namespace solvard
