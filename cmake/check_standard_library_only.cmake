# cmake -DFOLDER=... -DTARGET=... -DSTAMP=... -P check_standard_library_only.cmake
# (see StandardLibraryOnly.cmake): fails naming every line of FOLDER's own
# sources that includes a header from outside the standard library or asks
# which system the build is for; touches STAMP where there is none.
file(GLOB sources ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(system_header "^[ \t]*#[ \t]*include[ \t]*<[^>]*[./][^>]*>")
set(system_question "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif).*(__linux__|__EMSCRIPTEN__|__unix__|__APPLE__|_WIN32|_POSIX)")
set(found "")
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "(${system_header})|(${system_question})")
    foreach(line ${lines})
        string(APPEND found "\n  ${source}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "${TARGET} uses the standard library alone; what needs the system belongs in "
                        "formats/platform/ (or the front ends):${found}")
endif()
file(TOUCH ${STAMP})
