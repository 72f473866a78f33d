# The installed tool chain, and the same layout staged in the build tree
# (ORVO_STAGE_DIR) so that tests run the staged orvoc without installing:
#   bin/poamc, bin/oam2c, bin/orvoc
#   lib/liborvocrts.a, include/orvoc/ (the runtime headers)
#   share/oam2c/ (the translator's description files), share/orvocrc
set(orvocrc ${PROJECT_SOURCE_DIR}/orvoc/orvocrc)
file(GLOB oam2c_config CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/oam2c/config/*.txt)
file(GLOB rts_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/rts/*.h)

set(stage_programs poamc)
if(TARGET oam2c)
  list(APPEND stage_programs oam2c)
endif()

set(copy ${CMAKE_COMMAND} -E copy_if_different)
set(stage_commands
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVO_STAGE_DIR}/bin ${ORVO_STAGE_DIR}/lib
          ${ORVO_STAGE_DIR}/include/orvoc ${ORVO_STAGE_DIR}/share/oam2c
  COMMAND ${copy} ${orvocrc} ${ORVO_STAGE_DIR}/share/orvocrc)
foreach(program IN LISTS stage_programs)
  list(APPEND stage_commands COMMAND ${copy} $<TARGET_FILE:${program}> ${ORVO_STAGE_DIR}/bin/)
endforeach()
if(TARGET orvocrts)
  list(APPEND stage_commands COMMAND ${copy} $<TARGET_FILE:orvocrts> ${ORVO_STAGE_DIR}/lib/)
endif()
if(rts_headers)
  list(APPEND stage_commands COMMAND ${copy} ${rts_headers} ${ORVO_STAGE_DIR}/include/orvoc/)
endif()
if(oam2c_config)
  list(APPEND stage_commands COMMAND ${copy} ${oam2c_config} ${ORVO_STAGE_DIR}/share/oam2c/)
endif()
add_custom_target(orvo_stage ALL ${stage_commands} VERBATIM)
add_dependencies(orvo_stage orvoc ${stage_programs})
if(TARGET orvocrts)
  add_dependencies(orvo_stage orvocrts)
endif()

install(TARGETS orvoc ${stage_programs} RUNTIME DESTINATION bin)
if(TARGET orvocrts)
  install(TARGETS orvocrts ARCHIVE DESTINATION lib)
endif()
install(FILES ${rts_headers} DESTINATION include/orvoc)
install(FILES ${oam2c_config} DESTINATION share/oam2c)
install(FILES ${orvocrc} DESTINATION share)
