// Tests of the line scanner: splitting, numbering, line ends, indentation and the line-size limit.
#include "text/scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace solvard {
namespace {

// Texts longer than this are dumped as their byte count.
constexpr size_t kDumpTextLimit = 32;

// Only a carriage return and a tab are escaped; other bytes, even invalid UTF-8, pass through
// unchanged. A text of exactly 32 bytes is still printed in full, while one of 33 becomes "#33".
std::string DumpText(std::string_view text) {
  if (text.size() > kDumpTextLimit) return "#" + std::to_string(text.size());
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

// Scans the whole text: one "number:indent:text" entry per line, then "eof:number" or
// "error:text", separated by " | ".
std::string ScanAll(std::string_view text) {
  Scanner scanner = NewScanner(text);
  std::string out;
  for (;;) {
    const ScanResult result = scanner.Scan();
    if (!out.empty()) out += " | ";
    // The error has to be checked before the line is dereferenced, because a failed scan carries
    // no line.
    if (result.err) return out + "error:" + std::string(*result.err);
    const Line& line = *result.line;
    // The end of input still delivers a line, numbered one past the last real one: "a" ends in
    // "eof:2" and an empty text in "eof:1".
    if (result.atEof) {
      EXPECT_TRUE(line.IsEof());
      EXPECT_TRUE(line.IsEmpty());
      EXPECT_EQ(line.Indent(), 0);
      return out + "eof:" + std::to_string(line.LineNumber);
    }
    EXPECT_FALSE(line.IsEof());
    out += std::to_string(line.LineNumber) + ":" + std::to_string(line.Indent()) + ":" +
           DumpText(line.LineText);
  }
}

// The text is an owned string, so it outlives the scanner and the lines that view it during the
// comparison.
struct ScanCase {
  std::string text;
  std::string dump;
};

TEST(ScannerTest, SplitsLines) {
  // A final newline opens no further line. One carriage return directly before a newline or the
  // end of input belongs to the line end, so "a\r\r\n" keeps its first one, and one in mid-line
  // stays. Indentation counts bytes of space and tab, a tab as one: two spaces, a tab and a space
  // give 4. A no-break space or form feed ends it.
  const ScanCase cases[] = {
      {"", "eof:1"},
      {"a", "1:0:a | eof:2"},
      {"a\n", "1:0:a | eof:2"},
      {"\n", "1:0: | eof:2"},
      {"\n\n", "1:0: | 2:0: | eof:3"},
      {"a\nb", "1:0:a | 2:0:b | eof:3"},
      {"a\r\nb\r\n", "1:0:a | 2:0:b | eof:3"},
      {"a\r", "1:0:a | eof:2"},
      {"\r", "1:0: | eof:2"},
      {"a\r\r\n", "1:0:a\\r | eof:2"},
      {"a\rb\n", "1:0:a\\rb | eof:2"},
      {"\ra\n", "1:0:\\ra | eof:2"},
      {"a\r\r", "1:0:a\\r | eof:2"},
      {"a\n\r", "1:0:a | 2:0: | eof:3"},
      {"\ta  \n", "1:1:\\ta   | eof:2"},
      {"  \t x\n", "1:4:  \\t x | eof:2"},
      {"   \n", "1:3:    | eof:2"},
      {"\xC2\xA0x\n", "1:0:\xC2\xA0x | eof:2"},
      {"\fx\n", "1:0:\fx | eof:2"},
      {"\xFF\xFE bad\n", "1:0:\xFF\xFE bad | eof:2"},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(ScanAll(c.text), c.dump) << DumpText(c.text);
}

TEST(ScannerTest, TrimsOnlyLeadingSpacesAndTabs) {
  Scanner scanner = NewScanner(" \t a b \t\n\xC2\xA0 c\n");
  // The line is copied out of the temporary result; its views stay valid because they point into
  // the string literal.
  const Line first = *scanner.Scan().line;
  EXPECT_EQ(first.TrimmedLineText, "a b \t");
  EXPECT_EQ(first.Indent(), 3);
  EXPECT_TRUE(first.StartsWith("a b"));
  EXPECT_TRUE(first.StartsWith(""));
  EXPECT_FALSE(first.StartsWith(" a"));
  EXPECT_FALSE(first.IsEmpty());
  const Line second = *scanner.Scan().line;
  EXPECT_EQ(second.TrimmedLineText, "\xC2\xA0 c");
  EXPECT_EQ(second.Indent(), 0);
}

TEST(ScannerTest, LinesViewTheSourceText) {
  const std::string text = "one\n  two\n";
  Scanner scanner = NewScanner(text);
  const Line first = *scanner.Scan().line;
  const Line second = *scanner.Scan().line;
  // Comparing addresses rather than contents proves that nothing was copied. "one\n" takes 4
  // bytes, so the second line starts at offset 4 and its trimmed text, after two spaces, at 6.
  EXPECT_EQ(first.LineText.data(), text.data());
  EXPECT_EQ(second.LineText.data(), text.data() + 4);
  EXPECT_EQ(second.TrimmedLineText.data(), text.data() + 6);
}

TEST(ScannerTest, EndOfInputRepeatsWithTheNextNumber) {
  Scanner scanner = NewScanner("a");
  scanner.Scan();
  EXPECT_EQ(scanner.Scan().line->LineNumber, 2);
  const ScanResult again = scanner.Scan();
  EXPECT_TRUE(again.atEof);
  EXPECT_EQ(again.line->LineNumber, 3);
}

TEST(ScannerTest, LineSizeLimit) {
  const std::string error = "error:" + std::string(kLineTooLongError);
  const auto text = [](size_t length, std::string_view end) {
    return std::string(length, 'x') + std::string(end);
  };
  // A line may hold at most 65535 bytes before its newline or the end of input, and a carriage
  // return counts: 65534 plus "\r\n" passes, 65535 plus "\r\n" fails. The limit applies per line,
  // so two full lines in a row pass, and lines before an oversized one are still delivered.
  const ScanCase cases[] = {
      {text(65535, "\n"), "1:0:#65535 | eof:2"},
      {text(65536, "\n"), error},
      {text(65537, "\n"), error},
      {text(65534, "\r\n"), "1:0:#65534 | eof:2"},
      {text(65535, "\r\n"), error},
      {text(65535, ""), "1:0:#65535 | eof:2"},
      {text(65536, ""), error},
      {text(65537, ""), error},
      {text(65534, "\r"), "1:0:#65534 | eof:2"},
      {text(65535, "\r"), error},
      {"a\n" + text(65536, "\n") + "b\n", "1:0:a | " + error},
      {text(65535, "\n") + text(65535, "\n") + "b", "1:0:#65535 | 2:0:#65535 | 3:0:b | eof:4"},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(ScanAll(c.text), c.dump) << c.text.size();
}

// The rest of a scan from where the scanner stands, at most `limit` results: "number:text" per
// line ("eof:number:" for the end of input) or "error:text", separated by " | ".
std::string ScanRest(Scanner& scanner, int limit) {
  std::string out;
  for (int i = 0; i < limit; ++i) {
    const ScanResult result = scanner.Scan();
    if (!out.empty()) out += " | ";
    if (result.err) return out + "error:" + std::string(*result.err);
    const Line& line = *result.line;
    out += (result.atEof ? "eof:" : "") + std::to_string(line.LineNumber) + ":" +
           std::string(line.LineText);
  }
  return out;
}

// Rewound to a mark, the scanner delivers what it delivered after the mark once more: the same
// lines, the same numbers, the end of input and a read error alike.
TEST(ScannerTest, RewindDeliversTheSameLinesAgain) {
  const struct {
    std::string text;
    int before_mark;
    std::string rest;
  } cases[] = {
      {"a\nb\nc", 1, "2:b | 3:c | eof:4:"},
      {"a\nb\n", 0, "1:a | 2:b | eof:3:"},
      {"a\n", 2, "eof:3: | eof:4: | eof:5:"},
      {"a\n" + std::string(kMaxLineSize, 'x') + "\nb\n", 1,
       "error:" + std::string(kLineTooLongError)},
      {"a\r\n  b\r\n", 1, "2:  b | eof:3: | eof:4:"},
  };
  for (const auto& c : cases) {
    Scanner scanner = NewScanner(c.text);
    for (int i = 0; i < c.before_mark; ++i) scanner.Scan();
    const Scanner::Mark mark = scanner.Tell();
    // This first pass sets the baseline and moves the scanner past the mark, up to the end of
    // input or into the error, so the second pass shows that rewinding restores both position and
    // numbering.
    EXPECT_EQ(ScanRest(scanner, 3), c.rest) << c.before_mark;
    scanner.Rewind(mark);
    EXPECT_EQ(ScanRest(scanner, 3), c.rest) << c.before_mark;
  }
}

TEST(ScannerTest, ReadErrorTextEndsInTokenTooLong) {
  EXPECT_TRUE(kLineTooLongError.ends_with("token too long"));
  const std::string text(70000, 'x');
  Scanner scanner = NewScanner(text);
  const ScanResult result = scanner.Scan();
  EXPECT_FALSE(result.line.has_value());
  EXPECT_FALSE(result.atEof);
  ASSERT_TRUE(result.err.has_value());
  // A read error is lasting: without a rewind, scanning again reports an error instead of resuming
  // after the oversized line.
  const ScanResult again = scanner.Scan();
  EXPECT_TRUE(again.err.has_value());
}

}  // namespace
}  // namespace solvard
