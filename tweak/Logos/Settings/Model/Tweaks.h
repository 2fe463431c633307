#pragma once
// The catalogue of the maker's tweaks, one case per tweak, each made for one target app. `byte` is
// this tweak. Values never change; safe on any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace vextor {

enum class Tweaks : uint8_t {
  instagram = 0,
  tiktok = 1,
  messenger = 2,
  facebook = 3,
  twitter = 4,
  tinder = 5,
  bumble = 6,
  whatsApp = 7,
  twitch = 8,
  byte = 9,
};

// The tweak's name ("Vextor" for `byte`).
std::string title(Tweaks tweak);
// The name of the app the tweak is made for ("Byte" for `byte`).
std::string forApp(Tweaks tweak);
// The tweak's emoji: one character, different for every tweak.
std::string emoji(Tweaks tweak);
// The catalogue row's text: emoji, two blanks, title, " for ", forApp.
std::string name(Tweaks tweak);
// The address of the tweak's information or store page, as text.
std::string link(Tweaks tweak);
// Every tweak in display order except `tweak` itself: always nine entries.
std::vector<Tweaks> all(Tweaks tweak);
// Asks the system to open the tweak's page (one-argument openURL:, sent to the shared
// application). Nothing happens for a link
// that does not parse as a URL. Main thread.
void openLink(Tweaks tweak);

}  // namespace vextor
