# Gives a target an include root that holds one source folder alone, under
# its own path (#include "formats/fleet.h", "calc/rules/cells.h"): an
# include of a folder the target does not link fails to build.
function(shipmark_include_root target scope folder)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()
