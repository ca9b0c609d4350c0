// Framing of the envelope output: one write a frame, its exact size ahead, whatever the frames
// before it were.
#include "stream/frame_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/wire/codec.h"
#include "stream/frame_reader.h"

namespace solvard {
namespace {

class RecordingOutput : public OutputStream {
 public:
  void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::vector<std::string> writes;
};

// The source data of one frame: size bytes that differ from those of the other frames, so that
// bytes left over from an earlier, longer frame would show.
std::string Data(size_t size, char first) {
  std::string data(size, first);
  for (size_t i = 0; i < size; i += 7) data[i] = char(first + 1);
  return data;
}

TEST(FrameWriter, EachFrameIsOneWriteOfItsExactSizeAsFramesGrowAndShrink) {
  // Sizes that stay inside the buffer, grow it past twice its size, by less than that, and fall
  // back to small and empty sources.
  const size_t sizes[] = {10, 5000, 200, 300000, 400000, 70000, 0, (size_t{1} << 21) + 3, 1};
  RecordingOutput out;
  FrameWriter writer(out);
  std::vector<std::string> datas;
  messages::Arena arena;
  for (size_t size : sizes) {
    datas.push_back(Data(size, char('a' + datas.size())));
    auto* source = arena.New<messages::Source>();
    source->uri = "u";
    source->data = datas.back();
    messages::Envelope envelope;
    envelope.message = messages::Envelope_Source{source};
    writer.Write(envelope);
  }
  ASSERT_EQ(out.writes.size(), datas.size());
  for (size_t i = 0; i < datas.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    StringInput input(out.writes[i]);
    FrameReader reader(input);
    ASSERT_EQ(reader.Next(), FrameReader::Status::kFrame);
    messages::Envelope envelope;
    ASSERT_FALSE(messages::Unmarshal(envelope, reader.body(), arena));
    const messages::Source* source = messages::GetSource(&envelope);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->data, datas[i]);
    EXPECT_EQ(reader.Next(), FrameReader::Status::kEnd);
  }
}

}  // namespace
}  // namespace solvard
