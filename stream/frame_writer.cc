// Writes envelopes as varint-length-prefixed frames, the form that the frame reader reads back.
#include "stream/frame_writer.h"

#include <algorithm>

#include "messages/wire/codec.h"
#include "messages/wire/varint.h"

namespace solvard {

void FrameWriter::Write(const messages::Envelope& envelope) {
  const size_t size = size_t(messages::Size(&envelope));
  const size_t prefix = messages::sovMessages(size);
  char* frame = Room(prefix + size);
  messages::encodeVarintMessages(frame, prefix, size);
  messages::MarshalToSizedBuffer(envelope, {frame + prefix, size});
  out_.Write({frame, prefix + size});
}

char* FrameWriter::Room(size_t size) {
  if (size > frame_.capacity()) frame_.Reserve(std::max(size, 2 * frame_.capacity()));
  return frame_.data();
}

}  // namespace solvard
