// The run itself: sources in, envelopes out, in the fixed order source, then attachments or
// document and pickles.
#include "stream/message_stream.h"

#include <algorithm>
#include <memory>
#include <span>

#include "messages/json.h"
#include "messages/records.h"
#include "messages/wire/codec.h"
#include "parser/parse.h"
#include "pickles/pickles.h"
#include "stream/frame_reader.h"
#include "stream/frame_writer.h"

namespace solvard {
namespace {

using messages::Arena;
using messages::Envelope;

constexpr std::string_view kContentType = "text/x.tamberon.solvard+plain";

// The first block of a source's arena is sized for the records of its tree: this many bytes for
// each byte of source (ordinary documents make about three and a half), and no fewer than
// kMinTreeBlock bytes, so that a small source allocates nothing more.
constexpr size_t kTreeBytesPerSourceByte = 4;
constexpr size_t kMinTreeBlock = 64 * 1024;
// The largest first block: the records of a larger tree go to further blocks of its arena, made
// as they are needed.
constexpr size_t kMaxTreeBlock = size_t{256} << 20;

// A block kept for a source may be this many times the size the source asks for; a larger one
// is given back and a block of the asked size made instead. The pages an earlier, larger tree
// took in thus stay only while the sources stay of a like size, and do not weigh on the memory
// of a run whose later sources are much smaller.
constexpr size_t kMaxKeptTreeBlockRatio = 2;

// The first block of each source's arena, kept from source to source: the memory that one tree
// took in serves the next one's without being given back and taken in again.
class TreeBlock {
 public:
  // A first block for the records of a source of source_size bytes, valid until the next call.
  std::span<std::byte> For(size_t source_size) {
    const size_t wanted =
        std::clamp(source_size * kTreeBytesPerSourceByte, kMinTreeBlock, kMaxTreeBlock);
    if (wanted > size_ || wanted < size_ / kMaxKeptTreeBlockRatio) {
      block_.reset();
      block_ = std::make_unique_for_overwrite<std::byte[]>(wanted);
      size_ = wanted;
    }
    return {block_.get(), size_};
  }

 private:
  std::unique_ptr<std::byte[]> block_;
  size_t size_ = 0;
};

// The output step and the per-source step, sharing the run's state.
class Stream {
 public:
  Stream(const StreamOptions& options, OutputStream& out)
      : options_(options), frames_(out), json_(WriteJson, &out) {}

  std::optional<std::string> emitSourceMessages(messages::Source* source, Arena& arena);

 private:
  template <class Holder, class R>
  void Emit(Arena& arena, R* record);
  void handleMessage(const Envelope& envelope);
  void WriteJsonLine(const Envelope& envelope);
  // Hands a piece of a JSON line to the output stream.
  static void WriteJson(void* out, std::string_view bytes);

