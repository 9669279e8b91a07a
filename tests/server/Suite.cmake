# The server's tests that need its routes without starting it link its modules.
target_link_libraries(server_tests PRIVATE server_modules)
