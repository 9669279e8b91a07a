# The small tables that the battles are worked out on are written the way the model suite writes them.
target_sources(battle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../model/Tables.cpp)