  const StreamOptions& options_;
  FrameWriter frames_;
  messages::JsonSink json_;
};

// The envelope of a located parse error: its text tied to the source's uri and its position.
Envelope* asAttachment(const ParseError& error, messages::Text uri, Arena& arena) {
  auto* location = arena.New<messages::Location>();
  location->line = uint32_t(error.loc.Line);
  location->column = uint32_t(error.loc.Column);
  auto* reference = arena.New<messages::SourceReference>();
  reference->uri = uri;
  reference->location = location;
  auto* attachment = arena.New<messages::Attachment>();
  attachment->data = arena.Copy(error.Error());
  attachment->source = reference;
  auto* envelope = arena.New<Envelope>();
  envelope->message = messages::Envelope_Attachment{attachment};
  return envelope;
}

template <class Holder, class R>
void Stream::Emit(Arena& arena, R* record) {
  auto* envelope = arena.New<Envelope>();
  envelope->message = Holder{record};
  handleMessage(*envelope);
}

void Stream::handleMessage(const Envelope& envelope) {
  if (options_.json)
    WriteJsonLine(envelope);
  else
    frames_.Write(envelope);
}

// One line: the envelope's JSON object and a line feed, handed on in pieces and flushed at its end,
// so a line that fits the sink reaches the output stream in one write.
void Stream::WriteJsonLine(const Envelope& envelope) {
  messages::AppendJson(json_, envelope);
  json_.Append('\n');
  json_.Flush();
}

void Stream::WriteJson(void* out, std::string_view bytes) {
  static_cast<OutputStream*>(out)->Write(bytes);
}

std::optional<std::string> Stream::emitSourceMessages(messages::Source* source, Arena& arena) {
  if (options_.includeSource) Emit<messages::Envelope_Source>(arena, source);
  ParseResult parsed = ParseSolvardDocumentForLanguage(source->data, options_.language, arena);
  if (parsed.errors) {
    for (const ParseError& error : parsed.errors->errors) {
      if (!error.located)
        return "parse feature file: " + std::string(source->uri) +
               ", unexpected error: " + error.Error() + "\n";
      handleMessage(*asAttachment(error, source->uri, arena));
    }
    return std::nullopt;
  }
  messages::SolvardDocument* document = parsed.document;
  if (options_.includeSolvardDocument) {
    document->uri = source->uri;
    Emit<messages::Envelope_SolvardDocument>(arena, document);
  }
  if (!options_.includePickles) return std::nullopt;
  std::optional<std::string> error =
      Pickles(document, source->uri, source->data, arena, [&](messages::Pickle* pickle) {
        messages::Envelope envelope;
        envelope.message = messages::Envelope_Pickle{pickle};
        handleMessage(envelope);
      });
  if (error) return "compile feature file: " + std::string(source->uri) + " - " + *error;
  return std::nullopt;
}

// A Source for a file named on the command line; its texts view path and bytes.
messages::Source* FileSource(std::string_view path, std::string_view bytes, Arena& arena) {
  auto* media = arena.New<messages::Media>();
  media->encoding = messages::Media_UTF8;
  media->content_type = kContentType;
  auto* source = arena.New<messages::Source>();
  source->uri = path;
  source->data = bytes;
  source->media = media;
  return source;
}

std::optional<std::string> ProcessFiles(const std::vector<std::string>& paths, Stream& stream) {
  TreeBlock block;
  for (const std::string& path : paths) {
    FileContents file = ReadWholeFile(path);
    if (file.error) return "read feature file: " + path + " - " + *file.error;
    Arena arena(block.For(file.bytes.size()));
    if (auto error = stream.emitSourceMessages(FileSource(path, file.bytes.view(), arena), arena))
      return error;
  }
  return std::nullopt;
}

// Reads frames until the input ends; only envelopes holding a source are processed, and no
// failure of a frame is reported. A failure of the input itself ends the run.
std::optional<std::string> ProcessEnvelopes(InputStream& input, Stream& stream) {
  FrameReader reader(input);
  TreeBlock block;
  for (;;) {
    FrameReader::Status status = reader.Next();
    if (status == FrameReader::Status::kEnd) return std::nullopt;
    if (status == FrameReader::Status::kReadError) return *reader.read_error();
    if (status != FrameReader::Status::kFrame) continue;
    // The source record alone; its tree goes to an arena sized by the source's text, so that a
    // frame passed over sizes no block and the kept block follows the sources, not every frame.
    Arena frame_arena;
    messages::Source* source = messages::DecodeEnvelopeSource(reader.body(), frame_arena);
    if (source == nullptr) continue;
    Arena arena(block.For(source->data.size()));
    if (auto error = stream.emitSourceMessages(source, arena)) return error;
  }
}

}  // namespace

std::optional<std::string> Messages(const std::vector<std::string>& paths,
                                    InputStream& sourceStream, const StreamOptions& options,
                                    OutputStream& outStream) {
  Stream stream(options, outStream);
  return paths.empty() ? ProcessEnvelopes(sourceStream, stream) : ProcessFiles(paths, stream);
}

}  // namespace solvard
