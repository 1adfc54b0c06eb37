# Runs the scenario runner twice with one seed and script and compares the output byte for byte.
foreach(run a b)
    execute_process(COMMAND ${RUNNER} --seed 4242 ${SCRIPT}
                    OUTPUT_FILE ${WORK_DIR}/same_output_${run}.jsonl
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "scenario_runner failed: ${result}")
    endif()
endforeach()
file(READ ${WORK_DIR}/same_output_a.jsonl first)
file(READ ${WORK_DIR}/same_output_b.jsonl second)
string(LENGTH "${first}" size)
if(size LESS 200)
    message(FATAL_ERROR "scenario_runner printed too little: '${first}'")
endif()
if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs with the same seed printed different output")
endif()
