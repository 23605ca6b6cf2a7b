# SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
# SPDX-License-Identifier: MIT
# Everything the Windows build adds to the project: the folder a Windows user runs the program
# from (the program file at its top, with Qt's libraries and plugins and the compiler's runtime
# beside it), its ZIP and its installer, and, built here with mingw-w64 (tools/windows.sh), the
# tests under Wine.
# Included from the top-level CMakeLists.txt when building for Windows; the tests' folder calls
# kobrindale_windows_tests() and the top level kobrindale_windows_package().

set(CMAKE_INSTALL_BINDIR .)
set(CMAKE_INSTALL_DOCDIR .)
set(KOBRINDALE_LICENCE_FILE LICENSE.txt)
# The ZIP's and the installer's name, but for the ending.
set(KOBRINDALE_WINDOWS_PACKAGE "kobrindale-${PROJECT_VERSION}-windows-x86_64")

# Where the compiler's warnings are errors, so are the linker's, as CMake 3.29 would say with
# CMAKE_LINK_WARNING_AS_ERROR (Debian 12 has CMake 3.25).
if(MINGW AND CMAKE_COMPILE_WARNING_AS_ERROR)
    add_link_options(-Wl,--fatal-warnings)
endif()

# What the program needs beside it: Qt's libraries and, built with mingw-w64, the compiler's
# runtime; and in folders of their own, where Qt looks for them, the platform plugin and the
# style that draws the windows as Windows draws its own.
set(KOBRINDALE_WINDOWS_DLLS $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui>
    $<TARGET_FILE:Qt6::Widgets>)
if(MINGW)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
            OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND KOBRINDALE_WINDOWS_DLLS "${file}")
    endforeach()
endif()
# Newer Qt folds the Vista style into its "modern Windows" style plugin (Debian 13's Qt 6.8 has
# only that one); Debian 12's Qt 6.4 has the Vista plugin.
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(KOBRINDALE_WINDOWS_STYLE Qt6::QModernWindowsStylePlugin)
else()
    set(KOBRINDALE_WINDOWS_STYLE Qt6::QWindowsVistaStylePlugin)
endif()
install(FILES ${KOBRINDALE_WINDOWS_DLLS} DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:${KOBRINDALE_WINDOWS_STYLE}> DESTINATION styles)

# With --strip (and in the ZIP) these libraries lose their symbols too, as the program does; no
# other file in the folder installed into is touched.
if(CMAKE_STRIP)
    set(installed)
    foreach(dll ${KOBRINDALE_WINDOWS_DLLS})
        list(APPEND installed "$<PATH:GET_FILENAME,${dll}>")
    endforeach()
    list(APPEND installed "platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>"
        "styles/$<TARGET_FILE_NAME:${KOBRINDALE_WINDOWS_STYLE}>")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(library ${installed})
                execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${library}\" COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()")
endif()

