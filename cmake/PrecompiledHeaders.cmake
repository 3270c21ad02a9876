# Precompiled headers (docs/architecture.md, "Build cost"). Each header set is compiled once,
# in a small host target, and reused by every target of its kind: GCC accepts a precompiled
# header only in files compiled with the same code-generation flags, so the libraries (-fPIC
# when shared) and the test executables have a host each.

# The standard headers that most engine and game files include.
set(STORMWALK_STD_PCH
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# The tests add GoogleTest, the engine's maths (GLM, reached through platform/scene/math.h
# only) and reflection, which nearly every test includes through the world.
set(STORMWALK_TEST_PCH
  ${STORMWALK_STD_PCH} <fstream> <gtest/gtest.h>
  [["platform/scene/math.h"]] [["platform/reflect/value.h"]] [["platform/reflect/type_builder.h"]]
  [["platform/reflect/type_registry.h"]])

# stormwalk_pch_host(<name> PIC <bool> HEADERS <headers...> [LIBS <targets...>])
# An object library that only compiles the precompiled header for others to reuse; PIC says
# whether its users compile position-independent code.
function(stormwalk_pch_host name)
  cmake_parse_arguments(P "" "PIC" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Hosts a precompiled header that other targets reuse.\n")
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ${P_PIC} UNITY_BUILD OFF)
  if(P_LIBS)
    target_link_libraries(${name} PRIVATE ${P_LIBS})
  endif()
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

# stormwalk_reuse_pch(<host> <dir>)
# Every library of the default kind (shared or static, as BUILD_SHARED_LIBS says) defined in
# <dir> and below reuses the host's precompiled header.
function(stormwalk_reuse_pch host dir)
  if(BUILD_SHARED_LIBS)
    set(kind SHARED_LIBRARY)
  else()
    set(kind STATIC_LIBRARY)
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL kind)
      target_precompile_headers(${t} REUSE_FROM ${host})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    stormwalk_reuse_pch(${host} ${sub})
  endforeach()
endfunction()
