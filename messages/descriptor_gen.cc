// Build tool: compiles messages.proto into the gzip-compressed, serialized FileDescriptorProto that
// the message library embeds, written out as a C++ source file.
//
// Usage: descriptor_gen SCHEMA.proto OUTPUT.cc
//
// It reads the subset of proto3 that the schema uses: syntax, package, messages nested to any
// depth, enumerations, singular and repeated fields of the scalar types below or of a message or
// enumeration type, oneofs and reserved field numbers. Anything else is an error. Every field gets
// its JSON name (lower camel case, as protoc derives it); entries keep the order of the file.
// The output is byte-for-byte reproducible: gzip header without time stamp or file name.
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Schema model ----

struct ProtoField {
  std::string name;
  int number = 0;
  bool repeated = false;
  std::string type;  // as written: a scalar type name or a (possibly dotted) type reference
  int oneof_index = -1;
  int line = 0;
};

struct ProtoEnum {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};

struct ProtoMessage {
  std::string name;
  std::vector<ProtoField> fields;
  std::vector<ProtoMessage> nested;
  std::vector<ProtoEnum> enums;
  std::vector<std::string> oneofs;
  std::vector<int> reserved;
};

struct ProtoFile {
  std::string syntax;
  std::string package;
  std::vector<ProtoMessage> messages;
  std::vector<ProtoEnum> enums;
};

// Reports a schema error (with its line when known) and ends the build step.
[[noreturn]] void Fail(int line, const std::string& message) {
  std::cerr << "descriptor_gen: ";
  if (line > 0) std::cerr << "line " << line << ": ";
  std::cerr << message << "\n";
  std::exit(1);
}

// ---- Tokens ----

struct Token {
  enum Kind { kIdentifier, kNumber, kString, kSymbol, kEnd } kind;
  std::string text;
  int line;
};

// Splits the schema into identifiers (dots included), decimal numbers, double-quoted strings and
// single-character symbols; skips white space and line comments.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (text.substr(i, 2) == "//") {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = i;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                                 text[i] == '_' || text[i] == '.')) {
        ++i;
      }
      tokens.push_back({Token::kIdentifier, std::string(text.substr(start, i - start)), line});
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t start = i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      tokens.push_back({Token::kNumber, std::string(text.substr(start, i - start)), line});
    } else if (c == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos || text.substr(i, end - i).find('\n') != text.npos) {
        Fail(line, "unterminated string");
      }
      tokens.push_back({Token::kString, std::string(text.substr(i + 1, end - i - 1)), line});
      i = end + 1;
    } else if (std::string_view("{}=;,").find(c) != std::string_view::npos) {
      tokens.push_back({Token::kSymbol, std::string(1, c), line});
      ++i;
    } else {
      Fail(line, std::string("unexpected character '") + c + "'");
    }
  }
  tokens.push_back({Token::kEnd, "", line});
  return tokens;
}

