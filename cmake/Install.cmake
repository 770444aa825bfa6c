# The library, its headers, a CMake package and a pkg-config file. The installed tree can be moved.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(TARGETS kxstack EXPORT kxstack INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kxstack TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kxstack)
install(EXPORT kxstack NAMESPACE kxstack:: FILE kxstackConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(kxstackConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kxstackConfigVersion.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH includedir_from_pkgconfig ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/kxstack.pc.in kxstack.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kxstack.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
