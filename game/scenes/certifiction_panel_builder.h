#pragma once
// Builds the real-name overlay (the panel with its notices and windows) and the closing-time
// notice, as the editor's template would have them: each window a child object shown or hidden,
// each button bound to the panel's handler.
class CertifictionPanel;
class ClosingNotice;

namespace certifiction_builder {

CertifictionPanel* BuildPanel();
ClosingNotice* BuildClosingNotice();

}  // namespace certifiction_builder
