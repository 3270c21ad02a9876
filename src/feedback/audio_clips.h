#pragma once
// One authored sound entry of a sound list: an id callers play it by, its volume, pitch,
// looping and the clips one of which is chosen at random.

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace sw {

class Random;

struct AudioClips {
    std::string name;
    int id = 0;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    int lastPlayed = 0;
    std::vector<std::string> clip;  // sound resource paths

    // Returns the clip to play next: the only one, or a random one other than the last played
    // (remembered in lastPlayed); "" when the entry has none.
    const std::string& NextClip(Random& random);
    static void Describe(TypeBuilder<AudioClips>& t);
};

}  // namespace sw
