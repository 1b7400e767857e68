# Run after linking tessivar.exe: fails when it imports a DLL that Windows may take from the
# program's folder. Only DLLs that always come from the system folder (KnownDLLs) may be
# imported; every other one is loaded at run time from there (base/system_library_win.h).
#   cmake -DOBJDUMP=... -DEXE=... -P check-imports.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed kernel32.dll advapi32.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "check-imports: ${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "check-imports: no import table found in ${EXE}")
endif()
set(refused)
foreach(line ${lines})
  string(REGEX REPLACE "^DLL Name: *" "" name "${line}")
  string(STRIP "${name}" name)
  string(TOLOWER "${name}" lower)
  if(NOT lower IN_LIST allowed)
    list(APPEND refused ${name})
  endif()
endforeach()
if(refused)
  string(REPLACE ";" ", " refused "${refused}")
  message(FATAL_ERROR "check-imports: ${EXE} imports ${refused}. Call such functions through a getter "
                      "of base/system_library_win.h instead.")
endif()
