// The emoji artwork as vectors, drawn at the size each picture is shown: any emoji by its name
// in the artwork ("cat-face", "waving-hand-medium-skin-tone", "person-running-facing-right") or
// by its code points ("1F408", "1F3C3 200D 27A1"). Small glyphs may still come from the bitmap
// font (EmojiFont); everything shown larger than that font's strike should come from here.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "canvas.h"
#include "icon_set.h"

namespace cg {

class EmojiArt {
 public:
  // `dir` holds the unpacked artwork: icons.json (the icon set) and chars.json (code points ->
  // names). nullptr with a message on stderr when it cannot be read.
  static std::unique_ptr<EmojiArt> Open(const std::string& dir);
  explicit EmojiArt(std::unique_ptr<IconSet> icons) : icons_(std::move(icons)) {}

  const IconSet& icons() const { return *icons_; }
  // The artwork's name for a name or a code point text; empty when it has neither.
  std::string Find(const std::string& nameOrCodepoints) const;

  // Every drawing call below is safe from several threads at once and gives an empty canvas for
  // an unknown name.
  // The whole icon box, the artwork's own margin kept, on a size x size canvas.
  Canvas Draw(const std::string& name, int size) const;
  // The visible part of the emoji, its longest side `longest` pixels, the other in proportion.
  Canvas DrawTrimmed(const std::string& name, float longest) const;
  // As DrawTrimmed, then turned by `degrees` (clockwise on screen) about its centre and, when
  // `mirrored`, flipped left to right, on a canvas that holds the turned picture. Drawn turned
  // rather than turned as pixels, so edges stay as sharp as upright ones.
  Canvas DrawTurned(const std::string& name, float longest, float degrees, bool mirrored) const;
  // The visible part stretched over exactly width x height pixels (for a box already laid out).
  Canvas DrawVisible(const std::string& name, int width, int height) const;
  // Where the emoji's visible pixels lie in its own units; nullopt for an unknown or empty icon.
  std::optional<IconBox> Visible(const std::string& name) const;

 private:
  std::unique_ptr<IconSet> icons_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::optional<IconBox>> visible_;
};

}  // namespace cg
