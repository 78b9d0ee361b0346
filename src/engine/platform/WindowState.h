// What the window remembers between launches: its size when it is not full
// screen, and whether it was full screen. Kept as a small JSON file in the
// save folder ({"width": 1280, "height": 720, "fullscreen": false}), apart
// from the game's store: it belongs to this desktop, not to the player.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct WindowState {
  int width = 1280;   // windowed size in screen pixels
  int height = 720;
  bool fullscreen = false;
  bool operator==(const WindowState&) const = default;
};

// The sizes a remembered window may have, screen pixels each way; a file
// outside them is someone else's or damaged and is not used.
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 16384;

// The state in `path`; none (and a log line, unless the file is simply not
// there yet) when it is missing, unreadable, not this format or out of range.
std::optional<WindowState> loadWindowState(const std::string& path);
// Writes the state through a temporary file renamed over the old one, so a
// crash leaves either the old or the new file; folders on the way are made.
// False (and a log line) when it cannot be written.
bool saveWindowState(const std::string& path, const WindowState& state);

}  // namespace eng
