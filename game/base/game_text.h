#pragma once
// The player-facing wording by its text table key, for code that sets a text at run time.
#include <string>
#include <string_view>

// The running App's text table text for `key`; `fallback` when there is no table (a tool or a
// test without the content) or the key is not in it.
std::string GameText(std::string_view key, std::string_view fallback);
