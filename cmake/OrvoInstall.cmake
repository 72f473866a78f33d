# The installed tool chain:
#   bin/poamc, bin/oam2c, bin/orvoc
#   lib/liborvocrts.a, include/orvoc/ (the runtime headers, installed by rts/)
#   share/oam2c/ (the translator's description files), share/orvocrc
# Every build also installs it into ORVO_STAGE_DIR, so that tests run the
# staged orvoc without installing. Included after every program's folder.
install(TARGETS poamc orvoc RUNTIME DESTINATION bin)
if(TARGET oam2c)
  install(TARGETS oam2c RUNTIME DESTINATION bin)
endif()
file(GLOB oam2c_config CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/oam2c/config/*.txt)
install(FILES ${oam2c_config} DESTINATION share/oam2c)
# The installation's C compiler for generated programs: clang where it is
# installed, else orvoc's built-in default. Measured on a generated pipeline
# of 1,000 stages: clang 3.3 s, gcc 9.4 s without optimisation; clang takes
# 16 s at -O1 already for 200 stages, so no optimisation level is set.
find_program(ORVO_PROGRAM_CLANG clang)
file(READ ${PROJECT_SOURCE_DIR}/orvoc/orvocrc orvocrc_text)
if(ORVO_PROGRAM_CLANG)
  string(APPEND orvocrc_text "CC ${ORVO_PROGRAM_CLANG} -std=gnu99\n")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/orvocrc "${orvocrc_text}")
install(FILES ${CMAKE_BINARY_DIR}/orvocrc DESTINATION share)

add_custom_target(orvo_stage ALL
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${ORVO_STAGE_DIR} > ${CMAKE_BINARY_DIR}/stage.log
  COMMENT "Staging the tool chain in ${ORVO_STAGE_DIR}")
foreach(part poamc oam2c orvoc orvocrts)
  if(TARGET ${part})
    add_dependencies(orvo_stage ${part})
  endif()
endforeach()
