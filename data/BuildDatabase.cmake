# cmake -DSQLITE3=<sqlite3> -DOUTPUT=<file.db> -DINPUTS=<a.sql|b.sql> -P BuildDatabase.cmake
# Runs the SQL files in order into a fresh database beside OUTPUT, then puts it in place, so a
# failed build never leaves a half-made database behind.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
set(temp ${OUTPUT}.building)
file(REMOVE ${temp} ${temp}.sql)
set(script "BEGIN;\n")
string(REPLACE "|" ";" inputs "${INPUTS}")
foreach(input ${inputs})
  file(READ ${input} text)
  string(APPEND script "${text}\n;\n")
endforeach()
string(APPEND script "COMMIT;\n")
file(WRITE ${temp}.sql "${script}")
execute_process(COMMAND ${SQLITE3} -bail ${temp}
  INPUT_FILE ${temp}.sql RESULT_VARIABLE result ERROR_VARIABLE errors)
file(REMOVE ${temp}.sql)
if(NOT result EQUAL 0)
  file(REMOVE ${temp})
  message(FATAL_ERROR "building ${OUTPUT} failed: ${errors}")
endif()
file(RENAME ${temp} ${OUTPUT})
