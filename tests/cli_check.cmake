# Runs the program with each command line that needs no window and checks
# its exit code and what it prints where.
#   cmake -DPITWELL=path/to/pitwell [-DEMULATOR=wine-run.sh] -P cli_check.cmake
function(expect_run name code stream text)
  execute_process(COMMAND ${EMULATOR} ${PITWELL} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL code)
    message(FATAL_ERROR "${name}: exit code ${result}, expected ${code}\n${out}${err}")
  endif()
  if(stream STREQUAL "stdout")
    set(seen "${out}")
  else()
    set(seen "${err}")
  endif()
  string(FIND "${seen}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: ${stream} lacks '${text}':\n${out}${err}")
  endif()
  message(STATUS "${name}: ok")
endfunction()

expect_run(help 0 stdout "用法：pitwell" --help)
expect_run(short-help 0 stdout "--version" -h)
expect_run(version 0 stdout "pitwell 1.0.0" --version)
expect_run(unknown-option 2 stderr "用法：pitwell" --frobnicate)
expect_run(unknown-option-named 2 stderr "frobnicate" --frobnicate design.pitwell)
expect_run(two-files 2 stderr "只能打开一个设计文件" a.pitwell b.pitwell)

# The calculation sheet without a window: written for a sound design,
# nothing written for a failing one (exit 1, the window's message on
# stderr), exit 2 for a bad file or option.
# A folder of each program's own (pitwell.exe and pitwell.com run at once).
get_filename_component(program_name "${PITWELL}" NAME)
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/cli-scratch-${program_name}")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
file(WRITE "${scratch}/good.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}}]=])
file(WRITE "${scratch}/fails.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "10", "pitWidth": "10", "permeability": "1", "drawdown": "1", "filterLength": "6",
 "wellDiameter": "0.4", "aquiferThickness": "20"}}]=])
file(WRITE "${scratch}/broken.pitwell" "{")

foreach(format pdf odt)
  expect_run(sheet-${format} 0 stdout "" --sheet "${scratch}/sheet.${format}" "${scratch}/good.pitwell")
  if(NOT EXISTS "${scratch}/sheet.${format}")
    message(FATAL_ERROR "sheet-${format}: no file written")
  endif()
endforeach()
expect_run(sheet-failing-design 1 stderr "总井数为0" --sheet "${scratch}/fails.pdf" "${scratch}/fails.pitwell")
if(EXISTS "${scratch}/fails.pdf")
  message(FATAL_ERROR "sheet-failing-design: a file was written")
endif()
expect_run(sheet-bad-file 2 stderr "broken.pitwell" --sheet "${scratch}/broken.pdf" "${scratch}/broken.pitwell")
expect_run(sheet-missing-file 2 stderr "文件不存在" --sheet "${scratch}/x.pdf" "${scratch}/none.pitwell")
expect_run(sheet-other-format 2 stderr ".pdf 或 .odt" --sheet "${scratch}/sheet.txt" "${scratch}/good.pitwell")
expect_run(sheet-without-design 2 stderr "--sheet" --sheet "${scratch}/sheet.pdf")
