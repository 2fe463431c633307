#include "Demo.h"

namespace bytesim {

const char* const kDemoScenario =
    R"(# A fresh install: the first feed load switches video saving on, welcomes the user and asks for
# the photo permission (answered as the device's --photo-prompt says).
launch
expect Thanks Dorwin!
print screen
tap Thanks Dorwin!
print settings
expect-setting saveVideos on

# Auto like and auto follow act on each post as it is laid out.
set autoLikeValue on
set autoFollowValue on
scroll 1
expect Liked
expect Following
scroll 1
print feed

# Long-press a video and save it to the photo library under the progress overlay.
long-press video 0.5
expect Save Media
tap Save Media
wait-for Saved 10
wait 0.5
expect-not Saving...
print photos

# Auto dislike takes a like back when the post is laid out again.
set autoLikeValue off
set autoDislikeValue on
scroll -1
print feed

# The tweak's settings screen, offered on the Edit Profile page a moment after it loads; a switch
# flipped there is stored at once.
open edit-profile
wait 0.5
)"
    "tap \U0001F4F9 Vextor\n"
    R"(print screen
flip Auto Dislike
expect-setting autoDislikeValue off

# Below the fold: the "Developer" section; its Twitter row opens the developer's profile in the
# first installed app that shows it (--url-schemes), else on the web.
scroll-to Developer
scroll-to Twitter
tap Twitter
tap Done

# The feature page, made by its class name and presented as from a debugging console. Its first
# appearance fades the contact button in over a second; each state fades its description in and
# moves the two background layers (their offsets in the layout print).
present FeaturesViewController
wait 1
expect Disable marking messages as seen
tap Story
wait 0.4
expect Disable auto-advance in stories
tap Feed
wait 0.4
expect Save Live videos
print layout
dismiss
)";

}  // namespace bytesim
