# Run by `cmake --install` (and so by cpack): writes a file whose text names install paths for
# the prefix being installed to, which is only known then, and installs it. Set by the caller:
# KIOSK_TEMPLATE, KIOSK_STAGE (a build folder), KIOSK_NAME, KIOSK_DESTINATION (under the
# prefix), KIOSK_GZIP, KIOSK_LIBEXECDIR, KIOSK_DATADIR, KIOSK_DOCDIR and the template's own variables.

function(kiosk_under_prefix out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

kiosk_under_prefix(KIOSK_LAUNCHER "${KIOSK_LIBEXECDIR}/kiosk/start-from-menu")
kiosk_under_prefix(KIOSK_FULL_DATADIR "${KIOSK_DATADIR}/kiosk")
kiosk_under_prefix(KIOSK_FULL_DOCDIR "${KIOSK_DOCDIR}")
# The desktop entry's Exec line quotes a path with spaces; other special characters would
# need escapes that menus read differently, so they are refused.
if(NOT KIOSK_LAUNCHER MATCHES "^[A-Za-z0-9_./+ -]+$")
    message(FATAL_ERROR "kiosk cannot be installed under ${CMAKE_INSTALL_PREFIX}: "
                        "only letters, digits, spaces and _./+- may appear in its path")
endif()
if(KIOSK_LAUNCHER MATCHES " ")
    set(KIOSK_LAUNCHER "\"${KIOSK_LAUNCHER}\"")
endif()

set(file "${KIOSK_STAGE}/${KIOSK_NAME}")
configure_file("${KIOSK_TEMPLATE}" "${file}" @ONLY)
if(KIOSK_GZIP)
    # -n: no name or time stamp, so the same input gives the same bytes.
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND file ".gz")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${KIOSK_DESTINATION}" TYPE FILE FILES "${file}")
