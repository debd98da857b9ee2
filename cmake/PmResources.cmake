# pm_add_resources(TARGET SCRIPT [INCLUDE_DIRS dir...]): compiles a resource script with pmrc
# and adds the generated source to TARGET, a program or a module, whose resources it then
# holds. The script's #include headers, images and data files are tracked as dependencies.
function(pm_add_resources target script)
  cmake_parse_arguments(R "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(script_path ${script} ABSOLUTE)
  get_filename_component(stem ${script} NAME_WE)
  string(MD5 path_hash ${script_path})
  string(SUBSTRING ${path_hash} 0 8 path_hash)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_${path_hash}_resources.cpp)
  set(includes)
  foreach(dir ${R_INCLUDE_DIRS})
    get_filename_component(dir_path ${dir} ABSOLUTE)
    list(APPEND includes -I ${dir_path})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND pmrc ${includes} -d ${out}.d -o ${out} ${script_path}
    DEPENDS pmrc ${script_path}
    DEPFILE ${out}.d
    COMMENT "Compiling resource script ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
