# KELVARO_SANITIZE: every target built with the address (and leak) and undefined-behaviour
# sanitizers; undefined behaviour stops the program, so a test that meets it fails.
option(KELVARO_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(KELVARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
