# One test runs the library inside a real virtual machine, against the three classes in java/.
file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/*.java)
set(java_classes ${CMAKE_CURRENT_BINARY_DIR}/java)
add_custom_command(
  OUTPUT ${java_classes}/compiled
  COMMAND ${VELMORA_JDK}/bin/javac -encoding UTF-8 -d ${java_classes} ${java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${java_classes}/compiled
  DEPENDS ${java_sources})
target_sources(app_tests PRIVATE ${java_classes}/compiled)
target_compile_definitions(app_tests PRIVATE JVM_LIBRARY="${VELMORA_JDK}/lib/server/libjvm.so")
target_link_libraries(app_tests PRIVATE PkgConfig::HTTPLIB ${CMAKE_DL_LIBS})

# A test writes JPEG pictures of its own, in one scan and in several.
pkg_check_modules(TEST_JPEG REQUIRED IMPORTED_TARGET libjpeg)
target_link_libraries(app_tests PRIVATE PkgConfig::TEST_JPEG)
