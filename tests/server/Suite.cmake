# The server's tests that need its routes without starting it link its modules.
target_link_libraries(server_tests PRIVATE server_modules)
# The saved numbers' test sends a typical body of every request, which the hostile input makes from the protocol.
target_sources(server_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/Hostile.cpp)
file(GLOB server_protocol_files RELATIVE ${PROJECT_SOURCE_DIR}/Classes/protocol CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/Classes/protocol/*.proto)
list(JOIN server_protocol_files "," server_protocol_list)
target_compile_definitions(server_tests PRIVATE "VELMORA_PROTOCOL_FILES=\"${server_protocol_list}\"")
