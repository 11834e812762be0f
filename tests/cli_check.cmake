# Runs the program with each command line that needs no window and checks
# its exit code and what it prints where.
#   cmake -DPITWELL=path/to/pitwell [-DEMULATOR=wine-run.sh] -P cli_check.cmake
# A run that hangs (a program waiting on a pipe) fails after a minute; under
# an emulator, whose start alone is slow on a busy machine, after ten.
set(run_timeout 60)
if(EMULATOR)
  set(run_timeout 600)
endif()
# The program ends with 0 to 4 only. Under Wine, a run that printed nothing
# and ended with another code never reached the program (Wine ends with 53
# when its loader cannot start it, and prints nothing with WINEDEBUG=-all):
# it is said and run once more. Natively every run counts.
function(run_pitwell result_var out_var err_var)
  execute_process(COMMAND ${EMULATOR} ${PITWELL} ${ARGN} TIMEOUT ${run_timeout}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(EMULATOR AND out STREQUAL "" AND err STREQUAL "" AND NOT result MATCHES "^[0-4]$")
    message(STATUS "the emulator ended with '${result}' and printed nothing; run again: ${ARGN}")
    execute_process(COMMAND ${EMULATOR} ${PITWELL} ${ARGN} TIMEOUT ${run_timeout}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_run name code stream text)
  run_pitwell(result out err ${ARGN})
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
# The worked example with the project's information and a key of a later
# version.
file(WRITE "${scratch}/project.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"},
 "project": {"name": "一号楼基坑", "location": "南京市", "date": "2024年5月6日"}, "laterKey": [1]}]=])
file(WRITE "${scratch}/bad-project.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "project": {"location": 5}}]=])
# The worked example with the check's settings: the ring 1 m out, a pit
# 9 m deep (s_d = 9 + 0.5 - 2 = 7.5 m, more than s = 6 m).
file(WRITE "${scratch}/settings.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"},
 "check": {"wellOffset": "1", "arrangement": "even", "excavationDepth": "9"}}]=])
file(WRITE "${scratch}/bad-arrangement.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"},
 "check": {"arrangement": "spiral"}}]=])
file(WRITE "${scratch}/bad-setting.pitwell" [=[{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"},
 "check": {"levelBelowBottom": "-1"}}]=])

foreach(format pdf odt docx)
  expect_run(sheet-${format} 0 stdout "" --sheet "${scratch}/sheet.${format}" "${scratch}/good.pitwell")
  if(NOT EXISTS "${scratch}/sheet.${format}")
    message(FATAL_ERROR "sheet-${format}: no file written")
  endif()
endforeach()
expect_run(sheet-with-project 0 stdout "" --sheet "${scratch}/project.pdf" "${scratch}/project.pitwell")
if(NOT EXISTS "${scratch}/project.pdf")
  message(FATAL_ERROR "sheet-with-project: no file written")
endif()
expect_run(sheet-bad-project 2 stderr "“工程地点”（\"project\" 中的 \"location\"）"
           --sheet "${scratch}/bad-project.pdf" "${scratch}/bad-project.pitwell")
expect_run(sheet-bad-setting 2 stderr "降水后水位低于坑底 Δ 不能为负数"
           --sheet "${scratch}/bad-setting.pdf" "${scratch}/bad-setting.pitwell")
if(EXISTS "${scratch}/bad-setting.pdf")
  message(FATAL_ERROR "sheet-bad-setting: a file was written")
endif()
expect_run(sheet-failing-design 1 stderr "总井数为0" --sheet "${scratch}/fails.pdf" "${scratch}/fails.pitwell")
if(EXISTS "${scratch}/fails.pdf")
  message(FATAL_ERROR "sheet-failing-design: a file was written")
