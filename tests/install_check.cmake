# Installs the build into a scratch folder and checks that the program, its
# desktop entry and its icons land in the standard places.
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/pitwell share/applications/pitwell.desktop
             share/icons/hicolor/16x16/apps/pitwell.png share/icons/hicolor/32x32/apps/pitwell.png
             share/icons/hicolor/48x48/apps/pitwell.png share/doc/pitwell/copyright
             share/mime/packages/pitwell.xml)
  if(NOT EXISTS "${STAGE}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ "${STAGE}/share/doc/pitwell/copyright" copyright)
string(FIND "${copyright}" "MIT License" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the copyright file is not the MIT licence")
endif()
file(READ "${STAGE}/share/applications/pitwell.desktop" entry)
foreach(line "Name[zh_CN]=" "Comment[zh_CN]=" "Categories=Science;Engineering;" "Exec=pitwell %f" "Icon=pitwell"
             "MimeType=application/x-pitwell-design;")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
file(READ "${STAGE}/share/mime/packages/pitwell.xml" mime)
foreach(text "type=\"application/x-pitwell-design\"" "<glob pattern=\"*.pitwell\"/>")
  string(FIND "${mime}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the MIME type lacks ${text}")
  endif()
endforeach()
