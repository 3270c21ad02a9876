/*
 * Components are grouped by exact type, and each search keeps the list of exact types that match
 * it. Add puts a component in its type's member list and answers the searches still open for that
 * type, while Query answers a new search from members already alive. Gather, GatherAll and First
 * then walk the listed types and reach the searched type by a stored offset. Remove only leaves
 * holes, which those walks skip until Compact drops them.
 */
#include "platform/scene/component_index.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace sw {

bool ComponentIndex::Visible(const Component& c) { return !c.destroying_ && c.object().activeInHierarchy(); }

std::uint32_t ComponentIndex::Query(const std::type_info& type, Caster cast) const {
    const auto it = queryIds_.find(&type);
    if (it != queryIds_.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(searches_.size());
    queryIds_.emplace(&type, id);
    // Must come before the loop, because Resolve reads the cast from searches_[id] and appends to
    // its exacts.
    searches_.push_back(Search{cast, {}});
    // Work out the types seen so far on one live member each; a type with none left is
    // worked out when its next component comes.
    for (std::uint32_t x = 0; x < exacts_.size(); ++x) {
        Exact& e = exacts_[x];
        e.matches.resize(searches_.size());
        for (const ComponentList::Entry& m : e.members.entries())
            if (m.c) {
                Resolve(x, id, *m.c);
                break;
            }
    }
    return id;
}

// Each pair leaves kUnknown once, so an exact type enters a search's list at most once and no
// member is gathered twice. The returned reference points into e.matches and dies when that vector
// is resized.
const ComponentIndex::Match& ComponentIndex::Resolve(std::uint32_t exact, std::uint32_t query, Component& c) const {
    Exact& e = exacts_[exact];
    if (e.matches.size() <= query) e.matches.resize(searches_.size());
    Match& m = e.matches[query];
    if (m.state != kUnknown) return m;
    if (void* p = searches_[query].cast(&c)) {
        m.state = kYes;
        // The offset is the same for every object of one exact type, so one live member settles it
        // for all of them.
        m.offset = static_cast<char*>(p) - reinterpret_cast<char*>(&c);
        searches_[query].exacts.push_back(exact);
    } else {
        m.state = kNo;
    }
    return m;
}

void ComponentIndex::Add(Component& c, std::uint8_t hooks) {
    const std::type_info& type = typeid(c);
    auto it = exactIds_.find(&type);
    if (it == exactIds_.end()) {
        it = exactIds_.emplace(&type, static_cast<std::uint32_t>(exacts_.size())).first;
        exacts_.emplace_back();
        // Hooks are taken from the first component of a type; later calls for the same type don't
        // change them.
        exacts_.back().hooks = hooks;
    }
    c.exact_ = it->second;
    Exact& e = exacts_[c.exact_];
    e.members.Add(c.seq_, &c);
    ++e.version;
    // Searches made while this type had no live component are answered now, so that every
    // search lists every type it covers before it is asked again.
    if (e.matches.size() < searches_.size()) e.matches.resize(searches_.size());
    for (std::uint32_t q = 0; q < e.matches.size(); ++q)
        if (e.matches[q].state == kUnknown) Resolve(c.exact_, q, c);
}

void ComponentIndex::Remove(Component& c) {
    Exact& e = exacts_[c.exact_];
    // A component that is already out changes neither the version nor holed_.
    if (!e.members.Remove(c.seq_)) return;
    ++e.version;
    if (!e.holed) {
        e.holed = true;
        holed_.push_back(c.exact_);
    }
}

std::uint8_t ComponentIndex::HooksOf(const Component& c) const { return exacts_[c.exact_].hooks; }

std::uint64_t ComponentIndex::Version(std::uint32_t query) const {
    // Members' counts only grow, and a type joins a search with a member: the sum grows too.
    std::uint64_t v = 0;
    for (std::uint32_t x : searches_[query].exacts) v += exacts_[x].version;
    return v;
}

void ComponentIndex::Compact() {
    std::size_t keep = 0;
    for (std::uint32_t x : holed_) {
        Exact& e = exacts_[x];
        e.members.Compact();
        // The list keeps its holes while they are under half: with 10 entries, 4 holes stay and
        // the type remains listed, while 5 are dropped. Writing at keep is safe since it never
        // passes the entry being read.
        if (e.members.holes() > 0) holed_[keep++] = x;
        else e.holed = false;
    }
    holed_.resize(keep);
}

void ComponentIndex::Gather(std::uint32_t query, std::vector<void*>& out) const {
    const Search& s = searches_[query];
    // One type's members are already in creation order, so no merge or sort is needed.
    if (s.exacts.size() == 1) {
        const Exact& e = exacts_[s.exacts[0]];
        for (const ComponentList::Entry& m : e.members.entries())
            if (m.c && Visible(*m.c)) out.push_back(At(e, query, m.c));
        return;
    }
    // Scratch shared by all calls, kept to reuse its memory; out is only appended to.
    merge_.clear();
    for (std::uint32_t x : s.exacts) {
        const Exact& e = exacts_[x];
        for (const ComponentList::Entry& m : e.members.entries())
            if (m.c && Visible(*m.c)) merge_.emplace_back(m.seq, At(e, query, m.c));
    }
    std::sort(merge_.begin(), merge_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [seq, p] : merge_) out.push_back(p);
}

void ComponentIndex::GatherAll(std::uint32_t query, std::vector<Component*>& out) const {
    for (std::uint32_t x : searches_[query].exacts)
        for (const ComponentList::Entry& m : exacts_[x].members.entries())
            if (m.c) out.push_back(m.c);
}

void* ComponentIndex::First(std::uint32_t query) const {
    const Search& s = searches_[query];
    void* best = nullptr;
    std::uint64_t bestSeq = 0;
    for (std::uint32_t x : s.exacts) {
        const Exact& e = exacts_[x];
        for (const ComponentList::Entry& m : e.members.entries()) {
            // Members ascend by seq, so nothing later in this type can win. With best at 5 and
            // members 3 (inactive) and 7, the walk stops at 7 and 5 stands.
            if (best && m.seq > bestSeq) break;
            if (m.c && Visible(*m.c)) {
                best = At(e, query, m.c);
                bestSeq = m.seq;
                break;
            }
        }
    }
    return best;
}

}  // namespace sw
