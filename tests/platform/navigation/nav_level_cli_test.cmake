# Level bakes end to end, on a copy of tests/fixtures/navlevel: the committed bake passes
# navbake's check and the asset checker; an edited wall makes both fail with "stale" until
# navbake --all rebakes it; a missing bake and a stray .nav fail the checker; --level bakes
# one level beside its template; a prop with obstacles only is no level; a NavSurface that
# cannot be baked fails both tools with the object's path.
# Called by CTest with -DNAVBAKE=<tool> -DASSETCHECK=<tool> -DFIXTURE=<folder> -DWORK=<scratch>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK}/assets)
set(assets ${WORK}/assets)
set(yard ${assets}/Levels/Yard.json)
set(nav ${assets}/Levels/Yard.nav)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/cli_expect.cmake)

# The committed bake is fresh.
expect_exit(0 ${NAVBAKE} --assets ${assets} --all --check)
expect_said("Yard.nav: fresh")
expect_exit(0 ${ASSETCHECK} ${assets})
expect_said("0 broken")

# Moving a wall makes it stale for both tools; --all rebakes it and only it.
file(READ ${yard} text)
string(REPLACE "\"position\": [-2, 1, 0]" "\"position\": [-2, 1, 1]" moved "${text}")
file(WRITE ${yard} "${moved}")
expect_exit(1 ${ASSETCHECK} ${assets})
expect_said("Yard.nav: stale navigation data for Levels/Yard")
expect_exit(1 ${NAVBAKE} --assets ${assets} --level Levels/Yard --check)
expect_said("stale")
expect_exit(0 ${NAVBAKE} --assets ${assets} --all)
expect_said("Yard.nav: baked")
expect_exit(0 ${ASSETCHECK} ${assets})
expect_exit(0 ${NAVBAKE} --assets ${assets} --all)
expect_said("Yard.nav: fresh")

# A missing bake fails the checker; --level bakes it beside the template.
file(REMOVE ${nav})
expect_exit(1 ${ASSETCHECK} ${assets})
expect_said("Yard.nav: missing navigation data")
expect_exit(0 ${NAVBAKE} --assets ${assets} --level Levels/Yard)
expect_said("baked")
expect_exit(0 ${ASSETCHECK} ${assets})

# A bake with no level beside it fails the checker; --all deletes it.
file(COPY_FILE ${nav} ${assets}/Levels/Old.nav)
expect_exit(1 ${ASSETCHECK} ${assets})
expect_said("Old.nav: navigation data without a level template")
expect_exit(1 ${NAVBAKE} --assets ${assets} --all --check)
expect_said("Old.nav: orphaned")
expect_exit(0 ${NAVBAKE} --assets ${assets} --all)
expect_said("Old.nav: removed")
if(EXISTS ${assets}/Levels/Old.nav)
  message(FATAL_ERROR "navbake --all should delete a bake that has no level")
endif()
expect_exit(0 ${ASSETCHECK} ${assets})

# A prop with obstacles only is not a level.
expect_exit(2 ${NAVBAKE} --assets ${assets} --level Props/Crate)
expect_said("not a navigation level")

# A NavSurface without a collider: both tools name the object.
string(REPLACE "{ \"name\": \"Blocker\", \"position\": [3, 1, 5], \"components\": ["
               "{ \"name\": \"Blocker\", \"position\": [3, 1, 5], \"components\": [ { \"type\": \"NavSurface\" }, "
               broken "${text}")
string(REPLACE "\"type\": \"BoxCollider\", \"size\": [1, 2, 1]" "\"type\": \"SphereCollider\"" broken "${broken}")
file(WRITE ${yard} "${broken}")
expect_exit(2 ${NAVBAKE} --assets ${assets} --level Levels/Yard)
expect_said("Yard/Blocker: only BoxCollider and LevelGeometry")
expect_exit(1 ${ASSETCHECK} ${assets})
expect_said("Yard/Blocker: only BoxCollider and LevelGeometry")
