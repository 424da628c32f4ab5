# What Debian expects of a package beside the program: the copyright file, a
# changelog and the manual page in English and Swedish, compressed with
# gzip -9n so that neither a file name nor a time stamp makes two builds differ.
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# The changelog's one entry is the project's version, dated by the release of
# that version in the AppStream metainfo, so a rebuild writes the same file.
file(READ ${PROJECT_SOURCE_DIR}/packaging/${DYKTABELL_APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "the metainfo has no <release> of version ${PROJECT_VERSION}")
endif()
set(DYKTABELL_RELEASE_DATE ${CMAKE_MATCH_1})
execute_process(COMMAND date -u -R -d "${DYKTABELL_RELEASE_DATE} 00:00:00"
    OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(debian_dir ${PROJECT_BINARY_DIR}/packaging)
file(CONFIGURE OUTPUT ${debian_dir}/changelog CONTENT
"dyktabell (${PROJECT_VERSION}) unstable; urgency=medium

  * Dyktabell VELKOR ${PROJECT_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${release_time}
")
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
