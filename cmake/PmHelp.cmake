# pm_add_help(TARGET FILE): checks the help file FILE with pmhelpc when it changes (a fault
# fails the build, reported as file:line: message) and puts the checked file beside TARGET's
# program in the build's bin/ and in the installed bin/, where the help manager finds it.
function(pm_add_help target file)
  get_filename_component(path ${file} ABSOLUTE)
  get_filename_component(name ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/bin/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND pmhelpc -o ${out} ${path}
    DEPENDS pmhelpc ${path}
    COMMENT "Checking help file ${file}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER ${name} ident)
  add_custom_target(${target}_help_${ident} DEPENDS ${out})
  add_dependencies(${target} ${target}_help_${ident})
  install(FILES ${out} DESTINATION bin)
endfunction()
