# Runs the program with each command line that needs no window and checks
# its exit code and what it prints where.
#   cmake -DPITWELL=path/to/pitwell -P cli_check.cmake
function(expect_run name code stream text)
  execute_process(COMMAND ${PITWELL} ${ARGN}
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
