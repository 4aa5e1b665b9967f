# The Debian package: `cpack -G DEB` in a Release build folder.

set(CPACK_PACKAGE_NAME kiosk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KIOSK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "work out how many copies of a newspaper to buy")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only what runs: no debug information, which would also draw lintian's error.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KIOSK_HOMEPAGE})
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kiosk tells a newspaper kiosk how many copies of each newspaper to buy. It
reads how often each demand volume was seen and each newspaper's sale,
purchase and return prices from a database reached through ODBC, shows both
tables, and works out the purchase volume with the best weighted payoff.
.
Started from the desktop menu for the first time, it opens a demo database.
The command kiosk-report prints the decision for every newspaper as text,
CSV or JSON. The window kiosk-journal keeps the daily sales log, imports a
spreadsheet's CSV into it and prints tomorrow's order sheet.")
# Depends from the shared libraries the programs link; the ODBC drivers are loaded at run time,
# and the first start from the menu opens the SQLite demo, so its driver is a dependency too.
# Qt's own dialogs speak Russian only with Qt's translations. sqlite3 makes a database from the
# demo SQL, as `man kiosk` shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqliteodbc, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS sqlite3)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "odbc-postgresql, odbc-mariadb")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
