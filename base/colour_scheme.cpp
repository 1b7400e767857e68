#include "base/colour_scheme.h"

namespace tessivar {
namespace {

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;

}  // namespace

SurfaceColours ColoursOf(Surface surface, bool highContrast, const SystemColours& system) {
  switch (surface) {
    case Surface::Face:
      return {highContrast ? system.buttonText : kBlack, system.buttonFace};
    case Surface::EntryField:
      if (highContrast) return {system.windowText, system.window};
      return {kBlack, kWhite};
  }
  return {system.buttonText, system.buttonFace};
}

}  // namespace tessivar
