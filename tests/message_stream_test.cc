// The message stream: the envelopes it writes for files and framed input, in order, as binary
// frames and as JSON lines, and what reaches a failing output.
#include "stream/message_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "messages/json.h"
#include "messages/text_format.h"
#include "messages/wire/codec.h"
#include "stream/frame_reader.h"

namespace solvard {
namespace {

namespace fs = std::filesystem;

// A path of its own under the temporary directory: test runs side by side do not share files.
fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / (std::to_string(getpid()) + "_" + name);
}

fs::path WriteFile(const std::string& name, const std::string& text) {
  fs::path path = TempPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps every write it receives, and decodes the frames they carry into envelopes that own their
// records.
class RecordingOutput : public OutputStream {
 public:
  void Write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    bytes_ += bytes;
  }

  const std::string& bytes() const { return bytes_; }

  std::vector<const messages::Envelope*> Envelopes() {
    std::vector<const messages::Envelope*> envelopes;
    StringInput input(bytes_);
    FrameReader reader(input);
    while (reader.Next() == FrameReader::Status::kFrame) {
      auto* envelope = arena_->New<messages::Envelope>();
      EXPECT_FALSE(messages::Unmarshal(*envelope, reader.body(), *arena_));
      envelopes.push_back(envelope);
    }
    return envelopes;
  }

  std::vector<std::string> writes;

 private:
  std::string bytes_;
  std::unique_ptr<messages::Arena> arena_ = std::make_unique<messages::Arena>();
};

// The member names of the envelopes, in order.
std::vector<std::string> Kinds(const std::vector<const messages::Envelope*>& envelopes) {
  std::vector<std::string> kinds;
  for (const messages::Envelope* envelope : envelopes) {
    std::string text = messages::String(*envelope);
    kinds.push_back(text.substr(0, text.find(' ')));
  }
  return kinds;
}

TEST(Messages, WritesEveryEnvelopeInOrderOneFrameAWrite) {
  fs::path good = WriteFile("solvard_stream_good.feature",
                            "Feature: F\n  Scenario Outline: S\n    Given <x>\n    Examples:\n"
                            "      | x |\n      | 1 |\n      | 2 |\n");
  fs::path bad = WriteFile("solvard_stream_bad.feature", "hello\nworld\n");
  StringInput unused("");
  RecordingOutput out;
  EXPECT_FALSE(Messages({good.string(), bad.string()}, unused, {}, out));
  std::vector<const messages::Envelope*> envelopes = out.Envelopes();
  EXPECT_EQ(Kinds(envelopes),
            (std::vector<std::string>{"source", "solvardDocument", "pickle", "pickle", "source",
                                      "attachment", "attachment"}));
  EXPECT_EQ(out.writes.size(), envelopes.size());
  // The pickles were handed out one at a time; each frame holds its own row's text.
  ASSERT_EQ(envelopes.size(), 7u);
  EXPECT_NE(messages::String(*envelopes[3]).find("text: \"2\""), std::string::npos);
  fs::remove(good);
  fs::remove(bad);
}

TEST(Messages, ReadsSourcesFromFramedEnvelopes) {
  messages::Arena arena;
  auto* source = arena.New<messages::Source>();
  source->uri = "in.feature";
  source->data = "Feature: In\n";
  messages::Envelope envelope;
  envelope.message = messages::Envelope_Source{source};
  std::string body = messages::Marshal(envelope);
  std::string frames = std::string(1, char(body.size())) + body + std::string(1, '\0');
  StringInput input(frames);
  StreamOptions options;
  options.includePickles = false;
  RecordingOutput out;
  EXPECT_FALSE(Messages({}, input, options, out));
  std::vector<const messages::Envelope*> envelopes = out.Envelopes();
  ASSERT_EQ(envelopes.size(), 2u);
  EXPECT_EQ(messages::String(*envelopes[0]),
            "source { uri: \"in.feature\" data: \"Feature: In\\n\" }");
  EXPECT_EQ(Kinds(envelopes)[1], "solvardDocument");
}

// Sources of a run, each unlike the one before: small; many tag records for few bytes, so that
// its tree takes more than its arena's first block; empty; many example rows.
std::vector<std::string> MixedSources() {
  std::string tags = "Feature: Tags\n";
  for (int i = 0; i < 2000; ++i) tags += "  @a @b @c @d @e @f @g @h\n  Scenario: s\n";
  std::string rows =
      "Feature: Rows\n  Scenario Outline: o <n>\n    Given <n> and <m>\n"
      "    Examples:\n      | n | m |\n";
  for (int i = 0; i < 500; ++i) rows += "      | " + std::to_string(i) + " | x |\n";
  return {"Feature: A\n  Scenario: S\n    Given a\n", tags, "", rows,
          "Feature: B\n  Background:\n    Given b\n  Scenario: T\n"};
}

TEST(Messages, EachSourceGivesWhatItGivesAloneWhateverCameBefore) {
  std::vector<std::string> sources = MixedSources();
  std::vector<std::string> paths;
  std::string alone;
  std::string framed_sources;
  for (size_t i = 0; i < sources.size(); ++i) {
    // Named for this process, so that runs of the test side by side keep to their own files.
    const std::string name =
        "solvard_stream_mixed" + std::to_string(::getpid()) + "_" + std::to_string(i) + ".feature";
    paths.push_back(WriteFile(name, sources[i]).string());
    StringInput unused("");
    RecordingOutput out;
    EXPECT_FALSE(Messages({paths.back()}, unused, {}, out));
    alone += out.bytes();
    StringInput unused_again("");
    StreamOptions source_only;
    source_only.includeSolvardDocument = false;
    source_only.includePickles = false;
    RecordingOutput source_frame;
    EXPECT_FALSE(Messages({paths.back()}, unused_again, source_only, source_frame));
    framed_sources += source_frame.bytes();
  }
  StringInput unused("");
  RecordingOutput together;
  EXPECT_FALSE(Messages(paths, unused, {}, together));
  EXPECT_TRUE(together.bytes() == alone);
  // The same sources read back from framed envelopes.
  StringInput input(framed_sources);
  RecordingOutput from_frames;
  EXPECT_FALSE(Messages({}, input, {}, from_frames));
  EXPECT_TRUE(from_frames.bytes() == alone);
  for (const std::string& path : paths) fs::remove(path);
}

TEST(Messages, UnreadableFileEndsTheRunAfterTheEnvelopesBeforeIt) {
  fs::path good = WriteFile("solvard_stream_one.feature", "");
  StringInput unused("");
  RecordingOutput out;
  std::optional<std::string> error =
      Messages({good.string(), "/nonexistent/missing.feature"}, unused, {}, out);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error,
            "read feature file: /nonexistent/missing.feature - open "
            "/nonexistent/missing.feature: No such file or directory");
  EXPECT_EQ(Kinds(out.Envelopes()), (std::vector<std::string>{"source", "solvardDocument"}));
  fs::remove(good);
}

