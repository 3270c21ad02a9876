#pragma once
// SourceTable: the sources a backend keeps, one record of its own type T per live handle,
// numbered from 1 in the order they were made. Library-free.

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/audio/audio_types.h"

namespace sw {

template <class T>
class SourceTable {
public:
    // Keeps record under a new handle and returns the handle.
    SourceHandle Add(T record) {
        const SourceHandle handle{next_++};
        records_[handle.id] = std::move(record);
        return handle;
    }
    // Forgets the source's record; nothing for a handle that names none.
    void Erase(SourceHandle source) { records_.erase(source.id); }

    // Returns the source's record, or null when the handle names none.
    T* Find(SourceHandle source) {
        auto it = records_.find(source.id);
        return it == records_.end() ? nullptr : &it->second;
    }
    const T* Find(SourceHandle source) const {
        auto it = records_.find(source.id);
        return it == records_.end() ? nullptr : &it->second;
    }

    // Walks the records as (id, record) pairs.
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

private:
    std::unordered_map<uint32_t, T> records_;
    uint32_t next_ = 1;
};

}  // namespace sw