endif()
expect_run(sheet-bad-file 2 stderr "broken.pitwell" --sheet "${scratch}/broken.pdf" "${scratch}/broken.pitwell")
expect_run(sheet-missing-file 2 stderr "文件不存在" --sheet "${scratch}/x.pdf" "${scratch}/none.pitwell")
expect_run(sheet-other-format 2 stderr ".pdf、.odt 或 .docx" --sheet "${scratch}/sheet.txt" "${scratch}/good.pitwell")
expect_run(sheet-without-design 2 stderr "--sheet" --sheet "${scratch}/sheet.pdf")
# A sheet whose name leads to the design it is made from is not written:
# the design stays as it was.
file(READ "${scratch}/good.pitwell" design)
file(WRITE "${scratch}/design-named.pdf" "${design}")
expect_run(sheet-over-its-design 1 stderr "写入会覆盖设计"
           --sheet "${scratch}/design-named.pdf" "${scratch}/design-named.pdf")
file(READ "${scratch}/design-named.pdf" after)
if(NOT after STREQUAL design)
  message(FATAL_ERROR "sheet-over-its-design: the design was replaced")
endif()

# The design check without a window: the JSON report on stdout, the exit
# code by the design's verdicts (the worked example fails two: 3), exit 1
# with the window's message and nothing on stdout for a failing design, 2
# for a bad file or option.
expect_run(check-worked-example 3 stdout "\"format\": \"pitwell-check\"" --check "${scratch}/good.pitwell")
run_pitwell(result report err --check "${scratch}/good.pitwell")
foreach(query "format;pitwell-check" "version;2" "wellType;confined-complete" "results;wellCount;5"
              "satisfied;OFF" "capacitySatisfied;OFF" "yieldSatisfied;ON" "drawdownSatisfied;OFF"
              "points;0;name;centre" "variants;2;name;base-10" "variants;2;wellCount;12" "variants;2;satisfied;ON"
              "settings;arrangement;corners-first" "settings;requiredDrawdown;6" "recommended;wellCount;9"
              "recommended;standbyWells;1" "recommended;limitBy;q" "recommended;satisfied;ON")
  list(POP_BACK query expected)
  string(JSON value ERROR_VARIABLE json_error GET "${report}" ${query})
  if(json_error OR NOT value STREQUAL expected)
    message(FATAL_ERROR "check-report: ${query} is '${value}', expected '${expected}' ${json_error}\n${report}")
  endif()
endforeach()
string(JSON reason_type TYPE "${report}" recommendedReason)
if(NOT reason_type STREQUAL "NULL")
  message(FATAL_ERROR "check-report: recommendedReason is ${reason_type}, expected null\n${report}")
endif()
message(STATUS "check-report: ok")

# The settings a file gives are the recommended design's; the design's own
# verdicts, and so the exit code, stay those of its check.
expect_run(check-with-settings 3 stdout "\"required-drawdown-raised\"" --check "${scratch}/settings.pitwell")
run_pitwell(result report err --check "${scratch}/settings.pitwell")
foreach(query "settings;wellOffset;1" "settings;arrangement;even" "settings;excavationDepth;9"
              "settings;levelBelowBottom;0.5" "settings;requiredDrawdown;7.5" "requiredDrawdown;6"
              "recommended;satisfied;ON" "recommended;wells;0;x;-1" "recommended;wells;0;y;-1")
  list(POP_BACK query expected)
  string(JSON value ERROR_VARIABLE json_error GET "${report}" ${query})
  if(json_error OR NOT value STREQUAL expected)
    message(FATAL_ERROR "check-settings: ${query} is '${value}', expected '${expected}' ${json_error}\n${report}")
  endif()
endforeach()
message(STATUS "check-settings: ok")
expect_run(check-bad-arrangement 2 stderr "“布井方式”（\"check\" 中的 \"arrangement\"）的值“spiral”无法识别"
           --check "${scratch}/bad-arrangement.pitwell")
expect_run(check-bad-setting 2 stderr "“降水后水位低于坑底”（\"check\" 中的 \"levelBelowBottom\"）的值“-1”不能采用"
           --check "${scratch}/bad-setting.pitwell")

