#include "weblink/link_settings.h"

#include <algorithm>

namespace tessivar {

LinkSettings DefaultLinkSettings(uint32_t highlightColour) {
  LinkSettings s;
  s.hoverColour = highlightColour;
  return s;
}

LinkSettings StoredLinkSettings() {
  LinkSettings s;
  s.linkKind = kWebLink;
  s.webAddress = kAuthorWebAddress;
  s.normalColour = kLinkBlue;
  s.visitedColour = kLinkBlue;  // a visited link looks the same as a fresh one
  s.hoverColour = kLinkLightBlue;
  s.backgroundColour = kButtonFaceBackground;
  s.borderStyle = 0;
  return s;
}

int32_t ClampedLinkKind(int32_t kind) { return std::clamp<int32_t>(kind, kMailLink, kWebLink); }

int32_t ClampedBorderStyle(int32_t style) { return std::clamp<int32_t>(style, 0, kMaxBorderStyle); }

std::string LinkTarget(const LinkSettings& settings) {
  if (settings.linkKind == kWebLink) return settings.webAddress;
  if (settings.emailAddress.empty()) return {};
  return "mailto:" + settings.emailAddress;
}

std::string DisplayedText(const std::string& caption, const LinkSettings& settings) {
  if (!caption.empty()) return caption;
  return settings.linkKind == kWebLink ? settings.webAddress : settings.emailAddress;
}

uint32_t TextColour(const LinkSettings& settings, bool hover, bool visited) {
  if (hover) return settings.hoverColour;
  if (visited) return settings.visitedColour;
  return settings.normalColour;
}

uint32_t FillColour(uint32_t backgroundColour, uint32_t buttonFace) {
  return backgroundColour == kButtonFaceBackground ? buttonFace : backgroundColour;
}

}  // namespace tessivar
