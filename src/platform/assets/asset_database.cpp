/*
 * Maps resource names to files under one root folder, parses the JSON ones and runs the registered
 * loaders, sharing their results through a cache. A load goes from the name check to the file,
 * then to the document and the loaders of its kind or extension; these get the database back and
 * may load further assets through it. Parsed documents and loaded assets are held apart, but
 * releasing unused assets also empties the documents. Loaders must be registered before the loads
 * that need them. The preload queue uses the same Load and marks its cache keys as kept.
 */
#include "platform/assets/asset_database.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/reflect/json.h"

namespace sw {

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    // Taken right after opening, so an empty file still counts as read and gives "".
    ok = static_cast<bool>(in);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A newline cannot occur in a name that passed IsSafeName, which refuses control characters, so
// path and type never run together in the key.
std::string CacheKey(const std::string& path, std::type_index t) { return path + '\n' + t.name(); }
}  // namespace

AssetDatabase::AssetDatabase(const TypeRegistry& types, fs::path root) : types_(types), root_(std::move(root)) {
    std::error_code ec;
    // The weak form also accepts a root that does not exist yet; Inside compares every real path
    // with this one.
    realRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) realRoot_ = root_.lexically_normal();
}

bool AssetDatabase::Inside(const fs::path& file) const {
    // Symbolic links are resolved first: a link inside the folder may point anywhere. A file
    // that is no link lies where its folder really is, and a folder's real path is worked out
    // once (resolving a path reads every link along it, a dozen system calls).
    std::error_code ec;
    fs::path real;
    if (fs::is_symlink(file, ec) || file.filename().empty()) {
        real = fs::weakly_canonical(file, ec);
        if (ec) return false;
    } else {
        // A folder that cannot be resolved keeps its empty entry, so later files in it are refused
        // without another try.
        auto [it, added] = realFolders_.try_emplace(file.parent_path().native());
        if (added) {
            fs::path folder = fs::weakly_canonical(file.parent_path(), ec);
            if (!ec) it->second = std::move(folder);
        }
        if (!it->second) return false;
        real = *it->second / file.filename();
    }
    const fs::path rel = real.lexically_relative(realRoot_);
    // With the root /g/assets, /g/assets/Levels/a.json becomes Levels/a.json and passes, while
    // /g/other/a.json becomes ../other/a.json and is refused. An empty result means that no
    // relative path exists.
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

std::string AssetDatabase::FileOf(const std::string& path, const std::string& extension) const {
    if (!IsSafeName(path)) return "";
    const fs::path f = root_ / (path + extension);
    std::error_code ec;
    if (!fs::is_regular_file(f, ec) || !Inside(f)) return "";
    return f.string();
}

fs::path AssetDatabase::FindRoot(const std::string& overrideDir, const fs::path& exeDir) {
    // The override is taken as given, even when no such folder exists, so a mistyped one shows up
    // as missing assets and does not fall back to another folder.
    if (!overrideDir.empty()) return fs::path(overrideDir);
    for (const fs::path& p : {exeDir / "assets", exeDir / ".." / "share" / "stormwalk" / "assets"})
        if (fs::is_directory(p)) return fs::weakly_canonical(p);
#ifdef STORMWALK_SOURCE_ASSETS
    return fs::path(STORMWALK_SOURCE_ASSETS);
#else
    return exeDir / "assets";
#endif
}

bool AssetDatabase::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.front() == '/' || name.front() == '\\' || name.back() == '/') return false;
    if (name.find(':') != std::string_view::npos) return false;  // drives and schemes
    if (name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // Walks the segments between slashes: "Levels/Level3" gives "Levels" and "Level3", while
    // "a//b" fails on its empty middle segment and "a/../b" on the "..".
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string_view seg = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

void AssetDatabase::RegisterKind(const std::string& kind, std::type_index type, Loader loader) {
    // Loaders of one kind are tried in the order they were registered, so an earlier match wins.
    kinds_[kind].push_back({type, std::move(loader)});
}

void AssetDatabase::RegisterExtension(const std::string& extension, std::type_index type, Loader loader) {
    extensions_[extension].push_back({type, std::move(loader)});
}

std::string AssetDatabase::FileOf(const std::string& path) const {
    // JSON comes first: a path that exists both as .json and with a registered extension is the
    // JSON asset.
    if (std::string json = FileOf(path, ".json"); !json.empty()) return json;
    for (const auto& [ext, _] : extensions_)
        if (std::string f = FileOf(path, ext); !f.empty()) return f;
    return "";
}

bool AssetDatabase::Exists(const std::string& path) const { return !FileOf(path).empty(); }

// The reference stays good while further documents are added, since the map holds each value by
// pointer, but ReleaseUnused ends it.
const Value& AssetDatabase::Document(const std::string& path) {
    if (auto it = documents_.find(path); it != documents_.end()) return *it->second;
    if (!IsSafeName(path)) throw AssetError(path, "", "refused resource name");
    fs::path file = root_ / (path + ".json");
    std::error_code ec;
    // Checked before reading, so that a file linked from outside is reported as refused and its
    // content is never parsed.
    if (fs::exists(file, ec) && !Inside(file))
        throw AssetError(file.string(), "", "refused: the file lies outside the assets folder " + root_.string());
    bool ok = false;
    std::string text = ReadFile(file, ok);
    if (!ok) throw AssetError(file.string(), "", "missing asset \"" + path + "\"");
    json::ParseResult r = json::Parse(text);
    if (!r.value) throw AssetError(file.string(), r.pointer, "not valid JSON: " + r.error);
    if (!r.value->isObject()) throw AssetError(file.string(), "", "the document must be a JSON object");
    auto doc = std::make_shared<Value>(std::move(*r.value));
    // Counts parses, not resources: a document read again after ReleaseUnused is listed a second
    // time.
    parsed_.push_back(path);
    parsedBytes_ += text.size();
    return *(documents_[path] = doc);
}

// Gives "" only for a document without a string "kind"; a resource with no JSON file makes
// Document throw.
std::string AssetDatabase::KindOf(const std::string& path) {
    const Value* kind = Document(path).Find("kind");
    return kind && kind->isString() ? kind->asString() : "";
}

std::shared_ptr<void> AssetDatabase::Load(const std::string& path, std::type_index type) {
    const std::string key = CacheKey(path, type);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!IsSafeName(path)) throw AssetError(path, "", "refused resource name");
    // Catches cycles through other assets too: while A loads B and B asks for A, loading_ holds A
    // and B, so the second request for A throws instead of recursing without end. Finished assets
    // were already returned from the cache above.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end())
        throw AssetError(FileOf(path), "", "asset \"" + path + "\" refers to itself");

    std::string file = FileOf(path);
    if (file.empty()) {
        std::error_code ec;
        const fs::path json = root_ / (path + ".json");
        // Tells a file that is there but refused from one that is missing, since FileOf returns ""
        // for both.
        if (fs::is_regular_file(json, ec) && !Inside(json))
            throw AssetError(json.string(), "", "refused: the file lies outside the assets folder " + root_.string());
        throw AssetError(path, "", "missing asset \"" + path + "\"");
    }

    loading_.push_back(path);
    // Takes the path off again when a loader throws as well; otherwise the next load of it would
    // be reported as referring to itself. Nested loads finish in reverse order, so the last entry
    // is this one.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    std::shared_ptr<void> out;
    std::string ext = fs::path(file).extension().string();
    if (ext == ".json") {
        const Value& doc = Document(path);
        const Value* kind = doc.Find("kind");
        if (!kind || !kind->isString()) throw AssetError(file, "/kind", "missing \"kind\"");
        auto it = kinds_.find(kind->asString());
        if (it == kinds_.end()) throw AssetError(file, "/kind", "unknown asset kind \"" + kind->asString() + "\"");
        // A loader fits when it makes the requested type, was registered for any type, or the
        // caller takes any type. The first non-null result ends the search; a null one lets the
        // next fitting loader try.
        for (const auto& l : it->second)
            if (!out && (l.type == type || l.type == typeid(void) || type == typeid(void))) {
                out = l.load(AssetSource{path, file, &doc, type}, *this);
                // Taken as any type, it is also what a load as its own type finds.
                if (out && type == typeid(void) && l.type != typeid(void)) Cache(path, CacheKey(path, l.type), out);
            }
        if (!out) throw AssetError(file, "/kind", "a \"" + kind->asString() + "\" asset cannot be used here");
    } else {
        auto it = extensions_.find(ext);
        // Here a loader registered for typeid(void) is no wildcard: its type must equal the
        // requested one, unless the caller takes any type.
        if (it != extensions_.end())
            for (const auto& l : it->second)
                if (!out && (l.type == type || type == typeid(void))) out = l.load(AssetSource{path, file, nullptr, type}, *this);
        if (!out) throw AssetError(file, "", "this file cannot be used here");
    }
    // Reached only on success, so a failed load is not remembered and the next request tries
    // again.
    Cache(path, key, out);
    return out;
}

