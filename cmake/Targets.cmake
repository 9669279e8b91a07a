# Each folder picks up its own sources, so adding a file touches no list.

set(VELMORA_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <sstream> <string> <string_view> <thread>
    <unordered_map> <unordered_set> <variant> <vector>)
set(VELMORA_PROTOBUF_HEADERS
    <google/protobuf/generated_enum_reflection.h> <google/protobuf/generated_message_reflection.h>
    <google/protobuf/extension_set.h> <google/protobuf/message.h> <google/protobuf/repeated_field.h>)

# Most of a file's compile time goes into the same standard templates as its neighbours', so a cold build is several
# times faster this way. The price: file-local names must differ within a folder.
option(VELMORA_UNITY "Compile the sources of each folder as one translation unit" ON)

# Sets `out` to the translation units for the C++ sources below `folder`. A program's main.cpp is left out.
function(velmora_sources out folder)
  cmake_path(ABSOLUTE_PATH folder NORMALIZE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(VELMORA_UNITY)
    velmora_unite(sources ${sources})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Unlike CMake's own unity files these hold no absolute path, so checkouts can share a compiler cache.
function(velmora_unite out)
  set(units)
  foreach(source IN LISTS ARGN)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    cmake_path(GET source PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER ${folder} unit)
    list(APPEND units ${unit})
    string(APPEND text_${unit} "#include \"${source}\"\n")
  endforeach()
  list(REMOVE_DUPLICATES units)
  set(files)
  foreach(unit IN LISTS units)
    file(CONFIGURE OUTPUT units/${unit}.cpp CONTENT "${text_${unit}}")
    list(APPEND files ${CMAKE_CURRENT_BINARY_DIR}/units/${unit}.cpp)
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Precompiles the standard library, and any further headers, for a target.
function(velmora_precompile target)
  target_precompile_headers(${target} PRIVATE ${VELMORA_STANDARD_HEADERS} ${ARGN})
endfunction()

# Compiles a folder into the shared library. What it USES is visible to that layer alone.
function(velmora_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "USES;PRECOMPILE")
  velmora_sources(sources ${folder})
  if(NOT sources)
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE common_packages ${layer_USES})
  velmora_precompile(${name} ${layer_PRECOMPILE})
  target_link_libraries(velmora PRIVATE ${name})
endfunction()

# Compiles the schemas of `folder` into generated/ of the current build folder and sets `out` to the files made.
# Further arguments are folders that the schemas import from.
function(velmora_generate_protobuf out folder)
  cmake_path(ABSOLUTE_PATH folder NORMALIZE)
  file(GLOB schemas CONFIGURE_DEPENDS ${folder}/*.proto)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${generated})
  foreach(schema IN LISTS schemas)
    cmake_path(GET schema STEM name)
    list(APPEND files ${generated}/${name}.pb.cc ${generated}/${name}.pb.h)
  endforeach()
  list(TRANSFORM ARGN PREPEND --proto_path= OUTPUT_VARIABLE imports)
  add_custom_command(
    OUTPUT ${files}
    COMMAND protobuf::protoc --cpp_out=${generated} --proto_path=${folder} ${imports} ${schemas}
    DEPENDS ${schemas}
    COMMENT "Generating the classes of ${folder}")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
