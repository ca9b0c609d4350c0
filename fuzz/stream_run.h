// What the fuzz targets share: runs of the message stream in memory, framing, and an independent
// reading of frames to compare the program's reader with.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/json.h"
#include "messages/records.h"
#include "messages/wire/codec.h"
#include "stream/frame_reader.h"
#include "stream/io.h"
#include "stream/message_stream.h"

namespace solvard::fuzz {

// Ends the fuzzing run with the failed check's text: libFuzzer saves the input as a crash.
[[noreturn]] inline void Fail(const char* check) {
  fputs("check failed: ", stderr);
  fputs(check, stderr);
  fputc('\n', stderr);
  std::abort();
}

#define SOLVARD_FUZZ_CHECK(condition)                    \
  do {                                                   \
    if (!(condition)) ::solvard::fuzz::Fail(#condition); \
  } while (false)

// Keeps every byte written.
class Capture : public OutputStream {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// What one run wrote and the error that ended it early, if any.
struct RunOutput {
  std::string out;
  std::optional<std::string> error;

  friend bool operator==(const RunOutput&, const RunOutput&) = default;
};

// One run of the message stream over `input` as standard input, as the program makes it.
inline RunOutput RunStream(InputStream& input, const StreamOptions& options) {
  Capture out;
  std::optional<std::string> error = Messages({}, input, options, out);
  return {out.bytes(), std::move(error)};
}

inline RunOutput RunStream(std::string_view input, const StreamOptions& options) {
  StringInput in(input);
  return RunStream(in, options);
}

// `body` with its varint length in front.
inline std::string Frame(std::string_view body) {
  std::string frame;
  uint64_t length = body.size();
  while (length >= 0x80) {
    frame.push_back(char(length | 0x80));
    length >>= 7;
  }
  frame.push_back(char(length));
  frame.append(body);
  return frame;
}

// The frame of an envelope holding a file's source, as the program makes one for a named path.
inline std::string SourceFrame(std::string_view uri, std::string_view data) {
  messages::Media media;
  media.encoding = messages::Media_UTF8;
  media.content_type = "text/x.tamberon.solvard+plain";
  messages::Source source;
  source.uri = uri;
  source.data = data;
  source.media = &media;
  messages::Envelope envelope;
  envelope.message = messages::Envelope_Source{&source};
  return Frame(messages::Marshal(envelope));
}

// One step of reading frames, found without the program's reader: what it found, the frame's
// body, and every byte it took from the input.
struct ReadStep {
  FrameReader::Status status;
  std::string_view body;
  std::string_view taken;
};

// Splits input into frames by the framing rules alone, up to and including the step that ends.
inline std::vector<ReadStep> SplitFrames(std::string_view input) {
  using Status = FrameReader::Status;
  std::vector<ReadStep> steps;
  size_t at = 0;
  for (;;) {
    const size_t start = at;
    uint64_t length = 0;
    int count = 0;
    unsigned char last = 0x80;
    while (last >= 0x80 && at < input.size()) {
      last = static_cast<unsigned char>(input[at++]);
      if (count < 10) length |= uint64_t(last & 0x7F) << (7 * count);
      ++count;
    }
    if (last >= 0x80) {
      steps.push_back({Status::kEnd, {}, input.substr(start)});
      return steps;
    }
    if (count > 10 || (count == 10 && last > 1)) {
      steps.push_back({Status::kOverflow, {}, input.substr(start, at - start)});
      continue;
    }
    if (int64_t(length) < 0 || int64_t(length) > FrameReader::kMaxFrameSize) {
      steps.push_back({Status::kTooLong, {}, input.substr(start, at - start)});
      continue;
    }
    if (length > input.size() - at) {
      const bool none = at == input.size();
      steps.push_back({none ? Status::kEnd : Status::kTruncated, {}, input.substr(start)});
      if (!none) steps.push_back({Status::kEnd, {}, {}});
      return steps;
    }
    steps.push_back(
        {Status::kFrame, input.substr(at, length), input.substr(start, at - start + length)});
    at += length;
  }
}

// One envelope of a binary output: whether the include options keep it, and its JSON line.
struct OutputEnvelope {
  bool kept;
  std::string json;
};

// Whether the options keep an envelope of this kind; attachments are always written.
inline bool Kept(const messages::Envelope& envelope, const StreamOptions& options) {
  if (messages::GetSource(&envelope)) return options.includeSource;
  if (messages::GetSolvardDocument(&envelope)) return options.includeSolvardDocument;
  if (messages::GetPickle(&envelope)) return options.includePickles;
  return true;
}

// The envelopes of a binary output, which must be whole frames, each decoding without error and
// encoding again to its own bytes; `kept` by `options`.
inline std::vector<OutputEnvelope> DecodeOutput(std::string_view binary,
                                                const StreamOptions& options) {
  std::vector<OutputEnvelope> envelopes;
  for (const ReadStep& step : SplitFrames(binary)) {
    if (step.status == FrameReader::Status::kEnd) {
      SOLVARD_FUZZ_CHECK(step.taken.empty());
      break;
    }
    SOLVARD_FUZZ_CHECK(step.status == FrameReader::Status::kFrame);
    messages::Arena arena;
    messages::Envelope envelope;
    SOLVARD_FUZZ_CHECK(!messages::Unmarshal(envelope, step.body, arena));
    SOLVARD_FUZZ_CHECK(messages::Marshal(envelope) == step.body);
    OutputEnvelope decoded{Kept(envelope, options), {}};
    messages::AppendJson(decoded.json, envelope);
    decoded.json.push_back('\n');
    envelopes.push_back(std::move(decoded));
  }
  return envelopes;
}

// The JSON text with every member whose value is an empty list left out. The binary form cannot
// tell an empty list from an absent one, so this is all that differs between the JSON of a
// record and the JSON of its binary form decoded. A member begins with a quote right after "{"
// or ","; inside a string every quote is escaped, so nothing there is taken for a member.
inline std::string WithoutEmptyLists(std::string_view json) {
  std::string out;
  for (size_t i = 0; i < json.size();) {
    const char c = json[i];
    if ((c == '{' || c == ',') && json.substr(i + 1, 1) == "\"") {
      size_t key_end = i + 2;
      while (key_end < json.size() && std::isalpha(static_cast<unsigned char>(json[key_end])))
        ++key_end;
      if (key_end > i + 2 && json.substr(key_end, 4) == "\":[]") {
        // After "{", the next member's comma goes too; the next member is then the first.
        size_t next = key_end + 4;
        if (c == '{') {
          out.push_back('{');
          if (json.substr(next, 1) == ",") ++next;
        }
        i = next;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
  return out.size() == json.size() ? out : WithoutEmptyLists(out);
}

}  // namespace solvard::fuzz
