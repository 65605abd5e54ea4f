# Shared build rules. Every subsystem folder becomes one static library made of
# its sources (those of its subfolders too, but ui/); its ui/ folder becomes a
# second library with the windows and dialogs. New files are picked up without
# touching CMake.

set(TRV_ROOT "${CMAKE_SOURCE_DIR}")

# Compile flags shared by every target of the project.
add_library(trv_options INTERFACE)
target_compile_options(trv_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# scripts/test.sh (what CI runs) turns warnings into errors.
option(TRV_WERROR "Treat compiler warnings as errors" OFF)
if(TRV_WERROR)
  target_compile_options(trv_options INTERFACE -Werror)
endif()

# Precompiled Qt headers, built once for logic libraries and once for windows.
# Logic libraries may use Qt's images, fonts and colours (Gui), never widgets.
add_library(trv_pch_core STATIC "${TRV_ROOT}/cmake/pch_dummy.cpp")
target_link_libraries(trv_pch_core PUBLIC trv_options Qt6::Core Qt6::Sql Qt6::Gui)
target_precompile_headers(trv_pch_core PUBLIC "${TRV_ROOT}/cmake/pch_core.h")
add_library(trv_pch_ui STATIC "${TRV_ROOT}/cmake/pch_dummy.cpp")
target_link_libraries(trv_pch_ui PUBLIC trv_options Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(trv_pch_ui PUBLIC "${TRV_ROOT}/cmake/pch_ui.h")

# trv_library(<name> <dir> [UI] [RECURSE] [DEPS libs...]): the sources of
# <dir>, with RECURSE also those of its subfolders except ui/.
function(trv_library name dir)
  cmake_parse_arguments(A "UI;RECURSE" "" "DEPS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    list(FILTER srcs EXCLUDE REGEX "/${dir}/ui/")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${TRV_ROOT}/src")
  if(A_UI)
    target_link_libraries(${name} PUBLIC trv_options Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets Qt6::PrintSupport ${A_DEPS})
    target_precompile_headers(${name} REUSE_FROM trv_pch_ui)
  else()
    target_link_libraries(${name} PUBLIC trv_options Qt6::Core Qt6::Sql Qt6::Gui ${A_DEPS})
    target_precompile_headers(${name} REUSE_FROM trv_pch_core)
  endif()
endfunction()