// A feature whose description makes its source and document lines longer than the JSON sink's
// buffer, with characters to escape throughout.
constexpr std::string_view kLongLine = "  pay <amount> & \"more\" \\ caf\xc3\xa9\n";
constexpr std::string_view kLongLineJson =
    "  pay \\u003camount\\u003e \\u0026 \\\"more\\\" \\\\ caf\xc3\xa9\\n";
constexpr size_t kLongLines = 3 * messages::JsonSink::kBufferSize / kLongLine.size();

std::string LongFeature() {
  std::string text = "Feature: Long\n";
  for (size_t i = 0; i < kLongLines; ++i) text += kLongLine;
  return text + "\n  Scenario: S\n    Given a\n";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end + 1 - start));
  return lines;
}

TEST(Messages, JsonLinesLongerThanTheSinkArriveInPiecesWithTheirWholeBytes) {
  fs::path path = WriteFile("solvard_stream_long.feature", LongFeature());
  StringInput unused("");
  StreamOptions json;
  json.json = true;
  RecordingOutput out;
  ASSERT_FALSE(Messages({path.string()}, unused, json, out));

  std::string data_json = "Feature: Long\\n";
  for (size_t i = 0; i < kLongLines; ++i) data_json += kLongLineJson;
  data_json += "\\n  Scenario: S\\n    Given a\\n";
  std::vector<std::string> lines = Lines(out.bytes());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{\"source\":{\"uri\":\"" + path.string() + "\",\"data\":\"" + data_json +
                          "\",\"media\":{\"encoding\":\"UTF8\",\"contentType\":\"text/"
                          "x.tamberon.solvard+plain\"}}}\n");
  std::string description;
  for (size_t i = 0; i + 1 < kLongLines; ++i) description += kLongLineJson;
  description += std::string(kLongLineJson.substr(0, kLongLineJson.size() - 2));
  EXPECT_NE(
      lines[1].find("\"name\":\"Long\",\"description\":\"" + description + "\",\"children\":"),
      std::string::npos);
  EXPECT_TRUE(lines[2].starts_with("{\"pickle\":")) << lines[2];
  fs::remove(path);

  // Long lines come in pieces of at most the sink's buffer; every line ends a write, and the
  // pickle's short line comes whole in one.
  EXPECT_GT(out.writes.size(), 4u);
  size_t line_end = 0;
  std::vector<size_t> write_ends;
  for (const std::string& piece : out.writes) {
    EXPECT_LE(piece.size(), messages::JsonSink::kBufferSize);
    write_ends.push_back(line_end += piece.size());
  }
  size_t end = 0;
  for (const std::string& line : lines)
    EXPECT_NE(std::find(write_ends.begin(), write_ends.end(), end += line.size()),
              write_ends.end());
  EXPECT_EQ(out.writes.back(), lines[2]);
}

// The process may write no more than `limit` bytes into any file while this lives; a write past
// it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    saved_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, saved_handler_);
  }

 private:
  rlimit saved_;
  sighandler_t saved_handler_;
};

TEST(Messages, OutputFailingInsideAJsonLineKeepsTheBytesBeforeAndDropsTheRest) {
  fs::path source = WriteFile("solvard_stream_fail.feature", LongFeature());
  StringInput unused("");
  StreamOptions json;
  json.json = true;
  RecordingOutput whole;
  ASSERT_FALSE(Messages({source.string()}, unused, json, whole));

  // Far inside the source line, and not at a piece boundary.
  const size_t limit = messages::JsonSink::kBufferSize + 1000;
  fs::path out_path = TempPath("solvard_stream_fail.out");
  int fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  BufferedWriter out(fd);
  std::optional<std::string> error;
  {
    FileSizeLimit limited(limit);
    error = Messages({source.string()}, unused, json, out);
    out.Flush();
  }
  ::close(fd);
  EXPECT_FALSE(error);
  ASSERT_TRUE(out.error());
  EXPECT_EQ(*out.error(), "write standard output: File too large");
  EXPECT_EQ(ReadFile(out_path), whole.bytes().substr(0, limit));
  fs::remove(out_path);
  fs::remove(source);
}

}  // namespace
}  // namespace solvard
