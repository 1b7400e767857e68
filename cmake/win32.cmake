# Windows build: static, ANSI, GUI subsystem.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)
add_link_options(-static -static-libgcc -static-libstdc++)
enable_language(RC)

# libjpeg-turbo and giflib, cross-built once by scripts/build-win32-deps into this prefix.
set(TESSIVAR_WIN32_DEPS "${CMAKE_SOURCE_DIR}/build/deps/win32" CACHE PATH "Prefix of the cross-built image libraries")

# Delay-import libraries: a call into the DLL goes through a stub that loads it (LoadLibraryA)
# on the first call, which comes after WinMain has set the search order. Windows always takes
# user32 and gdi32 from its own folder, but Wine's user32 imports version.dll, which Wine then
# looks for beside the program first: loaded late, it comes from the system folder too.
# The program's sources declare the Windows API without dllimport (DECLSPEC_IMPORT empty): an
# i686 dllimport call reads the function's address from a slot that ld leaves empty for a
# delay-imported function, while a plain call goes through the stub, which works.
function(tessivar_delay_import_library dll out)
  find_library(TESSIVAR_IMPORT_${dll} NAMES ${dll} REQUIRED)
  set(dir ${CMAKE_BINARY_DIR}/delay-import)
  set(library ${dir}/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${library}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT_LIBRARY=${TESSIVAR_IMPORT_${dll}} -DDLL=${dll}.dll
            -DDEF=${dir}/${dll}.def -P ${CMAKE_SOURCE_DIR}/cmake/make-def.cmake
    COMMAND ${CMAKE_DLLTOOL} -k --def ${dir}/${dll}.def --dllname ${dll}.dll --output-delaylib ${library}
    DEPENDS ${TESSIVAR_IMPORT_${dll}} ${CMAKE_SOURCE_DIR}/cmake/make-def.cmake
    VERBATIM)
  set(${out} ${library} PARENT_SCOPE)
endfunction()
tessivar_delay_import_library(user32 user32_delay)
tessivar_delay_import_library(gdi32 gdi32_delay)
add_custom_target(tessivar_delay_imports DEPENDS ${user32_delay} ${gdi32_delay})

# Imports only DLLs that come from the system folder under Windows and Wine alike: kernel32,
# msvcrt, advapi32. user32 and gdi32 are delay-imported; comctl32, comdlg32, shell32, ole32,
# oleaut32 and oleacc are loaded at run time (base/system_library_win.h). uuid is static: GUIDs only.
add_executable(tessivar WIN32)
target_link_libraries(tessivar PRIVATE tessivar_core ${user32_delay} ${gdi32_delay} advapi32 uuid)
add_dependencies(tessivar tessivar_delay_imports)
target_compile_definitions(tessivar PRIVATE DECLSPEC_IMPORT=)
set_target_properties(tessivar PROPERTIES OUTPUT_NAME tessivar)
target_link_options(tessivar PRIVATE -s)
add_custom_command(TARGET tessivar POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DOBJCOPY=${CMAKE_OBJCOPY} -DEXE=$<TARGET_FILE:tessivar>
          -P ${CMAKE_SOURCE_DIR}/cmake/check-imports.cmake
  VERBATIM)
