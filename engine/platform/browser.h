#pragma once
// Opens a web address in the player's browser. Only http and https addresses are accepted, and
// the address reaches the launcher as one argument (no shell), so it cannot run anything else.
#include <string>
#include <string_view>

namespace eng {

bool IsBrowsableUrl(std::string_view url);

// Starts `launcher` (xdg-open unless a test says otherwise) with the address and returns without
// waiting for it. False (logged) when the address is refused or the launcher cannot be started.
bool OpenInBrowser(std::string_view url, const std::string& launcher = "xdg-open");

}  // namespace eng