void AssetDatabase::Cache(const std::string& path, const std::string& key, std::shared_ptr<void> asset) {
    auto [it, added] = cache_.insert_or_assign(key, std::move(asset));
    if (added) {
        // Keys stay listed after ReleaseUnused drops their assets, so a reloaded asset may find
        // its key here already.
        std::vector<std::string>& keys = keysOfPath_[path];
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
}

std::vector<std::string> AssetDatabase::List() const {
    std::vector<std::string> out;
    if (!fs::is_directory(root_)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
        // A link to a regular file counts as one, so Inside must still check where it leads.
        if (!e.is_regular_file() || !Inside(e.path())) continue;
        fs::path rel = fs::relative(e.path(), root_);
        std::string ext = rel.extension().string();
        if (ext != ".json" && !extensions_.count(ext)) continue;
        // "Levels/Level3.json" becomes "Levels/Level3", with forward slashes on every platform,
        // which is the form Load takes.
        out.push_back(rel.replace_extension().generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

size_t AssetDatabase::ReleaseUnused() {
    size_t n = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one means that this cache entry is the sole owner.
        if (it->second.use_count() == 1 && !kept_.count(it->first)) {
            it = cache_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    // Ends every reference that Document returned; the next request parses the file afresh.
    documents_.clear();
    return n;
}

void AssetDatabase::QueuePreload(const std::string& path, std::vector<std::string> kinds) {
    // A path is queued once for the life of the database; a later call with other kinds changes
    // nothing.
    if (!preloadSeen_.insert(path).second) return;
    preloadQueue_.push_back({path, std::make_shared<const std::vector<std::string>>(std::move(kinds))});
}

bool AssetDatabase::PreloadNext() {
    if (preloadQueue_.empty()) return false;
    // Taken off the queue before the work starts, because following references appends to it. The
    // local copy also keeps the kinds list alive for the reference below.
    const Preload next = std::move(preloadQueue_.front());
    preloadQueue_.pop_front();
    const std::vector<std::string>& kinds = *next.kinds;
    try {
        const std::string kind = KindOf(next.path);
        // A resource of another kind is used up without being loaded, and the names inside it are
        // not followed.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return true;
        const Value& doc = Document(next.path);
        // Loaded already (as the asset that named it loaded it), it is kept as it is.
        auto loaded = [&] {
            auto keys = keysOfPath_.find(next.path);
            if (keys != keysOfPath_.end())
                for (const std::string& key : keys->second)
                    if (cache_.count(key)) return true;
            return false;
        };
        if (!loaded()) Load(next.path, typeid(void));
        // Marks the keys under which the asset is cached now. One loaded here as any type may have
        // two, its own type's and the one for typeid(void), and both are kept.
        if (auto keys = keysOfPath_.find(next.path); keys != keysOfPath_.end())
            for (const std::string& key : keys->second)
                if (cache_.count(key)) kept_.insert(key);
        // Every string that names a resource is a reference to follow.
        std::vector<const Value*> stack{&doc};
        while (!stack.empty()) {
            const Value* v = stack.back();
            stack.pop_back();
            if (v->isString()) {
                // Each string is looked up once: a clip repeats its bone paths many times.
                const std::string& s = v->asString();
                if (preloadSeen_.count(s) || checked_.count(s)) continue;
                if (IsSafeName(s) && Exists(s)) QueuePreload(s, kinds);
                else checked_.insert(s);
            } else if (v->isArray()) {
                for (const Value& e : v->array()) stack.push_back(&e);
            } else if (v->isObject()) {
                // Only member values are followed; a resource named by a member's key is not
                // found.
                for (const auto& [k, e] : v->members()) stack.push_back(&e);
            }
        }
    } catch (const AssetError&) {
        // Left for the load that needs it, which reports the error where it matters.
    }
    // True also after a failed or skipped resource, so a caller can loop until the queue is empty.
    return true;
}

}  // namespace sw
