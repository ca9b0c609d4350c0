// Throughput over the user's own files: feature files are parsed and compiled, envelope streams
// (the program's binary output) are decoded, encoded and written as JSON.
//
// Usage: solvard_bench FILE...
// A file is an envelope stream when it is not empty and reads whole as frames (a varint length,
// then that many bytes) whose every body decodes as an Envelope; every other file is a feature
// file. Each figure repeats its work over all files of its kind for about a second and prints one
// line "<figure>: N MB/s", MB being 10^6 bytes:
//   parse    scanning, matching, parsing and building the document; bytes of source
//   pickles  compiling the parsed documents into pickles; bytes of source
//   decode   decoding every envelope in full, its texts viewing the frame; envelope bytes
//   encode   sizing and encoding every envelope, decoded beforehand; envelope bytes
//   json     writing every envelope, decoded beforehand, as a JSON line; bytes of JSON text
// Length prefixes are not counted.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/json.h"
#include "messages/records.h"
#include "messages/wire/codec.h"
#include "messages/wire/varint.h"
#include "parser/parse.h"
#include "pickles/pickles.h"

namespace solvard {
namespace {

using Clock = std::chrono::steady_clock;

// Each figure repeats its work at least this long.
constexpr double kMeasureSeconds = 1.0;
// Bytes per MB in the figures.
constexpr double kBytesPerMB = 1e6;

// Repeats `pass` (which answers the bytes it handled) until kMeasureSeconds have passed and
// prints the rate.
template <class Pass>
void Report(const char* figure, Pass pass) {
  const Clock::time_point start = Clock::now();
  double bytes = 0;
  double seconds = 0;
  do {
    bytes += static_cast<double>(pass());
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  } while (seconds < kMeasureSeconds);
  std::printf("%s: %.0f MB/s\n", figure, bytes / seconds / kBytesPerMB);
}

std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The frame bodies of `bytes` when it is an envelope stream, viewing `bytes`; none otherwise.
std::optional<std::vector<std::string_view>> Frames(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  std::vector<std::string_view> frames;
  messages::Arena arena;
  size_t position = 0;
  while (position < bytes.size()) {
    uint64_t length;
    if (messages::readVarint(bytes.data(), bytes.size(), position, length) !=
            messages::VarintRead::kOk ||
        length > bytes.size() - position)
      return std::nullopt;
    std::string_view body = bytes.substr(position, length);
    messages::Envelope envelope;
    if (messages::Unmarshal(envelope, body, arena)) return std::nullopt;
    frames.push_back(body);
    position += length;
  }
  return frames;
}

struct FeatureFile {
  std::string path;
  std::string text;
};

void MeasureFeatures(const std::vector<FeatureFile>& files) {
  size_t source_bytes = 0;
  for (const FeatureFile& file : files) source_bytes += file.text.size();
  Report("parse", [&] {
    for (const FeatureFile& file : files) {
      messages::Arena arena;
      ParseSolvardDocumentForLanguage(file.text, "en", arena);
    }
    return source_bytes;
  });

  // Documents parsed once; compiling runs over them again and again, each pass in a new arena.
  messages::Arena documents_arena;
  std::vector<const messages::SolvardDocument*> documents;
  size_t compiled_bytes = 0;
  for (const FeatureFile& file : files) {
    ParseResult parsed = ParseSolvardDocumentForLanguage(file.text, "en", documents_arena);
    documents.push_back(parsed.document);
    if (parsed.document) compiled_bytes += file.text.size();
  }
  Report("pickles", [&] {
    messages::Arena arena;
    size_t pickles = 0;
    for (size_t i = 0; i < files.size(); ++i) {
      if (!documents[i]) continue;
      Pickles(documents[i], files[i].path, files[i].text, arena,
              [&](messages::Pickle* pickle) { pickles += pickle != nullptr; });
    }
    return pickles == 0 ? 0 : compiled_bytes;
  });
}

void MeasureEnvelopes(const std::vector<std::string_view>& frames) {
  size_t envelope_bytes = 0;
  for (std::string_view frame : frames) envelope_bytes += frame.size();
  // Each frame in an arena of its own, as the program reads its input.
  Report("decode", [&] {
    for (std::string_view frame : frames) {
      messages::Arena arena;
      messages::Envelope envelope;
      messages::UnmarshalView(envelope, frame, arena);
    }
    return envelope_bytes;
  });

  // The envelopes that encoding and JSON start from own their texts, as the trees the program
  // builds keep theirs next to their records.
  messages::Arena arena;
  std::vector<messages::Envelope> envelopes(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) messages::Unmarshal(envelopes[i], frames[i], arena);
  std::string buffer;
  Report("encode", [&] {
    size_t bytes = 0;
    for (const messages::Envelope& envelope : envelopes) {
      buffer.resize(static_cast<size_t>(messages::Size(&envelope)));
      bytes += messages::MarshalToSizedBuffer(envelope, buffer);
    }
    return bytes;
  });
  // JSON lines go through a sink, as the program writes them, into a count of their bytes.
  auto json_bytes = std::make_unique<size_t>(0);
  auto sink = std::make_unique<messages::JsonSink>(
      [](void* count, std::string_view bytes) { *static_cast<size_t*>(count) += bytes.size(); },
      json_bytes.get());
  Report("json", [&] {
    *json_bytes = 0;
    for (const messages::Envelope& envelope : envelopes) {
      messages::AppendJson(*sink, envelope);
      sink->Append('\n');
      sink->Flush();
    }
    return *json_bytes;
  });
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: solvard_bench FILE...\n");
    return 2;
  }
  // Streams are kept whole, since their frames view them.
  std::vector<std::unique_ptr<std::string>> streams;
  std::vector<std::string_view> frames;
  std::vector<FeatureFile> features;
  for (int i = 1; i < argc; ++i) {
    std::optional<std::string> bytes = ReadFile(argv[i]);
    if (!bytes) {
      std::fprintf(stderr, "solvard_bench: cannot read %s\n", argv[i]);
      return 1;
    }
    auto stream = std::make_unique<std::string>(std::move(*bytes));
    if (auto stream_frames = Frames(*stream)) {
      frames.insert(frames.end(), stream_frames->begin(), stream_frames->end());
      streams.push_back(std::move(stream));
    } else {
      features.push_back({argv[i], std::move(*stream)});
    }
  }
  if (!features.empty()) MeasureFeatures(features);
  if (!frames.empty()) MeasureEnvelopes(frames);
  return 0;
}

}  // namespace
}  // namespace solvard

int main(int argc, char** argv) { return solvard::Run(argc, argv); }
