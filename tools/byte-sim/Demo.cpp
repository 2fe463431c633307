#include "Demo.h"

namespace bytesim {

const char* const kDemoScenario =
    R"(# A fresh install: the first feed load welcomes the user and asks for the photo permission.
launch
expect Thanks Dorwin!
print screen
tap Thanks Dorwin!
print settings

# Auto like and auto follow act on each post as it is laid out.
set autoLikeValue on
set autoFollowValue on
scroll 1
wait 0.2
scroll 1
wait 0.2
print feed
expect Liked
expect Following
)";

}  // namespace bytesim
