#pragma once
// The words of a driver command as a script writes them.
#include <string>
#include <vector>

namespace eng::automation {

// A line split at spaces; "double quotes" keep spaces, a backslash inside them escapes a quote.
std::vector<std::string> Tokenize(const std::string& line);
// A whole, finite number and nothing after it.
bool ParseFloat(const std::string& s, float* out);

}  // namespace eng::automation
