# The player bot over the generated levels 31-130 of two seeds, in four parts so they run side by
# side (about 45 s of CPU each).
foreach(seed 1 7)
  foreach(range "31;80" "81;130")
    list(GET range 0 first)
    list(GET range 1 last)
    add_test(NAME GeneratedLevels.BotWinsLevels${first}to${last}Seed${seed}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/levelgen/generated-levels-bot.sh $<TARGET_FILE:weldrun> ${seed} ${first} ${last})
    set_tests_properties(GeneratedLevels.BotWinsLevels${first}to${last}Seed${seed} PROPERTIES TIMEOUT 600)
  endforeach()
endforeach()
