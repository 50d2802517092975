# The Debian package: `cpack -G DEB` in a build configured with the prefix it installs to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME porutemika)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Coin toss experiment for a first lesson in probability")
# Lines of the extended description stay within 80 columns, as Debian's tools expect.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The computer tosses two coins over and over and shows how the shares of\n"
    "the four outcomes compare with the probability 1/4, with a graph of each\n"
    "share. Japanese user interface.")
set(CPACK_PACKAGE_CONTACT ${PORUTEMIKA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the executable links, with their versions, come from dpkg-shlibdeps; what it
# only loads or reads at run time is named here: the face that stands in for ＭＳ Ｐゴシック, the
# narrow face of the graph's texts and Qt's translations of the Yes/No question. The X11 and
# offscreen platforms come with Qt's GUI library; Wayland's only some desktops need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-urw-base35, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
