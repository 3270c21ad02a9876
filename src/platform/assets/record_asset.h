#pragma once
// Configuration assets: a registered record type filled from JSON, shared by everyone
// who loads it (its values are the process's until it ends).
//   { "kind": "record", "type": "GameConfig", "value": { ...fields... } }

namespace sw {

class AssetDatabase;

// Registers the "record" kind: any record type of the database's registry.
void RegisterRecordKind(AssetDatabase& db);

}  // namespace sw
