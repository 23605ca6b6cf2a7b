# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack and checks its metadata and contents with dpkg-deb.
# cmake -DBUILD_DIR=<build> -DAPP_ID=<id> -DVERSION=<version> -DWORK=<folder> -P check_deb.cmake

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
        "\nDepends: [^\n]*libstdc\\+\\+6"
        "\nDepends: [^\n]*fonts-liberation-sans-narrow \\| fonts-liberation \\(<< 1:2\\)")
    if(NOT fields MATCHES "${pattern}")
        message(FATAL_ERROR "package fields do not match ${pattern}:\n${fields}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE contents
    COMMAND_ERROR_IS_FATAL ANY)
foreach(path
        ./usr/bin/kobrindale
        ./usr/share/applications/${APP_ID}.desktop
        ./usr/share/metainfo/${APP_ID}.metainfo.xml
        ./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/32x32/apps/${APP_ID}.png
        ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    string(FIND "${contents}" " ${path}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks ${path}:\n${contents}")
    endif()
endforeach()