// ---- Parser ----

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  ProtoFile ParseFile() {
    ProtoFile file;
    Expect("syntax");
    Expect("=");
    file.syntax = Take(Token::kString, "a string").text;
    if (file.syntax != "proto3") Fail(Peek().line, "only proto3 is supported");
    Expect(";");
    Expect("package");
    file.package = Take(Token::kIdentifier, "a package name").text;
    Expect(";");
    while (Peek().kind != Token::kEnd) {
      if (Accept("message")) {
        file.messages.push_back(ParseMessage());
      } else if (Accept("enum")) {
        file.enums.push_back(ParseEnum());
      } else {
        Fail(Peek().line, "expected message or enum, got '" + Peek().text + "'");
      }
    }
    return file;
  }

 private:
  // The number of a field, enumeration value or reserved entry: at most protobuf's largest field
  // number, so that a typo cannot overflow.
  static constexpr int kMaxNumber = (1 << 29) - 1;

  const Token& Peek() const { return tokens_[pos_]; }

  bool Accept(std::string_view text) {
    if (Peek().kind == Token::kEnd || Peek().kind == Token::kString || Peek().text != text) {
      return false;
    }
    ++pos_;
    return true;
  }

  void Expect(std::string_view text) {
    if (!Accept(text)) {
      Fail(Peek().line, "expected '" + std::string(text) + "', got '" + Peek().text + "'");
    }
  }

  const Token& Take(Token::Kind kind, std::string_view what) {
    if (Peek().kind != kind) {
      Fail(Peek().line, "expected " + std::string(what) + ", got '" + Peek().text + "'");
    }
    return tokens_[pos_++];
  }

  int TakeNumber() {
    const Token& token = Take(Token::kNumber, "a number");
    if (token.text.size() > 9 || std::stoi(token.text) > kMaxNumber) {
      Fail(token.line, "number out of range: " + token.text);
    }
    return std::stoi(token.text);
  }

  ProtoMessage ParseMessage() {
    ProtoMessage message;
    message.name = Take(Token::kIdentifier, "a message name").text;
    Expect("{");
    while (!Accept("}")) {
      if (Accept("message")) {
        message.nested.push_back(ParseMessage());
      } else if (Accept("enum")) {
        message.enums.push_back(ParseEnum());
      } else if (Accept("oneof")) {
        ParseOneof(message);
      } else if (Accept("reserved")) {
        do {
          message.reserved.push_back(TakeNumber());
        } while (Accept(","));
        Expect(";");
      } else {
        bool repeated = Accept("repeated");
        message.fields.push_back(ParseField(repeated, -1));
      }
    }
    return message;
  }

  void ParseOneof(ProtoMessage& message) {
    int index = static_cast<int>(message.oneofs.size());
    message.oneofs.push_back(Take(Token::kIdentifier, "a oneof name").text);
    Expect("{");
    while (!Accept("}")) message.fields.push_back(ParseField(false, index));
  }

  ProtoField ParseField(bool repeated, int oneof_index) {
    ProtoField field;
    field.line = Peek().line;
    field.repeated = repeated;
    field.oneof_index = oneof_index;
    field.type = Take(Token::kIdentifier, "a field type").text;
    field.name = Take(Token::kIdentifier, "a field name").text;
    Expect("=");
    field.number = TakeNumber();
    if (field.number == 0) Fail(field.line, "field number 0");
    Expect(";");
    return field;
  }

  ProtoEnum ParseEnum() {
    ProtoEnum e;
    e.name = Take(Token::kIdentifier, "an enum name").text;
    Expect("{");
    while (!Accept("}")) {
      std::string name = Take(Token::kIdentifier, "an enum value name").text;
      Expect("=");
      e.values.emplace_back(name, TakeNumber());
      Expect(";");
    }
    if (e.values.empty() || e.values.front().second != 0) {
      Fail(Peek().line, "the first value of enum " + e.name + " must be 0");
    }
    return e;
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

// ---- Type resolution ----

enum class SymbolKind { kMessage, kEnum };

// Every message and enumeration of the file by full name (package included, no leading dot).
class Symbols {
 public:
  explicit Symbols(const ProtoFile& file) {
    for (const ProtoMessage& m : file.messages) AddMessage(file.package, m);
    for (const ProtoEnum& e : file.enums) Add(file.package + "." + e.name, SymbolKind::kEnum);
  }

  // Resolves a type reference written in the scope of a message: the first component of the
  // name is looked up from the innermost scope outwards; the rest must be found inside it.
  std::optional<std::pair<std::string, SymbolKind>> Resolve(const std::string& scope,
                                                            const std::string& name) const {
    std::string first = name.substr(0, name.find('.'));
    std::string outer = scope;
    while (true) {
      std::string prefix = outer.empty() ? "" : outer + ".";
      if (kinds_.count(prefix + first)) {
        auto it = kinds_.find(prefix + name);
        if (it == kinds_.end()) return std::nullopt;
        return std::make_pair(it->first, it->second);
      }
      if (outer.empty()) return std::nullopt;
      size_t dot = outer.rfind('.');
      outer = dot == std::string::npos ? "" : outer.substr(0, dot);
    }
  }

 private:
  void Add(const std::string& full_name, SymbolKind kind) {
    if (!kinds_.emplace(full_name, kind).second) Fail(0, "duplicate type " + full_name);
  }

  void AddMessage(const std::string& scope, const ProtoMessage& m) {
    std::string full_name = scope + "." + m.name;
    Add(full_name, SymbolKind::kMessage);
    for (const ProtoMessage& nested : m.nested) AddMessage(full_name, nested);
    for (const ProtoEnum& e : m.enums) Add(full_name + "." + e.name, SymbolKind::kEnum);
  }

  std::map<std::string, SymbolKind> kinds_;
};

// ---- Descriptor encoding ----

// Field numbers and values of the standard descriptor messages.
namespace desc {
constexpr int kFileName = 1, kFilePackage = 2, kFileMessageType = 4, kFileEnumType = 5,
              kFileSyntax = 12;
constexpr int kMessageName = 1, kMessageField = 2, kMessageNestedType = 3, kMessageEnumType = 4,
              kMessageOneofDecl = 8, kMessageReservedRange = 9;
constexpr int kReservedStart = 1, kReservedEnd = 2;
constexpr int kFieldName = 1, kFieldNumber = 3, kFieldLabel = 4, kFieldType = 5, kFieldTypeName = 6,
              kFieldOneofIndex = 9, kFieldJsonName = 10;
constexpr int kEnumName = 1, kEnumValue = 2;
constexpr int kEnumValueName = 1, kEnumValueNumber = 2;
constexpr int kOneofName = 1;
constexpr int kLabelOptional = 1, kLabelRepeated = 3;
constexpr int kTypeInt64 = 3, kTypeUint64 = 4, kTypeInt32 = 5, kTypeBool = 8, kTypeString = 9,
              kTypeMessage = 11, kTypeUint32 = 13, kTypeEnum = 14;
}  // namespace desc

std::optional<int> ScalarType(std::string_view type) {
  static const std::map<std::string_view, int> kScalars = {
      {"int64", desc::kTypeInt64}, {"uint64", desc::kTypeUint64}, {"int32", desc::kTypeInt32},
      {"bool", desc::kTypeBool},   {"string", desc::kTypeString}, {"uint32", desc::kTypeUint32},
  };
  auto it = kScalars.find(type);
  if (it == kScalars.end()) return std::nullopt;
  return it->second;
}

// The JSON name protoc derives: each underscore dropped and the letter after it raised.
std::string JsonName(std::string_view name) {
  std::string out;
  bool raise = false;
  for (char c : name) {
    if (c == '_') {
      raise = true;
    } else {
      out += raise ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      raise = false;
    }
  }
  return out;
}

// A protobuf message under construction, written front to back.
class Writer {
 public:
  void Varint(int number, uint64_t value) {
    Key(number, 0);
    Raw(value);
  }
  void Bytes(int number, std::string_view bytes) {
    Key(number, 2);
    Raw(bytes.size());
    out_.append(bytes);
  }
  const std::string& bytes() const { return out_; }

 private:
  void Key(int number, int wire_type) { Raw(static_cast<uint64_t>(number) << 3 | wire_type); }
  void Raw(uint64_t value) {
    while (value >= 0x80) {
      out_ += static_cast<char>(value | 0x80);
      value >>= 7;
    }
    out_ += static_cast<char>(value);
  }
  std::string out_;
};

std::string EncodeEnum(const ProtoEnum& e) {
  Writer w;
  w.Bytes(desc::kEnumName, e.name);
  for (const auto& [name, number] : e.values) {
    Writer v;
    v.Bytes(desc::kEnumValueName, name);
    v.Varint(desc::kEnumValueNumber, static_cast<uint64_t>(number));
    w.Bytes(desc::kEnumValue, v.bytes());
  }
  return w.bytes();
}

std::string EncodeField(const ProtoField& field, const std::string& scope, const Symbols& symbols) {
  Writer w;
  w.Bytes(desc::kFieldName, field.name);
  w.Varint(desc::kFieldNumber, static_cast<uint64_t>(field.number));
  w.Varint(desc::kFieldLabel, field.repeated ? desc::kLabelRepeated : desc::kLabelOptional);
  if (std::optional<int> scalar = ScalarType(field.type)) {
    w.Varint(desc::kFieldType, static_cast<uint64_t>(*scalar));
  } else {
    auto resolved = symbols.Resolve(scope, field.type);
    if (!resolved) Fail(field.line, "unknown type " + field.type);
    bool is_enum = resolved->second == SymbolKind::kEnum;
    w.Varint(desc::kFieldType, is_enum ? desc::kTypeEnum : desc::kTypeMessage);
    w.Bytes(desc::kFieldTypeName, "." + resolved->first);
  }
  if (field.oneof_index >= 0) {
    w.Varint(desc::kFieldOneofIndex, static_cast<uint64_t>(field.oneof_index));
  }
  w.Bytes(desc::kFieldJsonName, JsonName(field.name));
  return w.bytes();
}

void CheckNumbers(const ProtoMessage& m) {
  std::map<int, std::string> used;
  for (int n : m.reserved) {
    if (!used.emplace(n, "reserved").second) Fail(0, m.name + ": number reserved twice");
  }
  for (const ProtoField& f : m.fields) {
    auto [it, fresh] = used.emplace(f.number, f.name);
    if (!fresh) Fail(f.line, m.name + "." + f.name + ": number already used by " + it->second);
  }
}

std::string EncodeMessage(const ProtoMessage& m, const std::string& scope, const Symbols& symbols) {
  CheckNumbers(m);
  std::string full_name = scope + "." + m.name;
  Writer w;
  w.Bytes(desc::kMessageName, m.name);
  for (const ProtoField& f : m.fields) {
    w.Bytes(desc::kMessageField, EncodeField(f, full_name, symbols));
  }
  for (const ProtoMessage& nested : m.nested) {
    w.Bytes(desc::kMessageNestedType, EncodeMessage(nested, full_name, symbols));
  }
  for (const ProtoEnum& e : m.enums) w.Bytes(desc::kMessageEnumType, EncodeEnum(e));
  for (const std::string& oneof : m.oneofs) {
    Writer o;
    o.Bytes(desc::kOneofName, oneof);
    w.Bytes(desc::kMessageOneofDecl, o.bytes());
  }
  for (int n : m.reserved) {
    Writer r;
    r.Varint(desc::kReservedStart, static_cast<uint64_t>(n));
    r.Varint(desc::kReservedEnd, static_cast<uint64_t>(n) + 1);
    w.Bytes(desc::kMessageReservedRange, r.bytes());
  }
  return w.bytes();
}

std::string EncodeFile(const ProtoFile& file, std::string_view file_name) {
  Symbols symbols(file);
  Writer w;
  w.Bytes(desc::kFileName, file_name);
  w.Bytes(desc::kFilePackage, file.package);
  for (const ProtoMessage& m : file.messages) {
    w.Bytes(desc::kFileMessageType, EncodeMessage(m, file.package, symbols));
  }
  for (const ProtoEnum& e : file.enums) w.Bytes(desc::kFileEnumType, EncodeEnum(e));
  w.Bytes(desc::kFileSyntax, file.syntax);
  return w.bytes();
}

// ---- Compression and output ----

std::string Gzip(const std::string& data) {
  // windowBits 15 plus 16 selects the gzip wrapper; zlib writes a header without time stamp.
  constexpr int kGzipWindowBits = 15 + 16;
  constexpr int kMemLevel = 9;
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    Fail(0, "deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) Fail(0, "deflate failed");
  out.resize(stream.total_out);
  return out;
}

std::string CppSource(const std::string& compressed, size_t inflated_size) {
  std::ostringstream out;
  out << "// Generated by descriptor_gen from messages.proto; do not edit.\n"
      << "// " << compressed.size() << " bytes, " << inflated_size << " inflated.\n"
      << "#include \"messages/descriptor.h\"\n\n"
      << "namespace solvard::messages {\nnamespace {\n\n"
      << "constexpr uint8_t kCompressedDescriptor[] = {";
  for (size_t i = 0; i < compressed.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << " 0x" << std::hex
        << static_cast<int>(static_cast<unsigned char>(compressed[i])) << std::dec << ",";
  }
  out << "\n};\n\n}  // namespace\n\n"
      << "std::span<const uint8_t> CompressedDescriptor() { return kCompressedDescriptor; }\n\n"
      << "}  // namespace solvard::messages\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: descriptor_gen SCHEMA.proto OUTPUT.cc\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "descriptor_gen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string path = argv[1];
  std::string file_name = path.substr(path.find_last_of('/') + 1);

  ProtoFile file = Parser(Tokenize(text.str())).ParseFile();
  std::string descriptor = EncodeFile(file, file_name);
  std::string source = CppSource(Gzip(descriptor), descriptor.size());

  std::ofstream out(argv[2], std::ios::binary);
  out << source;
  if (!out.flush()) {
    std::cerr << "descriptor_gen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
