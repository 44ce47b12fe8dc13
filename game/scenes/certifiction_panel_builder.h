#pragma once
// Makes the real-name overlay (the panel with its notices and windows, each window a child
// object shown or hidden, each button bound to the panel's handler) and the closing-time notice
// from their prefabs. Either gives nullptr when its prefab cannot be built (errors logged).
class CertifictionPanel;
class ClosingNotice;

namespace certifiction_builder {

inline constexpr const char* kCertifictionPanel = "Prefabs/Verification/CertifictionPanel";
inline constexpr const char* kClosingNotice = "Prefabs/Verification/ClosingNotice";

CertifictionPanel* BuildPanel();
ClosingNotice* BuildClosingNotice();

}  // namespace certifiction_builder
