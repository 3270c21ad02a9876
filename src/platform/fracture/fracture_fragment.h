#pragma once
// FractureFragment: marks a piece left by a breaking object (a fragment body or an impact effect)
// and removes its object once it has lived for its lifetime, counted in scaled time from when
// it was made, so slow motion keeps debris around longer and a paused game keeps it all.

#include <string>

#include "platform/scene/component.h"

namespace sw {

template <class T> class TypeBuilder;

class FractureFragment : public Component {
public:
    std::string source;     // name of the object (or cluster part) it came from
    float lifetime = 4.0f;  // [s, scaled] until its object is destroyed; <= 0 keeps it
    float age = 0.0f;       // [s, scaled] lived so far

    // Registers the fields (in the order above).
    static void Describe(TypeBuilder<FractureFragment>& t);

    void OnUpdate() override;

private:
    bool expired_ = false;
};

}  // namespace sw
