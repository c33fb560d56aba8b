# The layers of the tree, from the ground up. Each entry is a folder (or a
# single file) of the source tree; a file belongs to the longest entry that
# holds it. A file may include headers of its own entry and of entries on a
# lower layer only: every include runs down the house (exports -> windows ->
# session -> managers -> model -> framework). Entries that share a layer must
# not include each other; when one comes to need the other, it moves up a
# layer. Tests, benchmarks and fuzz targets stand above everything and are
# not checked.
set(QV_LAYERS
  "platform"
  "framework"
  "core"
  "include"
  "serveradapter"
  "quillset/uitext tintkit"
  "quillset/Qvcc"
  "serverdatamanager/zqsdm"
  "quillset/qvmanager"
  "quillset/session"
  "quillset/registry"
  "quillset/officeview/model"
  # windows
  "quillset/uibase/paint"
  "quillset/uibase/controls"
  "quillset/images tintkit/coreui/pictures quillset/Qvcc/ZQClasses/pictures"
  "tintkit/coreui quillset/session/ui quillset/qvmanager/ui serverdatamanager/zqsdm/ui quillset/officeview/model/ui"
  "quillset/ui/controls"
  "quillset/ui/containers"
  "quillset/ui/papercatalog quillset/ui/mixedmedia"
  "quillset/ui/popup"
  "quillset/ui/mainwindow"
  "quillset/ui/presets quillset/ui/colour quillset/ui/bookletcontrols quillset/officeview/ui"
  "quillset/ui/tabs quillset/ui/featuregroups"
  "quillset/ui/media"
  "quillset/ui/bookletmaker"
  "quillset/ui/jobview"
  # exports
  "quillset/dllapi1_1"
  "quillset/wrappers"
  # programs and the server-interface library
  "hestor varnel"
  "varnel/ui"
  "varnel/main.cpp demo"
)

# The entry of a path (longest match) and its layer; empty when none holds it.
function(_qv_layer_of path entries_var ranks_var out_entry out_rank)
  set(best "")
  set(best_len 0)
  set(rank "")
  set(i 0)
  foreach(e IN LISTS ${entries_var})
    string(LENGTH "${e}" n)
    string(FIND "${path}/" "${e}/" pos)
    if(pos EQUAL 0 AND n GREATER best_len)
      set(best "${e}")
      set(best_len ${n})
      list(GET ${ranks_var} ${i} rank)
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out_entry} "${best}" PARENT_SCOPE)
  set(${out_rank} "${rank}" PARENT_SCOPE)
endfunction()

# Fails the configure when a source file includes a header of a higher layer,
# or of another entry of its own layer, or lies in a folder with no layer.
function(qv_check_layers)
  set(entries "")
  set(ranks "")
  set(r 0)
  foreach(layer IN LISTS QV_LAYERS)
    string(REPLACE " " ";" members "${layer}")
    foreach(m IN LISTS members)
      list(APPEND entries "${m}")
      list(APPEND ranks ${r})
    endforeach()
    math(EXPR r "${r} + 1")
  endforeach()
  # The first folder of every entry: only these are checked.
  set(tops "")
  foreach(e IN LISTS entries)
    string(REGEX REPLACE "/.*" "" top "${e}")
    list(APPEND tops "${top}")
  endforeach()
  list(REMOVE_DUPLICATES tops)
  set(globs "")
  foreach(top IN LISTS tops)
    foreach(ext c cpp h inc)
      list(APPEND globs "${PROJECT_SOURCE_DIR}/${top}/*.${ext}")
    endforeach()
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${globs})
  set(faults "")
  foreach(f IN LISTS files)
    _qv_layer_of("${f}" entries ranks own own_rank)
    if(own STREQUAL "")
      string(APPEND faults "\n  ${f}: its folder has no layer (cmake/Layers.cmake)")
      continue()
    endif()
    file(STRINGS "${PROJECT_SOURCE_DIR}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
      # The public headers are included from their own folder (qv2/...).
      if(target MATCHES "^qv2/")
        set(target "include/${target}")
      endif()
      _qv_layer_of("${target}" entries ranks other other_rank)
      if(other STREQUAL "" OR other STREQUAL own)
        continue()
      endif()
      if(NOT other_rank LESS own_rank)
        if(other_rank EQUAL own_rank)
          set(why "a sibling on its own layer")
        else()
          set(why "a higher layer")
        endif()
        string(APPEND faults "\n  ${f} (${own}) includes ${target} (${other}): ${why}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "Includes that run up the layers:${faults}\n"
                        "Move the code to the layer it belongs to, or reach it through a seam.")
  endif()
endfunction()