expect_run(check-failing-design 1 stderr "总井数为0" --check "${scratch}/fails.pitwell")
run_pitwell(result out err --check "${scratch}/fails.pitwell")
if(NOT out STREQUAL "")
  message(FATAL_ERROR "check-failing-design: stdout is not empty:\n${out}")
endif()
expect_run(check-bad-file 2 stderr "broken.pitwell" --check "${scratch}/broken.pitwell")
expect_run(check-missing-file 2 stderr "文件不存在" --check "${scratch}/none.pitwell")
expect_run(check-without-design 2 stderr "--check" --check)
expect_run(check-with-sheet 2 stderr "--sheet" --check --sheet "${scratch}/sheet.pdf" "${scratch}/good.pitwell")
# A report that cannot be written is an error, not a verdict.
if(EXISTS /dev/full AND NOT EMULATOR)
  execute_process(COMMAND ${PITWELL} --check "${scratch}/good.pitwell"
                  RESULT_VARIABLE result OUTPUT_FILE /dev/full ERROR_VARIABLE err)
  if(NOT result EQUAL 1 OR NOT err MATCHES "标准输出")
    message(FATAL_ERROR "check-full-stdout: exit code ${result}, expected 1\n${err}")
  endif()
  message(STATUS "check-full-stdout: ok")
endif()

