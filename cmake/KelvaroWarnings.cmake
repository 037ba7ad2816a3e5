# The warnings every target is built with.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
# Qt's QSKIP is a variadic macro that takes its message alone; clang's pedantic mode flags each use.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-zero-variadic-macro-arguments>)
