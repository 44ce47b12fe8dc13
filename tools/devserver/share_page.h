#pragma once
// The share link's stand-ins: the page the QR code leads to, and the QR picture itself (drawn
// with libqrencode, PNG by libpng) at the address the game's share page asks for.
#include <httplib.h>

#include <string>

namespace devserver {

// GET /share: a small page; GET /share/qr.png: the QR code of `link`.
void AddSharePage(httplib::Server& server, const std::string& link);

// The PNG of the QR code of `text`, `scale` pixels a module; empty when it cannot be made.
std::string QrPng(const std::string& text, int scale);

}  // namespace devserver
