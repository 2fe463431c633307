#include "Logos/Settings/Model/DevContact.h"

#include "Extensions/UIApplication+Open.h"
#include "foundation/NSURL.h"

namespace vextor {

namespace {

void openTwitter() {
  RefPtr<NSURL> tweetbot = NSURL::URLWithString("tweetbot:///user_profile/" + kTwitterHandle);
  if (!tweetbot) return;
  RefPtr<NSURL> app = NSURL::URLWithString("twitter://user?screen_name=" + kTwitterHandle);
  if (!app) return;
  RefPtr<NSURL> web = NSURL::URLWithString(kTwitterMobileWebAddress + kTwitterHandle);
  if (!web) return;
  if (canOpenURL(tweetbot))
    openURL(tweetbot);
  else if (canOpenURL(app))
    openURL(app);
  else
    openURL(web);
}

void openInstagram() {
  RefPtr<NSURL> web = NSURL::URLWithString(kInstagramWebAddress + kInstagramHandle);
  if (!web) return;
  RefPtr<NSURL> app = NSURL::URLWithString("instagram://user?username=" + kInstagramHandle);
  if (!app) return;
  openURL(canOpenURL(app) ? app : web);
}

}  // namespace

std::string title(DevContact contact) {
  switch (contact) {
    case DevContact::twitter:
      return "Twitter";
    case DevContact::instagram:
      return "Instagram";
  }
  return {};
}

std::vector<DevContact> all(DevContact) {
  return {DevContact::twitter, DevContact::instagram};
}

void openLink(DevContact contact) {
  switch (contact) {
    case DevContact::twitter:
      return openTwitter();
    case DevContact::instagram:
      return openInstagram();
  }
}

}  // namespace vextor
