# Fuzz build (clang): libFuzzer with ASan and UBSan over the parsers.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g -O1)
add_link_options(-fsanitize=address,undefined)
