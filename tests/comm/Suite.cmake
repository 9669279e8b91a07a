target_link_libraries(comm_tests PRIVATE PkgConfig::HTTPLIB)
