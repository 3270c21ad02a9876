#pragma once
// The asset database: everything the game loads by resource path ("Zombie",
// "Levels/Level3", "Weapons/Uzi1") is a file under the assets folder, JSON with a
// "kind" member, or a file of a registered extension (".wav"). Loaders are registered
// per kind and per C++ type; loaded assets are shared and cached.
// Resource names never become file-system paths unchecked: "..", a leading separator,
// a drive or a scheme are refused, and a file whose real path (symbolic links resolved)
// lies outside the assets folder is not an asset.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/asset_error.h"
#include "platform/reflect/value.h"

namespace sw {

class TypeRegistry;
class AssetDatabase;

// What a loader gets: the resource path, the file, and for JSON assets the document.
struct AssetSource {
    std::string path;
    std::string file;
    const Value* document = nullptr;  // null for non-JSON files
    std::type_index requested = typeid(void);  // the C++ type the caller asked for
};

class AssetDatabase {
public:
    using Loader = std::function<std::shared_ptr<void>(const AssetSource&, AssetDatabase&)>;

    AssetDatabase(const TypeRegistry& types, std::filesystem::path root);

    // Finds the assets folder: the override, else next to the executable, else in the
    // install prefix (<exe>/../share/stormwalk/assets), else the source tree's.
    static std::filesystem::path FindRoot(const std::string& overrideDir, const std::filesystem::path& exeDir);
    // Tells whether a resource name is safe to look up (see the header comment).
    static bool IsSafeName(std::string_view name);

    // Registers how JSON assets of kind load as C++ type type (typeid(void): any type;
    // the loader reads AssetSource::requested and may refuse with an AssetError).
    void RegisterKind(const std::string& kind, std::type_index type, Loader loader);
    // Registers how files of extension (".wav") load as type.
    void RegisterExtension(const std::string& extension, std::type_index type, Loader loader);

    // Loads (or returns the cached) asset; throws AssetError.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
    // typeid(void) takes whatever the resource's kind loads as (the asset checker).
    std::shared_ptr<void> Load(const std::string& path, std::type_index type);
    // Tells whether a resource exists (as JSON or a registered extension).
    bool Exists(const std::string& path) const;
    // The parsed JSON document of a resource; throws AssetError.
    const Value& Document(const std::string& path);
    // The kind member of a JSON resource, or "".
    std::string KindOf(const std::string& path);
    // Every resource path under the root, sorted.
    std::vector<std::string> List() const;
    // Drops cached assets that nothing else holds, except the preloaded ones; returns how many.
    size_t ReleaseUnused();

    // Queues a resource to preload with every resource it names, recursively, as far as they are
    // of the given kinds ("template", "AnimationController", ...): loaded once, kept for the
    // process (ReleaseUnused leaves them), so every later load, instantiation or level start
    // shares them. Only immutable kinds belong here: a kept asset is never loaded afresh.
    void QueuePreload(const std::string& path, std::vector<std::string> kinds);
    // Loads the next queued resource (a load error is reported by a later load as ever);
    // returns false when the queue is empty.
    bool PreloadNext();
    // Returns how many resources wait in the preload queue.
    size_t preloadPending() const { return preloadQueue_.size(); }

    // The JSON documents parsed since the database was made, in order, and their size [bytes].
    const std::vector<std::string>& parsedDocuments() const { return parsed_; }
    size_t parsedBytes() const { return parsedBytes_; }

    const std::filesystem::path& root() const { return root_; }
    const TypeRegistry& types() const { return types_; }
    // The file a resource path maps to ("" when none exists).
    std::string FileOf(const std::string& path) const;
    // The file of a resource with the given extension (".nav"), through the same checks
    // ("" when the name is refused, the file is missing or lies outside the folder).
    std::string FileOf(const std::string& path, const std::string& extension) const;

private:
    struct KindLoader {
        std::type_index type;
        Loader load;
    };
    // True when file's real path lies inside the assets folder.
    bool Inside(const std::filesystem::path& file) const;
    // Puts an asset in the cache under key, for the resource path.
    void Cache(const std::string& path, const std::string& key, std::shared_ptr<void> asset);

    const TypeRegistry& types_;
    std::filesystem::path root_;
    std::filesystem::path realRoot_;  // symbolic links resolved
    std::unordered_map<std::string, std::vector<KindLoader>> kinds_;
    std::unordered_map<std::string, std::vector<KindLoader>> extensions_;
    std::unordered_map<std::string, std::shared_ptr<Value>> documents_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;  // key: path + '\n' + type
    std::unordered_map<std::string, std::vector<std::string>> keysOfPath_;  // cache keys ever made per path
    // The real path of each folder a file was looked for in (symbolic links resolved), once.
    mutable std::unordered_map<std::string, std::optional<std::filesystem::path>> realFolders_;
    std::vector<std::string> loading_;                               // to report cycles
    struct Preload {
        std::string path;
        std::shared_ptr<const std::vector<std::string>> kinds;
    };
    std::deque<Preload> preloadQueue_;
    std::unordered_set<std::string> preloadSeen_;  // queued once each
    std::unordered_set<std::string> checked_;      // strings the preload found naming no resource
    std::unordered_set<std::string> kept_;         // cache keys ReleaseUnused leaves
    std::vector<std::string> parsed_;
    size_t parsedBytes_ = 0;
};

}  // namespace sw
