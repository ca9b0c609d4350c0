// libFuzzer target for standard input: arbitrary bytes read as envelope frames. Its checks need
// no expected output:
// - the frame reader, given the bytes in pieces of any size, finds what reading the framing rules
//   alone finds, and a failure of the input ends it where the input ended;
// - the run over all the bytes, given in those pieces, writes one after another what runs over
//   each frame alone write, a frame taken as the source that a full decode of it leaves set (in a
//   frame of its own, encoded afresh) or as nothing; it ends with the error of the first frame
//   that ends a run, or else with the input's failure; JSON lines are in the writer's form;
// - frames that hold no source, and prefixes that overflow, put between two good streams change
//   nothing of what those streams give.
// The input: one byte (bits 0 to 2 pick the largest piece a read gives, bit 3 makes the input
// fail at its end, bit 4 picks JSON output), then the bytes of standard input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "dialects/dialect.h"
#include "json_check.h"
#include "messages/registry.h"
#include "stream_run.h"

namespace {

using solvard::FrameReader;
using solvard::ReadResult;
using solvard::StreamOptions;
using solvard::fuzz::ReadStep;
using solvard::fuzz::RunOutput;
using solvard::fuzz::RunStream;

constexpr std::string_view kReadFailure = "read fuzz input: Input/output error";

// Hands out its bytes in pieces of pseudo-random sizes up to a bound, and at its end answers
// either 0 or a failure.
class PiecewiseInput : public solvard::InputStream {
 public:
  PiecewiseInput(std::string_view bytes, size_t largest_piece, bool fail_at_end)
      : rest_(bytes), largest_piece_(largest_piece), fail_at_end_(fail_at_end) {}

  ReadResult Read(char* buffer, size_t capacity) override {
    if (rest_.empty()) {
      if (fail_at_end_) return {0, std::string(kReadFailure)};
      return {};
    }
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    const size_t piece = 1 + size_t(state_ >> 33) % largest_piece_;
    const size_t n = std::min({capacity, rest_.size(), piece});
    std::copy_n(rest_.data(), n, buffer);
    rest_.remove_prefix(n);
    return {n, std::nullopt};
  }

 private:
  std::string_view rest_;
  size_t largest_piece_;
  bool fail_at_end_;
  uint64_t state_ = 1;
};

// The largest pieces a read may give: from byte by byte to whole reads, across the reader's own
// buffer size.
constexpr size_t kLargestPieces[] = {1,
                                     2,
                                     7,
                                     100,
                                     FrameReader::kReadBufferSize - 1,
                                     FrameReader::kReadBufferSize,
                                     FrameReader::kReadBufferSize + 1,
                                     std::numeric_limits<uint32_t>::max()};

// What the split finds when the input fails at its end instead of ending: the steps that found
// the end (a cut-short body and the end after it) become one failure.
std::vector<ReadStep> FailingAtTheEnd(std::vector<ReadStep> steps) {
  steps.pop_back();
  if (!steps.empty() && steps.back().status == FrameReader::Status::kTruncated) steps.pop_back();
  steps.push_back({FrameReader::Status::kReadError, {}, {}});
  return steps;
}

void CheckReader(std::string_view bytes, size_t largest_piece, bool fail_at_end) {
  std::vector<ReadStep> want = solvard::fuzz::SplitFrames(bytes);
  if (fail_at_end) want = FailingAtTheEnd(std::move(want));
  PiecewiseInput input(bytes, largest_piece, fail_at_end);
  FrameReader reader(input);
  for (const ReadStep& step : want) {
    const FrameReader::Status status = reader.Next();
    SOLVARD_FUZZ_CHECK(status == step.status);
    SOLVARD_FUZZ_CHECK(reader.body() == step.body);
    SOLVARD_FUZZ_CHECK((status == FrameReader::Status::kReadError) ==
                       reader.read_error().has_value());
  }
  if (fail_at_end) SOLVARD_FUZZ_CHECK(*reader.read_error() == kReadFailure);
}

// What a run over this frame alone writes, found by a full decode: the run over the source that
// the decode leaves set, encoded afresh in a frame of its own, or nothing.
RunOutput OneFrame(std::string_view body, const StreamOptions& options) {
  solvard::messages::Arena arena;
  solvard::messages::Envelope envelope;
  solvard::messages::Unmarshal(envelope, body, arena);
  solvard::messages::Source* source = solvard::messages::GetSource(&envelope);
  if (source == nullptr) return {};
  solvard::messages::Envelope alone;
  alone.message = solvard::messages::Envelope_Source{source};
  return RunStream(solvard::fuzz::Frame(solvard::messages::Marshal(alone)), options);
}

// The run over all bytes, read in pieces, against runs over each frame alone; returns what the
// run would give over input that ends instead of failing.
RunOutput CheckFrameByFrame(std::string_view bytes, size_t largest_piece, bool fail_at_end,
                            const StreamOptions& options) {
  RunOutput want;
  for (const ReadStep& step : solvard::fuzz::SplitFrames(bytes)) {
    if (step.status != FrameReader::Status::kFrame) continue;
    RunOutput alone = OneFrame(step.body, options);
    want.out += alone.out;
    want.error = std::move(alone.error);
    if (want.error) break;
  }
  PiecewiseInput input(bytes, largest_piece, fail_at_end);
  const RunOutput got = RunStream(input, options);
  SOLVARD_FUZZ_CHECK(got.out == want.out);
  if (options.json) solvard::fuzz::JsonCheck::Lines(got.out);
  if (fail_at_end && !want.error) {
    SOLVARD_FUZZ_CHECK(got.error == kReadFailure);
  } else {
    SOLVARD_FUZZ_CHECK(got.error == want.error);
  }
  return want;
}

// The frames and overflowing prefixes of bytes that a run passes over without a trace.
std::string Junk(std::string_view bytes) {
  std::string junk;
  for (const ReadStep& step : solvard::fuzz::SplitFrames(bytes)) {
    bool passed_over = step.status == FrameReader::Status::kOverflow;
    if (step.status == FrameReader::Status::kFrame) {
      solvard::messages::Arena arena;
      passed_over = solvard::messages::DecodeEnvelopeSource(step.body, arena) == nullptr;
    }
    if (passed_over) junk += step.taken;
  }
  return junk;
}

// The binary output of a small source: a good stream that gives itself again.
const std::string& GoodStream() {
  static const std::string good =
      RunStream(solvard::fuzz::SourceFrame("good.feature",
                                           "@t\nFeature: F\n  Scenario Outline: <a>\n    Given "
                                           "<a>\n    Examples:\n      | a |\n      | 1 |\n"),
                StreamOptions())
          .out;
  return good;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  solvard::messages::InitMessages();
  solvard::SolvardDialectsBuildin();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t largest_piece = kLargestPieces[choice & 7];
  const bool fail_at_end = (choice & 8) != 0;
  CheckReader(bytes, largest_piece, fail_at_end);

  StreamOptions options;
  options.json = (choice & 16) != 0;
  const RunOutput whole = CheckFrameByFrame(bytes, largest_piece, fail_at_end, options);

  const std::string first = whole.error || options.json ? std::string() : whole.out;
  const std::string& second = GoodStream();
  const RunOutput mixed = RunStream(first + Junk(bytes) + second, StreamOptions());
  SOLVARD_FUZZ_CHECK(mixed.out == first + second);
  SOLVARD_FUZZ_CHECK(!mixed.error);
  return 0;
}
