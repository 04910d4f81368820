#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sb {

// Text from a file echoed in a message, as a player can read it in one line of a terminal:
// control bytes shown as '?', and cut after `most` bytes with "...".
inline std::string printable(std::string_view text, std::size_t most) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < most; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  if (text.size() > most) out += "...";
  return out;
}

}  // namespace sb
