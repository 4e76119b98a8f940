# Names a release: its build id is the first 12 hex digits of a SHA-256 over
# the site's files (their names and contents, in the order given), so any
# change to any file makes a new release, and the same files the same one.
# Writes index.html and sw.js from their templates with @BUILD@ (and, in the
# worker, @FILES@, each file's address as the page asks for it).
# -DSITE=dir -DFILES=list -DFROM_DISK=file (hashed, not kept offline)
# -DPAGE=template -DWORKER=template
set(digests "")
set(addresses "")
foreach(file ${FILES} ${FROM_DISK})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 12 BUILD)
foreach(file ${FILES})
    if(addresses)
        string(APPEND addresses ", ")
    endif()
    string(APPEND addresses "'${file}?v=${BUILD}'")
endforeach()
set(FILES "${addresses}")
configure_file(${PAGE} ${SITE}/index.html @ONLY)
configure_file(${WORKER} ${SITE}/sw.js @ONLY)
