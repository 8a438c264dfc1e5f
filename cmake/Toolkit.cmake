# wxWidgets as two interface targets: wx::base (no display) and wx::gui.
# CMake's FindwxWidgets has no imported targets, and a second find_package call
# overwrites the first one's variables, so each result is captured at once.

function(zk_wrap_wx target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_options(${target} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_compile_definitions(${target} INTERFACE ${wxWidgets_DEFINITIONS})
  target_link_libraries(${target} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
zk_wrap_wx(wx_base)
add_library(wx::base ALIAS wx_base)

if(ZK_BUILD_GUI)
  unset(wxWidgets_LIBRARIES)
  unset(wxWidgets_DEFINITIONS)
  unset(wxWidgets_INCLUDE_DIRS)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base xml net aui propgrid)
  zk_wrap_wx(wx_gui)
  add_library(wx::gui ALIAS wx_gui)
endif()
