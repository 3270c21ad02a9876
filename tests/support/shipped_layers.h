#pragma once
// The game's layer table as shipped (assets/Config/Layers.json), for test worlds that use the
// game's layer names: the application hands the same table to its worlds.

#include "platform/assets/asset_database.h"
#include "platform/assets/record_asset.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/layer_table.h"

namespace sw::testing {

// Returns the shipped layer table.
inline LayerTable ShippedLayers() {
    TypeRegistry types;
    LayerTable::RegisterTypes(types);
    AssetDatabase assets(types, STORMWALK_ASSETS_DIR);
    RegisterRecordKind(assets);
    return *assets.Load<LayerTable>("Config/Layers");
}

}  // namespace sw::testing
