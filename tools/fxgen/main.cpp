// Draws the particle textures into the content folder.
//
//   fxgen <content folder> <texture name>...
//
// Each name is drawn to "<content folder>/particles/<name>.png".

#include <cstdio>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "Textures.h"

// Returns 2 for bad usage and 1 at the first failure. Names are handled in order, so textures
// saved before a failure stay on disk.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fxgen <content folder> <texture name>...\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "particles";
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "fxgen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const fxgen::TextureDesign* design = fxgen::findTextureDesign(argv[i]);
    if (design == nullptr) {
      std::fprintf(stderr, "fxgen: no particle texture is designed under the name \"%s\"\n", argv[i]);
      return 1;
    }
    // A new canvas for each name starts transparent and carries over no path, source or line
    // settings from the previous texture.
    fxgen::Canvas canvas(design->size);
    design->draw(canvas);
    std::string message;
    if (!canvas.save((folder / (std::string(design->name) + ".png")).string(), message)) {
      std::fprintf(stderr, "fxgen: %s\n", message.c_str());
      return 1;
    }
  }
  return 0;
}
