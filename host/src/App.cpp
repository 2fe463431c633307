/*
 * Sets up a small phone app and hands out its parts. install() puts the resources into the bundle
 * directory and starts the media server; launch() builds the tabs, feed and window; terminate()
 * lets go of them all. The order matters: videoURL() gives null until install() has run, so cells
 * configured earlier get no video.
 */
#include "host/App.h"

#include <filesystem>

#include "device/Device.h"
#include "host/Controllers.h"
#include "host/FeedModel.h"
#include "host/MediaServer.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

namespace host {

namespace {

// The app's bundle resources, copied into the device at install.
const char* const kBundleResources[] = {"KCheckmark.png", "Icon-Production60x60@3x.png",
                                        "sample.mp4"};

Ref<UINavigationController> tab(UIViewController* root, const char* title) {
  Ref<UINavigationController> navigation = make<UINavigationController>(root);
  navigation->setTitle(title);
  return navigation;
}

}  // namespace

// Members are destroyed in reverse order, so the controllers and the window go before the media
// server.
struct App::State {
  std::unique_ptr<MediaServer> media;
  RefPtr<UIWindow> window;
  RefPtr<UITabBarController> tabs;
  RefPtr<FeedController> feed;
};

App& App::shared() {
  static App app;
  return app;
}

App::App() : state_(std::make_unique<State>()) {}
App::~App() = default;

// Files already in the bundle stay as they are, since copy_file fails on an existing target. The
// server comes last because its constructor reads the copied video.
void App::install() {
  const std::filesystem::path bundle = device::Device::current().bundlePath();
  for (const char* name : kBundleResources) {
    const std::filesystem::path target = bundle / name;
    if (!std::filesystem::exists(target))
      std::filesystem::copy_file(std::filesystem::path(VEXTOR_HOST_RESOURCES) / name, target);
  }
  state_->media = std::make_unique<MediaServer>(bundle / "sample.mp4");
}

void App::launch() {
  state_->feed = make<FeedController>();
  state_->tabs = make<UITabBarController>();
  state_->tabs->setViewControllers(
      {tab(state_->feed, "Feed"), tab(make<ProfileController>().get(), "Profile")});
  state_->window = make<UIWindow>(phoneScreenBounds());
  state_->window->setRootViewController(state_->tabs);
  state_->window->makeKeyAndVisible();
}

bool App::isLaunched() const {
  return state_->window != nullptr;
}
UIWindow* App::window() const {
  return state_->window.get();
}
UITabBarController* App::tabs() const {
  return state_->tabs.get();
}

// Checks isViewLoaded() before posts(), because the feed creates its posts controller in
// viewDidLoad; a feed not loaded yet gives null.
UITableView* App::feedTable() const {
  if (!state_->feed || !state_->feed->isViewLoaded() || !state_->feed->posts()) return nullptr;
  return state_->feed->posts()->table();
}

RefPtr<NSURL> App::videoURL(const Post& post) const {
  if (!state_->media) return nullptr;
  // The address has no trailing slash, so videoPath has to bring a leading one, as in
  // "/videos/1.mp4".
  return NSURL::URLWithString(state_->media->address() + post.videoPath);
}

std::string App::mediaServerAddress() const {
  return state_->media ? state_->media->address() : "";
}

MediaServer* App::mediaServer() const {
  return state_->media.get();
}

void App::showPostDetails(int postNumber) {
  if (UINavigationController* navigation =
          state_->feed ? state_->feed->navigationController() : nullptr)
    navigation->pushViewController(make<PostDetailsViewController>(postNumber).get(), true);
}

void App::showEditProfile() {
  if (!state_->tabs) return;
  // Index 1 is the Profile tab by the order in launch(). Selecting it first makes
  // selectedViewController() that tab's navigation controller, which the push below needs.
  state_->tabs->setSelectedIndex(1);
  if (auto* navigation =
          dynamic_cast<UINavigationController*>(state_->tabs->selectedViewController()))
    navigation->pushViewController(make<ProfileEditViewController>().get(), true);
}

void App::terminate() {
  state_->window = nullptr;
  state_->tabs = nullptr;
  state_->feed = nullptr;
  state_->media.reset();
}

}  // namespace host
