# Run after linking tessivar.exe: fails when it imports a DLL that Windows may take from the
# program's folder. Only DLLs that always come from the system folder (KnownDLLs) may be
# imported; every other one is loaded at run time from there (base/system_library_win.h).
# Delay imports count too: such a DLL is loaded by name on its first call, and only user32 and
# gdi32 are delay-imported, after WinMain has set the search order (cmake/win32.cmake). A
# filled delay-import directory fails it whatever it names: the check reads delay imports
# where dlltool's libraries put them.
#   cmake -DOBJDUMP=... -DOBJCOPY=... -DEXE=... -P check-imports.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed kernel32.dll advapi32.dll msvcrt.dll)
set(allowed_delayed ${allowed} user32.dll gdi32.dll)

# DLL names, lower case, that are not in the list; "" when all are.
function(refused_names out allowed_list)
  set(refused)
  foreach(name ${ARGN})
    string(TOLOWER "${name}" lower)
    if(NOT lower IN_LIST ${allowed_list})
      list(APPEND refused ${lower})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES refused)
  string(REPLACE ";" ", " refused "${refused}")
  set(${out} "${refused}" PARENT_SCOPE)
endfunction()

# The import table, as objdump prints it.
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "check-imports: ${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "check-imports: no import table found in ${EXE}")
endif()
set(imported)
foreach(line ${lines})
  string(REGEX REPLACE "^DLL Name: *" "" name "${line}")
  string(STRIP "${name}" name)
  string(TOLOWER "${name}" name)
  list(APPEND imported ${name})
endforeach()

# The delay-import directory of the PE header. dlltool's delay-import libraries, which GNU ld
# links, leave it empty and are read below; another linker (lld, link.exe) fills it, with the
# DLLs' names outside the import data, where the reading below would miss them. A filled one
# fails the check until it reads that directory.
string(REGEX MATCH "Entry d ([0-9a-fA-F]+) ([0-9a-fA-F]+) Delay Import Directory" delay_entry "${dump}")
set(delay_address "${CMAKE_MATCH_1}")
set(delay_size "${CMAKE_MATCH_2}")
if(NOT delay_entry)
  message(FATAL_ERROR "check-imports: ${OBJDUMP} shows no delay-import directory entry for ${EXE}")
endif()
if(NOT delay_address MATCHES "^0+$" OR NOT delay_size MATCHES "^0+$")
  message(FATAL_ERROR "check-imports: ${EXE} has a filled delay-import directory (address 0x${delay_address}, "
                      "size 0x${delay_size}), whose DLLs this check cannot read. Link as cmake/win32.cmake "
                      "does, or make this check read that directory.")
endif()

# The delay imports. dlltool's delay-import libraries leave the delay-import directory of the
# PE header empty, so objdump does not list them; each puts its DLL's name into the import data
# (.idata), where no other text is a DLL's name but the import table's own.
set(idata ${EXE}.idata)
execute_process(COMMAND ${OBJCOPY} -O binary --only-section=.idata ${EXE} ${idata} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "check-imports: ${OBJCOPY} could not read the import data of ${EXE}")
endif()
file(STRINGS ${idata} texts REGEX "[.][dD][lL][lL]$")
file(REMOVE ${idata})
set(delayed)
foreach(text ${texts})
  string(REGEX MATCH "[A-Za-z0-9_.-]+[.][dD][lL][lL]$" name "${text}")
  string(TOLOWER "${name}" name)
  if(NOT name IN_LIST imported)
    list(APPEND delayed ${name})
  endif()
endforeach()

refused_names(refused allowed ${imported})
refused_names(refused_delayed allowed_delayed ${delayed})
if(refused)
  message(FATAL_ERROR "check-imports: ${EXE} imports ${refused}. Call such functions through a getter "
                      "of base/system_library_win.h instead.")
endif()
if(refused_delayed)
  message(FATAL_ERROR "check-imports: ${EXE} delay-imports ${refused_delayed}. Call such functions through a "
                      "getter of base/system_library_win.h instead.")
endif()
