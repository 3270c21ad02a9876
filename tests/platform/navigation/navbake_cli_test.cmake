# Runs tools/navbake end to end: bake a description, check the data is fresh, then see the
# check fail for missing data and for a changed description, and a broken description refused.
# Called by CTest with -DNAVBAKE=<tool> -DINPUT=<description> -DWORK=<scratch directory>.
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/yard.nav)
file(REMOVE ${data})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/cli_expect.cmake)

expect_exit(1 ${NAVBAKE} ${INPUT} --check ${data})
string(FIND "${last_output}" "missing" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check of absent data should say it is missing: ${last_output}")
endif()

expect_exit(0 ${NAVBAKE} ${INPUT} -o ${data})
string(FIND "${last_output}" "polygons" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the bake should report its sizes: ${last_output}")
endif()
expect_exit(0 ${NAVBAKE} ${INPUT} --check ${data})

file(READ ${INPUT} text)
string(REPLACE "\"agentClimb\": 0.4" "\"agentClimb\": 0.3" changed "${text}")
file(WRITE ${WORK}/changed.json "${changed}")
expect_exit(1 ${NAVBAKE} ${WORK}/changed.json --check ${data})
string(FIND "${last_output}" "stale" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check of changed input should say stale: ${last_output}")
endif()

file(WRITE ${WORK}/broken.json "{ \"boxes\": [ { \"center\": [0, 0] } ] }")
expect_exit(2 ${NAVBAKE} ${WORK}/broken.json -o ${WORK}/broken.nav)
string(FIND "${last_output}" "/boxes/0" at)
if(at EQUAL -1)
  message(FATAL_ERROR "a broken description should name the bad member: ${last_output}")
endif()
