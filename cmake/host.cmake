# Host build: the pure logic with its unit tests, sanitizer-clean.
option(TESSIVAR_SANITIZE "Build the host tree with ASan and UBSan" ON)
if(TESSIVAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
