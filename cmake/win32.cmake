# Windows build: static, ANSI, GUI subsystem.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)
add_link_options(-static -static-libgcc -static-libstdc++)
enable_language(RC)

# libjpeg-turbo and giflib, cross-built once by scripts/build-win32-deps into this prefix.
set(TESSIVAR_WIN32_DEPS "${CMAKE_SOURCE_DIR}/build/deps/win32" CACHE PATH "Prefix of the cross-built image libraries")

add_executable(tessivar WIN32)
target_link_libraries(tessivar PRIVATE tessivar_core comctl32 comdlg32 shell32 advapi32 gdi32 user32)
set_target_properties(tessivar PROPERTIES OUTPUT_NAME tessivar)
target_link_options(tessivar PRIVATE -s)
