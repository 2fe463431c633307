#pragma once
// The app's feed: its posts, which of them the user likes and which accounts the user follows.
// Every change is also told to the app's event log, so a transcript shows what the app did.
//
// Threading: main thread only.

#include <set>
#include <string>
#include <vector>

namespace host {

struct Post {
  int number;          // 1-based position in the feed
  std::string author;  // account name, without "@"
  std::string caption;
  std::string videoPath;  // path of the video on the app's media server
};

class FeedModel {
 public:
  static FeedModel& shared();

  const std::vector<Post>& posts() const { return posts_; }
  const Post& post(size_t index) const { return posts_.at(index); }

  bool isLiked(int number) const { return liked_.count(number) > 0; }
  bool isFollowing(const std::string& author) const { return following_.count(author) > 0; }
  void setLiked(int number, bool liked);
  void setFollowing(const std::string& author, bool following);

  // Back to the posts of a fresh install, nothing liked or followed.
  void reset();

 private:
  FeedModel();
  std::vector<Post> posts_;
  std::set<int> liked_;
  std::set<std::string> following_;
};

}  // namespace host
