# Shared build helpers.

# Sources of a folder tree; new files are picked up without editing any CMakeLists.
function(ordalis_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(ordalis_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

function(ordalis_pch target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
endfunction()

# Unity build: each target's files are compiled in groups, one translation unit per group, which
# saves loading the precompiled header and parsing the Qt headers once per file. The groups are
# drawn at configure time by tools/unity-groups.py so that no two files of a group define the same
# file-local name. The names nearly every file defines (its registration flag, the object name its
# error log uses, ...) are renamed per file instead, by a macro in front of each file; they must
# never appear in a header. After an edit adds a file-local name that another file of its group
# has (the compiler says "redefinition of '{anonymous}::...'"), re-run cmake to redraw the groups.
# -DORDALIS_UNITY=OFF builds file by file (quicker rebuilds of one edited file).
option(ORDALIS_UNITY "Compile each target's files in unity groups" ON)
set(ORDALIS_UNITY_LINES 2500 CACHE STRING "Source lines per unity group, at most")
# Test code compiles at -O0, several times faster, so its groups can be larger.
set(ORDALIS_UNITY_TEST_LINES 6000 CACHE STRING "Source lines per unity group of the test executables, at most")
set(ORDALIS_UNITY_RENAMED registered resetRegistered loadRegistered kObject kObj kProcedure kProc
    kUnit kSection kFunzioni kName kForm kTitle kWindow stepLabel)
set(ORDALIS_UNITY_BEFORE
  "#define ORDALIS_UNITY_CAT2(a, b) a##_##b\n#define ORDALIS_UNITY_CAT(a, b) ORDALIS_UNITY_CAT2(a, b)")
foreach(name IN LISTS ORDALIS_UNITY_RENAMED)
  string(APPEND ORDALIS_UNITY_BEFORE "\n#define ${name} ORDALIS_UNITY_CAT(${name}, ORDALIS_UNITY_ID)")
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# ordalis_unity(target [LINES]): LINES defaults to ORDALIS_UNITY_LINES.
function(ordalis_unity target)
  if(NOT ORDALIS_UNITY)
    return()
  endif()
  set(lines ${ORDALIS_UNITY_LINES})
  if(ARGC GREATER 1)
    set(lines ${ARGV1})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.cpp$")
      get_filename_component(src ${src} ABSOLUTE BASE_DIR ${source_dir})
      list(APPEND files ${src})
    endif()
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}-unity-groups.txt)
  string(REPLACE ";" "," renamed "${ORDALIS_UNITY_RENAMED}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity-groups.py
            ${out} ${lines} "${renamed}" ${files}
    RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "unity groups of ${target} not drawn; it builds file by file")
    return()
  endif()
  file(STRINGS ${out} rows)
  set(ordered)
  foreach(row IN LISTS rows)
    string(FIND "${row}" ";" cut)
    string(SUBSTRING "${row}" 0 ${cut} group)
    math(EXPR cut "${cut} + 1")
    string(SUBSTRING "${row}" ${cut} -1 file)
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${group})
    list(APPEND ordered ${file})
  endforeach()
  # The target lists its files in group order: a file that leaks into the next ones goes last.
  set(rest)
  foreach(src IN LISTS sources)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${source_dir})
    if(NOT abs IN_LIST ordered)
      list(APPEND rest ${src})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${ordered} ${rest})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
    UNITY_BUILD_UNIQUE_ID ORDALIS_UNITY_ID UNITY_BUILD_CODE_BEFORE_INCLUDE "${ORDALIS_UNITY_BEFORE}")
endfunction()
