#pragma once
// The developer's profiles on two social networks, listed in the settings screen's "Developer"
// section. Opening one prefers an installed app that can show it and falls back to the network's
// web site. Values never change; `openLink` is for the main thread.

#include <cstdint>
#include <string>
#include <vector>

namespace vextor {

enum class DevContact : uint8_t {
  twitter = 0,
  instagram = 1,
};

// The developer's handle on each network; one handle serves all of a network's addresses, each
// its prefix followed directly by the handle.
inline const std::string kTwitterHandle = "example_dev";
inline const std::string kInstagramHandle = "example_dev";
// The base addresses of the web profile pages, to which the handle is appended.
inline const std::string kTwitterMobileWebAddress = "https://mobile.twitter.com/";
inline const std::string kInstagramWebAddress = "https://www.instagram.com/";

// The row text: "Twitter" or "Instagram".
std::string title(DevContact contact);
// `twitter`, then `instagram`, whichever value it is asked of.
std::vector<DevContact> all(DevContact contact);
// Opens the profile through the shared application's one-argument openURL:, asking canOpenURL:
// first, both sent by message. Twitter: Tweetbot if
// it can open its address, else the Twitter app if it can, else the mobile web page. Instagram: the
// app if it can, else the web page. Nothing opens when any of the network's addresses does not
// parse as a URL.
void openLink(DevContact contact);

}  // namespace vextor
