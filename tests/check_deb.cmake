# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack, checks its metadata and contents with dpkg-deb, and has
# lintian judge it where lintian is installed: any error or warning fails.
# cmake -DBUILD_DIR=<build> -DAPP_ID=<id> -DVERSION=<version> -DFACE_PACKAGE=<dependency>
#       -DWORK=<folder> [-DLINTIAN=<lintian>] -P check_deb.cmake

foreach(tool dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 program)
    list(GET tool 1 package)
    find_program(found_${program} ${program})
    if(NOT found_${program})
        message(FATAL_ERROR "${program} is missing: install the Debian package ${package} (./test.sh does)")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
execute_process(
    COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB deb "${WORK}/kobrindale_*.deb")
if(NOT deb)
    message(FATAL_ERROR "cpack made no kobrindale_*.deb in ${WORK}")
endif()

execute_process(COMMAND dpkg-deb --field "${deb}" OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
string(PREPEND fields "\n")
string(REPLACE "." "\\." version_pattern "${VERSION}")
foreach(pattern
        "\nVersion: ${version_pattern}\n"
        "\nPackage: kobrindale\n"
        "\nSection: devel\n"
        "\nDepends: [^\n]*libqt6widgets6"
        "\nDepends: [^\n]*libstdc\\+\\+6")
    if(NOT fields MATCHES "${pattern}")
        message(FATAL_ERROR "package fields do not match ${pattern}:\n${fields}")
    endif()
endforeach()
string(REGEX MATCH "\nDepends: [^\n]*" depends "${fields}")
string(FIND "${depends}" "${FACE_PACKAGE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${FACE_PACKAGE}:\n${fields}")
endif()

execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE contents
    COMMAND_ERROR_IS_FATAL ANY)
foreach(path
        ./usr/bin/kobrindale
        ./usr/share/applications/${APP_ID}.desktop
        ./usr/share/metainfo/${APP_ID}.metainfo.xml
        ./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/32x32/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
        ./usr/share/man/man1/kobrindale.1.gz
        ./usr/share/doc/kobrindale/copyright
        ./usr/share/doc/kobrindale/changelog.gz)
    string(FIND "${contents}" " ${path}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks ${path}:\n${contents}")
    endif()
endforeach()

# The changelog's newest entry is for this version: a new version needs its entry.
file(MAKE_DIRECTORY "${WORK}/contents")
execute_process(COMMAND dpkg-deb --extract "${deb}" "${WORK}/contents" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -dc "${WORK}/contents/usr/share/doc/kobrindale/changelog.gz"
    OUTPUT_VARIABLE changelog COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "^[^\n]*" newest "${changelog}")
if(NOT newest MATCHES "^kobrindale \\(${version_pattern}\\) ")
    message(FATAL_ERROR "the changelog's newest entry is not for ${VERSION} "
                        "(packaging/changelog):\n${newest}")
endif()

if(NOT LINTIAN)
    message(STATUS "lintian is not installed: the package was not checked with it "
                   "(the Debian package lintian; ./test.sh installs it)")
    return()
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning "${deb}"
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds fault with the package:\n${said}")
endif()
