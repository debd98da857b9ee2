# travex_add_program_resources(TARGET): gives TARGET the resources of the program file
# TRAVEX: program.rc (pointers 1 and 310, string bundle 1, help table 1600 with subtables 1
# and 20000) and default_profile.rc (the built-in profile).
function(travex_add_program_resources target)
  pm_add_resources(${target} ${CMAKE_SOURCE_DIR}/app/resources/program.rc)
  pm_add_resources(${target} ${CMAKE_SOURCE_DIR}/app/resources/default_profile.rc)
endfunction()