# Made by cpack beside each other: a ZIP of the folder cmake --install lays out, in place of the
# Debian package, and an installer of the same files, made with NSIS from NSIS.template.in beside
# this file, which reads the values set here and the project's name, version and publisher.
macro(kobrindale_windows_package)
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_FILE_NAME "${KOBRINDALE_WINDOWS_PACKAGE}")
    set(CPACK_NSIS_DISPLAY_NAME "${PROJECT_DESCRIPTION}")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY "${PROJECT_DESCRIPTION}")
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${KOBRINDALE_APP_ID}") # the Installed apps entry's key
    set(CPACK_NSIS_MUI_ICON "${KOBRINDALE_ICO}")
    set(CPACK_NSIS_INSTALLED_ICON_NAME kobrindale${CMAKE_EXECUTABLE_SUFFIX})
    list(APPEND CMAKE_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging")
    # The ZIP holds the folder itself; the installer, what goes into the folder the user chooses.
    file(WRITE "${PROJECT_BINARY_DIR}/CPackGenerators.cmake" [[
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
]])
    set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackGenerators.cmake")
endmacro()

# Built here, the test programs run under Wine, through a script that follows their report as
# they write it (kobrindale_add_test uses it) and gives each its own Wine, as tools/wine-env.sh
# says.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(KOBRINDALE_WINE_TEST bash "${PROJECT_SOURCE_DIR}/tests/wine_test.sh" "${PROJECT_BINARY_DIR}")
endif()

# kobrindale_wine_window_test(<test> <program target> <scale factor> large|small <WxHxD>
#                             <milliseconds a test function may take>)
# A window test under Wine, on Windows' own platform, in an X session of its own whose screen is
# that size, under openbox; on the small screen, too small for the windows, with no window manager
# at all, for only where Wine draws the frames itself are they the frames the program is told of.
# The session passes none of the caller's toolkit settings in: the test's own go in with the
# command.
function(kobrindale_wine_window_test test target scale screen_name screen function_limit)
    set(wm openbox)
    if(screen_name STREQUAL small)
        set(wm none)
        set_property(DIRECTORY APPEND PROPERTY KOBRINDALE_WINE_SMALL_SCREEN_TESTS ${test})
        # Twice the time, as its time limit has (below), still a little under that limit.
        math(EXPR function_limit "${function_limit} * 2 + 15000")
    endif()
    add_test(NAME ${test}
        COMMAND bash "${PROJECT_SOURCE_DIR}/tools/x-session.sh" --wm ${wm} --screen ${screen} --
                env QT_QPA_PLATFORM=windows QT_SCALE_FACTOR=${scale}
                QTEST_FUNCTION_TIMEOUT=${function_limit} ${KOBRINDALE_WINE_TEST}
                $<TARGET_FILE:${target}>)
    set_tests_properties(${test} PROPERTIES LABELS "x11;wine")
endfunction()

# An older version of the program, the same source at a lower version, built beside this one
# for the installer test to upgrade from: `cmake --build <this build> --target older_version`
# (tools/windows.sh builds it before the tests).
set(KOBRINDALE_OLDER_BUILD "${PROJECT_BINARY_DIR}/older")
add_custom_target(older_version
    COMMAND "${CMAKE_COMMAND}" -S "${PROJECT_SOURCE_DIR}" -B "${KOBRINDALE_OLDER_BUILD}"
            -G "${CMAKE_GENERATOR}" --log-level=WARNING -DKOBRINDALE_VERSION=0.9.0.0
            -DBUILD_TESTING=OFF "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}"
            "-DQT_CHAINLOAD_TOOLCHAIN_FILE=${QT_CHAINLOAD_TOOLCHAIN_FILE}"
            "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}"
    COMMAND "${CMAKE_COMMAND}" --build "${KOBRINDALE_OLDER_BUILD}"
    VERBATIM)

# The tests only the Windows build has, under Wine: the program file read back, the folder a
# Windows user gets driven end to end, and the installer. Every test finds Qt's libraries and the
# compiler's runtime where they were built; those two find them beside the program instead.
function(kobrindale_windows_tests)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        return()
    endif()
    add_test(NAME program_file
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows_program_file.sh"
                $<TARGET_FILE:kobrindale> "${KOBRINDALE_ICO}"
                "${PROJECT_VERSION}" ${version_record})
    set_tests_properties(program_file PROPERTIES LABELS packaging TIMEOUT 60)

    # What Windows itself says of the program under Wine: its clipboard, its windows' places, the
    # shortcut its installer makes.
    add_executable(windows_probe windows_probe.cpp)
    target_link_libraries(windows_probe PRIVATE ole32 uuid)
    target_link_options(windows_probe PRIVATE -static)

    # What the end-to-end run needs besides the program's folder.
    set(end_to_end $<TARGET_FILE:windows_probe> "${design_table}"
        "${CMAKE_CURRENT_SOURCE_DIR}/data/worked_entry.html" ${golden_download_host}
        "${KOBRINDALE_DOWNLOAD_HOST}" "$<TARGET_FILE_NAME:${KOBRINDALE_WINDOWS_STYLE}>")
    add_test(NAME windows_end_to_end
        COMMAND bash "${PROJECT_SOURCE_DIR}/tools/x-session.sh" --wm openbox --
                bash "${CMAKE_CURRENT_SOURCE_DIR}/windows_end_to_end.sh" "${PROJECT_BINARY_DIR}"
                "${CMAKE_CURRENT_BINARY_DIR}/work/deploy" ${end_to_end})
    set_tests_properties(windows_end_to_end PROPERTIES LABELS "x11;wine" TIMEOUT 300)

    # The installer cpack makes (tools/windows.sh), and the older version's build.
    set(package "${PROJECT_BINARY_DIR}/${KOBRINDALE_WINDOWS_PACKAGE}")
    add_test(NAME windows_installer
        COMMAND bash "${PROJECT_SOURCE_DIR}/tools/x-session.sh" --wm openbox --
                bash "${CMAKE_CURRENT_SOURCE_DIR}/windows_installer.sh" "${PROJECT_BINARY_DIR}"
                "${package}.exe" "${package}.zip" "${KOBRINDALE_OLDER_BUILD}"
                "${PROJECT_DESCRIPTION}" "${PROJECT_VERSION}" "${KOBRINDALE_SITE_ADDRESS}"
                ${end_to_end})
    set_tests_properties(windows_installer PROPERTIES LABELS "x11;wine" TIMEOUT 900)

    set(folders)
    foreach(dll ${KOBRINDALE_WINDOWS_DLLS})
        list(APPEND folders "Z:$<PATH:GET_PARENT_PATH,${dll}>")
    endforeach()
    set(wine_path "$<JOIN:$<REMOVE_DUPLICATES:${folders}>,\\;>")
    get_property(all_tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM all_tests windows_end_to_end windows_installer program_file)
    set_property(TEST ${all_tests} APPEND PROPERTY ENVIRONMENT "WINEPATH=${wine_path}")

    # Where no window manager runs, Wine waits 2 s for one to withdraw each window hidden (its
    # "wait_for_withdrawn_state ... wait timed out"), and every window test function closes the
    # main window it opened: so on the small screen each takes 2 s more than elsewhere, and under
    # Wine a test there has twice its time.
    get_property(small_screen DIRECTORY PROPERTY KOBRINDALE_WINE_SMALL_SCREEN_TESTS)
    foreach(test ${small_screen})
        get_test_property(${test} TIMEOUT limit)
        math(EXPR limit "${limit} * 2")
        set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
    endforeach()

    # The build's Wine folder, made once and kept, which every test but the installer's copies
    # into a Wine of its own: made before them, however few are run.
    add_test(NAME wine_folder COMMAND ${KOBRINDALE_WINE_TEST} --prepare)
    set_tests_properties(wine_folder PROPERTIES TIMEOUT 300 FIXTURES_SETUP wine_folder)
    set_tests_properties(${all_tests} windows_end_to_end PROPERTIES FIXTURES_REQUIRED wine_folder)
endfunction()
