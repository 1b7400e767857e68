# JPEG and GIF decoding libraries for the logo: tessivar::jpeg and tessivar::gif.
# The Windows tree links the static ones cross-built by scripts/build-win32-deps;
# the host and fuzz trees use the system's.
include_guard(GLOBAL)

if(WIN32)
  foreach(file lib/libjpeg.a lib/libgif.a include/jpeglib.h include/gif_lib.h)
    if(NOT EXISTS "${TESSIVAR_WIN32_DEPS}/${file}")
      message(FATAL_ERROR
        "${TESSIVAR_WIN32_DEPS}/${file} is missing.\n"
        "Run scripts/build-win32-deps to cross-build libjpeg-turbo and giflib for Windows.")
    endif()
  endforeach()
  foreach(lib jpeg gif)
    add_library(tessivar::${lib} STATIC IMPORTED GLOBAL)
    set_target_properties(tessivar::${lib} PROPERTIES
      IMPORTED_LOCATION "${TESSIVAR_WIN32_DEPS}/lib/lib${lib}.a"
      INTERFACE_INCLUDE_DIRECTORIES "${TESSIVAR_WIN32_DEPS}/include")
  endforeach()
else()
  find_package(JPEG REQUIRED)
  find_package(GIF REQUIRED)
  add_library(tessivar::jpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(tessivar::jpeg INTERFACE JPEG::JPEG)
  add_library(tessivar::gif INTERFACE IMPORTED GLOBAL)
  target_link_libraries(tessivar::gif INTERFACE GIF::GIF)
endif()
