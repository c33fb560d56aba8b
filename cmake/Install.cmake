# What `cmake --install` puts where, as a packager ships it:
#   <libdir>/libqv2.so.2 (the linker name libqv2.so beside it), the client
#     libraries it links (the stand-ins here) and, for hosts, the pkg-config
#     file <libdir>/pkgconfig/qv2.pc and the CMake package <libdir>/cmake/qv2;
#   <includedir>/qv2/qv2.h and qv2_types.h;
#   <bindir>/varnel;
#   the 32-bit libhestor.so in the 32-bit library folder, its client
#     libraries in the folder named after it (libhestor/) beside it;
#   <datadir>/quillset: the data files the library reads (the office view's
#     pictures, icon table and printer layouts, the paper-catalog pictures,
#     the skin pictures;
#     the library finds them there when they are not beside it) and the
#     simulated print server's demo fixture.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QV_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quillset)

# The job-settings library; it finds the client libraries beside it.
set_target_properties(qv2 PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS qv2 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development)
install(FILES ${PROJECT_SOURCE_DIR}/quillset/dllapi1_1/include/qv2/qv2.h
              ${PROJECT_SOURCE_DIR}/quillset/dllapi1_1/include/qv2/qv2_types.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qv2 COMPONENT Development)
install(TARGETS corvanesim corvanecxp10 corvanecxp_zqnm corvanecxp_zqn_color corvanecxp_pcat corvanecxp_scan
                corvanecxp_gasetup corvanecxp_globobj corvanecxp_ctp
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS varnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The data files, and the demo server the stand-in client libraries simulate.
install(DIRECTORY ${QV_OFFICE_RESOURCES}/ DESTINATION ${QV_INSTALL_DATADIR}/Resources/officeResource)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/quillset/ui/papercatalog/images/ DESTINATION ${QV_INSTALL_DATADIR}/images)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/quillset/images/Resources/skins/default/ DESTINATION ${QV_INSTALL_DATADIR}/Resources/skins/default FILES_MATCHING PATTERN "*.png")
install(FILES ${QV_OFFICE_LIBRARY_FILES} ${QV_OFFICE_PRINTER_FILES} DESTINATION ${QV_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/tests/fixtures/servers/servers.txt DESTINATION ${QV_INSTALL_DATADIR}/servers)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tests/fixtures/servers/demo DESTINATION ${QV_INSTALL_DATADIR}/servers)

# The 32-bit server-interface library, built by its own sub-build.
if(DEFINED HESTOR32_BINARY_DIR)
  if(CMAKE_INSTALL_LIBDIR MATCHES "x86_64-linux-gnu")
    string(REPLACE "x86_64-linux-gnu" "i386-linux-gnu" QV_INSTALL_LIBDIR32 ${CMAKE_INSTALL_LIBDIR})
  else()
    set(QV_INSTALL_LIBDIR32 lib32)
  endif()
  install(FILES ${HESTOR32_BINARY_DIR}/lib/libhestor.so DESTINATION ${QV_INSTALL_LIBDIR32})
  install(DIRECTORY ${HESTOR32_BINARY_DIR}/corvane/ DESTINATION ${QV_INSTALL_LIBDIR32}/libhestor
          FILES_MATCHING PATTERN "*.so")
endif()

# How hosts find the library: pkg-config and a CMake package (qv2::qv2).
# Relocatable: the prefix is found from the file's own folder.
file(RELATIVE_PATH QV_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/qv2.pc.in ${PROJECT_BINARY_DIR}/qv2.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qv2.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qv2Config.cmake.in ${PROJECT_BINARY_DIR}/qv2Config.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qv2
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qv2ConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qv2Config.cmake ${PROJECT_BINARY_DIR}/qv2ConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qv2 COMPONENT Development)
