# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# What the desktop program brings to an install besides itself: its manual
# page, the desktop entry, the AppStream metadata and the icons; and the
# .deb. Its front end names its manual page's source and what the package
# suggests beside it in the target properties RALLO_MANUAL_PAGE and
# RALLO_PACKAGE_SUGGESTS of rallo (window/qt/CMakeLists.txt).

# The game's description: one text for the package, the metadata and the
# manual page; the README opens with it too (a test compares them).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS description.txt)
file(READ description.txt RALLO_DESCRIPTION)
string(STRIP "${RALLO_DESCRIPTION}" RALLO_DESCRIPTION)
# As XML text, its paragraphs each a <p>.
function(rallo_xml_text text output)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()
rallo_xml_text("${RALLO_DESCRIPTION}" text)
string(REGEX REPLACE "\n\n+" "\n    </p>\n    <p>\n" text "${text}")
set(RALLO_DESCRIPTION_XML "<p>\n${text}\n    </p>")
# As roff text: backslashes escaped, no line taken for a request, paragraphs
# apart.
string(REPLACE "\\" "\\e" text "${RALLO_DESCRIPTION}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
string(REGEX REPLACE "\n\n+" "\n.PP\n" RALLO_DESCRIPTION_ROFF "${text}")
get_target_property(page rallo RALLO_MANUAL_PAGE)
if(NOT page)
  message(FATAL_ERROR "the program rallo has no manual page: its front end's CMakeLists.txt names the page's "
    "source in rallo's target property RALLO_MANUAL_PAGE (CONTRIBUTING.md, \"Adding a front end\")")
endif()
rallo_manual_page(rallo.6 ${page})

# The desktop entry starts the program by its installed path, which is known
# at install time only (the programs' folder and the prefix), so that the
# menu finds it whatever the session's PATH holds.
configure_file(rallo.desktop.in desktop-entry.in @ONLY)
# The build tree's entry (for the tests) finds the program on the PATH.
set(RALLO_EXEC rallo)
configure_file(${CMAKE_CURRENT_BINARY_DIR}/desktop-entry.in ${RALLO_APP_ID}.desktop)
install(CODE "set(RALLO_DESKTOP_IN \"${CMAKE_CURRENT_BINARY_DIR}/desktop-entry.in\")
  set(RALLO_DESKTOP_ENTRY \"${CMAKE_CURRENT_BINARY_DIR}/installed/${RALLO_APP_ID}.desktop\")
  set(RALLO_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(CODE [[
  set(RALLO_EXEC "${RALLO_PROGRAM_PATH}/rallo")
  if(RALLO_EXEC MATCHES "[\"`$\\]")
    # Characters that even a quoted command would have to escape: rather
    # than that, the program is found on the PATH.
    set(RALLO_EXEC rallo)
  else()
    string(REPLACE "%" "%%" RALLO_EXEC "${RALLO_EXEC}")
    if(RALLO_EXEC MATCHES "[] \t'><~|&;*?#()[]")
      set(RALLO_EXEC "\"${RALLO_EXEC}\"")
    endif()
  endif()
  configure_file("${RALLO_DESKTOP_IN}" "${RALLO_DESKTOP_ENTRY}")
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${RALLO_APPLICATIONS_DIR}" TYPE FILE
    FILES "${RALLO_DESKTOP_ENTRY}")
]])

# The metadata, with the project's public addresses where it has them.
set(RALLO_URLS_XML)
set(kinds homepage bugtracker vcs-browser)
set(urls "${PROJECT_HOMEPAGE_URL}" "${RALLO_BUGTRACKER_URL}" "${RALLO_REPOSITORY_URL}")
foreach(kind url IN ZIP_LISTS kinds urls)
  if(url)
    rallo_xml_text("${url}" url)
    string(APPEND RALLO_URLS_XML "\n  <url type=\"${kind}\">${url}</url>")
  endif()
endforeach()
configure_file(rallo.metainfo.xml.in ${RALLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${RALLO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The hicolor icons, scaled from the ball picture at build time.
include(${PROJECT_SOURCE_DIR}/cmake/BallIcons.cmake)
foreach(size 16 32 48 64 128 256)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${RALLO_APP_ID}.png)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  rallo_ball_icons(${icon} png ${size})
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(rallo_icons ALL DEPENDS ${icons})

# The .deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rallo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "${RALLO_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RALLO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the label's stand-in face is a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
get_target_property(suggests rallo RALLO_PACKAGE_SUGGESTS)
if(suggests)
  list(JOIN suggests ", " CPACK_DEBIAN_PACKAGE_SUGGESTS)
endif()
include(CPack)
# The release tarball is scripts/make-tarball's: the files git tracks, and
# the same bytes from the same commit. CPack's source package would pack
# whatever lies in the source folder, build folders and all, so its
# configuration, and with it the package_source target, is not kept.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
