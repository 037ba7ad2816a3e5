# The warnings every target is built with; KELVARO_WERROR (on in CI) makes each one an error.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wconversion)
# Qt's QSKIP is a variadic macro that takes its message alone; clang's pedantic mode flags each use.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-zero-variadic-macro-arguments>)
option(KELVARO_WERROR "Treat every warning as an error" OFF)
if(KELVARO_WERROR)
  add_compile_options(-Werror)
endif()
