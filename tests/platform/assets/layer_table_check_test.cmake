# The asset checker and the layer table: an assets folder whose Config/Layers is broken fails
# with the file and the JSON pointer of the fault, before anything else is checked; a sound
# table passes and is counted as an asset.
# Called by CTest with -DASSETCHECK=<tool> -DWORK=<scratch>.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/cli_expect.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Config)
set(table ${WORK}/Config/Layers.json)

file(WRITE ${table} [=[{ "kind": "record", "type": "LayerTable",
  "value": { "names": ["Default", "Water"], "ignoredPairs": [{ "a": "Water", "b": "Lava" }] } }]=])
expect_exit(1 ${ASSETCHECK} ${WORK})
expect_said("Layers.json at /value/ignoredPairs/0/b: unknown layer \"Lava\"")

file(WRITE ${table} [=[{ "kind": "record", "type": "LayerTable", "value": { "names": ["Default", 3] } }]=])
expect_exit(1 ${ASSETCHECK} ${WORK})
expect_said("Layers.json at /value/names/1")

file(WRITE ${table} [=[{ "kind": "record", "type": "LayerTable",
  "value": { "names": ["Default", "Water"], "ignoredPairs": [{ "a": "Water", "b": "Default" }] } }]=])
expect_exit(0 ${ASSETCHECK} ${WORK})
expect_said("assetcheck: 1 assets, 0 broken")

file(REMOVE_RECURSE ${WORK})
