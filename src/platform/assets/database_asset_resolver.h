#pragma once
// Loads the assets that fields refer to from an asset database, turning load errors into
// field errors (so they carry the field's JSON pointer).

#include "platform/assets/asset_database.h"
#include "platform/reflect/field_codec.h"

namespace sw {

class DatabaseAssetResolver final : public AssetResolver {
public:
    // db may be null: every load then fails with a field error.
    explicit DatabaseAssetResolver(AssetDatabase* db) : db_(db) {}

    std::shared_ptr<void> Load(const std::string& path, std::type_index type) override {
        if (!db_) throw FieldError("assets cannot be loaded here");
        try {
            return db_->Load(path, type);
        } catch (const AssetError& e) {
            // The inner error starts with its file, which is absolute when the assets root is:
            // a message starting with "/" would be taken for this field's pointer.
            throw FieldError("in " + std::string(e.what()));
        }
    }

private:
    AssetDatabase* db_;
};

}  // namespace sw
