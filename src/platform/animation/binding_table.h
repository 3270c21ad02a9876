#pragma once
// The set of properties an animator drives, each with an index that poses use.
// Built from every clip a controller plays; an instance's own table grows when an override slot
// brings a clip that animates more. Also resolves a clip's tracks to indices (ClipBinding).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_types.h"

namespace sw {

class BindingTable {
public:
    // Returns the index of a binding, or -1.
    int Find(const PropertyBinding& binding) const;
    // Returns the index of a binding, adding it when new.
    int FindOrAdd(const PropertyBinding& binding);

    // Returns the number of bindings.
    int size() const { return static_cast<int>(entries_.size()); }
    // Returns binding i (0..size-1).
    const PropertyBinding& operator[](int i) const { return entries_[static_cast<size_t>(i)]; }
    const std::vector<PropertyBinding>& entries() const { return entries_; }

private:
    static std::string Key(const PropertyBinding& b);

    std::vector<PropertyBinding> entries_;
    std::unordered_map<std::string, int> index_;
};

// A clip resolved against a binding table: the binding index of each track and the clip's first
// frame (the reference additive layers subtract).
struct ClipBinding {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> bindingOfTrack;
    std::vector<Vec4> firstFrame;
};

// Resolves a clip's tracks in a table, adding the bindings it lacks.
ClipBinding BindClip(std::shared_ptr<const AnimationClip> clip, BindingTable& table);

// Returns whether a layer mask (child paths; empty = everything) covers a property path: an entry
// covers itself and every path below it ("hips/spine" covers "hips/spine/chest").
bool MaskCovers(const std::vector<std::string>& mask, std::string_view path);

}  // namespace sw
