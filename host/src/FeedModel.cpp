/*
 * Holds the sample posts, the liked post numbers and the followed authors for the whole process.
 * Setters record an event when something really changes.
 */
#include "host/FeedModel.h"

#include "host/Events.h"

namespace host {

namespace {
// Each number has to be its position plus 1, since lookups elsewhere use number - 1 as the index.
std::vector<Post> freshPosts() {
  return {
      {1, "mila", "first light over the harbour", "/videos/1.mp4"},
      {2, "tomasz", "six second pancake", "/videos/2.mp4"},
      {3, "ayo", "loop of the day", "/videos/3.mp4"},
      {4, "mila", "rain on the tram window", "/videos/4.mp4"},
      {5, "jun", "kickflip, finally", "/videos/5.mp4"},
      {6, "sofia", "tiny desk, tiny cat", "/videos/6.mp4"},
  };
}
}  // namespace

FeedModel& FeedModel::shared() {
  static FeedModel model;
  return model;
}

FeedModel::FeedModel() : posts_(freshPosts()) {}

// Records no events. References to posts taken earlier must not be used afterwards, as the list is
// replaced.
void FeedModel::reset() {
  posts_ = freshPosts();
  liked_.clear();
  following_.clear();
}

// Repeating the current state returns early, so liking post 3 twice records "liked post 3 by @ayo"
// once.
void FeedModel::setLiked(int number, bool liked) {
  if (liked == isLiked(number)) return;
  if (liked)
    liked_.insert(number);
  else
    liked_.erase(number);
  const Post& p = posts_.at(static_cast<size_t>(number - 1));
  recordEvent(std::string(liked ? "liked" : "unliked") + " post " + std::to_string(number) +
              " by @" + p.author);
}

void FeedModel::setFollowing(const std::string& author, bool following) {
  if (following == isFollowing(author)) return;
  if (following)
    following_.insert(author);
  else
    following_.erase(author);
  recordEvent(std::string(following ? "followed" : "unfollowed") + " @" + author);
}

}  // namespace host
