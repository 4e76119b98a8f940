# Joins the page's script modules into one script, in the order given, inside
# one function scope so that nothing leaks into the page's globals.
# -DOUTPUT=file -DSOURCES=list
set(text "// Built from web/site/scripts; edit those.\n(() => {\n'use strict';\n")
foreach(source ${SOURCES})
    get_filename_component(name ${source} NAME)
    file(READ ${source} body)
    string(APPEND text "\n// ---- ${name}\n${body}")
endforeach()
string(APPEND text "})();\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
