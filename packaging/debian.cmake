# What Debian expects of a package beside the program: the copyright file, a
# changelog and the manual page in English and Swedish, compressed with
# gzip -9n so that neither a file name nor a time stamp makes two builds differ.
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# The changelog has an entry for each release in the AppStream metainfo,
# newest first, with the items of its description, dated by its release date,
# so that a rebuild writes the same file. The newest must be this version.
file(READ ${PROJECT_SOURCE_DIR}/packaging/${DYKTABELL_APP_ID}.metainfo.xml metainfo)
string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[0-9-]+\"" releases "${metainfo}")
list(GET releases 0 newest)
if(NOT newest MATCHES "version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "the metainfo's newest <release> is not version ${PROJECT_VERSION}: ${newest}")
endif()
string(REGEX MATCH "date=\"([0-9-]+)\"" _ "${newest}")
set(DYKTABELL_RELEASE_DATE ${CMAKE_MATCH_1})
set(changelog "")
foreach(release IN LISTS releases)
    string(REGEX MATCH "version=\"([^\"]+)\" date=\"([0-9-]+)\"" _ "${release}")
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    # What this release says of itself: from its tag to the next release's.
    string(FIND "${metainfo}" "${release}" start)
    string(SUBSTRING "${metainfo}" ${start} -1 rest)
    string(LENGTH "${release}" skip)
    string(SUBSTRING "${rest}" ${skip} -1 after)
    string(FIND "${after}" "<release " next)
    string(SUBSTRING "${after}" 0 ${next} own)
    string(REGEX MATCHALL "<li>[^<]+</li>" items "${own}")
    set(lines "")
    foreach(item IN LISTS items)
        string(REGEX REPLACE "^<li>(.*)</li>$" "\\1" item "${item}")
        string(APPEND lines "  * ${item}\n")
    endforeach()
    if(lines STREQUAL "")
        set(lines "  * Dyktabell VELKOR ${version}.\n")
    endif()
    execute_process(COMMAND date -u -R -d "${date} 00:00:00"
        OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND changelog "dyktabell (${version}) unstable; urgency=medium\n\n${lines}\n -- ${CPACK_PACKAGE_CONTACT}  ${time}\n\n")
endforeach()
string(STRIP "${changelog}" changelog)

set(debian_dir ${PROJECT_BINARY_DIR}/packaging)
file(CONFIGURE OUTPUT ${debian_dir}/changelog CONTENT "${changelog}\n")
configure_file(packaging/dyktabell.1.in ${debian_dir}/man/dyktabell.1 @ONLY)
configure_file(packaging/dyktabell.sv.1.in ${debian_dir}/man/sv/dyktabell.1 @ONLY)

set(compressed)
foreach(file changelog man/dyktabell.1 man/sv/dyktabell.1)
    add_custom_command(OUTPUT ${debian_dir}/${file}.gz
        COMMAND ${GZIP_EXECUTABLE} -9nkf ${debian_dir}/${file}
        DEPENDS ${debian_dir}/${file} VERBATIM)
    list(APPEND compressed ${debian_dir}/${file}.gz)
endforeach()
add_custom_target(debian_docs ALL DEPENDS ${compressed})

install(FILES packaging/copyright ${debian_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian_dir}/man/dyktabell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${debian_dir}/man/sv/dyktabell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/sv/man1)

# Stripped as Debian's own tools strip: without the compiler's version notes.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:dyktabell>\"
        COMMAND_ERROR_IS_FATAL ANY)
endif()")
# Full RELRO, as Debian hardens its programs: the symbols are bound at start,
# and the table they are bound in is then read-only.
target_link_options(dyktabell PRIVATE LINKER:-z,now)
