/*
 * Turns the stored link settings, with the hover, visited and high-contrast flags of each call,
 * into the drawn text and colours; no state is kept between calls, and LinkLookOf combines
 * TextColour and FillColour.
 */
#include "weblink/link_settings.h"

namespace tessivar {

LinkSettings StoredLinkSettings() {
  LinkSettings s;
  s.webAddress = kAuthorWebAddress;
  s.normalColour = kLinkBlue;
  s.visitedColour = kLinkBlue;  // a visited link looks the same as a fresh one
  s.hoverColour = kLinkLightBlue;
  s.backgroundColour = kButtonFaceBackground;
  return s;
}

std::string DisplayedText(const std::string& caption, const LinkSettings& settings) {
  return caption.empty() ? settings.webAddress : caption;
}

uint32_t TextColour(const LinkSettings& settings, bool hover, bool visited) {
  if (hover) return settings.hoverColour;
  if (visited) return settings.visitedColour;
  return settings.normalColour;
}

uint32_t FillColour(uint32_t backgroundColour, uint32_t buttonFace) {
  // For example, the stored word kButtonFaceBackground with a system button face of 0x00F0F0F0
  // gives 0x00F0F0F0; any other word is used as it is.
  return backgroundColour == kButtonFaceBackground ? buttonFace : backgroundColour;
}

LinkLook LinkLookOf(const LinkSettings& settings, bool hover, bool visited, bool highContrast,
                    const SystemColours& system) {
  if (highContrast) return {system.hotLight, system.buttonFace, hover};
  return {TextColour(settings, hover, visited), FillColour(settings.backgroundColour, system.buttonFace), false};
}

}  // namespace tessivar
