#pragma once
// Configuration assets: a registered record type filled from JSON, shared by everyone
// who loads it (its values are the process's until it ends).
//   { "kind": "record", "type": "GameConfig", "value": { ...fields... } }
// Fields are read strictly; a record type with a rule of its own (TypeBuilder::Check) is
// checked after its fields are read.

namespace sw {

class AssetDatabase;

// Registers the "record" kind: any record type of the database's registry.
void RegisterRecordKind(AssetDatabase& db);

}  // namespace sw
