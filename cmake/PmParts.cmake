# pm_include_parts(DIR): includes every DIR/*.cmake, so that the pieces of one folder can
# each describe their own targets without sharing one list file.
macro(pm_include_parts dir)
  file(GLOB _pm_parts CONFIGURE_DEPENDS ${dir}/*.cmake)
  list(SORT _pm_parts)
  foreach(_pm_part ${_pm_parts})
    include(${_pm_part})
  endforeach()
endmacro()
