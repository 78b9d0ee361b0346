// The faces text is drawn with. Loaded once from the DejaVu files of the
// system (the same files the build copies beside the game), shared by every
// drawing thread: cairo locks a FreeType face while it rasterizes from it.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

enum class FontFace { Bold, Regular };

// The face, loaded on first use. Never null: when the file is missing or
// unreadable this throws std::runtime_error naming the file and the package.
cairo_font_face_t* fontFace(FontFace which);

// Where the faces are read from.
std::string fontPath(FontFace which);

}  // namespace assetgen
