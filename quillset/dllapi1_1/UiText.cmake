# Translated texts, the user-interface language and text wrapping: headless, on
# the toolkit's base library only. Included by the widget library's build.
if(NOT TARGET qv_wx_base)
  # The toolkit's flags with its base library alone.
  add_library(qv_wx_base INTERFACE)
  target_include_directories(qv_wx_base SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(qv_wx_base INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(qv_wx_base INTERFACE ${wxWidgets_CXX_FLAGS})
  set(_qv_wx_base_libs ${wxWidgets_LIBRARIES})
  list(FILTER _qv_wx_base_libs INCLUDE REGEX "^-L|^-pthread$|wx_baseu-")
  list(FILTER _qv_wx_base_libs EXCLUDE REGEX "wx_baseu_")
  target_link_libraries(qv_wx_base INTERFACE ${_qv_wx_base_libs})
endif()

set(_dir ${PROJECT_SOURCE_DIR}/quillset/dllapi1_1)
qv_library(qv_uitext
  SOURCES ${_dir}/Translate.cpp ${_dir}/QVCtrlData.cpp ${_dir}/TextWrap.cpp
  DEPS qv_wx_base ${CMAKE_DL_LIBS} Threads::Threads)
