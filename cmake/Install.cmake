# What `cmake --install` puts where, as a packager ships it. By component:
#   Runtime: <libdir>/libqv2.so.2 (its SONAME), which finds the client
#     libraries it links (the stand-ins here, unversioned) in the product's
#     private folder <libdir>/quillset ($ORIGIN/quillset); <bindir>/varnel
#     with its manual page; <datadir>/quillset: the data files the library
#     reads (the office view's pictures, icon table and printer layouts, the
#     paper-catalog pictures, the skin pictures, the language files, the
#     local help page; the library finds them there when they are not
#     beside it);
#   Development: the linker name <libdir>/libqv2.so, <includedir>/qv2/qv2.h
#     and qv2_types.h, the pkg-config file <libdir>/pkgconfig/qv2.pc and the
#     CMake package <libdir>/cmake/qv2.
# Installed only when named (`--component <name>`):
#   Hestor32: the 32-bit libhestor.so.1 in the 32-bit library folder
#     (lib/i386-linux-gnu beside a multiarch lib/x86_64-linux-gnu, else
#     lib32), its client libraries in libhestor/ beside it;
#   Office: the simplified (office) edition's marker, with which the
#     installation opens in the office view;
#   Demo: the simulated print server's demo fixture, which the stand-ins
#     serve.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QV_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quillset)

# The installed programs and libraries record only the libraries they use.
foreach(_target qv2 varnel)
  target_link_options(${_target} PRIVATE LINKER:--as-needed)
endforeach()

# The job-settings library; it finds the client libraries in the product's
# private folder, where platform/corvane installs them.
get_target_property(_standins_dir corvanesim QV_INSTALL_DIR)
file(RELATIVE_PATH _standins ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR} ${CMAKE_INSTALL_PREFIX}/${_standins_dir})
set_target_properties(qv2 PROPERTIES INSTALL_RPATH "$ORIGIN/${_standins}")
install(TARGETS qv2 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)
install(TARGETS corvanesim corvanecxp10 corvanecxp_zqnm corvanecxp_zqn_color corvanecxp_pcat corvanecxp_scan
                corvanecxp_gasetup corvanecxp_globobj
        LIBRARY DESTINATION ${_standins_dir} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/include/qv2/qv2.h
              ${PROJECT_SOURCE_DIR}/include/qv2/qv2_types.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qv2 COMPONENT Development)
install(TARGETS varnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/varnel/varnel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)

# The data files.
install(DIRECTORY ${QV_OFFICE_RESOURCES}/ DESTINATION ${QV_INSTALL_DATADIR}/Resources/officeResource
        COMPONENT Runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/quillset/ui/papercatalog/images/ DESTINATION ${QV_INSTALL_DATADIR}/images
        COMPONENT Runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/quillset/images/Resources/skins/default/
        DESTINATION ${QV_INSTALL_DATADIR}/Resources/skins/default COMPONENT Runtime FILES_MATCHING PATTERN "*.png")
install(FILES ${QV_OFFICE_LIBRARY_FILES} ${QV_OFFICE_PRINTER_FILES} DESTINATION ${QV_INSTALL_DATADIR}
        COMPONENT Runtime)
# The help page offline help opens.
install(FILES ${PROJECT_SOURCE_DIR}/quillset/ui/mainwindow/LocalHelpPage.html DESTINATION ${QV_INSTALL_DATADIR}
        COMPONENT Runtime)
if(IS_DIRECTORY ${QV_LANGUAGE_FILES})
  install(DIRECTORY ${QV_LANGUAGE_FILES}/ DESTINATION ${QV_INSTALL_DATADIR}/Resources COMPONENT Runtime)
endif()

# The office edition's marker: <module folder name>briskfactorypresets.xml,
# found in the data folder (its content is not read).
get_filename_component(_module_name ${CMAKE_INSTALL_FULL_LIBDIR} NAME)
set(_marker ${PROJECT_BINARY_DIR}/office-edition/${_module_name}briskfactorypresets.xml)
file(WRITE ${_marker}.new "<?xml version=\"1.0\" standalone=\"no\" ?>\n<BriskPresets>\n</BriskPresets>\n")
file(COPY_FILE ${_marker}.new ${_marker} ONLY_IF_DIFFERENT)
install(FILES ${_marker} DESTINATION ${QV_INSTALL_DATADIR} COMPONENT Office EXCLUDE_FROM_ALL)

# The demo server the stand-in client libraries simulate.
install(FILES ${PROJECT_SOURCE_DIR}/tests/fixtures/servers/servers.txt DESTINATION ${QV_INSTALL_DATADIR}/servers
        COMPONENT Demo EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tests/fixtures/servers/demo DESTINATION ${QV_INSTALL_DATADIR}/servers
        COMPONENT Demo EXCLUDE_FROM_ALL)

# The 32-bit server-interface library: its own build installs it (with the
# run paths of an installation, $ORIGIN only) into the same prefix.
if(DEFINED HESTOR32_BINARY_DIR)
  install(CODE "
    set(_strip)
    if(CMAKE_INSTALL_DO_STRIP)
      set(_strip --strip)
    endif()
    execute_process(COMMAND \"${CMAKE_COMMAND}\" --install \"${HESTOR32_BINARY_DIR}\" --component Hestor32
                            --prefix \"\${CMAKE_INSTALL_PREFIX}\" \${_strip} RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR \"the 32-bit build did not install\")
    endif()"
    COMPONENT Hestor32 EXCLUDE_FROM_ALL)
endif()

# How hosts find the library: pkg-config and a CMake package (qv2::qv2).
# The pkg-config file names the prefix it is installed into (the folders a
# packager's /usr gives are the system's, which pkg-config leaves out); it is
# written at install time, straight into its place.
set(QV_PC_PREFIX "@QV_PC_PREFIX@")  # filled in at install time
configure_file(${PROJECT_SOURCE_DIR}/cmake/qv2.pc.in ${PROJECT_BINARY_DIR}/qv2.pc.in @ONLY)
install(CODE "
  string(REGEX REPLACE \"(.)/+$\" \"\\\\1\" QV_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(_pc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/qv2.pc\")
  message(STATUS \"Installing: \${_pc}\")
  configure_file(\"${PROJECT_BINARY_DIR}/qv2.pc.in\" \"\${_pc}\" @ONLY)
  file(CHMOD \"\${_pc}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_pc}\")"
  COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qv2Config.cmake.in ${PROJECT_BINARY_DIR}/qv2Config.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qv2
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qv2ConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qv2Config.cmake ${PROJECT_BINARY_DIR}/qv2ConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qv2 COMPONENT Development)
