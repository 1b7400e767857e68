# Writes a module-definition file naming every function of an import library, for dlltool to
# make a delay-import library from it. Functions keep their stdcall decoration ("Name@8");
# dlltool -k imports them by their undecorated name, as the DLL exports them.
#   cmake -DNM=... -DIMPORT_LIBRARY=libuser32.a -DDLL=USER32.dll -DDEF=user32.def -P make-def.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -g ${IMPORT_LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make-def: ${NM} could not read ${IMPORT_LIBRARY}")
endif()
# Code symbols of the i686 import library: " T _Name@8" (stdcall) or " T _Name" (cdecl).
string(REGEX MATCHALL " T _[A-Za-z0-9_@?$]+" entries "${symbols}")
set(names)
foreach(entry ${entries})
  string(REGEX REPLACE "^ T _" "" name "${entry}")
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names)
  message(FATAL_ERROR "make-def: no functions found in ${IMPORT_LIBRARY}")
endif()
list(JOIN names "\n  " body)
file(WRITE ${DEF} "LIBRARY ${DLL}\nEXPORTS\n  ${body}\n")
