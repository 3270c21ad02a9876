/*
 * Gives each distinct property binding a dense integer index: a vector maps index to binding, and
 * a hash map leads from a composed string key back to the index. BindClip runs a clip's tracks
 * through that table, while MaskCovers compares paths without it.
 */
#include "platform/animation/binding_table.h"

namespace sw {

std::string BindingTable::Key(const PropertyBinding& b) {
    std::string k;
    k.reserve(b.path.size() + b.component.size() + b.field.size() + 4);
    k += b.path;
    // The separator keeps neighbouring parts apart, so "ab" with "c" and "a" with "bc" give
    // different keys.
    k += '\x1f';
    k += static_cast<char>('0' + static_cast<int>(b.kind));
    k += '\x1f';
    k += b.component;
    k += '\x1f';
    k += b.field;
    return k;
}

int BindingTable::Find(const PropertyBinding& binding) const {
    auto it = index_.find(Key(binding));
    return it == index_.end() ? -1 : it->second;
}

int BindingTable::FindOrAdd(const PropertyBinding& binding) {
    // The size before insertion becomes the new index, so map and vector must grow together.
    auto [it, added] = index_.try_emplace(Key(binding), static_cast<int>(entries_.size()));
    if (added) entries_.push_back(binding);
    return it->second;
}

ClipBinding BindClip(std::shared_ptr<const AnimationClip> clip, BindingTable& table) {
    ClipBinding cb;
    if (clip) {
        for (const auto& t : clip->tracks()) {
            cb.bindingOfTrack.push_back(table.FindOrAdd(t.binding));
            cb.firstFrame.push_back(t.curve.Sample(0.0f));
        }
    }
    cb.clip = std::move(clip);
    return cb;
}

bool MaskCovers(const std::vector<std::string>& mask, std::string_view path) {
    if (mask.empty()) return true;
    for (const auto& m : mask) {
        if (m.empty()) return true;
        if (path.size() < m.size() || path.compare(0, m.size(), m) != 0) continue;
        // The slash test stops "hip" from covering "hips/spine".
        if (path.size() == m.size() || path[m.size()] == '/') return true;
    }
    return false;
}

}  // namespace sw
