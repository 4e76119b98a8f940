# Checks, whenever one of them changes, that a target's own sources (its
# folder, not the folders under it) use the C++ standard library alone: no
# header outside it and no question of which system they are built for.
# The standard's headers are named without an extension or a folder
# (<vector>, <cstdio>), the system's with one (<unistd.h>, <sys/mman.h>).
# A source that breaks the rule fails the build, naming the line.
set(SHIPMARK_STANDARD_LIBRARY_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_standard_library_only.cmake)

function(shipmark_standard_library_only target)
    get_target_property(folder ${target} SOURCE_DIR)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.standard-library-only)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DTARGET=${target} -DSTAMP=${stamp}
                -P ${SHIPMARK_STANDARD_LIBRARY_CHECK}
        DEPENDS ${sources} ${SHIPMARK_STANDARD_LIBRARY_CHECK}
        COMMENT "Checking that ${target} uses the standard library alone"
        VERBATIM)
    add_custom_target(${target}_standard_library_only DEPENDS ${stamp})
    add_dependencies(${target} ${target}_standard_library_only)
endfunction()
