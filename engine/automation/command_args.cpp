/*
 * Breaks a command line into words with one index that moves past spaces and then over a quoted or
 * bare word, and reads numbers strictly.
 */
#include "engine/automation/command_args.h"

#include <cctype>
#include <cmath>

namespace eng::automation {

// The line say "a \"b\"" gives two words: say, and a "b". An empty pair of quotes gives an empty
// word, and a missing closing quote takes the rest of the line.
std::vector<std::string> Tokenize(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string tok;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        tok.push_back(line[i++]);
      }
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        tok.push_back(line[i++]);
    }
    out.push_back(tok);
  }
  return out;
}

bool ParseFloat(const std::string& s, float* out) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    // For 1.5x only 3 of 4 characters are used, so it is refused. On failure *out is left as it
    // was.
    if (used != s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace eng::automation
