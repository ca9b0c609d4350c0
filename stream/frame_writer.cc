// Writes envelopes as varint-length-prefixed frames, the form that the frame reader reads back.
#include "stream/frame_writer.h"

#include "messages/wire/codec.h"
#include "messages/wire/varint.h"

namespace solvard {

void FrameWriter::Write(const messages::Envelope& envelope) {
  const size_t size = size_t(messages::Size(&envelope));
  const size_t prefix = messages::sovMessages(size);
  frame_.resize(prefix + size);
  messages::encodeVarintMessages(frame_.data(), prefix, size);
  messages::MarshalToSizedBuffer(envelope, {frame_.data() + prefix, size});
  out_.Write(frame_);
}

}  // namespace solvard
