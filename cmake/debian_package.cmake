# `make package`: a Debian package of an install build, made by CPack. Its runtime dependencies
# come from dpkg-shlibdeps, so they follow whatever the binary links against.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvolin)
set(CPACK_PACKAGE_VENDOR "The Tarvolin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: fly a goose 1,500 miles south before winter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Steer the goose with the mouse from Hudson Bay to the Gulf Coast, catch insects
 for points, stamina and combos, and dodge buildings, airplanes and kites.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tarvolin developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARVOLIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package installs where the binary was told at build time to look for its pictures.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(TARVOLIN_INSTALL_BUILD)
    # Checks of the package (after `cpack`) or, for a build that installs into a prefix inside
    # its own folder, of the installed game. Label `package`; the game checks need xvfb-run.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${CMAKE_INSTALL_PREFIX}" installs_into_build)
    if(installs_into_build)
        set(checks installed-game)
    else()
        set(checks contents validators build-paths unpacked-game)
    endif()
    foreach(check ${checks})
        add_test(NAME package.${check}
                 COMMAND ${CMAKE_SOURCE_DIR}/tests/package/check-package ${check}
                         ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
        set_tests_properties(package.${check} PROPERTIES LABELS package TIMEOUT 120
                             RESOURCE_LOCK tarvolin_x_display)
    endforeach()
endif()
