// The message stream's collecting mode: with no output stream, every envelope is kept as a copy
// that outlives the source it came from, in the order the stream writes them.
#include "stream/message_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "messages/text_format.h"
#include "messages/wire/codec.h"

namespace solvard {
namespace {

namespace fs = std::filesystem;

fs::path WriteFile(const std::string& name, const std::string& text) {
  fs::path path = fs::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(MessagesCollecting, KeepsEveryEnvelopeInOrder) {
  fs::path good = WriteFile("solvard_stream_good.feature",
                            "Feature: F\n  Scenario Outline: S\n    Given <x>\n    Examples:\n"
                            "      | x |\n      | 1 |\n      | 2 |\n");
  fs::path bad = WriteFile("solvard_stream_bad.feature", "hello\nworld\n");
  StringInput unused("");
  MessagesResult result = Messages({good.string(), bad.string()}, unused, {}, nullptr);
  EXPECT_FALSE(result.error);
  ASSERT_EQ(result.collected.envelopes.size(), 7u);
  const char* kinds[] = {"source", "solvardDocument", "pickle",    "pickle",
                         "source", "attachment",      "attachment"};
  for (size_t i = 0; i < 7; ++i) {
    std::string text = messages::String(*result.collected.envelopes[i]);
    EXPECT_EQ(text.substr(0, text.find(' ')), kinds[i]) << i << ": " << text;
  }
  // The pickles were handed out one at a time; the collected copies still hold their texts.
  EXPECT_NE(messages::String(*result.collected.envelopes[3]).find("text: \"2\""),
            std::string::npos);
  fs::remove(good);
  fs::remove(bad);
}

TEST(MessagesCollecting, ReadsSourcesFromFramedEnvelopes) {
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
  MessagesResult result = Messages({}, input, options, nullptr);
  EXPECT_FALSE(result.error);
  ASSERT_EQ(result.collected.envelopes.size(), 2u);
  EXPECT_EQ(messages::String(*result.collected.envelopes[0]),
            "source { uri: \"in.feature\" data: \"Feature: In\\n\" }");
}

TEST(MessagesCollecting, UnreadableFileEndsTheRunAfterTheEnvelopesBeforeIt) {
  fs::path good = WriteFile("solvard_stream_one.feature", "");
  StringInput unused("");
  MessagesResult result =
      Messages({good.string(), "/nonexistent/missing.feature"}, unused, {}, nullptr);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(*result.error,
            "read feature file: /nonexistent/missing.feature - open "
            "/nonexistent/missing.feature: No such file or directory");
  EXPECT_EQ(result.collected.envelopes.size(), 2u);
  fs::remove(good);
}

}  // namespace
}  // namespace solvard
