// Framing of the envelope input: prefixes, limits, truncation and buffer growth.
#include "stream/frame_reader.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace solvard
