// Labels and quoted texts of the compact text form.
#include "messages/text_format.h"

namespace solvard::messages::text_format_internal {

void AppendLabel(std::string& out, std::string_view name) {
  out += ' ';
  out += name;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  // Start of the run of plain bytes not yet copied. Runs are appended whole, just before the next
  // escape or at the end.
  size_t plain_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 on would be negative and give wrong octal digits
    // below.
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool plain = c >= 0x20 && c < 0x7F && c != '"' && c != '\'' && c != '\\';
    if (plain) continue;
    out.append(text, plain_start, i - plain_start);
    plain_start = i + 1;
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        // Three digits are written even for small values, so a digit that follows in the text
        // cannot be read as part of the escape. Byte 0xE9 gives 3, 5 and 1, hence \351.
        out += '\\';
        out += static_cast<char>('0' + (c >> 6));
        out += static_cast<char>('0' + ((c >> 3) & 7));
        out += static_cast<char>('0' + (c & 7));
    }
  }
  out.append(text, plain_start, text.size() - plain_start);
  out += '"';
}

}  // namespace solvard::messages::text_format_internal
