#include "Logos/Settings/Model/Tweaks.h"

#include <array>

#include "Extensions/UIApplication+Open.h"
#include "foundation/NSURL.h"

namespace vextor {

namespace {

struct Entry {
  const char* title;
  const char* forApp;
  const char* emoji;
  const char* link;
};

// Indexed by case number.
constexpr std::array<Entry, 10> kEntries{{
    {"Korva", "Instagram", "\U0001F4F8", "https://developer.example.com/tweaks/korva"},
    {"Basolet", "TikTok", "\U0001F3B5", "https://developer.example.com/tweaks/basolet"},
    {"Vosme", "Messenger", "\U0001F4AC", "https://packages.example.org/package/com.example.vosme"},
    {"Pelk", "Facebook", "\U0001F4D8", "https://packages.example.org/package/com.example.pelk"},
    {"Ozzel", "Twitter", "\U0001F426", "https://packages.example.org/package/com.example.ozzel"},
    {"Mirtabel", "Tinder", "\U0001F525",
     "https://packages.example.org/package/com.example.mirtabel"},
    {"Plom", "Bumble", "\U0001F41D", "https://packages.example.org/package/com.example.plom"},
    {"Tuvani", "WhatsApp", "\U0001F4DE", "https://packages.example.org/package/com.example.tuvani"},
    {"Jumbra", "Twitch", "\U0001F3AE", "https://packages.example.org/package/com.example.jumbra"},
    {"Vextor", "Byte", "\U0001F4F9", "https://packages.example.org/package/com.example.vextor"},
}};

constexpr std::array<Tweaks, 10> kDisplayOrder{
    Tweaks::instagram, Tweaks::tiktok, Tweaks::messenger, Tweaks::facebook, Tweaks::whatsApp,
    Tweaks::twitter,   Tweaks::twitch, Tweaks::byte,      Tweaks::tinder,   Tweaks::bumble,
};

const Entry& entry(Tweaks tweak) {
  return kEntries[static_cast<size_t>(tweak)];
}

}  // namespace

std::string title(Tweaks tweak) {
  return entry(tweak).title;
}
std::string forApp(Tweaks tweak) {
  return entry(tweak).forApp;
}
std::string emoji(Tweaks tweak) {
  return entry(tweak).emoji;
}
std::string link(Tweaks tweak) {
  return entry(tweak).link;
}

std::string name(Tweaks tweak) {
  return emoji(tweak) + "  " + title(tweak) + " for " + forApp(tweak);
}

std::vector<Tweaks> all(Tweaks tweak) {
  std::vector<Tweaks> others;
  for (Tweaks t : kDisplayOrder)
    if (t != tweak) others.push_back(t);
  return others;
}

void openLink(Tweaks tweak) {
  openURL(NSURL::URLWithString(link(tweak)).get());
}

}  // namespace vextor
