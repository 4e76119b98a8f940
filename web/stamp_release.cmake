# Names a release: its build id is the first 12 hex digits of a SHA-256 over
# the site's files (their names and contents, in the order given), so any
# change to any file makes a new release, and the same files the same one.
# Writes index.html and sw.js from their templates with @BUILD@ (and, in the
# worker, @FILES@, each file's address as the page asks for it).
# The page's template also gets @STYLE@, the style sheet's text,
# @STYLE_DIGEST@, its SHA-256 in base64 as a Content-Security-Policy names it,
# and @LAYOUT@, the window's stored description (JSON with no "<").
# -DSITE=dir -DFILES=list -DFROM_DISK=file (hashed, not kept offline)
# -DPAGE=template -DWORKER=template -DSTYLE=css -DNODE=node -DLAYOUT=json
set(digests "")
set(addresses "")
foreach(file ${FILES} ${FROM_DISK})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
endforeach()
file(READ ${LAYOUT} LAYOUT)
string(SHA256 digest "${LAYOUT}")
string(APPEND digests "layout ${digest}\n")
set(style_file ${STYLE})
file(READ ${style_file} STYLE)
file(SHA256 ${style_file} digest)
string(APPEND digests "style ${digest}\n")
execute_process(COMMAND ${NODE} -e
        "process.stdout.write(require('crypto').createHash('sha256').update(require('fs').readFileSync(process.argv[1])).digest('base64'))"
        ${style_file}
    OUTPUT_VARIABLE STYLE_DIGEST COMMAND_ERROR_IS_FATAL ANY)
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
