# Runs lupdate over the program's sources into a copy of the English .ts
# and fails when a text has no finished English: one added to the code
# without its translation, or one left unfinished in the file. Also fails
# when the file holds texts the code no longer has.
# cmake -DLUPDATE=... -DSOURCE_DIR=... -DFOLDERS=a;b -DOPTIONS=... -DTS=... -DWORK=... -P check_translations.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(COPY_FILE ${TS} ${copy})

set(folders)
foreach(folder IN LISTS FOLDERS)
    list(APPEND folders ${SOURCE_DIR}/${folder})
endforeach()
execute_process(
    COMMAND ${LUPDATE} ${folders} -I ${SOURCE_DIR} -no-obsolete -locations none
        -source-language sv_SE -target-language en ${OPTIONS} -ts ${copy}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

# The source texts of the messages marked `type`, one per line.
function(texts_marked file type out)
    file(READ ${file} content)
    string(REGEX MATCHALL "type=\"${type}\"" marks "${content}")
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"${type}\"" found "${content}")
    list(LENGTH marks count)
    string(REGEX REPLACE "</source>[ \n]*<translation type=\"${type}\"" "\n" found "${found}")
    string(REPLACE "<source>" "  " found "${found}")
    set(${out} "${count}:\n${found}" PARENT_SCOPE)
endfunction()

texts_marked(${TS} unfinished committed)
if(NOT committed MATCHES "^0:")
    message(FATAL_ERROR "${name} has unfinished translations: ${committed}")
endif()
texts_marked(${copy} unfinished missing)
if(NOT missing MATCHES "^0:")
    message(FATAL_ERROR "Texts in the code without English in ${name} "
        "(cmake --build build --target update_translations, then translate them): ${missing}")
endif()
file(READ ${TS} before)
file(READ ${copy} after)
string(REGEX MATCHALL "<message>" messages_before "${before}")
string(REGEX MATCHALL "<message>" messages_after "${after}")
list(LENGTH messages_before count_before)
list(LENGTH messages_after count_after)
if(NOT count_before EQUAL count_after)
    message(FATAL_ERROR "${name} holds ${count_before} texts, the code ${count_after}: "
        "run cmake --build build --target update_translations")
endif()
message(STATUS "${name}: ${count_after} texts, each with its English")
