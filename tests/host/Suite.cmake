# The window's loss is shown on a display of the test's own, to which the test speaks as another client.
target_link_libraries(host_tests PRIVATE PkgConfig::X11)
