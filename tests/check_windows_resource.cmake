# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Checks the program file's Windows resource as generated here, its version record and icon,
# and compiles it with mingw-w64's windres and reads it back, as the Windows build does.
# cmake -DRC=<kobrindale.rc> -DWINDRES=<windres> -DWORK=<folder> -DVERSION=<four numbers>
#       "-DENTRIES=<Name=value;...>" -P check_windows_resource.cmake

string(REPLACE "." "," version_commas "${VERSION}")
string(REPLACE "." ", " version_spaced "${VERSION}")
set(entries)
foreach(entry ${ENTRIES})
    string(REPLACE "=" "\", \"" entry "${entry}")
    list(APPEND entries "VALUE \"${entry}\"")
endforeach()

file(READ "${RC}" rc)
foreach(expected "FILEVERSION ${version_commas}" "PRODUCTVERSION ${version_commas}" ${entries}
        "ICON \"")
    string(FIND "${rc}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the resource lacks: ${expected}\n${rc}")
    endif()
endforeach()

if(NOT WINDRES)
    message(FATAL_ERROR "x86_64-w64-mingw32-windres is missing: install the Debian package "
                        "binutils-mingw-w64-x86-64 (./test.sh does)")
endif()
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${WINDRES}" --preprocessor=cpp "${RC}" -O res -o "${WORK}/kobrindale.res"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND "${WINDRES}" -J res -i "${WORK}/kobrindale.res" -O rc
    OUTPUT_VARIABLE compiled COMMAND_ERROR_IS_FATAL ANY)
# The icon's two pictures, 16 and 32 pixels square at 32 bits.
foreach(expected "FILEVERSION ${version_spaced}" "PRODUCTVERSION ${version_spaced}" ${entries}
        "\"\\020\\020\\000\\000\", 1, 32" "\"\\040\\040\\000\\000\", 1, 32")
    string(FIND "${compiled}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the compiled resource lacks: ${expected}")
    endif()
endforeach()
