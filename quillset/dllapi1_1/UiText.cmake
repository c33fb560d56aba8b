# Translated texts, the user-interface language and text wrapping: headless, on
# the toolkit's base library only. Included by the widget library's build.
set(_dir ${PROJECT_SOURCE_DIR}/quillset/dllapi1_1)
qv_library(qv_uitext
  SOURCES ${_dir}/Translate.cpp ${_dir}/QVCtrlData.cpp ${_dir}/TextWrap.cpp
  DEPS ${CMAKE_DL_LIBS} Threads::Threads)
