#pragma once
// The app: installed into the simulated device, launched into its key window, with its media
// server for the feed's videos.
//
// Screens: a tab bar with the feed ("Feed": a navigation controller over the feed controller, from
// which a post's details open) and the profile ("Profile": a navigation controller over the
// profile page, from which "Edit Profile" opens).
//
// Main thread only.

#include <memory>
#include <string>

#include "foundation/NSURL.h"
#include "objc/Ref.h"

class UITabBarController;
class UITableView;
class UIWindow;

namespace host {

struct Post;
class FeedController;
class MediaServer;

class App {
 public:
  static App& shared();

  // Copies the app's bundle resources into the current device (once per device) and starts the
  // media server.
  void install();
  // Builds the key window and the first screen. Call once, after install().
  void launch();
  bool isLaunched() const;

  UIWindow* window() const;
  UITabBarController* tabs() const;
  // The feed's table, once the feed has loaded; null before.
  UITableView* feedTable() const;

  // Where the media server serves the post's video.
  RefPtr<NSURL> videoURL(const Post& post) const;
  // The loopback address of the media server, "http://127.0.0.1:<port>".
  std::string mediaServerAddress() const;
  // The media server, to change how it answers a post's video; null before install() and after
  // terminate().
  MediaServer* mediaServer() const;

  // Opens the details of a post over the feed.
  void showPostDetails(int postNumber);
  // Opens the Profile tab and pushes its Edit Profile page.
  void showEditProfile();

  // Ends the app (stops the media server); the process may start another launch after install().
  void terminate();

  ~App();

 private:
  App();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host