# What only a Linux system can show: special files, links, path limits, a
# file-size limit, and a stderr that carries the program's messages only.
if(EMULATOR OR NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
set(PITWELL_PROGRAM "${PITWELL}")

# Without XDG_RUNTIME_DIR Qt prints a note of its own; --sheet keeps quiet.
set(PITWELL ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR ${PITWELL_PROGRAM})
execute_process(COMMAND ${PITWELL} --sheet "${scratch}/quiet.pdf" "${scratch}/good.pitwell" TIMEOUT ${run_timeout}
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "sheet-quiet: exit code ${result}, stderr:\n${err}")
endif()
message(STATUS "sheet-quiet: ok")
set(PITWELL "${PITWELL_PROGRAM}")

# A pipe named as a design would wait for a writer for ever once opened.
execute_process(COMMAND mkfifo "${scratch}/pipe.pitwell" "${scratch}/pipe")
expect_run(sheet-from-pipe 2 stderr "不是普通文件" --sheet "${scratch}/x.pdf" "${scratch}/pipe.pitwell")

# Through a link, the sheet would replace a pipe or a device node.
file(CREATE_LINK "${scratch}/pipe" "${scratch}/to-pipe.pdf" SYMBOLIC)
expect_run(sheet-to-pipe 1 stderr "不是普通文件" --sheet "${scratch}/to-pipe.pdf" "${scratch}/good.pitwell")
execute_process(COMMAND test -p "${scratch}/pipe" RESULT_VARIABLE still_a_pipe)
if(NOT still_a_pipe EQUAL 0)
  message(FATAL_ERROR "sheet-to-pipe: the pipe was replaced")
endif()
execute_process(COMMAND mknod "${scratch}/full" c 1 7 RESULT_VARIABLE no_device ERROR_QUIET)
if(no_device EQUAL 0)
  file(CREATE_LINK "${scratch}/full" "${scratch}/to-device.pdf" SYMBOLIC)
  expect_run(sheet-to-device 1 stderr "不是普通文件" --sheet "${scratch}/to-device.pdf" "${scratch}/good.pitwell")
  execute_process(COMMAND test -c "${scratch}/full" RESULT_VARIABLE still_a_device)
  if(NOT still_a_device EQUAL 0)
    message(FATAL_ERROR "sheet-to-device: the device node was replaced")
  endif()
else()
  message(STATUS "sheet-to-device: skipped, making a device node takes root")
endif()

# Said as what they are, not as a missing file.
file(CREATE_LINK "${scratch}/loop-b.pitwell" "${scratch}/loop-a.pitwell" SYMBOLIC)
file(CREATE_LINK "${scratch}/loop-a.pitwell" "${scratch}/loop-b.pitwell" SYMBOLIC)
expect_run(sheet-link-loop 2 stderr "符号链接构成循环" --sheet "${scratch}/x.pdf" "${scratch}/loop-a.pitwell")
string(REPEAT "x" 300 long_name)
expect_run(sheet-name-too-long 2 stderr "路径太长" --sheet "${scratch}/x.pdf" "${scratch}/${long_name}.pitwell")

# Over a file-size limit (ulimit -f, in 512-byte blocks) the write fails:
# reported, exit 1, the earlier sheet whole, no temporary file left.
file(WRITE "${scratch}/limited/sheet.pdf" "earlier sheet")
set(PITWELL sh -c "ulimit -f 8 && exec \"$0\" \"$@\"" "${PITWELL_PROGRAM}")
expect_run(sheet-over-file-size-limit 1 stderr "写入失败" --sheet "${scratch}/limited/sheet.pdf" "${scratch}/good.pitwell")
file(READ "${scratch}/limited/sheet.pdf" earlier)
file(GLOB left RELATIVE "${scratch}/limited" "${scratch}/limited/*")
if(NOT earlier STREQUAL "earlier sheet" OR NOT left STREQUAL "sheet.pdf")
  message(FATAL_ERROR "sheet-over-file-size-limit: the folder now holds ${left}")
endif()

# The check's report on stdout over a file-size limit: its message and exit
# 1, not the end by SIGXFSZ (exit 153) with the report cut short.
set(PITWELL sh -c "ulimit -f 1 && exec \"$0\" \"$@\" >\"${scratch}/limited/report.json\"" "${PITWELL_PROGRAM}")
expect_run(check-over-file-size-limit 1 stderr "无法写出验算报告：标准输出不能写入" --check "${scratch}/good.pitwell")

# A name that is not UTF-8 (一号坑 in GBK, as an archive made on a Chinese
# Windows unpacks on Linux) is refused as such: never "file missing", and
# nothing read or written under the name Qt makes of it, even where a file
# of that name (UTF-8 with U+FFFD for the bytes it could not read) is there.
set(PITWELL "${PITWELL_PROGRAM}")
string(ASCII 210 187 186 197 191 211 gbk)
string(ASCII 210 187 239 191 189 197 191 239 191 189 as_qt_reads_it)
file(WRITE "${scratch}/gbk/${gbk}.pitwell" "${design}")
file(WRITE "${scratch}/gbk/${as_qt_reads_it}.pitwell" "${design}")
file(WRITE "${scratch}/gbk/${as_qt_reads_it}.pdf" "another file")
expect_run(check-gbk-name 2 stderr "文件名不是系统编码（UTF-8）的有效文字" --check "${scratch}/gbk/${gbk}.pitwell")
expect_run(sheet-from-gbk-name 2 stderr "文件名不是系统编码（UTF-8）的有效文字"
           --sheet "${scratch}/gbk/sheet.pdf" "${scratch}/gbk/${gbk}.pitwell")
expect_run(sheet-to-gbk-name 1 stderr "不能以此名称写入" --sheet "${scratch}/gbk/${gbk}.pdf" "${scratch}/good.pitwell")
expect_run(sheet-to-gbk-name-after-equals 1 stderr "不能以此名称写入"
           "--sheet=${scratch}/gbk/${gbk}.docx" "${scratch}/good.pitwell")
file(GLOB left RELATIVE "${scratch}/gbk" "${scratch}/gbk/*")
list(SORT left)
file(READ "${scratch}/gbk/${as_qt_reads_it}.pdf" other)
if(NOT left STREQUAL "${gbk}.pitwell;${as_qt_reads_it}.pdf;${as_qt_reads_it}.pitwell"
   OR NOT other STREQUAL "another file")
  message(FATAL_ERROR "gbk-names: the folder now holds ${left}")
endif()
