#pragma once
// Makes the audio source of a sound component: an instance of the "AudioSource" template as
// a child of the owner, at local position zero. A world without assets (a test's) gets a
// child with a bare AudioSource made in code instead.

namespace sw {

class AudioSource;
class Component;

class SoundSourceSpawner {
public:
    // Returns the new source (never null).
    static AudioSource* Spawn(Component& owner);
};

}  // namespace sw
