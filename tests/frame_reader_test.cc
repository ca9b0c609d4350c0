// Framing of the envelope input: prefixes, limits, truncation and buffer growth.
#include "stream/frame_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace solvard {
namespace {

using namespace std::string_literals;

// Reads every frame of the input and dumps what each read found, one word per read.
std::string ReadAll(std::string_view input) {
  StringInput in(input);
  FrameReader reader(in);
  std::string out;
  for (;;) {
    FrameReader::Status status = reader.Next();
    if (!out.empty()) out += ' ';
    switch (status) {
      case FrameReader::Status::kFrame:
        out += "frame(" + std::string(reader.body()) + ")";
        continue;
      case FrameReader::Status::kEnd:
        return out + "end";
      case FrameReader::Status::kOverflow:
        out += "overflow";
        continue;
      case FrameReader::Status::kTooLong:
        out += "toolong";
        continue;
      case FrameReader::Status::kTruncated:
        out += "truncated";
        continue;
      case FrameReader::Status::kReadError:
        return out + "error";
    }
  }
}

TEST(FrameReader, Table) {
  struct Case {
    std::string input;
    std::string want;
  };
  const Case cases[] = {
      {"", "end"},
      {"\0"s, "frame() end"},
      {"\x02"
       "ab\x01"
       "c",
       "frame(ab) frame(c) end"},
      {"\x80", "end"},
      {"\x03"
       "ab",
       "truncated end"},
      {"\x03", "end"},
      // 4294967295 is above the limit: the following bytes are read as frames.
      {"\xff\xff\xff\xff\x0f\x01x", "toolong frame(x) end"},
      // Ten bytes whose last is above 1, and eleven bytes, overflow; reading goes on after them.
      {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\x02\x01y", "overflow frame(y) end"},
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x00\x01z"s, "overflow frame(z) end"},
      // A negative length (the ten-byte form of -1) is too long.
      {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x01w", "toolong frame(w) end"},
      // Ten bytes ending in 00 do not overflow: a long form of the length 0.
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x00\x01v"s, "frame() frame(v) end"},
      // 2147483648, one above the limit, is too long.
      {"\x80\x80\x80\x80\x08\x01u", "toolong frame(u) end"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.input), c.want) << c.want;
}

TEST(FrameReader, LongFramesCrossTheReadBuffer) {
  std::string body(10000, 'q');
  std::string input = "\x90\x4e" + body + "\x01z";
  StringInput in(input);
  FrameReader reader(in);
  ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
  EXPECT_EQ(reader.body(), body);
  ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
  EXPECT_EQ(reader.body(), "z");
}

TEST(FrameReader, HugeClaimWithFewBytesIsTruncatedWithoutReservingIt) {
  std::string input =
      "\xff\xff\xff\xff\x07"
      "abc";  // claims 2147483647 bytes
  StringInput in(input);
  FrameReader reader(in);
  EXPECT_EQ(reader.Next(), FrameReader::Status::kTruncated);
  EXPECT_EQ(reader.Next(), FrameReader::Status::kEnd);
}

class FailingInput : public InputStream {
 public:
  ReadResult Read(char*, size_t) override { return {0, "read standard input: Input/output error"}; }
};

TEST(FrameReader, ReadFailureIsReported) {
  FailingInput in;
  FrameReader reader(in);
  EXPECT_EQ(reader.Next(), FrameReader::Status::kReadError);
  EXPECT_EQ(*reader.read_error(), "read standard input: Input/output error");
}

// Hands out its bytes in pieces of at most a fixed size, then ends or fails.
class PiecewiseInput : public InputStream {
 public:
  PiecewiseInput(std::string_view bytes, size_t piece, bool fail_at_end)
      : rest_(bytes), piece_(piece), fail_at_end_(fail_at_end) {}
  ReadResult Read(char* buffer, size_t capacity) override {
    if (rest_.empty()) {
      if (fail_at_end_) return {0, "read standard input: Input/output error"};
      return {};
    }
    size_t n = std::min({capacity, piece_, rest_.size()});
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return {n, std::nullopt};
  }

 private:
  std::string_view rest_;
  size_t piece_;
  bool fail_at_end_;
};

// The frames and their order do not depend on how the input's reads cut the bytes, on either
// side of the read buffer's size; an input that fails ends the reading where its bytes end, a body
// cut short included.
TEST(FrameReader, ReadsTheSameFramesWhateverPiecesTheInputGives) {
  const std::string big(FrameReader::kReadBufferSize * 3 + 5, 'b');
  // Frames "ab" and "", a length too long, frame "x", the long frame, a body cut short.
  const std::string input =
      "\x02"
      "ab"
      "\x00"
      "\xff\xff\xff\xff\x0f"
      "\x01"
      "x"
      "\x85\x60"s +
      big + "\x05" + "cut";
  for (size_t piece :
       {size_t{1}, size_t{2}, FrameReader::kReadBufferSize - 1, FrameReader::kReadBufferSize,
        FrameReader::kReadBufferSize + 1, size_t{1} << 20}) {
    SCOPED_TRACE(piece);
    for (bool fail_at_end : {false, true}) {
      PiecewiseInput in(input, piece, fail_at_end);
      FrameReader reader(in);
      ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
      EXPECT_EQ(reader.body(), "ab");
      ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
      EXPECT_EQ(reader.body(), "");
      ASSERT_EQ(reader.Next(), FrameReader::Status::kTooLong);
      ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
      EXPECT_EQ(reader.body(), "x");
      ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
      EXPECT_EQ(reader.body(), big);
      if (fail_at_end) {
        EXPECT_EQ(reader.Next(), FrameReader::Status::kReadError);
        EXPECT_EQ(*reader.read_error(), "read standard input: Input/output error");
      } else {
        EXPECT_EQ(reader.Next(), FrameReader::Status::kTruncated);
        EXPECT_EQ(reader.Next(), FrameReader::Status::kEnd);
      }
    }
  }
}

}  // namespace
}  // namespace solvard
