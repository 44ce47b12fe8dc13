#pragma once
// Fills the numbered places of a text template: every "#value1#" becomes the first value,
// "#value2#" the second, and so on.
#include <string>
#include <vector>

std::string FillValues(std::string text, const std::vector<std::string>& values);
