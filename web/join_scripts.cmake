# Joins the page's script modules into one script, in the order given, inside
# one function scope so that nothing leaks into the page's globals: a page
# opened from disk loads no modules. Each module's imports (one line each)
# are dropped and its exports made plain declarations; the names they share
# are the same in the one scope.
# -DOUTPUT=file -DSOURCES=list
set(text "// Built from web/site/scripts; edit those.\n(() => {\n'use strict';\n")
foreach(source ${SOURCES})
    get_filename_component(name ${source} NAME)
    file(READ ${source} body)
    string(REGEX REPLACE "(^|\n)import [^\n]* from '[^\n]*';[^\n]*" "\\1" body "${body}")
    string(REGEX REPLACE "(^|\n)export " "\\1" body "${body}")
    if(body MATCHES "(^|\n)(import|export)[ {]")
        message(FATAL_ERROR "${name}: an import or export the join cannot take (one line each, at a line's start)")
    endif()
    string(APPEND text "\n// ---- ${name}\n${body}")
endforeach()
string(APPEND text "})();\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
