/*
 * Loads both faces together the first time fontFace is called, under a once flag that makes
 * concurrent callers wait, then hands out the shared result. A failure is kept as text, so later
 * calls report it again without another try at the disk.
 */
#include "kit/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

namespace assetgen {
namespace {

struct Faces {
  FT_Library library = nullptr;
  cairo_font_face_t* faces[2] = {nullptr, nullptr};
  std::string error;
};

Faces& loaded() {
  static Faces faces;
  static std::once_flag once;
  std::call_once(once, [] {
    if (FT_Init_FreeType(&faces.library) != 0) {
      faces.error = "cannot start FreeType";
      return;
    }
    for (int i = 0; i < 2; ++i) {
      // The index is both the FontFace value and the slot in faces: 0 is Bold, 1 is Regular.
      std::string path = fontPath(static_cast<FontFace>(i));
      FT_Face face = nullptr;
      if (FT_New_Face(faces.library, path.c_str(), 0, &face) != 0) {
        faces.error = "cannot read the font " + path + " (Debian package fonts-dejavu-core)";
        return;
      }
      // The faces live until the process ends, as cairo may cache glyphs of
      // them until then; nothing is released on purpose.
      faces.faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
  });
  return faces;
}

}  // namespace

std::string fontPath(FontFace which) {
  return which == FontFace::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                 : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

cairo_font_face_t* fontFace(FontFace which) {
  Faces& faces = loaded();
  // One unreadable file fails both: with only Regular missing, asking for Bold throws too.
  if (!faces.error.empty()) throw std::runtime_error(faces.error);
  return faces.faces[static_cast<int>(which)];
}

}  // namespace assetgen
